// The index of a container's windowless children against a full pass over them: after every step of random edits
// (children added, removed, moved, resized, hidden, put into another container and back, brought to the front or
// sent to the back, scrolled by the bars and by code, near the int limit too) every area finds exactly the
// visible children a pass over all of them finds, in stacking order, and every point the topmost one.
#include <algorithm>
#include <climits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "controls_test_support.h"
#include "base/sysutils.h"
#include "classes/reader.h"
#include "controls/child_index_scope.h"
#include "controls/forms.h"

namespace vcl::test {
namespace {

class ChildIndexTest : public TFormFixture {
 protected:
  void SetUp() override {
    TFormFixture::SetUp();
    for (TSpyContainer** place : {&Place, &Other}) {
      *place = new TSpyContainer(Form, &Log);
      (*place)->SetBounds(place == &Place ? 8 : 300, 8, 260, 200);
      (*place)->SetParent(Form);
    }
    Pump();
  }

  // What a pass over every child finds: the visible windowless children whose box meets Area, bottom first.
  static std::vector<TControl*> FullPass(const TWinControl& Container, const TRect& Area) {
    std::vector<TControl*> found;
    for (int i = 0; i < Container.ControlCount(); ++i) {
      TControl* c = Container.Controls(i);
      const TRect b = c->BoundsRect();
      if (dynamic_cast<TWinControl*>(c) || !c->IsVisibleOrDesigned()) continue;
      if (b.Left < Area.Right && Area.Left < b.Right && b.Top < Area.Bottom && Area.Top < b.Bottom &&
          !b.IsEmpty())
        found.push_back(c);
    }
    return found;
  }
  static TControl* TopmostAt(const TWinControl& Container, TPoint P) {
    for (int i = Container.ControlCount(); i-- > 0;) {
      TControl* c = Container.Controls(i);
      if (!dynamic_cast<TWinControl*>(c) && c->BoundsRect().Contains(P) && c->IsVisibleOrDesigned() && c->Enabled())
        return c;
    }
    return nullptr;
  }

  // One random edit of the children (the op's number is returned for messages).
  int RandomEdit(std::mt19937& rng, int step) {
    std::uniform_int_distribution<int> pos(-300, 1500), size(0, 400), pick(0, 1 << 20), op(0, 13);
    const int what = op(rng);
    TSpyBox* box = Boxes.empty() ? nullptr : Boxes[std::size_t(pick(rng)) % Boxes.size()];
    TSpyContainer* to = pick(rng) % 4 ? Place : Other;
    if (what <= 2 || !box) {
      auto* added = new TSpyBox(Form, &Log, Format("N%d", step), clBlue);
      added->SetBounds(pos(rng), pos(rng), size(rng) % 5 == 0 ? 0 : size(rng), size(rng));
      added->SetParent(to);
      Boxes.push_back(added);
    } else if (what <= 4) {
      box->SetBounds(AddClamped(box->Left(), pos(rng) % 40), AddClamped(box->Top(), -(pos(rng) % 40)), box->Width(),
                     box->Height());
    } else if (what == 5) {
      box->SetBounds(pos(rng), pos(rng), size(rng), size(rng));
    } else if (what == 6) {
      Boxes.erase(std::find(Boxes.begin(), Boxes.end(), box));
      delete box;
    } else if (what == 7) {
      box->SetVisible(!box->Visible());
    } else if (what == 8) {
      box->SetParent(nullptr);
      box->SetParent(to);
    } else if (what == 9) {
      if (pick(rng) % 2) box->BringToFront();
      else box->SendToBack();
    } else if (what == 10) {
      TControlScrollBar* bar = pick(rng) % 2 ? to->HorzScrollBar() : to->VertScrollBar();
      bar->SetPosition(pick(rng) % 1200);
    } else if (what == 11) {
      to->ScrollBy(pos(rng) % 500, pos(rng) % 500);
    } else if (what == 12) {
      // Near the int limit a scroll holds a child at the end of the range instead of moving it on.
      box->SetBounds(INT_MAX - 300 + pos(rng) % 100, INT_MIN + 300 + pos(rng) % 100, 100, 24);
      box->Parent()->ScrollBy(pick(rng) % 2 ? 1000 : -1000, pick(rng) % 2 ? 1000 : -1000);
    } else {
      box->SetEnabled(!box->Enabled());
    }
    return what;
  }
  // Every container's areas and points against a pass over all of its children.
  void CheckAgainstFullPass(std::mt19937& rng, const std::string& Where) {
    std::uniform_int_distribution<int> pos(-300, 1500), size(0, 400);
    for (TSpyContainer* c : {Place, Other}) {
      for (int q = 0; q < 6; ++q) {
        const int x = pos(rng), y = pos(rng);
        const TRect area = q == 0   ? Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX)
                           : q < 3 ? Rect(x, y, x + 1, y + 1)
                                   : Rect(x, y, x + size(rng) + 1, y + size(rng) + 1);
        ASSERT_EQ(c->ControlsIn(area), FullPass(*c, area)) << Where;
        const TPoint p{x, y};
        ASSERT_EQ(c->ControlAtPos(p, false), TopmostAt(*c, p)) << Where;
      }
    }
  }

  TLog Log;
  TSpyContainer* Place = nullptr;
  TSpyContainer* Other = nullptr;
  std::vector<TSpyBox*> Boxes;
};

TEST_F(ChildIndexTest, FindsWhatAFullPassFindsAfterEveryRandomEdit) {
  std::mt19937 rng(4242);
  for (int step = 0; step < 1500; ++step) {
    const int what = RandomEdit(rng, step);
    ASSERT_NO_FATAL_FAILURE(CheckAgainstFullPass(rng, Format("step %d op %d", step, what)));
  }
}

// The same edits while the containers' indexes are held (moves then reach the index together when the hold ends):
// holds nested, on one container or both, by HoldChildIndex, by DisableAlign and by a scope left by an exception,
// with the queries asked in the middle of a hold as often as after one.
TEST_F(ChildIndexTest, FindsWhatAFullPassFindsWhileTheIndexIsHeld) {
  std::mt19937 rng(2525);
  std::uniform_int_distribution<int> pick(0, 1 << 20);
  std::vector<std::pair<TSpyContainer*, bool>> holds;  // the container, and whether by DisableAlign
  int heldSteps = 0;
  for (int step = 0; step < 1500; ++step) {
    const int hold = pick(rng) % 16;
    TSpyContainer* on = pick(rng) % 3 ? Place : Other;
    if (hold == 0 && holds.size() < 4) {
      const bool align = pick(rng) % 2;
      if (align) on->DisableAlign();
      else on->HoldChildIndex();
      holds.push_back({on, align});
    } else if (hold == 1 && !holds.empty()) {
      if (holds.back().second) holds.back().first->EnableAlign();
      else holds.back().first->ReleaseChildIndex();
      holds.pop_back();
    } else if (hold == 2) {
      // A scope ended by an exception half-way through its edits.
      try {
        const TChildIndexHeld held(*on);
        for (int k = 0; k < 12; ++k) {
          const int what = RandomEdit(rng, step * 100 + k);
          if (k % 5 == 4) {
            ASSERT_NO_FATAL_FAILURE(CheckAgainstFullPass(rng, Format("step %d in a scope, op %d", step, what)));
          }
        }
        throw EInvalidOperation("the edits stop here");
      } catch (const EInvalidOperation&) {
      }
    }
    heldSteps += !holds.empty();
    const int what = RandomEdit(rng, step);
    ASSERT_NO_FATAL_FAILURE(CheckAgainstFullPass(
        rng, Format("step %d op %d, %d holds", step, what, int(holds.size()))));
  }
  while (!holds.empty()) {
    if (holds.back().second) holds.back().first->EnableAlign();
    else holds.back().first->ReleaseChildIndex();
    holds.pop_back();
    ASSERT_NO_FATAL_FAILURE(CheckAgainstFullPass(rng, "after the holds ended"));
  }
  EXPECT_GT(heldSteps, 300);  // the edits did run inside holds
}

// Children read from a description take their bounds one property at a time; the index must hold the boxes they
// end with.
TEST_F(ChildIndexTest, ChildrenReadFromADescriptionAreFoundAtTheBoundsTheyWereGiven) {
  std::mt19937 rng(77);
  std::uniform_int_distribution<int> pos(0, 600), size(1, 120);
  std::string text = "object Form1: TForm\n  Width = 800\n  Height = 700\n  object Box: TScrollBox\n"
                     "    Width = 760\n    Height = 660\n";
  for (int i = 0; i < 40; ++i)
    text += Format("    object L%d: TLabel\n      AutoSize = False\n      Left = %d\n      Top = %d\n"
                   "      Width = %d\n      Height = %d\n    end\n",
                   i, pos(rng), pos(rng), size(rng), size(rng));
  text += "  end\nend\n";
  const std::unique_ptr<TForm> form(new TForm(nullptr));
  ReadRootComponent(text, form.get());
  auto* box = dynamic_cast<TWinControl*>(form->FindComponent("Box"));
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->ControlCount(), 40);
  for (int y = 0; y < 720; y += 9)
    for (int x = 0; x < 720; x += 9) {
      const TPoint p{x, y};
      ASSERT_EQ(box->ControlAtPos(p, false), TopmostAt(*box, p)) << x << "," << y;
      const TRect area = Rect(x, y, x + 30, y + 20);
      ASSERT_EQ(box->ControlsIn(area), FullPass(*box, area)) << x << "," << y;
    }
}

}  // namespace
}  // namespace vcl::test
