// Writing form descriptions: a root component, its stored properties and its children as the text that
// ReadRootComponent reads back.
//
// Only stored properties whose values differ from their declared defaults are written (a row without a default is
// written whenever stored), in table order; sub-objects as dotted rows (Font.Name = 'Tahoma'); references by
// component name; events by the name of the bound method. Children are nested inside the component that lists them
// (GetChildren). Two spaces of indent per level; strings longer than 64 characters continue with + over lines.
#pragma once

#include <string>

#include "classes/component.h"

namespace vcl {

std::string WriteComponent(TComponent* Root);

// The text of one value as a description writes it (12, True, vpCenter, [fsBold], 'It''s', clYellow, $00DEFFFF).
std::string PropertyValueText(TObject& Instance, const TPropInfo& Prop);

}  // namespace vcl
