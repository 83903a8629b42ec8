#include "classes/component.h"

#include <algorithm>
#include <iterator>

#include "base/sysutils.h"
#include "classes/classbuilder.h"
#include "classes/reader.h"

namespace vcl {

VCL_CLASS_TABLE(TComponent)
    .Str("Name", &TComponent::Name, &TComponent::SetName).Stored(false)
    .Int("Tag", &TComponent::Tag, &TComponent::SetTag).Default(0)
VCL_END_CLASS_TABLE

namespace {
// Searched from the back: owners and containers take their items down last first.
void Erase(std::vector<TComponent*>& list, TComponent* item) {
  auto it = std::find(list.rbegin(), list.rend(), item);
  if (it != list.rend()) list.erase(std::next(it).base());
}
bool Has(const std::vector<TComponent*>& list, const TComponent* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}
}  // namespace

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Does something only for an object not freed through operator delete whose derived classes did not run it.
  BeforeDestructionOnce();
  Teardown();
}

void TComponent::BeforeDestruction() {
  Teardown();
  TPersistent::BeforeDestruction();
}

void TComponent::Teardown() {
  if (FTornDown) return;
  FTornDown = true;
  Destroying();
  RemoveFreeNotifications();
  DestroyComponents();
  if (FOwner) FOwner->RemoveComponent(this);
  DropSiblingLinks();
}

void TComponent::DropSiblingLinks() {
  for (TComponent* subject : FSiblingSubjects) Erase(subject->FSiblingNotifies, this);
  for (TComponent* subscriber : FSiblingNotifies) Erase(subscriber->FSiblingSubjects, this);
  FSiblingSubjects.clear();
  FSiblingNotifies.clear();
}

std::string TComponent::NameKey(std::string_view Name) {
  std::string key(Name);
  // Names are identifiers (ASCII letters, digits, underscores): lowering the ASCII letters is what SameText's
  // comparison without case comes to, without a locale call per character.
  for (char& ch : key)
    if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
  return key;
}

void TComponent::IndexName(TComponent* AComponent) {
  if (!AComponent->FName.empty()) FNameIndex.emplace(NameKey(AComponent->FName), AComponent);
}

void TComponent::UnindexName(TComponent* AComponent) {
  if (AComponent->FName.empty()) return;
  const auto it = FNameIndex.find(NameKey(AComponent->FName));
  if (it != FNameIndex.end() && it->second == AComponent) FNameIndex.erase(it);
}

TPersistent* TComponent::GetOwner() const { return FOwner; }

std::string TComponent::GetNamePath() const { return FName; }

void TComponent::SetName(const std::string& NewName) {
  if (FName == NewName) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError(Format(strings::SInvalidName, NewName.c_str()));
  if (FOwner) {
    FOwner->ValidateRename(this, FName, NewName);
  } else {
    ValidateRename(nullptr, FName, NewName);
  }
  SetReference(false);
  if (FOwner) FOwner->UnindexName(this);
  ChangeName(NewName);
  if (FOwner) FOwner->IndexName(this);
  SetReference(true);
}

void TComponent::ValidateRename(TComponent* AComponent, std::string_view CurName, std::string_view NewName) {
  if (!AComponent || NewName.empty() || SameText(CurName, NewName)) return;
  TComponent* existing = FindComponent(NewName);
  if (existing && existing != AComponent)
    throw EComponentError(Format(strings::SDuplicateName, std::string(NewName).c_str()));
}

void TComponent::SetReference(bool Enable) {
  // A dying owner's fields are already gone (its derived part may be destroyed): leave them alone.
  if (!FOwner || FName.empty() || FOwner->FComponentState.Contains(csDestroying)) return;
  const TFieldInfo* field = FOwner->ClassType()->FindField(FName);
  if (!field) return;
  if (Enable) {
    field->Set(*FOwner, this);
  } else if (field->Get(*FOwner) == this) {
    field->Set(*FOwner, nullptr);
  }
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount()) throw EListError(Format(strings::SListIndexError, Index));
  return FComponents[std::size_t(Index)];
}

int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  auto it = std::find(FOwner->FComponents.begin(), FOwner->FComponents.end(), this);
  return it == FOwner->FComponents.end() ? -1 : int(it - FOwner->FComponents.begin());
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
  if (AName.empty()) return nullptr;
  const auto it = FNameIndex.find(NameKey(AName));
  return it == FNameIndex.end() ? nullptr : it->second;
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->FOwner == this) return;
  ValidateInsert(AComponent);
  ValidateRename(AComponent, "", AComponent->FName);
  if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
  Insert(AComponent);
  AComponent->SetReference(true);
  if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->FOwner != this) return;
  Notification(AComponent, opRemove);
  AComponent->SetReference(false);
  Remove(AComponent);
}

void TComponent::Insert(TComponent* AComponent) {
  FComponents.push_back(AComponent);
  if (AComponent->FHearsInsertions != 0) FInsertListeners.push_back(AComponent);
  AComponent->FOwner = this;
  IndexName(AComponent);
}

void TComponent::Remove(TComponent* AComponent) {
  UnindexName(AComponent);
  Erase(FComponents, AComponent);
  if (AComponent->FHearsInsertions != 0) Erase(FInsertListeners, AComponent);
  AComponent->FOwner = nullptr;
  // Same-owner subscriptions hold only among components of one owner.
  AComponent->DropSiblingLinks();
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    TComponent* instance = FComponents.back();
    // As classically: only components someone subscribed to are announced; the others just leave. A live owner
    // still has its published field cleared.
    if (instance->FComponentState.Contains(csFreeNotification)) {
      RemoveComponent(instance);
    } else {
      instance->SetReference(false);
      Remove(instance);
    }
    delete instance;
  }
}

void TComponent::Destroying() {
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState.Include(csDestroying);
  for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  // Components of the same owner hear of each other's removal through the owner while it lives; the link is kept
  // for the owner's own teardown, when only those who asked are told.
  if (!FOwner || AComponent->FOwner != FOwner) {
    if (!Has(FFreeNotifies, AComponent)) {
      FFreeNotifies.push_back(AComponent);
      AComponent->FreeNotification(this);
    }
  } else if (!Has(FSiblingNotifies, AComponent)) {
    FSiblingNotifies.push_back(AComponent);
    AComponent->FSiblingSubjects.push_back(this);
  }
  FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  Erase(FFreeNotifies, AComponent);
  Erase(AComponent->FFreeNotifies, this);
  Erase(FSiblingNotifies, AComponent);
  Erase(FSiblingSubjects, AComponent);
  Erase(AComponent->FSiblingNotifies, this);
  Erase(AComponent->FSiblingSubjects, this);
}

void TComponent::RemoveFreeNotifications() {
  while (!FFreeNotifies.empty()) {
    TComponent* subscriber = FFreeNotifies.back();
    subscriber->Notification(this, opRemove);
    // An override that does not call the inherited Notification must not keep us looping.
    RemoveFreeNotification(subscriber);
  }
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent) RemoveFreeNotification(AComponent);
  if (Operation == opRemove && AComponent && AComponent->FOwner == this &&
      FComponentState.Contains(csDestroying)) {
    // This owner is being taken down, so all its components are going: only those that asked hear of this one.
    const std::vector<TComponent*> subscribers = AComponent->FSiblingNotifies;
    for (auto it = subscribers.rbegin(); it != subscribers.rend(); ++it) (*it)->Notification(AComponent, Operation);
    return;
  }
  if (Operation == opInsert) {
    TellInsertListeners(AComponent);
    return;
  }
  int i = ComponentCount() - 1;
  while (i >= 0) {
    FComponents[std::size_t(i)]->Notification(AComponent, Operation);
    --i;
    // A notice may take components away; carry on from what is left.
    if (i >= ComponentCount()) i = ComponentCount() - 1;
  }
}

void TComponent::TellInsertListeners(TComponent* AComponent) {
  // Last first, as every notice; a notice may take components away, so the place is checked on every step.
  for (int i = int(FInsertListeners.size()) - 1; i >= 0; --i) {
    if (i >= int(FInsertListeners.size())) {
      i = int(FInsertListeners.size());
      continue;
    }
    TComponent* c = FInsertListeners[std::size_t(i)];
    // The newcomer may still be under construction: it is told, but not asked yet.
    if (c != AComponent && c->FHearsInsertions < 0) c->FHearsInsertions = c->HearsInsertions() ? 1 : 0;
    if (c->FHearsInsertions == 0) {
      FInsertListeners.erase(FInsertListeners.begin() + i);
      continue;
    }
    c->Notification(AComponent, opInsert);
  }
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  if (Value) {
    FComponentState.Include(csDesigning);
  } else {
    FComponentState.Exclude(csDesigning);
  }
  if (SetChildren) {
    for (TComponent* c : FComponents) c->SetDesigning(Value, true);
  }
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::ReadState(TReader& Reader) { Reader.ReadData(this); }

void TComponent::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  if (Root != this) return;
  for (TComponent* c : FComponents) {
    if (!c->HasParent()) Proc(c);
  }
}

}  // namespace vcl
