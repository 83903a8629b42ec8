// Declaring a class's run-time information: its published properties, methods and fields, in a few lines.
//
//   // in the class body:   VCL_CLASS(THierarchyPlace, TScrollBox)
//   // in one source file:
//   VCL_CLASS_TABLE(THierarchyPlace)
//       .Redeclare("Color").Default(clWhite)
//       .Enum("VertexesPosition", &THierarchyPlace::FVertexesPosition, VertexesPositionNames).Default(vpCenter)
//   VCL_END_CLASS_TABLE
//
// Accessors are a getter and a setter of the class or of a base class: member functions
// (`&TControl::Left, &TControl::SetLeft`), a data member used for both (`&TControl::FDragKind`), or any callable
// taking `const T&` (getter) / `T&, value` (setter). The modifiers after a row (Default, NoDefault, Stored, Idents)
// apply to that row. A row whose name the parent already has replaces the parent's row in the parent's position;
// Redeclare(name) copies the parent's row so that only its default or stored rule changes.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "base/sysutils.h"
#include "classes/component.h"
#include "classes/events.h"
#include "classes/set.h"
#include "classes/typinfo.h"

namespace vcl {

namespace detail {

template <class T, class G>
using GetResult = std::remove_cvref_t<std::invoke_result_t<const G&, const T&>>;

template <class M>
struct MemberPointee;
template <class C, class X>
struct MemberPointee<X C::*> {
  using type = X;
};

template <class V>
std::int64_t ToOrd(const V& v) {
  if constexpr (IsTSet<V>::value) {
    return std::int64_t(v.Bits());
  } else if constexpr (std::is_enum_v<V>) {
    return std::int64_t(v);
  } else if constexpr (std::is_same_v<V, bool>) {
    return v ? 1 : 0;
  } else {
    static_assert(std::is_integral_v<V>, "an ordinal property holds an integer, a Boolean, an enumeration or a set");
    return std::int64_t(v);
  }
}

template <class V>
V FromOrd(std::int64_t o) {
  if constexpr (IsTSet<V>::value) {
    return V::FromBits(std::uint64_t(o));
  } else if constexpr (std::is_enum_v<V>) {
    return static_cast<V>(o);
  } else if constexpr (std::is_same_v<V, bool>) {
    return o != 0;
  } else {
    return static_cast<V>(o);
  }
}

// Writes through a setter member function or callable, or straight into a data member.
template <class T, class S, class V>
void Put(T& obj, const S& set, V&& value) {
  if constexpr (std::is_member_object_pointer_v<S>) {
    std::invoke(set, obj) = std::forward<V>(value);
  } else {
    std::invoke(set, obj, std::forward<V>(value));
  }
}

// A sub-object getter may give a raw pointer or an owning smart pointer.
template <class P>
auto RawPointer(const P& p) {
  if constexpr (std::is_pointer_v<P>) {
    return p;
  } else {
    return p.get();
  }
}

template <class T>
const T& As(const TObject& o) {
  return static_cast<const T&>(o);
}
template <class T>
T& As(TObject& o) {
  return static_cast<T&>(o);
}

}  // namespace detail

// Holds the rows while a table is declared; TClassInfo takes them over.
class TClassBuilderBase {
 public:
  TClassBuilderBase(std::string name, TClass parent) : FName(std::move(name)), FParent(parent) {}

 protected:
  TPropInfo& AddRow(std::string name, TTypeKind kind);
  TPropInfo& Last();
  void CopyParentRow(std::string_view name);  // raises EInvalidOperation when the parent has no such row

  std::string FName;
  TClass FParent;
  std::function<TComponent*(TComponent*)> FFactory;
  std::deque<TPropInfo> FRows;
  std::vector<TMethodInfo> FMethods;
  std::vector<TFieldInfo> FFields;

 private:
  friend struct TClassInfo;
};

template <class T>
class TClassBuilder : public TClassBuilderBase {
 public:
  TClassBuilder() : TClassBuilderBase(T::StaticClassName, T::inherited::StaticClass()) {
    if constexpr (std::is_base_of_v<TComponent, T> && !std::is_abstract_v<T> &&
                  std::is_constructible_v<T, TComponent*>) {
      FFactory = [](TComponent* owner) -> TComponent* { return new T(owner); };
    }
  }

  // Replaces how the registry creates instances (nullptr: the class cannot be created from a description).
  TClassBuilder& Factory(std::function<TComponent*(TComponent*)> factory) {
    FFactory = std::move(factory);
    return *this;
  }

  // ---- rows ----

  template <class G, class S>
  TClassBuilder& Int(std::string name, G get, S set) {
    using V = detail::GetResult<T, G>;
    static_assert(std::is_integral_v<V> && !std::is_same_v<V, bool>, "Int needs an integer property");
    TPropInfo& r = AddRow(std::move(name), TTypeKind::Integer);
    SetRange<V>(r);
    OrdAccess<V>(r, get, set);
    return *this;
  }
  template <class M>
    requires std::is_member_object_pointer_v<M>
  TClassBuilder& Int(std::string name, M field) {
    return Int(std::move(name), field, field);
  }

  template <class G, class S>
  TClassBuilder& Bool(std::string name, G get, S set) {
    using V = detail::GetResult<T, G>;
    static_assert(std::is_same_v<V, bool>, "Bool needs a bool property");
    OrdAccess<V>(AddRow(std::move(name), TTypeKind::Boolean), get, set);
    return *this;
  }
  template <class M>
    requires std::is_member_object_pointer_v<M>
  TClassBuilder& Bool(std::string name, M field) {
    return Bool(std::move(name), field, field);
  }

  // Names are the value names by ordinal: {"vpTopBottom", "vpCenter"}.
  template <class G, class S>
  TClassBuilder& Enum(std::string name, G get, S set, std::span<const char* const> names) {
    using V = detail::GetResult<T, G>;
    static_assert(std::is_enum_v<V> || std::is_integral_v<V>, "Enum needs an enumeration property");
    TPropInfo& r = AddRow(std::move(name), TTypeKind::Enumeration);
    r.Names.assign(names.begin(), names.end());
    OrdAccess<V>(r, get, set);
    return *this;
  }
  template <class M>
    requires std::is_member_object_pointer_v<M>
  TClassBuilder& Enum(std::string name, M field, std::span<const char* const> names) {
    return Enum(std::move(name), field, field, names);
  }

  // A TSet<E> property; names are E's value names by ordinal: {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}.
  template <class G, class S>
  TClassBuilder& Set(std::string name, G get, S set, std::span<const char* const> names) {
    using V = detail::GetResult<T, G>;
    static_assert(IsTSet<V>::value, "Set needs a TSet<E> property");
    TPropInfo& r = AddRow(std::move(name), TTypeKind::Set);
    r.Names.assign(names.begin(), names.end());
    OrdAccess<V>(r, get, set);
    return *this;
  }
  template <class M>
    requires std::is_member_object_pointer_v<M>
  TClassBuilder& Set(std::string name, M field, std::span<const char* const> names) {
    return Set(std::move(name), field, field, names);
  }

  template <class G, class S>
  TClassBuilder& Str(std::string name, G get, S set) {
    using V = detail::GetResult<T, G>;
    static_assert(std::is_convertible_v<V, std::string>, "Str needs a string property");
    TPropInfo& r = AddRow(std::move(name), TTypeKind::String);
    r.HasDefault = true;  // '' unless NoDefault() or Default("...")
    r.GetStr = [get](const TObject& o) { return std::string(std::invoke(get, detail::As<T>(o))); };
    r.SetStr = [set](TObject& o, const std::string& v) { detail::Put(detail::As<T>(o), set, v); };
    return *this;
  }
  template <class M>
    requires std::is_member_object_pointer_v<M>
  TClassBuilder& Str(std::string name, M field) {
    return Str(std::move(name), field, field);
  }

  template <class G, class S>
  TClassBuilder& Color(std::string name, G get, S set) {
    using V = detail::GetResult<T, G>;
    static_assert(std::is_integral_v<V>, "Color needs a TColor property");
    TPropInfo& r = AddRow(std::move(name), TTypeKind::Color);
    r.Idents = ColorIdents();
    SetRange<V>(r);
    OrdAccess<V>(r, get, set);
    return *this;
  }
  template <class M>
    requires std::is_member_object_pointer_v<M>
  TClassBuilder& Color(std::string name, M field) {
    return Color(std::move(name), field, field);
  }

  // A persistent sub-object (Font); the getter gives a pointer (or owning pointer) to it. Its own table decides
  // what is read and written, as dotted rows.
  template <class G>
  TClassBuilder& Object(std::string name, G get) {
    using P = detail::GetResult<T, G>;
    using Raw = decltype(detail::RawPointer(std::declval<const P&>()));
    static_assert(std::is_convertible_v<Raw, TPersistent*>, "Object needs a TPersistent sub-object");
    TPropInfo& r = AddRow(std::move(name), TTypeKind::Class);
    r.GetObject = [get](const TObject& o) -> TPersistent* {
      return detail::RawPointer(std::invoke(get, detail::As<T>(o)));
    };
    return *this;
  }

  // A reference to another component; the getter gives C*, the setter takes C*.
  template <class G, class S>
  TClassBuilder& Component(std::string name, G get, S set) {
    using P = detail::GetResult<T, G>;
    static_assert(std::is_pointer_v<P>, "Component needs a pointer property");
    using C = std::remove_cv_t<std::remove_pointer_t<P>>;
    static_assert(std::is_base_of_v<TComponent, C>, "Component needs a TComponent reference");
    TPropInfo& r = AddRow(std::move(name), TTypeKind::Component);
    r.ComponentClass = &C::StaticClass;
    r.GetComponent = [get](const TObject& o) -> TComponent* { return std::invoke(get, detail::As<T>(o)); };
    r.SetComponent = [set](TObject& o, TComponent* c) {
      C* typed = dynamic_cast<C*>(c);
      if (c && !typed) throw EConvertError(strings::SInvalidPropertyValue);
      detail::Put(detail::As<T>(o), set, typed);
    };
    return *this;
  }
  template <class M>
    requires std::is_member_object_pointer_v<M>
  TClassBuilder& Component(std::string name, M field) {
    return Component(std::move(name), field, field);
  }

  // An event property holding a TEvent<...>: `.Event("OnClick", &TControl::FOnClick)`.
  template <class G, class S>
  TClassBuilder& Event(std::string name, G get, S set) {
    using V = detail::GetResult<T, G>;
    static_assert(IsTEvent<V>::value, "Event needs a TEvent<...> property");
    TPropInfo& r = AddRow(std::move(name), TTypeKind::Method);
    r.EventType = typeid(V);
    r.GetMethod = [get](const TObject& o) {
      const auto& e = std::invoke(get, detail::As<T>(o));
      return TMethodRef{e.Assigned(), e.Data(), e.MethodName()};
    };
    r.SetMethod = [set](TObject& o, const std::any& a) {
      if (!a.has_value()) {
        detail::Put(detail::As<T>(o), set, V{});
      } else {
        detail::Put(detail::As<T>(o), set, std::any_cast<const V&>(a));
      }
    };
    return *this;
  }
  template <class M>
    requires std::is_member_object_pointer_v<M>
  TClassBuilder& Event(std::string name, M field) {
    return Event(std::move(name), field, field);
  }

  // Copies the parent's row of that name into this class's table, to give it another default or stored rule.
  TClassBuilder& Redeclare(std::string_view name) {
    CopyParentRow(name);
    return *this;
  }

  // ---- modifiers of the last row ----

  template <class V>
  TClassBuilder& Default(const V& value) {
    TPropInfo& r = Last();
    r.HasDefault = true;
    if constexpr (std::is_convertible_v<const V&, std::string_view>) {
      r.StrDefault = std::string(std::string_view(value));
    } else {
      r.OrdDefault = detail::ToOrd(value);
    }
    return *this;
  }
  TClassBuilder& NoDefault() {
    Last().HasDefault = false;
    return *this;
  }
  TClassBuilder& Stored(bool always) {
    if (always) {
      Last().Stored = nullptr;
    } else {
      Last().Stored = [](const TObject&) { return false; };
    }
    return *this;
  }
  // A predicate: a const member function of the class (`&TControl::IsColorStored`) or a callable on `const T&`.
  template <class P>
  TClassBuilder& Stored(P predicate) {
    Last().Stored = [predicate](const TObject& o) { return bool(std::invoke(predicate, detail::As<T>(o))); };
    return *this;
  }
  TClassBuilder& Idents(TIdentMap map) {
    Last().Idents = map;
    return *this;
  }

  // ---- published methods and fields ----

  // A handler that events can be bound to by name: `.Method("Button2Click", &TForm1::Button2Click)`. The handler's
  // parameters decide which TEvent<...> it fits.
  template <class C, class R, class... Args>
  TClassBuilder& Method(std::string name, R (C::*method)(Args...)) {
    static_assert(std::is_base_of_v<C, T>, "the method must belong to the class or a base class");
    TMethodInfo m;
    m.Name = name;
    m.EventType = typeid(TEvent<Args...>);
    m.Bind = [method, name](TObject& instance) -> std::any {
      T* object = &detail::As<T>(instance);
      return std::any(TEvent<Args...>(object, name, [object, method](Args... args) {
        (object->*method)(std::forward<Args>(args)...);
      }));
    };
    FMethods.push_back(std::move(m));
    return *this;
  }

  // A published field `THierarchyPlace* HierarchyPlace1;` set to the owned component of that name.
  template <class M>
    requires std::is_member_object_pointer_v<M>
  TClassBuilder& Field(std::string name, M field) {
    using P = typename detail::MemberPointee<M>::type;
    static_assert(std::is_pointer_v<P>, "a published field is a pointer to a component");
    using F = std::remove_pointer_t<P>;
    static_assert(std::is_base_of_v<TComponent, F>, "a published field is a pointer to a component");
    TFieldInfo f;
    f.Name = std::move(name);
    f.Get = [field](const TObject& o) -> TComponent* { return std::invoke(field, detail::As<T>(o)); };
    f.Set = [field](TObject& o, TComponent* c) {
      F* typed = dynamic_cast<F*>(c);
      if (c && !typed) return false;
      std::invoke(field, detail::As<T>(o)) = typed;
      return true;
    };
    FFields.push_back(std::move(f));
    return *this;
  }

 private:
  template <class V>
  static void SetRange(TPropInfo& r) {
    using L = std::numeric_limits<V>;
    r.MinValue = std::int64_t(L::min());
    r.MaxValue = std::uint64_t(L::max()) > std::uint64_t(std::numeric_limits<std::int64_t>::max())
                     ? std::numeric_limits<std::int64_t>::max()
                     : std::int64_t(L::max());
  }
  template <class V, class G, class S>
  static void OrdAccess(TPropInfo& r, G get, S set) {
    r.GetOrd = [get](const TObject& o) { return detail::ToOrd<V>(std::invoke(get, detail::As<T>(o))); };
    r.SetOrd = [set](TObject& o, std::int64_t v) { detail::Put(detail::As<T>(o), set, detail::FromOrd<V>(v)); };
  }
};

// Defines ThisClass::StaticClass() with the rows that follow; close with VCL_END_CLASS_TABLE.
#define VCL_CLASS_TABLE(ThisClass)                  \
  ::vcl::TClass ThisClass::StaticClass() {          \
    static const ::vcl::TClassInfo info{::vcl::TClassBuilder<ThisClass>()
#define VCL_END_CLASS_TABLE \
  };                        \
  return &info;             \
  }

}  // namespace vcl
