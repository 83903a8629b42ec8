// Components: ownership, names and published fields, notifications, free notification and teardown order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/sysutils.h"
#include "classes/component_link.h"
#include "classes/component_watch.h"
#include "errors.h"
#include "test_classes.h"

using namespace vcl;
using namespace vcltest;
using vcl::test::MessageOf;

namespace {

class Components : public ::testing::Test {
 protected:
  void SetUp() override { Log().clear(); }
  void TearDown() override { Log().clear(); }
};

}  // namespace

TEST_F(Components, OwnerListsItsComponentsInInsertionOrder) {
  TTestForm form(nullptr);
  auto* a = new TTestTimer(&form);
  auto* b = new TTestTimer(&form);
  a->SetName("TimerA");
  b->SetName("TimerB");
  EXPECT_EQ(form.ComponentCount(), 2);
  EXPECT_EQ(form.Components(0), a);
  EXPECT_EQ(form.Components(1), b);
  EXPECT_EQ(b->ComponentIndex(), 1);
  EXPECT_EQ(a->Owner(), &form);
  EXPECT_EQ(a->GetOwner(), &form);
  EXPECT_EQ(form.FindComponent("timerb"), b);
  EXPECT_EQ(form.FindComponent("Timer"), nullptr);
  EXPECT_EQ(form.FindComponent(""), nullptr);
  EXPECT_EQ(MessageOf([&] { form.Components(5); }), "List index out of bounds (5)");
  EXPECT_THROW(form.Components(-1), EListError);
}

TEST_F(Components, NamesMustBeValidIdentifiers) {
  TTestForm form(nullptr);
  auto* t = new TTestTimer(&form);
  for (const char* bad : {"1Timer", "Timer 1", "Timer-1", "Form1.Timer", " Timer", "Tïmer"}) {
    EXPECT_EQ(MessageOf([&] { t->SetName(bad); }), Format("'%s' is not a valid component name", bad));
    EXPECT_EQ(t->Name(), "");
  }
  EXPECT_THROW(t->SetName("2"), EComponentError);
  t->SetName("_Timer1");
  EXPECT_EQ(t->Name(), "_Timer1");
  t->SetName("");  // unnamed again is allowed
  EXPECT_EQ(t->Name(), "");
}

TEST_F(Components, NamesAreUniqueAmongTheOwnersComponentsIgnoringCase) {
  TTestForm form(nullptr);
  auto* a = new TTestTimer(&form);
  auto* b = new TTestTimer(&form);
  a->SetName("Timer1");
  EXPECT_EQ(MessageOf([&] { b->SetName("TIMER1"); }), "A component named TIMER1 already exists");
  EXPECT_THROW(b->SetName("Timer1"), EComponentError);
  EXPECT_EQ(b->Name(), "");
  a->SetName("timer1");  // the same component may change the case of its own name
  EXPECT_EQ(a->Name(), "timer1");
  // Unnamed components never clash; components of different owners may share a name.
  auto* c = new TTestTimer(&form);
  EXPECT_EQ(c->Name(), "");
  TTestForm other(nullptr);
  auto* d = new TTestTimer(&other);
  d->SetName("Timer1");
  EXPECT_EQ(d->Name(), "Timer1");
  // Moving a component into an owner that has the name already is refused, and nothing moves.
  EXPECT_EQ(MessageOf([&] { form.InsertComponent(d); }), "A component named Timer1 already exists");
  EXPECT_EQ(d->Owner(), &other);
}

TEST_F(Components, NamingSetsThePublishedFieldAndGoingClearsIt) {
  TTestForm form(nullptr);
  auto* m = new TTestMember(&form);
  m->SetName("HierarchyMember7");
  EXPECT_EQ(form.HierarchyMember7, m);
  m->SetName("HierarchyMember8");
  EXPECT_EQ(form.HierarchyMember7, nullptr);
  EXPECT_EQ(form.HierarchyMember8, m);
  // A field of another class is left alone.
  auto* wrong = new TTestMember(&form);
  wrong->SetName("Button2");
  EXPECT_EQ(form.Button2, nullptr);
  // Removing from the owner clears the field, inserting again sets it.
  form.RemoveComponent(m);
  EXPECT_EQ(form.HierarchyMember8, nullptr);
  EXPECT_EQ(m->Owner(), nullptr);
  form.InsertComponent(m);
  EXPECT_EQ(form.HierarchyMember8, m);
  delete m;
  EXPECT_EQ(form.HierarchyMember8, nullptr);
}

TEST_F(Components, OwnerTellsEveryComponentOfInsertionsAndRemovals) {
  TTestForm form(nullptr);
  form.SetName("Form1");
  auto* place = new TTestPlace(&form);
  place->SetName("Place");
  place->LogNotifications = true;
  form.LogNotifications = true;

  auto* m = new TTestMember(&form);
  // Told while the newcomer is only a TComponent (the constructor inserts it) and has no name yet.
  EXPECT_EQ(Log(), (std::vector<std::string>{"Place insert  other", "Form1 insert  other"}));
  Log().clear();
  m->SetName("M");
  delete m;
  // The removed member is still whole when the others are told: it is recognised as a member.
  EXPECT_EQ(Log(), (std::vector<std::string>{"free M", "Place remove M member", "Form1 remove M member"}));
}

TEST_F(Components, NotificationOrderOnInsertAndRemove) {
  TTestForm form(nullptr);
  form.SetName("Form1");
  auto* place = new TTestPlace(&form);
  place->SetName("Place");
  place->LogNotifications = true;
  form.LogNotifications = true;
  auto* t = new TTestTimer(nullptr);
  t->SetName("T");
  form.InsertComponent(t);
  // The owner's own Notification runs first and passes the notice on to its components, last first.
  EXPECT_EQ(Log(), (std::vector<std::string>{"Place insert T other", "Form1 insert T other"}));
  Log().clear();
  form.RemoveComponent(t);
  EXPECT_EQ(Log(), (std::vector<std::string>{"Place remove T other", "Form1 remove T other"}));
  EXPECT_EQ(t->Owner(), nullptr);
  delete t;
}

TEST_F(Components, FreeNotificationReachesSubscribersOfOtherOwners) {
  auto form1 = std::make_unique<TTestForm>(nullptr);
  auto form2 = std::make_unique<TTestForm>(nullptr);
  auto* member = new TTestMember(form1.get());
  member->SetName("Target1");
  auto* timer = new TTestTimer(form2.get());
  timer->SetName("Timer1");
  timer->SetTarget(member);
  EXPECT_TRUE(member->ComponentState().Contains(csFreeNotification));
  delete member;
  EXPECT_EQ(timer->Target(), nullptr);
  EXPECT_EQ(Log(), (std::vector<std::string>{"free Target1", "Timer1 lost Target1"}));

  // The subscriber may go first: the target then no longer knows it.
  Log().clear();
  auto* member2 = new TTestMember(form1.get());
  member2->SetName("Target2");
  timer->SetTarget(member2);
  delete timer;
  delete member2;
  EXPECT_EQ(Log(), (std::vector<std::string>{"free Target2"}));

  // Unsubscribing stops the notice.
  Log().clear();
  auto* member3 = new TTestMember(form1.get());
  auto* timer3 = new TTestTimer(form2.get());
  timer3->SetTarget(member3);
  timer3->SetName("Timer3");
  member3->RemoveFreeNotification(timer3);
  delete member3;
  EXPECT_EQ(Log(), (std::vector<std::string>{"free "})) << "no notice after RemoveFreeNotification";
  delete timer3;
}

TEST_F(Components, AWatchFollowsAComponentUntilItGoes) {
  auto form = std::make_unique<TTestForm>(nullptr);
  auto* a = new TTestMember(form.get());
  auto* b = new TTestMember(form.get());
  int gone = 0;
  {
    TComponentWatch watch(a, [&] { ++gone; });
    EXPECT_EQ(watch.Get(), a);
    watch.Watch(b);
    delete a;
    EXPECT_EQ(gone, 0) << "no longer watched";
    EXPECT_EQ(watch.As<TTestMember>(), b);
    delete b;
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(watch.Get(), nullptr);
  }
  // A watch that goes first leaves no subscription behind (the sanitizer build would see the freed watcher).
  auto* c = new TTestMember(form.get());
  { TComponentWatch watch(c); }
  delete c;
  EXPECT_EQ(form->ComponentCount(), 0);
}

TEST_F(Components, ALinkFollowsAComponentUntilItGoesAmongOthersOnIt) {
  auto form = std::make_unique<TTestForm>(nullptr);
  auto* a = new TTestMember(form.get());
  auto* b = new TTestMember(form.get());
  struct TGone {
    int Count = 0;
    TComponent* Last = nullptr;  // the component the callback was last told of
  } gone;
  const auto count = [](void* g, TComponent* Gone) {
    ++static_cast<TGone*>(g)->Count;
    static_cast<TGone*>(g)->Last = Gone;
  };
  {
    TComponentLink first(a, count, &gone), second(a, count, &gone), third(a, count, &gone);
    EXPECT_EQ(second.Get(), a);
    second.Link(b);  // out of the middle of a's list
    auto early = std::make_unique<TComponentLink>(a, count, &gone);
    early.reset();  // a link that goes first leaves nothing behind (the sanitizer build would see it)
    delete a;
    EXPECT_EQ(gone.Count, 2) << "the two links still on a, once each";
    EXPECT_EQ(gone.Last, a) << "each told which component went";
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(third.Get(), nullptr);
    EXPECT_EQ(second.As<TTestMember>(), b);
    delete b;
    EXPECT_EQ(gone.Count, 3);
    EXPECT_EQ(gone.Last, b);
    EXPECT_EQ(second.Get(), nullptr);
  }
  // Reads nullptr from the start of the teardown, as a watch does, so code called from it sees the component go.
  auto* c = new TTestMember(form.get());
  TComponentLink link(c);
  TComponentWatch watch(c);
  delete c;
  EXPECT_EQ(link.Get(), nullptr);
  EXPECT_EQ(watch.Get(), nullptr);
  EXPECT_EQ(form->ComponentCount(), 0);
}

TEST_F(Components, OwnedComponentsGoLastFirstAndMarkedAsDestroying) {
  auto* owner = new TTestTimer(nullptr);
  owner->SetName("Owner");
  for (const char* n : {"A", "B", "C"}) (new TTestLabel(owner))->SetName(n);
  delete owner;
  EXPECT_EQ(Log(), (std::vector<std::string>{"free C marked", "free B marked", "free A marked"}));
}

TEST_F(Components, AContainerTakesItsChildrenDownFirstAndTheyKnowIt) {
  auto* form = new TTestForm(nullptr);
  form->SetName("Form1");
  auto* place = new TTestPlace(form);
  place->SetName("Place");
  place->SetParent(form);
  for (const char* n : {"M1", "M2"}) {
    auto* m = new TTestMember(form);
    m->SetName(n);
    m->SetParent(place);
  }
  auto* label = new TTestLabel(form);
  label->SetName("Label");
  label->SetParent(form);
  delete form;
  // The form's children go last first; the place takes its members down before its own teardown step.
  EXPECT_EQ(Log(), (std::vector<std::string>{"free Label marked (container dying)", "free M2 marked (container dying)",
                                             "free M1 marked (container dying)",
                                             "free Place marked (container dying)", "free Form1 marked"}));
}

TEST_F(Components, AStackFormIsTakenDownLikeADeletedOne) {
  {
    TTestForm form(nullptr);
    form.SetName("Form1");
    auto* place = new TTestPlace(&form);
    place->SetName("Place");
    place->SetParent(&form);
    auto* m = new TTestMember(&form);
    m->SetName("M1");
    m->SetParent(place);
  }
  EXPECT_EQ(Log(), (std::vector<std::string>{"free M1 marked (container dying)", "free Place marked (container dying)",
                                             "free Form1 marked"}));
}

TEST_F(Components, DeletingAChildAloneLeavesItsContainerAndOwner) {
  TTestForm form(nullptr);
  auto* place = new TTestPlace(&form);
  auto* m = new TTestMember(&form);
  m->SetName("M");
  m->SetParent(place);
  EXPECT_EQ(place->ControlCount(), 1);
  TComponent* asComponent = m;
  delete asComponent;  // through a base pointer the whole teardown runs
  EXPECT_EQ(Log(), (std::vector<std::string>{"free M"}));
  EXPECT_EQ(place->ControlCount(), 0);
  EXPECT_EQ(form.ComponentCount(), 1);
}

TEST_F(Components, FreeAndFreeAndNil) {
  TTestForm form(nullptr);
  auto* a = new TTestLabel(&form);
  a->SetName("A");
  a->Free();
  TTestLabel* b = new TTestLabel(&form);
  b->SetName("B");
  FreeAndNil(b);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(form.ComponentCount(), 0);
  EXPECT_EQ(Log(), (std::vector<std::string>{"free A", "free B"}));
}

TEST_F(Components, AnOwnerNotFreedThroughDeleteStillFreesWhatItOwns) {
  {
    TTestTimer owner(nullptr);
    owner.SetName("Owner");
    (new TTestLabel(&owner))->SetName("L1");
    (new TTestLabel(&owner))->SetName("L2");
  }
  EXPECT_EQ(Log(), (std::vector<std::string>{"free L2 marked", "free L1 marked"}));
}

TEST_F(Components, DesigningFollowsTheOwner) {
  TTestForm form(nullptr);
  auto* a = new TTestTimer(&form);
  form.SetDesigning(true);
  EXPECT_TRUE(a->ComponentState().Contains(csDesigning));
  auto* b = new TTestTimer(&form);
  EXPECT_TRUE(b->ComponentState().Contains(csDesigning));
  form.SetDesigning(false, false);
  EXPECT_FALSE(form.ComponentState().Contains(csDesigning));
  EXPECT_TRUE(a->ComponentState().Contains(csDesigning));
}

TEST_F(Components, TagAndNamePath) {
  TTestTimer t(nullptr);
  t.SetTag(-7);
  EXPECT_EQ(t.Tag(), -7);
  t.SetName("Timer1");
  EXPECT_EQ(t.GetNamePath(), "Timer1");
  TTestFont f;
  EXPECT_EQ(f.GetNamePath(), "TTestFont");
}
