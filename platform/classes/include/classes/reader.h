// Reading form descriptions: the text format `object Name: TClass ... end` into a root component and the
// components it owns.
//
// Format: one object per `object Name: TClass` ... `end`, nested objects inside (after the properties); each
// property as `Prop = value` or `Sub.Prop = value`. Values: integers (-11, $00DEFFFF), identifiers (True, vpCenter,
// clYellow, crDrag, HierarchyMember13, Button2Click, nil), strings of quoted pieces and character codes
// ('it''s'#13#10'next'), continued with + at the end of a line, and sets [fsBold, fsItalic].
//
// Reading a root: the root's header gives its name; each nested object is created through the class registry with
// the root as owner, handed its enclosing object (SetParentComponent), named (which sets the root's published field)
// and read (ReadState). Component references are resolved by name after the whole description, in the order read;
// events are bound at once to the root's published methods. Then csReading is cleared, and every loaded component
// (the root first, then in reading order) has csLoading cleared and Loaded called.
//
// Errors: malformed text raises EParserError "<what> expected on line N" before anything is created; an unknown
// class raises EClassNotFound; a bad property raises EReadError "Error reading Button2.Foo: Property Foo does not
// exist" or "... : Invalid property value". Every component created by the failed read is freed; the root stays.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "classes/component.h"

namespace vcl {

struct TFormObject;  // one parsed `object ... end`

// The deepest nesting of objects a description may have; deeper text is a parser error.
inline constexpr int MaxObjectNesting = 256;

class TReader {
 public:
  explicit TReader(std::string_view Text);  // parses at once: raises EParserError
  ~TReader();
  TReader(const TReader&) = delete;
  TReader& operator=(const TReader&) = delete;

  // Reads the whole description into Root (already constructed). See the header comment.
  void ReadRootComponent(TComponent* Root);

  TComponent* Root() const { return FRoot; }
  TComponent* Owner() const { return FRoot; }
  // The component that encloses the object being read (the root or a container).
  TComponent* Parent() const { return FParent; }
  // Reads the current object's properties into Instance, then creates and reads its nested objects with Instance as
  // their parent. Called by TComponent::ReadState.
  void ReadData(TComponent* Instance);

 private:
  struct TFixup;
  void ReadComponent(const TFormObject& Object, TComponent* Parent);
  void ReadProperties(TComponent* Instance);
  void FreeCreated() noexcept;

  std::unique_ptr<TFormObject> FTree;
  TComponent* FRoot = nullptr;
  TComponent* FParent = nullptr;
  const TFormObject* FCurrent = nullptr;
  std::vector<TComponent*> FLoaded;   // root first, then in reading order
  std::vector<TComponent*> FCreated;  // the components this read created
  std::vector<TFixup> FFixups;
};

// Reads Text into Root; the same as TReader(Text).ReadRootComponent(Root). Returns Root.
TComponent* ReadRootComponent(std::string_view Text, TComponent* Root);
// Reads the built-in resource ResName (raises EResNotFound "Resource %s not found") into Instance.
TComponent* ReadComponentRes(std::string_view ResName, TComponent* Instance);

// Checks that Text is a well-formed description without creating anything; raises EParserError.
void ParseFormDescription(std::string_view Text);

}  // namespace vcl
