#include "classes/reader.h"

#include <algorithm>
#include <any>
#include <exception>

#include "base/scope.h"
#include "base/sysutils.h"
#include "classes/consts.h"
#include "classes/registry.h"
#include "classes/resources.h"
#include "parser.h"

namespace vcl {

struct TReader::TFixup {
  TComponent* Instance;  // the component being read, named in errors
  TObject* Holder;       // the object that has the property (the component or one of its sub-objects)
  const TPropInfo* Prop;
  std::string PropPath;
  std::string Name;  // the referenced component's name
};

namespace {

std::string InstanceName(const TComponent* c) { return c->Name().empty() ? c->ClassName() : c->Name(); }

[[noreturn]] void PropertyError(const TComponent* Instance, const std::string& Path, const std::string& Message) {
  throw EReadError(
      Format(strings::SPropertyException, InstanceName(Instance).c_str(), ".", Path.c_str(), Message.c_str()));
}

[[noreturn]] void InvalidValue() { throw EConvertError(strings::SInvalidPropertyValue); }

bool IsNil(const TFormValue& v) { return v.Kind == TFormValue::TKind::Ident && SameText(v.Text, "nil"); }

std::int64_t NumberOrIdent(const TPropInfo& Prop, const TFormValue& v) {
  std::int64_t n = 0;
  if (v.Kind == TFormValue::TKind::Integer) {
    n = v.Int;
  } else if (v.Kind != TFormValue::TKind::Ident || !IdentToInt(v.Text, n, Prop.Idents)) {
    InvalidValue();
  }
  if (n < Prop.MinValue || n > Prop.MaxValue) InvalidValue();
  return n;
}

std::int64_t NameIndex(const std::vector<std::string>& Names, const std::string& Name) {
  for (std::size_t i = 0; i < Names.size(); ++i) {
    if (SameText(Names[i], Name)) return std::int64_t(i);
  }
  InvalidValue();
}

// The first segment of a dotted path that does not name a published property, for the error text.
std::string MissingSegment(TObject& Instance, std::string_view Path) {
  TObject* current = &Instance;
  while (true) {
    const std::size_t dot = Path.find('.');
    const std::string_view head = Path.substr(0, dot);
    const TPropInfo* p = current->ClassType()->FindProperty(head);
    if (!p || dot == std::string_view::npos || p->Kind != TTypeKind::Class || !p->GetObject(*current))
      return std::string(head);
    current = p->GetObject(*current);
    Path.remove_prefix(dot + 1);
  }
}

// The objects nested in Object, at every depth.
std::size_t NestedObjects(const TFormObject& Object) {
  std::size_t count = 0;
  for (const auto& child : Object.Children) count += 1 + NestedObjects(*child);
  return count;
}

}  // namespace

TReader::TReader(std::string_view Text) : FTree(ParseFormText(Text)) {}

TReader::~TReader() = default;

void TReader::ReadRootComponent(TComponent* Root) {
  FRoot = Root;
  FParent = Root;
  FCurrent = FTree.get();
  try {
    Root->BeginReading();
    // Every nested object becomes a component the root owns: its list and name index are made large enough once.
    const std::size_t nested = NestedObjects(*FTree);
    if (nested) Root->ReserveComponents(std::size_t(Root->ComponentCount()) + nested);
    FCreated.reserve(nested);
    FLoaded.reserve(nested + 1);
    FLoaded.push_back(Root);
    if (!FTree->Name.empty()) Root->SetName(FTree->Name);
    Root->ReadState(*this);
    for (const TFixup& f : FFixups) {
      TComponent* target = SameText(f.Name, Root->Name()) ? Root : Root->FindComponent(f.Name);
      // A name that names no component of the form leaves the reference nil.
      if (!target) continue;
      try {
        f.Prop->SetComponent(*f.Holder, target);
      } catch (const Exception& e) {
        PropertyError(f.Instance, f.PropPath, e.Message());
      }
    }
  } catch (...) {
    FreeCreated();
    Root->EndReading();
    Root->EndLoading();
    throw;
  }
  for (TComponent* c : FLoaded) {
    c->EndReading();
  }
  // Loaded runs only once everything is read and resolved; csLoading is cleared first, as the inherited Loaded would.
  const std::vector<TComponent*> loaded = std::move(FLoaded);
  FCreated.clear();
  // One Loaded that raises must not leave the components after it half loaded: every one runs, and the first
  // error passes on once all have.
  std::exception_ptr first;
  for (TComponent* c : loaded) {
    c->EndLoading();
    try {
      c->Loaded();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

void TReader::FreeCreated() noexcept {
  // As an owner frees its components, last first and each announced only to its subscribers; a container may free
  // some of its children itself, and those are skipped.
  FRoot->DestroyComponents(FCreated);
  FCreated.clear();
  FLoaded.clear();
  FFixups.clear();
}

void TReader::ReadData(TComponent* Instance) {
  const TFormObject* object = FCurrent;
  ReadProperties(Instance);
  // Reading the children moves both; the next sibling of Instance is read from where Instance was.
  const TTemporaryValue<const TFormObject*> current(FCurrent, object);
  const TTemporaryValue<TComponent*> parent(FParent, FParent);
  for (const auto& child : object->Children) ReadComponent(*child, Instance);
}

void TReader::ReadComponent(const TFormObject& Object, TComponent* Parent) {
  TClass cls = FindClass(Object.ClassName);
  TComponent* c = cls->Create(FRoot);
  FCreated.push_back(c);
  c->BeginReading();
  FLoaded.push_back(c);
  FParent = Parent;
  c->SetParentComponent(Parent);
  c->SetName(Object.Name);
  FCurrent = &Object;
  c->ReadState(*this);
  FParent = Parent;
}

void TReader::ReadProperties(TComponent* Instance) {
  // The references this object's lines set aside start here: only those can be for the same holder, so a later
  // line for the same property looks at these and not at every reference of the form (which was quadratic).
  const std::size_t ownFixups = FFixups.size();
  for (const TFormProperty& prop : FCurrent->Properties) {
    TObject* holder = nullptr;
    const TPropInfo* info = FindPropPath(*Instance, prop.Name, holder);
    if (!info) {
      PropertyError(Instance, prop.Name,
                    Format(strings::SUnknownProperty, MissingSegment(*Instance, prop.Name).c_str()));
    }
    const TFormValue& v = prop.Value;
    try {
      switch (info->Kind) {
        case TTypeKind::Integer:
        case TTypeKind::Color:
          info->SetOrd(*holder, NumberOrIdent(*info, v));
          break;
        case TTypeKind::Boolean:
          if (v.Kind != TFormValue::TKind::Ident) InvalidValue();
          if (SameText(v.Text, "True")) {
            info->SetOrd(*holder, 1);
          } else if (SameText(v.Text, "False")) {
            info->SetOrd(*holder, 0);
          } else {
            InvalidValue();
          }
          break;
        case TTypeKind::Enumeration:
          if (v.Kind != TFormValue::TKind::Ident) InvalidValue();
          info->SetOrd(*holder, NameIndex(info->Names, v.Text));
          break;
        case TTypeKind::Set: {
          if (v.Kind != TFormValue::TKind::Set) InvalidValue();
          std::uint64_t bits = 0;
          for (const std::string& e : v.Elements) {
            const std::int64_t index = NameIndex(info->Names, e);
            if (index >= 64) InvalidValue();
            bits |= std::uint64_t(1) << index;
          }
          info->SetOrd(*holder, std::int64_t(bits));
          break;
        }
        case TTypeKind::String:
          if (v.Kind != TFormValue::TKind::String) InvalidValue();
          info->SetStr(*holder, v.Text);
          break;
        case TTypeKind::Class:
          InvalidValue();
        case TTypeKind::Component:
          if (v.Kind != TFormValue::TKind::Ident) InvalidValue();
          // A later line for the same property is the one that counts: a name set aside before is forgotten.
          FFixups.erase(std::remove_if(FFixups.begin() + std::ptrdiff_t(ownFixups), FFixups.end(),
                                       [&](const TFixup& f) { return f.Holder == holder && f.Prop == info; }),
                        FFixups.end());
          if (IsNil(v)) {
            info->SetComponent(*holder, nullptr);
          } else {
            // Set aside: the component named may come later in the description.
            FFixups.push_back({Instance, holder, info, prop.Name, v.Text});
            Instance->MarkFixups();
          }
          break;
        case TTypeKind::Method: {
          if (v.Kind != TFormValue::TKind::Ident) InvalidValue();
          if (IsNil(v)) {
            info->SetMethod(*holder, std::any());
            break;
          }
          const TMethodInfo* m = FRoot->ClassType()->FindMethod(v.Text);
          if (!m || m->EventType != info->EventType) InvalidValue();
          info->SetMethod(*holder, m->Bind(*FRoot));
          break;
        }
      }
    } catch (const EReadError&) {
      throw;
    } catch (const Exception& e) {
      PropertyError(Instance, prop.Name, e.Message());
    }
  }
}

TComponent* ReadRootComponent(std::string_view Text, TComponent* Root) {
  TReader reader(Text);
  reader.ReadRootComponent(Root);
  return Root;
}

TComponent* ReadComponentRes(std::string_view ResName, TComponent* Instance) {
  const std::span<const unsigned char> data = LoadResource(ResName);
  return ReadRootComponent(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), Instance);
}

}  // namespace vcl
