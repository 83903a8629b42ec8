#include "classes/component.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "base/scope.h"
#include "base/sysutils.h"
#include "classes/classbuilder.h"
#include "classes/component_link.h"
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
  // A link made to it while it was being taken down is cleared too.
  while (FLinks) FLinks->Gone();
}

void TComponent::BeforeDestruction() {
  Teardown();
  TPersistent::BeforeDestruction();
}

void TComponent::Teardown() {
  if (FTornDown) return;
  FTornDown = true;
  Destroying();
  // The light references first, then the subscribers: both learn of it before anything is taken down.
  while (FLinks) FLinks->Gone();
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
  return FComponents.At(std::size_t(Index));
}

int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  const std::size_t at = FOwner->FComponents.IndexOf(this);
  return at == FOwner->FComponents.npos ? -1 : int(at);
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
  FComponents.PushBack(AComponent);
  if (AComponent->FHearsInsertions != 0) FInsertListeners.push_back(AComponent);
  if (AComponent->FHearsRemovals != 0) FRemovalListeners.push_back(AComponent);
  AComponent->FOwner = this;
  IndexName(AComponent);
}

void TComponent::Remove(TComponent* AComponent) {
  UnindexName(AComponent);
  FComponents.Remove(AComponent);
  if (AComponent->FHearsInsertions != 0) Erase(FInsertListeners, AComponent);
  if (AComponent->FHearsRemovals != 0) Erase(FRemovalListeners, AComponent);
  AComponent->FOwner = nullptr;
  // Same-owner subscriptions hold only among components of one owner.
  AComponent->DropSiblingLinks();
}

void TComponent::DestroyComponents() {
  while (!FComponents.Empty()) FreeOwned(FComponents.Back());
}

void TComponent::FreeOwned(TComponent* Instance) {
  // As classically: only components someone subscribed to are announced; the others just leave. A live owner
  // still has its published field cleared.
  if (Instance->FComponentState.Contains(csFreeNotification)) {
    RemoveComponent(Instance);
  } else {
    Instance->SetReference(false);
    Remove(Instance);
  }
  delete Instance;
}

void TComponent::DestroyComponents(const std::vector<TComponent*>& Instances) {
  // Only pointers read from the list of owned components are followed: an instance freed by a container among
  // them is no longer there, and its pointer is only compared.
  const std::unordered_set<const TComponent*> chosen(Instances.begin(), Instances.end());
  for (TComponent* c : FComponents.Items())
    if (chosen.count(c)) c->Destroying();
  const TTemporaryValue<bool> freeing(FFreeingOwned, true);
  // From the back; a freed container takes its children with it, so the place is checked on every step (a step
  // back may look at a component seen before, at most once for each one freed).
  for (std::size_t i = FComponents.Slots(); i-- > 0;) {
    if (FComponents.Empty()) break;
    if (i >= FComponents.Slots()) i = FComponents.Slots() - 1;
    TComponent* c = FComponents[i];
    if (!c || !chosen.count(c)) continue;
    // Announced to this owner (and through it to c's subscribers) whether or not anyone subscribed.
    RemoveComponent(c);
    delete c;
  }
}

void TComponent::Destroying() {
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState.Include(csDestroying);
  for (TComponent* c : FComponents.Items()) c->Destroying();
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
  if (Operation == opInsert) {
    TellListeners(FInsertListeners, &TComponent::FHearsInsertions, &TComponent::HearsInsertions, AComponent,
                  Operation);
    return;
  }
  if (!AComponent) return;
  const bool owned = AComponent->FOwner == this;
  // This owner is being taken down, or frees the removed one among others, so all those are going: only those that
  // asked hear of this one. Otherwise those that asked hear of it first, and those that hear every removal after
  // them (each once).
  const bool allGoing = FComponentState.Contains(csDestroying) || FFreeingOwned;
  if (owned) {
    const std::vector<TComponent*> subscribers = AComponent->FSiblingNotifies;
    for (auto it = subscribers.rbegin(); it != subscribers.rend(); ++it) {
      TComponent* s = *it;
      if (!allGoing && s->FHearsRemovals < 0) s->FHearsRemovals = s->HearsRemovals() ? 1 : 0;
      if (allGoing || s->FHearsRemovals == 0) s->Notification(AComponent, Operation);
    }
    if (allGoing) return;
  }
  TellListeners(FRemovalListeners, &TComponent::FHearsRemovals, &TComponent::HearsRemovals, AComponent, Operation);
}

void TComponent::TellListeners(std::vector<TComponent*>& Listeners, signed char TComponent::*Flag,
                               bool (TComponent::*Hears)() const, TComponent* AComponent, TOperation Operation) {
  // Last first, as every notice; a notice may take components away, so the place is checked on every step.
  for (int i = int(Listeners.size()) - 1; i >= 0; --i) {
    if (i >= int(Listeners.size())) {
      i = int(Listeners.size());
      continue;
    }
    TComponent* c = Listeners[std::size_t(i)];
    // The newcomer may still be under construction: it is told, but not asked yet.
    if (c != AComponent && c->*Flag < 0) c->*Flag = (c->*Hears)() ? 1 : 0;
    if (c->*Flag == 0) {
      Listeners.erase(Listeners.begin() + i);
      continue;
    }
    c->Notification(AComponent, Operation);
  }
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  if (Value) {
    FComponentState.Include(csDesigning);
  } else {
    FComponentState.Exclude(csDesigning);
  }
  if (SetChildren) {
    for (TComponent* c : FComponents.Items()) c->SetDesigning(Value, true);
  }
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::ReadState(TReader& Reader) { Reader.ReadData(this); }

void TComponent::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  if (Root != this) return;
  for (TComponent* c : FComponents.Items()) {
    if (!c->HasParent()) Proc(c);
  }
}

}  // namespace vcl
