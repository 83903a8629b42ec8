// Writing form descriptions: a root component, its stored properties and its children as the text that
// ReadRootComponent reads back.
//
// Only stored properties whose values differ from their declared defaults are written (a row without a default is
// written whenever stored), in table order; sub-objects as dotted rows (Font.Name = 'Tahoma'); references by
// component name; events by the name of the bound method. Children are nested inside the component that lists them
// (GetChildren). Two spaces of indent per level; strings longer than 64 characters continue with + over lines.
#pragma once

#include <string>
#include <vector>

#include "classes/component.h"

namespace vcl {

// csWriting on Root and on everything written inside it for the length of a scope; on exit, on every path, cleared
// again on those that did not have it before. WriteComponent holds one while it writes.
class TWritingMarks {
 public:
  explicit TWritingMarks(TComponent* Root);
  ~TWritingMarks();
  TWritingMarks(const TWritingMarks&) = delete;
  TWritingMarks& operator=(const TWritingMarks&) = delete;

 private:
  void Mark(TComponent* Component, TComponent* Root);
  std::vector<TComponent*> FMarked;
};

std::string WriteComponent(TComponent* Root);

// The text of one value as a description writes it (12, True, vpCenter, [fsBold], 'It''s', clYellow, $00DEFFFF).
std::string PropertyValueText(TObject& Instance, const TPropInfo& Prop);

}  // namespace vcl
