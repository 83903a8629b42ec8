#include "classes/component.h"

#include <algorithm>

#include "base/sysutils.h"
#include "classes/classbuilder.h"
#include "classes/reader.h"

namespace vcl {

VCL_CLASS_TABLE(TComponent)
    .Str("Name", &TComponent::Name, &TComponent::SetName).Stored(false)
    .Int("Tag", &TComponent::Tag, &TComponent::SetTag).Default(0)
VCL_END_CLASS_TABLE

namespace {
void Erase(std::vector<TComponent*>& list, TComponent* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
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
  ChangeName(NewName);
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
  for (TComponent* c : FComponents) {
    if (SameText(c->FName, AName)) return c;
  }
  return nullptr;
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
  AComponent->FOwner = this;
}

void TComponent::Remove(TComponent* AComponent) {
  Erase(FComponents, AComponent);
  AComponent->FOwner = nullptr;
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
  // Components of the same owner hear of each other's removal through the owner already.
  if (!FOwner || AComponent->FOwner != FOwner) {
    if (!Has(FFreeNotifies, AComponent)) {
      FFreeNotifies.push_back(AComponent);
      AComponent->FreeNotification(this);
    }
  }
  FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  Erase(FFreeNotifies, AComponent);
  Erase(AComponent->FFreeNotifies, this);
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
  int i = ComponentCount() - 1;
  while (i >= 0) {
    FComponents[std::size_t(i)]->Notification(AComponent, Operation);
    --i;
    // A notice may take components away; carry on from what is left.
    if (i >= ComponentCount()) i = ComponentCount() - 1;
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
