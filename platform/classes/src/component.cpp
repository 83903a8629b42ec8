#include "classes/component.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "base/gapped_list.h"
#include "base/scope.h"
#include "base/sysutils.h"
#include "classes/classbuilder.h"
#include "classes/component_link.h"
#include "classes/name_index.h"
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

struct TComponent::TOwnedParts {
  // One leaves in constant time, so an owner of many loses them one by one cheaply.
  TGappedList<TComponent, &TComponent::FOwnerSlot> Components;
  // By name, so finding one (and every rename and insertion check) costs no scan.
  TNameIndex Names;
  // Those that may want to hear of insertions, in Components order: each is asked HearsInsertions() once, at the
  // first insertion after its own, and dropped when it answers false. So an owner of many components that ignore
  // insertions adds one in constant time.
  std::vector<TComponent*> InsertListeners;
  // Those that may want to hear of every removal, kept as InsertListeners are.
  std::vector<TComponent*> RemovalListeners;
};

struct TComponent::TSubscriptions {
  std::vector<TComponent*> FreeNotifies;
  // Same-owner free notification: who asked to hear of this component going (SiblingNotifies) and whom this
  // component asked (SiblingSubjects). While the owner lives its broadcast tells them; while the owner itself is
  // being taken down only these are told, which keeps that teardown linear.
  std::vector<TComponent*> SiblingNotifies;
  std::vector<TComponent*> SiblingSubjects;
};

TComponent::TOwnedParts& TComponent::Owned() {
  if (!FOwned) FOwned = std::make_unique<TOwnedParts>();
  return *FOwned;
}

const std::vector<TComponent*>& TComponent::OwnedItems() const {
  static const std::vector<TComponent*> none;
  return FOwned ? FOwned->Components.Items() : none;
}

TComponent::TSubscriptions& TComponent::Subscriptions() {
  if (!FSubscriptions) FSubscriptions = std::make_unique<TSubscriptions>();
  return *FSubscriptions;
}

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
  if (!FSubscriptions) return;
  for (TComponent* subject : FSubscriptions->SiblingSubjects)
    Erase(subject->FSubscriptions->SiblingNotifies, this);
  for (TComponent* subscriber : FSubscriptions->SiblingNotifies)
    Erase(subscriber->FSubscriptions->SiblingSubjects, this);
  FSubscriptions->SiblingSubjects.clear();
  FSubscriptions->SiblingNotifies.clear();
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
  if (FOwner) FOwner->FOwned->Names.Remove(this);
  ChangeName(NewName);
  if (FOwner) FOwner->FOwned->Names.Add(this);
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

int TComponent::ComponentCount() const { return FOwned ? int(FOwned->Components.Count()) : 0; }

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount()) throw EListError(Format(strings::SListIndexError, Index));
  return FOwned->Components.At(std::size_t(Index));
}

int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  const auto& list = FOwner->FOwned->Components;
  const std::size_t at = list.IndexOf(this);
  return at == list.npos ? -1 : int(at);
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
  return FOwned ? FOwned->Names.Find(AName) : nullptr;
}

void TComponent::ReserveComponents(std::size_t Count) {
  if (Count == 0) return;
  TOwnedParts& owned = Owned();
  owned.Components.Reserve(Count);
  owned.Names.Reserve(Count);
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
  TOwnedParts& owned = Owned();
  owned.Components.PushBack(AComponent);
  if (AComponent->FHearsInsertions != 0) owned.InsertListeners.push_back(AComponent);
  if (AComponent->FHearsRemovals != 0) owned.RemovalListeners.push_back(AComponent);
  AComponent->FOwner = this;
  owned.Names.Add(AComponent);
}

void TComponent::Remove(TComponent* AComponent) {
  TOwnedParts& owned = *FOwned;
  owned.Names.Remove(AComponent);
  owned.Components.Remove(AComponent);
  if (AComponent->FHearsInsertions != 0) Erase(owned.InsertListeners, AComponent);
  if (AComponent->FHearsRemovals != 0) Erase(owned.RemovalListeners, AComponent);
  AComponent->FOwner = nullptr;
  // Same-owner subscriptions hold only among components of one owner.
  AComponent->DropSiblingLinks();
}

void TComponent::DestroyComponents() {
  if (!FOwned) return;
  while (!FOwned->Components.Empty()) FreeOwned(FOwned->Components.Back());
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
  if (!FOwned) return;
  const auto& list = FOwned->Components;
  for (TComponent* c : list.Items())
    if (chosen.count(c)) c->Destroying();
  const TTemporaryValue<bool> freeing(FFreeingOwned, true);
  // From the back; a freed container takes its children with it, so the place is checked on every step (a step
  // back may look at a component seen before, at most once for each one freed).
  for (std::size_t i = list.Slots(); i-- > 0;) {
    if (list.Empty()) break;
    if (i >= list.Slots()) i = list.Slots() - 1;
    TComponent* c = list[i];
    if (!c || !chosen.count(c)) continue;
    // Announced to this owner (and through it to c's subscribers) whether or not anyone subscribed.
    RemoveComponent(c);
    delete c;
  }
}

void TComponent::Destroying() {
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState.Include(csDestroying);
  for (TComponent* c : OwnedItems()) c->Destroying();
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  // Components of the same owner hear of each other's removal through the owner while it lives; the link is kept
  // for the owner's own teardown, when only those who asked are told.
  if (!FOwner || AComponent->FOwner != FOwner) {
    if (!Has(Subscriptions().FreeNotifies, AComponent)) {
      FSubscriptions->FreeNotifies.push_back(AComponent);
      AComponent->FreeNotification(this);
    }
  } else if (!Has(Subscriptions().SiblingNotifies, AComponent)) {
    FSubscriptions->SiblingNotifies.push_back(AComponent);
    AComponent->Subscriptions().SiblingSubjects.push_back(this);
  }
  FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  for (auto [from, item] : {std::pair{this, AComponent}, {AComponent, this}}) {
    if (!from->FSubscriptions) continue;
    TSubscriptions& subs = *from->FSubscriptions;
    Erase(subs.FreeNotifies, item);
    Erase(subs.SiblingNotifies, item);
    Erase(subs.SiblingSubjects, item);
  }
}

void TComponent::HearOfGoing(TComponent* AComponent) {
  if (!AComponent) return;
  // The owner's announcement reaches those of its components that hear every removal, while it lives and does not
  // free a list of its components (Notification below).
  const TComponent* owner = AComponent->FOwner;
  if (owner && owner == FOwner && !owner->FComponentState.Contains(csDestroying) && !owner->FFreeingOwned) {
    // Only asked, not kept: the answer is kept where the owner's lists are kept in step with it.
    if (FHearsRemovals == 1 || (FHearsRemovals < 0 && HearsRemovals())) return;
  }
  Notification(AComponent, opRemove);
}

void TComponent::RemoveFreeNotifications() {
  while (FSubscriptions && !FSubscriptions->FreeNotifies.empty()) {
    TComponent* subscriber = FSubscriptions->FreeNotifies.back();
    subscriber->Notification(this, opRemove);
    // An override that does not call the inherited Notification must not keep us looping.
    RemoveFreeNotification(subscriber);
  }
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent) RemoveFreeNotification(AComponent);
  if (Operation == opInsert) {
    if (FOwned)
      TellListeners(FOwned->InsertListeners, &TComponent::FHearsInsertions, &TComponent::HearsInsertions,
                    AComponent, Operation);
    return;
  }
  if (!AComponent) return;
  const bool owned = AComponent->FOwner == this;
  // This owner is being taken down, or frees the removed one among others, so all those are going: only those that
  // asked hear of this one. Otherwise those that asked hear of it first, and those that hear every removal after
  // them (each once).
  const bool allGoing = FComponentState.Contains(csDestroying) || FFreeingOwned;
  if (owned) {
    const std::vector<TComponent*> subscribers =
        AComponent->FSubscriptions ? AComponent->FSubscriptions->SiblingNotifies : std::vector<TComponent*>{};
    for (auto it = subscribers.rbegin(); it != subscribers.rend(); ++it) {
      TComponent* s = *it;
      if (!allGoing && s->FHearsRemovals < 0) s->FHearsRemovals = s->HearsRemovals() ? 1 : 0;
      if (allGoing || s->FHearsRemovals == 0) s->Notification(AComponent, Operation);
    }
    if (allGoing) return;
  }
  if (FOwned)
    TellListeners(FOwned->RemovalListeners, &TComponent::FHearsRemovals, &TComponent::HearsRemovals, AComponent,
                  Operation);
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
    for (TComponent* c : OwnedItems()) c->SetDesigning(Value, true);
  }
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::ReadState(TReader& Reader) { Reader.ReadData(this); }

void TComponent::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  if (Root != this) return;
  for (TComponent* c : OwnedItems()) {
    if (!c->HasParent()) Proc(c);
  }
}

}  // namespace vcl
