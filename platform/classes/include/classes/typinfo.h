// Run-time class information and published properties: each class's ordered table of published properties
// (parent's rows first; a row redeclared by name replaces the parent's row at the parent's position), its
// published methods (event handlers a form description can name) and its published fields (set to the component
// of the same name when a component is named). Tables are declared with TClassBuilder (classes/classbuilder.h).
#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "base/types.h"
#include "classes/persistent.h"

namespace vcl {

class TComponent;
class TClassBuilderBase;

// What a published property holds; decides how a form description spells its value.
enum class TTypeKind {
  Integer,      // 12, -11, $1F, or an identifier of the row's identifier map (crDrag, ANSI_CHARSET)
  Boolean,      // True, False
  Enumeration,  // one of the row's value names (vpCenter)
  Set,          // [fsBold, fsItalic]: a bitmask over the row's element names
  String,       // 'text', 'it''s', 'a'#13#10'b', continued over lines with +
  Color,        // clYellow, clBtnFace, or a number such as $00DEFFFF
  Class,        // a persistent sub-object (Font) whose own rows are written as Font.Name = 'Tahoma'
  Component,    // a reference to another component by name, resolved after the whole description is read
  Method,       // an event bound by name to a published method of the root (OnClick = Button2Click)
};

// One identifier that stands for a number in a form description (crDefault = 0, clYellow = $00FFFF).
struct TIdentMapEntry {
  std::int64_t Value;
  const char* Name;
};
using TIdentMap = std::span<const TIdentMapEntry>;

bool IdentToInt(std::string_view Ident, std::int64_t& Int, TIdentMap Map);  // case-insensitive
bool IntToIdent(std::int64_t Int, std::string& Ident, TIdentMap Map);       // first entry with that value

// The colour identifiers: the named colours and the system colours of base/types.h, clNone and clDefault.
TIdentMap ColorIdents();
bool ColorToIdent(TColor Color, std::string& Ident);
bool IdentToColor(std::string_view Ident, TColor& Color);
// clXxx when the colour has a name, else $00BBGGRR.
std::string ColorToString(TColor Color);
// Accepts a colour name, $hex or a decimal number; raises EConvertError otherwise.
TColor StringToColor(std::string_view Text);

// An event property's binding as the writer sees it.
struct TMethodRef {
  bool Assigned = false;
  TObject* Data = nullptr;
  std::string Name;  // empty for a closure bound by code, which a form description cannot name
};

// One row of a published-property table. Accessors are type-erased over the declaring class.
struct TPropInfo {
  std::string Name;
  TTypeKind Kind = TTypeKind::Integer;
  std::vector<std::string> Names;  // Enumeration: value names by ordinal; Set: element names by ordinal
  TIdentMap Idents;                // Integer and Color: identifiers read and written in place of numbers
  std::int64_t MinValue = INT32_MIN, MaxValue = INT32_MAX;  // Integer and Color: the range of the C++ type

  // Integer, Boolean, Enumeration, Set (bitmask) and Color.
  std::function<std::int64_t(const TObject&)> GetOrd;
  std::function<void(TObject&, std::int64_t)> SetOrd;
  // String.
  std::function<std::string(const TObject&)> GetStr;
  std::function<void(TObject&, const std::string&)> SetStr;
  // Class: the sub-object, read and written through its own table.
  std::function<TPersistent*(const TObject&)> GetObject;
  // Component: ComponentClass() gives the class a referenced component must inherit from (a function, because a
  // class may refer to its own kind while its table is being built).
  TClass (*ComponentClass)() = nullptr;
  std::function<TComponent*(const TObject&)> GetComponent;
  std::function<void(TObject&, TComponent*)> SetComponent;  // raises EConvertError for a component of another class
  // Method: EventType is typeid of the TEvent<...> the property holds; SetMethod takes one in a std::any
  // (an empty std::any clears the event).
  std::type_index EventType = typeid(void);
  std::function<TMethodRef(const TObject&)> GetMethod;
  std::function<void(TObject&, const std::any&)> SetMethod;

  // Declared default: ordinals compare with OrdDefault, strings with StrDefault. Without one ("nodefault") a
  // stored row is always written. Strings default to '' unless declared otherwise.
  bool HasDefault = false;
  std::int64_t OrdDefault = 0;
  std::string StrDefault;
  // Stored rule: empty = always; otherwise a predicate on the instance (Stored(false) is one that says never).
  std::function<bool(const TObject&)> Stored;

  bool IsStored(const TObject& Instance) const { return !Stored || Stored(Instance); }
  // True when the writer may leave the row out: the value equals the declared default, a reference is nil, an
  // event is unbound. Class rows are never "default" as a whole; their own rows decide.
  bool IsDefaultValue(const TObject& Instance) const;
};

// A published method: a handler that a form description can bind an event to by name.
struct TMethodInfo {
  std::string Name;
  std::type_index EventType = typeid(void);  // typeid of the TEvent<...> it binds to
  std::function<std::any(TObject& Instance)> Bind;  // gives that TEvent bound to Instance, named Name
};

// A published field of a root: set to the owned component of the same name (cleared when it goes).
struct TFieldInfo {
  std::string Name;
  std::function<TComponent*(const TObject&)> Get;
  std::function<bool(TObject&, TComponent*)> Set;  // false when the component does not fit the field's type
};

// Run-time information of one class. Built once (function-local static in T::StaticClass()), never copied.
struct TClassInfo {
  explicit TClassInfo(TClassBuilderBase& Builder);  // takes the builder's rows over
  explicit TClassInfo(TClassBuilderBase&& Builder);
  TClassInfo(std::string name, TClass parent);  // a class without a table (TObject)
  TClassInfo(const TClassInfo&) = delete;
  TClassInfo& operator=(const TClassInfo&) = delete;

  std::string Name;
  TClass Parent = nullptr;
  // Creates an instance with the given owner; empty for classes that are not components or are abstract.
  std::function<TComponent*(TComponent* AOwner)> Factory;

  // The full property table: parent's rows first, own rows after, redeclared rows in the parent's position.
  const std::vector<const TPropInfo*>& Properties() const { return FProperties; }
  const TPropInfo* FindProperty(std::string_view PropName) const;  // case-insensitive
  // Published methods and fields, searched from this class up through its parents.
  const TMethodInfo* FindMethod(std::string_view MethodName) const;
  const TFieldInfo* FindField(std::string_view FieldName) const;
  const std::vector<TMethodInfo>& OwnMethods() const { return FMethods; }
  const std::vector<TFieldInfo>& OwnFields() const { return FFields; }

  bool InheritsFrom(TClass Ancestor) const;
  TComponent* Create(TComponent* AOwner) const;  // raises EClassNotFound if the class has no factory

 private:
  std::deque<TPropInfo> FOwnRows;
  std::vector<const TPropInfo*> FProperties;
  std::vector<TMethodInfo> FMethods;
  std::vector<TFieldInfo> FFields;
};

// The row of Instance's class named by a dotted path ("Font.Name"), and the object that holds it (the font).
// Returns nullptr when some part of the path is not a published property.
const TPropInfo* FindPropPath(TObject& Instance, std::string_view Path, TObject*& Holder);

// Convenience access by property path for code and tests; all raise EConvertError
// ("Property %s does not exist" / "Invalid property value") on a wrong name or kind.
std::int64_t GetOrdProp(TObject& Instance, std::string_view Path);
void SetOrdProp(TObject& Instance, std::string_view Path, std::int64_t Value);
std::string GetStrProp(TObject& Instance, std::string_view Path);
void SetStrProp(TObject& Instance, std::string_view Path, const std::string& Value);
TComponent* GetComponentProp(TObject& Instance, std::string_view Path);
bool IsStoredProp(TObject& Instance, std::string_view Path);

// Case-insensitive comparison of identifiers, as names of components, classes and properties are compared.
bool SameText(std::string_view a, std::string_view b);
// A valid identifier: a letter or underscore, then letters, digits and underscores.
bool IsValidIdent(std::string_view Ident);

}  // namespace vcl
