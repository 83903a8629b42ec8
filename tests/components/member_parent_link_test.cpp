// A member's parent member is a light reference in the parent's own list: whichever goes first (the parent, the
// child, the place, an owner freeing all or some of them), the child reads nullptr afterwards, is told through
// Notification exactly once, and nothing freed is touched (the sanitizer build checks the last).
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "component_fixture.h"

namespace Velmorin::test {
namespace {

// A member that counts the removals of its parent member it is told of; Hears: whether it hears every removal.
class TCountingMember : public THierarchyMember {
 public:
  TCountingMember(TComponent* AOwner, bool Hears, std::vector<std::string>* Heard)
      : THierarchyMember(AOwner), FHears(Hears), FHeard(Heard) {}

 protected:
  bool HearsRemovals() const override { return FHears; }
  void Notification(TComponent* AComponent, TOperation Operation) override {
    THierarchyMember::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent != this) FHeard->push_back(Name() + " heard " + AComponent->Name());
  }

 private:
  bool FHears;
  std::vector<std::string>* FHeard;
};

// The members and who owns them: a Parent with two children named Child and Sibling, and Bystander.
struct TLinkScene {
  TForm* Form;
  TSpyPlace* Place;
  TComponent* OtherOwner;  // Child's owner when owners differ
  TCountingMember *Parent, *Child, *Sibling, *Bystander;
};

struct TLinkCase {
  const char* Name;
  std::function<void(TLinkScene&)> Free;
  std::vector<std::string> Heard;  // what the living children heard, sorted
  bool ChildLives;                 // Child is still there afterwards
};

TEST(MemberParentLink, ClearedAndToldOnceWhateverGoesFirst) {
  Register();
  const std::vector<TLinkCase> cases = {
      {"the parent first", [](TLinkScene& s) { delete s.Parent; }, {"Child heard Parent", "Sibling heard Parent"},
       true},
      {"a child first, then the parent",
       [](TLinkScene& s) {
         delete s.Child;
         delete s.Parent;
       },
       {"Sibling heard Parent"},
       false},
      {"the place first, taking its members (last first)", [](TLinkScene& s) { delete s.Place; },
       {"Child heard Parent", "Sibling heard Parent"}, false},
      {"the owner frees a list with the parent",
       [](TLinkScene& s) { s.Form->DestroyComponents({s.Parent, s.Sibling}); },
       {"Child heard Parent", "Sibling heard Parent"},
       true},
      {"the owner goes", [](TLinkScene& s) { delete s.Form; }, {"Child heard Parent", "Sibling heard Parent"}, false},
      {"the child's other owner goes", [](TLinkScene& s) { delete s.OtherOwner; }, {}, false},
      {"a new parent member, then the old one goes",
       [](TLinkScene& s) {
         s.Child->SetParentMember(s.Bystander);
         delete s.Parent;
       },
       {"Sibling heard Parent"},
       true},
  };
  for (const bool hears : {false, true})
    for (const bool ownersDiffer : {false, true})
      for (const TLinkCase& c : cases) {
        std::vector<std::string> heard;
        TLinkScene s{};
        s.Form = new TForm(nullptr);
        s.OtherOwner = new TComponent(nullptr);
        s.Place = new TSpyPlace(s.Form);
        s.Place->SetParent(s.Form);
        s.Place->SetBounds(0, 0, 300, 300);
        const auto make = [&](const char* Name, TComponent* Owner) {
          auto* m = new TCountingMember(Owner, hears, &heard);
          m->SetName(Name);
          m->SetParent(s.Place);
          return m;
        };
        // The parent after its children: an owner frees from the back, so the parent goes before them.
        s.Child = make("Child", ownersDiffer ? s.OtherOwner : s.Form);
        s.Sibling = make("Sibling", s.Form);
        s.Parent = make("Parent", s.Form);
        s.Bystander = make("Bystander", s.Form);
        s.Child->SetParentMember(s.Parent);
        s.Sibling->SetParentMember(s.Parent);
        s.Form->Show();
        Pump();
        const bool formGoes = std::string(c.Name) == "the owner goes";
        const bool otherGoes = std::string(c.Name) == "the child's other owner goes";
        c.Free(s);
        Pump();
        // Heard by the children of Parent only (a member that hears every removal hears of others too).
        std::vector<std::string> ofParent;
        for (const std::string& h : heard)
          if (h.size() > 6 && h.compare(h.size() - 6, 6, "Parent") == 0) ofParent.push_back(h);
        std::sort(ofParent.begin(), ofParent.end());
        // A child owned elsewhere is freed with its own owner (and by the place, as its child, when the form goes).
        const bool childLives = otherGoes ? !ownersDiffer : c.ChildLives;
        std::vector<std::string> expected = c.Heard;
        if (formGoes && !ownersDiffer) expected = {"Child heard Parent", "Sibling heard Parent"};
        const std::string where = std::string(c.Name) + (hears ? ", hearing every removal" : "") +
                                  (ownersDiffer ? ", owners differ" : "");
        if (hears) {
          // Those that hear every removal may also hear of the parent through its owner (Bystander does), but
          // each of them once.
          EXPECT_TRUE(std::includes(ofParent.begin(), ofParent.end(), expected.begin(), expected.end())) << where;
          EXPECT_TRUE(std::adjacent_find(ofParent.begin(), ofParent.end()) == ofParent.end()) << where;
        } else {
          EXPECT_EQ(ofParent, expected) << where;
        }
        if (childLives && !otherGoes) {
          EXPECT_EQ(s.Child->ParentMember(), std::string(c.Name).find("new parent") != std::string::npos
                                                 ? s.Bystander
                                                 : nullptr)
              << where;
        }
        if (!formGoes) delete s.Form;
        if (!otherGoes) delete s.OtherOwner;
        Pump();
      }
}

}  // namespace
}  // namespace Velmorin::test
