/*
 * Describes classes at run time and reads and writes their properties by name. Each TClassInfo
 * starts from its parent's property table and lays its own rows over it. FindPropPath follows a
 * dotted path through these tables to the object that holds the last property, and the Get and Set
 * functions check the property's kind before they call its accessor on that holder. Colour names
 * and numbers are converted here as well, and names are matched with SameText throughout.
 */
#include "classes/typinfo.h"

#include <cctype>
#include <charconv>

#include "base/sysutils.h"
#include "classes/classbuilder.h"
#include "classes/component.h"
#include "classes/consts.h"

namespace vcl {

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Equal bytes need no case folding: names are mostly compared with the case they were written in.
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts matter: std::tolower is undefined for a negative char, which bytes above 127 can
    // be.
    if (a[i] != b[i] &&
        std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// Accepts ASCII letters, digits and underscores, with no digit first. A dotted name is not an
// identifier here.
bool IsValidIdent(std::string_view Ident) {
  if (Ident.empty()) return false;
  auto alpha = [](unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!alpha(static_cast<unsigned char>(Ident[0]))) return false;
  for (char ch : Ident) {
    const auto c = static_cast<unsigned char>(ch);
    if (!alpha(c) && !(c >= '0' && c <= '9')) return false;
  }
  return true;
}

// The first matching entry wins, and Int is left untouched when there is none.
bool IdentToInt(std::string_view Ident, std::int64_t& Int, TIdentMap Map) {
  for (const TIdentMapEntry& e : Map) {
    if (SameText(Ident, e.Name)) {
      Int = e.Value;
      return true;
    }
  }
  return false;
}

// If two names share a value, the one listed first is returned.
bool IntToIdent(std::int64_t Int, std::string& Ident, TIdentMap Map) {
  for (const TIdentMapEntry& e : Map) {
    if (e.Value == Int) {
      Ident = e.Name;
      return true;
    }
  }
  return false;
}

namespace {
// One table serves both directions, so a name given by ColorToString is read back as the same
// colour.
const TIdentMapEntry kColors[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
};
}  // namespace

TIdentMap ColorIdents() { return kColors; }

bool ColorToIdent(TColor Color, std::string& Ident) { return IntToIdent(Color, Ident, kColors); }

bool IdentToColor(std::string_view Ident, TColor& Color) {
  // Read into a local first, so Color keeps its value when the name is unknown.
  std::int64_t v = 0;
  if (!IdentToInt(Ident, v, kColors)) return false;
  Color = TColor(v);
  return true;
}

std::string ColorToString(TColor Color) {
  std::string ident;
  if (ColorToIdent(Color, ident)) return ident;
  // The unsigned cast prints the 32 bits as they are: a colour with the bits FF000005 becomes
  // $FF000005, which StringToColor accepts.
  return Format("$%08X", static_cast<unsigned>(static_cast<std::uint32_t>(Color)));
}

TColor StringToColor(std::string_view Text) {
  TColor c = 0;
  // Names are tried first, then `$` with hex digits, then a decimal with an optional minus. `-$5`
  // fails, because after a minus the base stays 10.
  if (IdentToColor(Text, c)) return c;
  std::string_view digits = Text;
  bool negative = false;
  int base = 10;
  if (!digits.empty() && digits[0] == '$') {
    digits.remove_prefix(1);
    base = 16;
  } else if (!digits.empty() && digits[0] == '-') {
    digits.remove_prefix(1);
    negative = true;
  }
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  // The whole text must be consumed. Hex may use all 32 bits, up to $FFFFFFFF, while decimals must
  // lie between -2147483648 and 2147483647.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || value > 0xFFFFFFFFull ||
      (base == 10 && !negative && value > 0x7FFFFFFFull) || (negative && value > 0x80000000ull)) {
    throw EConvertError(strings::SInvalidPropertyValue);
  }
  // Two's complement in unsigned arithmetic: -5 becomes the bits FFFFFFFB.
  const auto bits = static_cast<std::uint32_t>(negative ? (~value + 1) : value);
  return static_cast<TColor>(bits);
}

bool TPropInfo::IsDefaultValue(const TObject& Instance) const {
  switch (Kind) {
    case TTypeKind::Integer:
    case TTypeKind::Boolean:
    case TTypeKind::Enumeration:
    case TTypeKind::Set:
    case TTypeKind::Color:
      // A property with no declared default never counts as default, whatever its value; the
      // String case follows the same rule.
      return HasDefault && GetOrd(Instance) == OrdDefault;
    case TTypeKind::String:
      return HasDefault && GetStr(Instance) == StrDefault;
    case TTypeKind::Class:
      return false;
    case TTypeKind::Component:
      return GetComponent(Instance) == nullptr;
    case TTypeKind::Method:
      return !GetMethod(Instance).Assigned;
  }
  return false;
}

// ---- TClassInfo ----

TClassInfo::TClassInfo(std::string name, TClass parent) : Name(std::move(name)), Parent(parent) {
  // The table holds pointers to rows owned by the ancestors, so a parent's info must outlive this
  // one.
  if (Parent) FProperties = Parent->Properties();
}

// Builder has a name and so is an lvalue here, which selects the constructor below. That one moves
// the parts out, so the builder is spent afterwards.
TClassInfo::TClassInfo(TClassBuilderBase&& Builder) : TClassInfo(Builder) {}

TClassInfo::TClassInfo(TClassBuilderBase& Builder)
    : Name(std::move(Builder.FName)),
      Parent(Builder.FParent),
      Factory(std::move(Builder.FFactory)),
      FOwnRows(std::move(Builder.FRows)),
      FMethods(std::move(Builder.FMethods)),
      FFields(std::move(Builder.FFields)) {
  if (Parent) FProperties = Parent->Properties();
  // FProperties points into FOwnRows from here on, so FOwnRows must not grow or be reordered
  // later.
  for (const TPropInfo& row : FOwnRows) {
    bool replaced = false;
    for (const TPropInfo*& slot : FProperties) {
      if (SameText(slot->Name, row.Name)) {
        // A redeclared property takes over the inherited slot. With Left, Top inherited and Top,
        // Width declared, the table is Left, the new Top, Width.
        slot = &row;
        replaced = true;
        break;
      }
    }
    if (!replaced) FProperties.push_back(&row);
  }
}

const TPropInfo* TClassInfo::FindProperty(std::string_view PropName) const {
  for (const TPropInfo* p : FProperties) {
    if (SameText(p->Name, PropName)) return p;
  }
  return nullptr;
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view MethodName) const {
  // Methods are not merged as properties are: the search climbs from this class to the root, so
  // the nearest declaration wins. FindField works alike.
  for (TClass c = this; c; c = c->Parent) {
    for (const TMethodInfo& m : c->FMethods) {
      if (SameText(m.Name, MethodName)) return &m;
    }
  }
  return nullptr;
}

const TFieldInfo* TClassInfo::FindField(std::string_view FieldName) const {
  for (TClass c = this; c; c = c->Parent) {
    for (const TFieldInfo& f : c->FFields) {
      if (SameText(f.Name, FieldName)) return &f;
    }
  }
  return nullptr;
}

bool TClassInfo::InheritsFrom(TClass Ancestor) const {
  // Starts at the class itself, so a class inherits from itself. A null Ancestor gives false.
  for (TClass c = this; c; c = c->Parent) {
    if (c == Ancestor) return true;
  }
  return false;
}

TComponent* TClassInfo::Create(TComponent* AOwner) const {
  // Info made from just a name and a parent has no factory, so its class can be looked up but not
  // created.
  if (!Factory) throw EClassNotFound(Format(strings::SNoFactory, Name.c_str()));
  return Factory(AOwner);
}

// ---- access by path ----

const TPropInfo* FindPropPath(TObject& Instance, std::string_view Path, TObject*& Holder) {
  TObject* current = &Instance;
  while (true) {
    // For `Font.Name`, Font is looked up on Instance and its object becomes current; then Name is
    // found there and Holder is that font object. Holder is set only on success.
    const std::size_t dot = Path.find('.');
    const std::string_view head = Path.substr(0, dot);
    const TPropInfo* prop = current->ClassType()->FindProperty(head);
    if (!prop) return nullptr;
    if (dot == std::string_view::npos) {
      Holder = current;
      return prop;
    }
    // Only Class properties lead further: a path does not pass through a reference to another
    // component.
    if (prop->Kind != TTypeKind::Class) return nullptr;
    TPersistent* sub = prop->GetObject(*current);
    // A sub-object that is nil gives the same result as an unknown name.
    if (!sub) return nullptr;
    current = sub;
    Path.remove_prefix(dot + 1);
  }
}

namespace {
const TPropInfo& RequireProp(TObject& Instance, std::string_view Path, TObject*& Holder) {
  const TPropInfo* p = FindPropPath(Instance, Path, Holder);
  if (!p) throw EConvertError(Format(strings::SUnknownProperty, std::string(Path).c_str()));
  return *p;
}
// These kinds share GetOrd and SetOrd, with the value carried as a 64-bit integer; a set travels
// as a bit mask.
bool IsOrdinal(TTypeKind k) {
  return k == TTypeKind::Integer || k == TTypeKind::Boolean || k == TTypeKind::Enumeration ||
         k == TTypeKind::Set || k == TTypeKind::Color;
}
}  // namespace

std::int64_t GetOrdProp(TObject& Instance, std::string_view Path) {
  TObject* holder = nullptr;
  const TPropInfo& p = RequireProp(Instance, Path, holder);
  if (!IsOrdinal(p.Kind)) throw EConvertError(strings::SInvalidPropertyValue);
  return p.GetOrd(*holder);
}

void SetOrdProp(TObject& Instance, std::string_view Path, std::int64_t Value) {
  TObject* holder = nullptr;
  const TPropInfo& p = RequireProp(Instance, Path, holder);
  if (!IsOrdinal(p.Kind)) throw EConvertError(strings::SInvalidPropertyValue);
  // MinValue and MaxValue are themselves allowed. The check comes before SetOrd, so a rejected
  // value leaves the property as it was.
  if ((p.Kind == TTypeKind::Integer || p.Kind == TTypeKind::Color) && (Value < p.MinValue || Value > p.MaxValue))
    throw EConvertError(strings::SInvalidPropertyValue);
  p.SetOrd(*holder, Value);
}

std::string GetStrProp(TObject& Instance, std::string_view Path) {
  TObject* holder = nullptr;
  const TPropInfo& p = RequireProp(Instance, Path, holder);
  // No conversion is tried: a property of another kind throws even if its value could be written
  // as text.
  if (p.Kind != TTypeKind::String) throw EConvertError(strings::SInvalidPropertyValue);
  return p.GetStr(*holder);
}

void SetStrProp(TObject& Instance, std::string_view Path, const std::string& Value) {
  TObject* holder = nullptr;
  const TPropInfo& p = RequireProp(Instance, Path, holder);
  if (p.Kind != TTypeKind::String) throw EConvertError(strings::SInvalidPropertyValue);
  p.SetStr(*holder, Value);
}

TComponent* GetComponentProp(TObject& Instance, std::string_view Path) {
  TObject* holder = nullptr;
  const TPropInfo& p = RequireProp(Instance, Path, holder);
  if (p.Kind != TTypeKind::Component) throw EConvertError(strings::SInvalidPropertyValue);
  // A null result means the reference is empty; an unknown path or another kind throws instead.
  return p.GetComponent(*holder);
}

bool IsStoredProp(TObject& Instance, std::string_view Path) {
  TObject* holder = nullptr;
  const TPropInfo& p = RequireProp(Instance, Path, holder);
  // Works for properties of every kind, so only the path is checked.
  return p.IsStored(*holder);
}

}  // namespace vcl
