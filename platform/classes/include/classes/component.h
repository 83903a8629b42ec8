// TComponent: a named object owned by another component, which frees it and tells its other components when one
// is inserted or removed; the unit that form descriptions create, name and load.
//
// Teardown follows the two phases described in classes/persistent.h. TComponent::BeforeDestruction does, in the
// classic order: mark csDestroying (on this and every owned component), tell the free-notification subscribers
// (opRemove), free the owned components last first, and leave the owner (which tells its other components,
// opRemove, and clears its published field). Derived classes override BeforeDestruction for the parts of their
// classic destructor that must see the whole object and call the inherited one last; such a class also calls
// BeforeDestructionOnce() first in its destructor, so that a stack or member object is taken down while that class's
// part still exists:
//
//   void TWinControl::BeforeDestruction() { Destroying(); ...free child controls...; inherited::BeforeDestruction(); }
//   TWinControl::~TWinControl() { BeforeDestructionOnce(); ...release what the class holds... }
//
// Insertion happens in the TComponent constructor (the owner and its components are told with opInsert while the
// new component is still only a TComponent), as in the classic constructor.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/gapped_list.h"
#include "classes/persistent.h"
#include "classes/set.h"
#include "classes/typinfo.h"

namespace vcl {

class TComponentLink;

class TReader;

enum TOperation { opInsert, opRemove };

enum TComponentStateFlag {
  csLoading,           // being loaded from a form description; cleared just before Loaded
  csReading,           // its properties are being read
  csWriting,           // its properties are being written
  csDestroying,        // being taken down
  csDesigning,         // in a form designer
  csAncestor,          // inherited from an ancestor form
  csUpdating,          // between Updating and Updated
  csFixups,            // has references waiting to be resolved
  csFreeNotification,  // some component asked to be told when this one goes
  csInline,
  csDesignInstance,
};
using TComponentState = TSet<TComponentStateFlag>;

class TComponent : public TPersistent {
  VCL_CLASS(TComponent, TPersistent)
 public:
  using TGetChildProc = std::function<void(TComponent* Child)>;

  // Inserts the new component into AOwner (which then owns and frees it); AOwner may be nullptr.
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  void BeforeDestruction() override;

  TComponent* Owner() const { return FOwner; }
  TPersistent* GetOwner() const override;
  std::string GetNamePath() const override;

  const std::string& Name() const { return FName; }
  // Renames: the name must be empty or a valid identifier ("'%s' is not a valid component name") and unique among
  // the owner's components, case-insensitively ("A component named %s already exists"). The owner's published
  // field of the old name is cleared and the one of the new name set.
  virtual void SetName(const std::string& NewName);
  int Tag() const { return FTag; }
  void SetTag(int Value) { FTag = Value; }

  int ComponentCount() const;
  TComponent* Components(int Index) const;  // raises EListError for a bad index
  int ComponentIndex() const;               // position in the owner's list, -1 without owner
  TComponent* FindComponent(std::string_view AName) const;  // case-insensitive; nullptr when absent or empty
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  void DestroyComponents();  // frees the owned components, last first
  // Frees those of Instances that this component owns, last first in its list, as its own teardown frees them: all
  // of them are marked as going first and each one's removal is told only to its subscribers, so freeing many
  // costs time in proportion to their number. Instances already freed (by a container among them) are skipped
  // without being touched.
  void DestroyComponents(const std::vector<TComponent*>& Instances);
  void Destroying();         // marks csDestroying here and in every owned component

  // Asks to be told (Notification opRemove) when AComponent goes; mutual, so either side may go first.
  // Makes room for Count owned components in all (their list and their names), for a reader that knows how many it
  // will make: nothing grows on the way.
  void ReserveComponents(std::size_t Count);
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);
  // Tells this component, through Notification(AComponent, opRemove), that AComponent is going, as a free
  // notification would, unless it is among those that AComponent's owner's announcement tells anyway: for code that
  // learns of the going through a light reference (TComponentLink) instead of a subscription, so it hears once.
  void HearOfGoing(TComponent* AComponent);

  TComponentState ComponentState() const { return FComponentState; }
  void SetDesigning(bool Value, bool SetChildren = true);
  void Updating() { FComponentState.Include(csUpdating); }
  void Updated() { FComponentState.Exclude(csUpdating); }
  // The streaming marks, set and cleared by the form-description reader and writer. BeginReading: csLoading and
  // csReading, about to be read; MarkFixups: a reference of it waits for the whole description; EndReading:
  // properties and references are in; EndLoading: just before Loaded.
  void BeginReading() { FComponentState.Include(csLoading).Include(csReading); }
  void MarkFixups() { FComponentState.Include(csFixups); }
  void EndReading() { FComponentState.Exclude(csReading).Exclude(csFixups); }
  void EndLoading() { FComponentState.Exclude(csLoading); }
  void BeginWriting() { FComponentState.Include(csWriting); }
  void EndWriting() { FComponentState.Exclude(csWriting); }

  // Told after the whole form description is read and every reference is resolved; csLoading is already clear.
  virtual void Loaded();
  // Told of every insertion into (when HearsInsertions) and removal from this component's owner, and of subscribed
  // components going. The default unsubscribes a removed component and passes the notice on to the owned
  // components: an insertion to those that hear insertions, a removal to the removed one's subscribers and to those
  // that hear removals. While this component is itself being taken down (or frees a list of its components), only
  // the removed one's subscribers are told.
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  // Whether Notification wants opInsert notices of the other components its owner takes in (asked once, on a
  // fully made component). Components whose Notification ignores insertions answer false; the default is true.
  virtual bool HearsInsertions() const { return true; }
  // Whether Notification wants opRemove notices of every component its owner loses while the owner lives, or only
  // of those it asked about (FreeNotification). Asked once, like HearsInsertions; the default is true. Components
  // that answer false let an owner of many lose one in constant time.
  virtual bool HearsRemovals() const { return true; }
  // Reads this component's properties and children from the reader's current object; the default is
  // Reader.ReadData(this). Overrides may set state around it.
  virtual void ReadState(TReader& Reader);

  // The container that shows this component, for form descriptions: the writer nests a component inside its
  // parent and the reader hands each component its enclosing object. Non-visual components have none.
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent* /*Value*/) {}
  // Calls Proc for each child to be written inside this component in a description of Root. The default, for a
  // root, lists the owned components that have no parent (HasParent() false); containers list their children.
  virtual void GetChildren(const TGetChildProc& Proc, TComponent* Root);

 protected:
  // Raises SDuplicateName when this component owns another one called NewName.
  virtual void ValidateRename(TComponent* AComponent, std::string_view CurName, std::string_view NewName);
  virtual void ValidateInsert(TComponent* /*AComponent*/) {}
  // Stores the name without any check or field update.
  virtual void ChangeName(const std::string& NewName) { FName = NewName; }
  // Sets (Enable) or clears the owner's published field of this component's name.
  void SetReference(bool Enable);

 private:
  void Insert(TComponent* AComponent);
  void Remove(TComponent* AComponent);
  void RemoveFreeNotifications();
  // Drops the same-owner subscriptions this component has, both ways, without telling anyone.
  void DropSiblingLinks();
  // The notice to the owned components in Listeners that hear it (asked through Hears, the answer kept in the
  // field Flag); those that answer false are dropped from the list.
  void TellListeners(std::vector<TComponent*>& Listeners, signed char TComponent::*Flag,
                     bool (TComponent::*Hears)() const, TComponent* AComponent, TOperation Operation);
  // Takes one owned component out of the list and frees it; only a component someone subscribed to is announced.
  void FreeOwned(TComponent* Instance);
  void Teardown();

  // Largest first, so that a component carries no padding between its fields.
  TComponent* FOwner = nullptr;
  std::string FName;
  std::size_t FOwnerSlot = 0;  // its slot in the owner's list of owned components
  // What only an owner needs (its owned components, their names, who among them listens), made with its first
  // owned component: most components own none.
  struct TOwnedParts;
  std::unique_ptr<TOwnedParts> FOwned;
  TOwnedParts& Owned();
  // The owned components in order (none without FOwned).
  const std::vector<TComponent*>& OwnedItems() const;
  // Who is told of this component going, made with the first subscription: most components have none.
  struct TSubscriptions;
  std::unique_ptr<TSubscriptions> FSubscriptions;
  TSubscriptions& Subscriptions();
  TComponentState FComponentState;
  // The light weak references to this component (TComponentLink), cleared when it starts going.
  friend class TComponentLink;
  TComponentLink* FLinks = nullptr;
  int FTag = 0;
  signed char FHearsInsertions = -1;  // -1: not asked yet
  signed char FHearsRemovals = -1;    // -1: not asked yet
  // Set while DestroyComponents(Instances) runs: the removals of the components it frees go to their subscribers.
  bool FFreeingOwned = false;
  bool FTornDown = false;
};

}  // namespace vcl
