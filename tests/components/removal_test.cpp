// Members going away in numbers: a failed read freeing everything it made while references run between the made
// members, to a member the form had before and from a subscriber outside the form; and members of a shown place
// deleted one after another, each time against a place built afresh from the members that are left.
#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "classes/classbuilder.h"
#include "classes/reader.h"
#include "classes/registry.h"
#include "component_fixture.h"

namespace Velmorin::test {

// A subscriber outside every form: it records the components it hears of going.
class TOutsideSpy : public TComponent {
 public:
  TOutsideSpy() : TComponent(nullptr) {}
  std::vector<std::string> Heard;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove) Heard.push_back(AComponent->Name());
  }
};

TOutsideSpy*& OutsideSpy() {
  static TOutsideSpy* spy = nullptr;
  return spy;
}

// A member that has the outside spy told when it goes, from the moment it is made.
class TWatchedMember : public THierarchyMember {
  VCL_CLASS(TWatchedMember, THierarchyMember)
 public:
  explicit TWatchedMember(TComponent* AOwner) : THierarchyMember(AOwner) {
    if (OutsideSpy()) FreeNotification(OutsideSpy());
  }
};

VCL_CLASS_TABLE(TWatchedMember)
VCL_END_CLASS_TABLE

namespace {

std::string MemberText(const std::string& Cls, const std::string& Name, const std::string& Parent) {
  std::string text = "    object " + Name + ": " + Cls + "\n      Left = 10\n      Top = 10\n";
  if (!Parent.empty()) text += "      ParentMember = " + Parent + "\n";
  return text + "    end\n";
}

TEST(FailedRead, FreesAllItMadeAndLeavesNoReferenceToIt) {
  Register();
  RegisterClasses({TWatchedMember::StaticClass()});
  TOutsideSpy spy;
  const TTemporaryValue<TOutsideSpy*> outside(OutsideSpy(), &spy);
  auto* form = new TForm(nullptr);
  // A member the form had before the read, named as parent by one the read makes, and naming one of those.
  auto* before = new THierarchyMember(form);
  before->SetName("Before");
  // Every reference but the last resolves (and subscribes) before the last one fails: a place is no member.
  const std::string text = "object Form1: TForm\n  object Place: THierarchyPlace\n" +
                           MemberText("THierarchyMember", "A", "") + MemberText("TWatchedMember", "B", "A") +
                           MemberText("TWatchedMember", "C", "B") + MemberText("THierarchyMember", "D", "Before") +
                           MemberText("THierarchyMember", "E", "C") + MemberText("THierarchyMember", "F", "Place") +
                           "  end\nend\n";
  bool failed = false;
  try {
    ReadRootComponent(text, form);
  } catch (const EReadError& e) {
    failed = true;
    EXPECT_EQ(std::string(e.what()), "Error reading F.ParentMember: Invalid property value");
  }
  ASSERT_TRUE(failed);
  ASSERT_EQ(form->ComponentCount(), 1);
  EXPECT_EQ(form->Components(0), before);
  EXPECT_EQ(form->FindComponent("A"), nullptr);
  std::sort(spy.Heard.begin(), spy.Heard.end());
  EXPECT_EQ(spy.Heard, (std::vector<std::string>{"B", "C"})) << "the outside subscriber heard each of its members go";
  // What is left holds no link to what went (ASan sees any): the spy and Before are told of nothing freed when
  // they go or are named again, and the form reads a good description after.
  before->SetParentMember(nullptr);
  ReadRootComponent("object Form1: TForm\n  object Place: THierarchyPlace\n" +
                        MemberText("THierarchyMember", "A", "Before") + "  end\nend\n",
                    form);
  auto* a = dynamic_cast<THierarchyMember*>(form->FindComponent("A"));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->ParentMember(), before);
  delete before;
  EXPECT_EQ(a->ParentMember(), nullptr);
  delete form;
  Pump();
}

// One member as a place built afresh is given it: bounds in content coordinates and the index of its parent.
struct TMemberPlan {
  TRect Box;
  int Parent;
};

// A shown form like the fixture's, holding a place with the planned members in plan order, scrolled to the given
// positions.
class TRebuiltPlace {
 public:
  TRebuiltPlace(const std::vector<TMemberPlan>& Plan, int HorzPosition, int VertPosition) {
    FForm = new TForm(nullptr);
    FForm->SetBounds(0, 0, 640, 480);
    Place = new THierarchyPlace(FForm);
    Place->SetParent(FForm);
    Place->SetBounds(8, 8, 500, 400);
    std::vector<THierarchyMember*> members;
    for (const TMemberPlan& p : Plan) {
      auto* m = new THierarchyMember(FForm);
      m->SetParent(Place);
      m->SetBounds(p.Box.Left, p.Box.Top, p.Box.Width(), p.Box.Height());
      members.push_back(m);
    }
    for (std::size_t i = 0; i < Plan.size(); ++i)
      if (Plan[i].Parent >= 0) members[i]->SetParentMember(members[std::size_t(Plan[i].Parent)]);
    FForm->Show();
    Pump();
    Place->HorzScrollBar()->SetPosition(HorzPosition);
    Place->VertScrollBar()->SetPosition(VertPosition);
    Pump();
  }
  ~TRebuiltPlace() {
    delete FForm;
    Pump();
  }
  TRebuiltPlace(const TRebuiltPlace&) = delete;
  TRebuiltPlace& operator=(const TRebuiltPlace&) = delete;
  THierarchyPlace* Place;

 private:
  TForm* FForm;
};

// How the next member to delete is chosen among those left.
enum TPick { pkFarthestRight, pkFarthestDown, pkMostChildren, pkFirst, pkLast, pkRandom };

class TMemberDeletion : public TPlaceFixture {
 protected:
  // The client pixels of a place, read from its window.
  static std::vector<TColor> ClientPixels(THierarchyPlace& P) {
    TRect window;
    const HWND form = GetParentForm(&P)->Handle();
    GetWindowRect(form, &window);
    std::vector<TColor> out;
    for (int y = 0; y < P.ClientHeight(); ++y)
      for (int x = 0; x < P.ClientWidth(); ++x) {
        const TPoint s = P.ClientToScreen({x, y});
        out.push_back(Display().SurfaceColor(form, s.X - window.Left, s.Y - window.Top));
      }
    return out;
  }
  static std::vector<bool> ConnectorPixels(THierarchyPlace& P) {
    const TConnectorPicture picture(P);
    std::vector<bool> out;
    for (int y = 0; y < P.ClientHeight(); ++y)
      for (int x = 0; x < P.ClientWidth(); ++x) out.push_back(picture.Black(x, y));
    return out;
  }

  // Deletes members one after another by the picks given (again and again) until Count are gone, comparing the
  // place after each deletion with one built afresh from the members left.
  void DeleteAndCompare(const std::vector<TPick>& Picks, int Count, int HorzPosition, int VertPosition) {
    std::mt19937 random(4242u);
    std::vector<THierarchyMember*> members;
    for (int i = 0; i < 40; ++i)
      members.push_back(Add("M" + std::to_string(i), std::uniform_int_distribution<int>(0, 900)(random),
                            std::uniform_int_distribution<int>(0, 700)(random)));
    // Parents among all of them, earlier and later; a few with many children.
    for (std::size_t i = 0; i < members.size(); ++i) {
      const int parent = i % 5 == 0 ? 3 : std::uniform_int_distribution<int>(0, 39)(random);
      if (std::size_t(parent) != i) members[i]->SetParentMember(members[std::size_t(parent)]);
    }
    Pump();
    Place->HorzScrollBar()->SetPosition(HorzPosition);
    Place->VertScrollBar()->SetPosition(VertPosition);
    Pump();
    for (int n = 0; n < Count; ++n) {
      const TPick pick = Picks[std::size_t(n) % Picks.size()];
      const auto by = [&](auto key) {
        return *std::max_element(members.begin(), members.end(),
                                 [&](THierarchyMember* a, THierarchyMember* b) { return key(a) < key(b); });
      };
      THierarchyMember* going = nullptr;
      switch (pick) {
        case pkFarthestRight: going = by([](THierarchyMember* m) { return m->Left() + m->Width(); }); break;
        case pkFarthestDown: going = by([](THierarchyMember* m) { return m->Top() + m->Height(); }); break;
        case pkMostChildren:
          going = by([&](THierarchyMember* m) {
            return std::count_if(members.begin(), members.end(),
                                 [&](THierarchyMember* c) { return c->ParentMember() == m; });
          });
          break;
        case pkFirst: going = members.front(); break;
        case pkLast: going = members.back(); break;
        case pkRandom:
          going = members[std::uniform_int_distribution<std::size_t>(0, members.size() - 1)(random)];
          break;
      }
      members.erase(std::find(members.begin(), members.end(), going));
      delete going;
      Pump();
      // The plan of what is left, in child order, in content coordinates.
      const int h = Place->HorzScrollBar()->Position(), v = Place->VertScrollBar()->Position();
      std::map<const THierarchyMember*, int> index;
      std::vector<const THierarchyMember*> order;
      for (int i = 0; i < Place->ControlCount(); ++i) {
        index[static_cast<THierarchyMember*>(Place->Controls(i))] = i;
        order.push_back(static_cast<THierarchyMember*>(Place->Controls(i)));
      }
      std::vector<TMemberPlan> plan;
      for (const THierarchyMember* m : order) {
        const auto parent = m->ParentMember() ? index.find(m->ParentMember()) : index.end();
        plan.push_back({Bounds(m->Left() + h, m->Top() + v, m->Width(), m->Height()),
                        parent == index.end() ? -1 : parent->second});
      }
      const TRebuiltPlace fresh(plan, h, v);
      SCOPED_TRACE("deletion " + std::to_string(n + 1) + " (pick " + std::to_string(int(pick)) + ")");
      EXPECT_EQ(Place->HorzScrollBar()->Range(), fresh.Place->HorzScrollBar()->Range());
      EXPECT_EQ(Place->VertScrollBar()->Range(), fresh.Place->VertScrollBar()->Range());
      EXPECT_EQ(h, fresh.Place->HorzScrollBar()->Position());
      EXPECT_EQ(v, fresh.Place->VertScrollBar()->Position());
      EXPECT_EQ(Place->ClientWidth(), fresh.Place->ClientWidth());
      EXPECT_EQ(Place->ClientHeight(), fresh.Place->ClientHeight());
      if (Place->ClientWidth() != fresh.Place->ClientWidth() || Place->ClientHeight() != fresh.Place->ClientHeight())
        return;
      EXPECT_TRUE(ConnectorPixels(*Place) == ConnectorPixels(*fresh.Place)) << "the kept connectors";
      EXPECT_TRUE(ClientPixels(*Place) == ClientPixels(*fresh.Place)) << "the pixels on the window";
      if (HasFailure()) return;
    }
  }
};

struct TDeletionCase {
  const char* Name;
  std::vector<TPick> Picks;
  int HorzPosition, VertPosition;
  friend void PrintTo(const TDeletionCase& c, std::ostream* os) { *os << c.Name; }
};

class TMemberDeletionCases : public TMemberDeletion, public ::testing::WithParamInterface<TDeletionCase> {};

TEST_P(TMemberDeletionCases, KeepsRangesConnectorsAndPixelsAsAFreshPlace) {
  const TDeletionCase& c = GetParam();
  DeleteAndCompare(c.Picks, 30, c.HorzPosition, c.VertPosition);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, TMemberDeletionCases,
    ::testing::Values(TDeletionCase{"EdgesFirst", {pkFarthestRight, pkFarthestDown}, 0, 0},
                      TDeletionCase{"EdgesFirstScrolled", {pkFarthestRight, pkFarthestDown}, 300, 250},
                      TDeletionCase{"ParentsOfMany", {pkMostChildren}, 0, 0},
                      TDeletionCase{"FromBothEnds", {pkFirst, pkLast}, 120, 80},
                      TDeletionCase{"AnyOrder", {pkRandom, pkFarthestRight, pkMostChildren}, 200, 100}),
    [](const ::testing::TestParamInfo<TDeletionCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace Velmorin::test
