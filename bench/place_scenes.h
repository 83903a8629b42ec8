// The scenes the place benchmarks draw and edit: the demo's place, random trees, tree layouts and off-screen
// members as plain boxes, and a shown form holding one place with a scene's members.
#pragma once

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Velmorin.h"
#include "base/sysutils.h"
#include "controls/application.h"
#include "controls/forms.h"
#include "gdi/gdi.h"
#include "window/winapi.h"

namespace velmorin_bench {

using namespace vcl;
using Velmorin::THierarchyMember;
using Velmorin::THierarchyPlace;

constexpr int kEm = 11;
constexpr TColor kCream = 0x00DEFFFF;

// One box of a scene: bounds in the place's client coordinates, face and text colours, caption, parent index.
struct TBox {
  int Left, Top, Width, Height;
  TColor Face = kCream;
  TColor Text = clBlack;
  bool Simple = true;
  std::string Caption;
  int Parent = -1;
};

struct TLayout {
  int ViewWidth, ViewHeight;  // the place's client area with both scroll bars shown
  std::vector<TBox> Boxes;
};

// The demo's place as its form description has it.
inline TLayout DemoScene() {
  TLayout s{477, 253, {}};
  const TColor yellow = clYellow, red = clRed;
  s.Boxes = {
      {320, 264, 100, 24, yellow, clBlack, true, "HierarchyMember1", -1},
      {216, 312, 100, 24, yellow, clBlack, true, "HierarchyMember2", 0},
      {424, 312, 100, 24, yellow, clBlack, true, "HierarchyMember3", 0},
      {255, 384, 100, 24, red, clWhite, true, "HierarchyMember4", 1},
      {255, 414, 100, 24, red, clWhite, true, "HierarchyMember5", 3},
      {384, 400, 100, 41, yellow, clBlack, false, "HierarchyMember6 has got some text to show off...", 2},
      {152, 56, 100, 24, kCream, clBlack, true, "TPersistent", 12},
      {152, 96, 100, 24, kCream, clBlack, true, "TComponent", 6},
      {152, 136, 100, 24, kCream, clBlack, true, "TControl", 7},
      {320, 136, 100, 24, kCream, clBlack, true, "TGraphicControl", 8},
      {320, 200, 100, 24, kCream, clBlack, true, "THierarchyMember", 9},
      {16, 192, 100, 57, kCream, clBlack, false, "TWinControl class and all the windowed controls derived from it.", 8},
      {152, 16, 100, 24, kCream, clBlack, true, "TObject", -1},
  };
  return s;
}

// COUNT members at random places over Width x Height, each naming a random earlier member as its parent.
inline TLayout RandomTree(int count, int width, int height, unsigned seed) {
  TLayout s{1920, 1080, {}};
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> x(0, width - 100), y(0, height - 24);
  for (int i = 0; i < count; ++i) {
    TBox b{x(random), y(random), 100, 24, kCream, clBlack, true, Format("M%d", i), -1};
    b.Parent = i == 0 ? -1 : std::uniform_int_distribution<int>(0, i - 1)(random);
    s.Boxes.push_back(b);
  }
  return s;
}

// A random tree: each member's parent a random earlier member, positions random over 8000 x 6000.
inline TLayout RandomScene(int count) { return RandomTree(count, 8000, 6000, 20240601u + unsigned(count)); }

// A tree as hierarchies are drawn: every member has two to five children (breadth first, until COUNT), each row
// of the tree 48 px below its parent's, leaves side by side 110 px apart and every parent centred over its
// children. The viewport shows the left part of the top rows.
inline TLayout TreeScene(int count) {
  TLayout s{1920, 1080, {}};
  std::mt19937 random(7700u + unsigned(count));
  std::vector<std::vector<int>> children(static_cast<std::size_t>(count));
  std::vector<int> depth(static_cast<std::size_t>(count), 0);
  s.Boxes.resize(std::size_t(count));
  for (int next = 1, parent = 0; next < count; ++parent) {
    const int n = std::uniform_int_distribution<int>(2, 5)(random);
    for (int k = 0; k < n && next < count; ++k, ++next) {
      children[std::size_t(parent)].push_back(next);
      depth[std::size_t(next)] = depth[std::size_t(parent)] + 1;
      s.Boxes[std::size_t(next)].Parent = parent;
    }
  }
  // Leaves left to right in depth-first order; parents centred over their first and last child.
  int leaves = 0;
  std::vector<int> x(static_cast<std::size_t>(count), 0);
  std::vector<std::pair<int, bool>> stack{{0, false}};
  while (!stack.empty()) {
    auto [node, done] = stack.back();
    stack.pop_back();
    const auto& kids = children[std::size_t(node)];
    if (kids.empty()) {
      x[std::size_t(node)] = 8 + 110 * leaves++;
    } else if (done) {
      x[std::size_t(node)] = (x[std::size_t(kids.front())] + x[std::size_t(kids.back())]) / 2;
    } else {
      stack.push_back({node, true});
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({*it, false});
    }
  }
  for (int i = 0; i < count; ++i) {
    TBox& b = s.Boxes[std::size_t(i)];
    const int parent = b.Parent;
    b = {x[std::size_t(i)], 8 + 48 * depth[std::size_t(i)], 100, 24, kCream, clBlack, true, Format("M%d", i),
         parent};
  }
  return s;
}

// COUNT small members (64 x 20) in rows of COLUMNS, 80 px and 32 px apart, each below the first row the child of
// the member above it or above its left neighbour, so every even column's member has two children in the row
// below: a whole content of short connectors that fits a raster image at its actual size.
inline TLayout GridScene(int count, int columns) {
  TLayout s{1920, 1080, {}};
  for (int i = 0; i < count; ++i) {
    const int row = i / columns, column = i % columns;
    const int parent = row == 0 ? -1 : (row - 1) * columns + column - column % 2;
    s.Boxes.push_back({8 + 80 * column, 8 + 32 * row, 64, 20, kCream, clBlack, true, Format("M%d", i), parent});
  }
  return s;
}

// The demo scene plus COUNT members that lie wholly outside the viewport, each naming a random other extra member
// as its parent when WithLines, so their connectors lie outside too and the parents are spread over memory.
inline TLayout OffScreenScene(int count, bool withLines) {
  TLayout s = DemoScene();
  std::mt19937 random(7u);
  std::uniform_int_distribution<int> x(600, 8000), y(0, 6000);
  const int first = int(s.Boxes.size());
  for (int i = 0; i < count; ++i) {
    TBox b{x(random), y(random), 100, 24, kCream, clBlack, true, Format("M%d", i), -1};
    if (withLines && i > 0) b.Parent = first + std::uniform_int_distribution<int>(0, count - 1)(random);
    if (b.Parent == first + i) b.Parent = -1;
    s.Boxes.push_back(b);
  }
  return s;
}

// Where a connector of a scene runs: the centres of the parent's and the child's boxes (the place's default
// anchors).
struct TConnector {
  TPoint From, To;
};
inline std::vector<TConnector> Connectors(const TLayout& s) {
  std::vector<TConnector> out;
  for (const TBox& b : s.Boxes) {
    if (b.Parent < 0) continue;
    const TBox& p = s.Boxes[std::size_t(b.Parent)];
    out.push_back({{p.Left + p.Width / 2, p.Top + p.Height / 2}, {b.Left + b.Width / 2, b.Top + b.Height / 2}});
  }
  return out;
}
inline bool BoxInView(const TLayout& s, const TBox& b) {
  return b.Left < s.ViewWidth && b.Top < s.ViewHeight && b.Left + b.Width > 0 && b.Top + b.Height > 0;
}
inline bool ConnectorInView(const TLayout& s, const TConnector& c) {
  return std::max(c.From.X, c.To.X) >= 0 && std::min(c.From.X, c.To.X) < s.ViewWidth &&
         std::max(c.From.Y, c.To.Y) >= 0 && std::min(c.From.Y, c.To.Y) < s.ViewHeight;
}

// What a scene shows: boxes and connectors that meet the viewport.
inline int InView(const TLayout& s) {
  int n = 0;
  for (const TBox& b : s.Boxes) n += BoxInView(s, b);
  for (const TConnector& c : Connectors(s)) n += ConnectorInView(s, c);
  return n;
}

// COUNT members all inside the viewport at random places, each naming a random earlier one as its parent: a
// view crowded to order, for the costs that follow the members in view.
inline TLayout InViewScene(int count) {
  TLayout s = RandomTree(count, 1920, 1080, 5150u + unsigned(count));
  // One more far outside, so the place shows both bars and its client area is the viewport.
  s.Boxes.push_back({4000, 3000, 100, 24, kCream, clBlack, true, "Far", -1});
  return s;
}

// Makes the layout's members (owned by Owner, children of Place) with their bounds, captions, colours and parent
// members, in layout order.
inline std::vector<THierarchyMember*> AddMembers(TComponent& Owner, THierarchyPlace& Place, const TLayout& Layout) {
  std::vector<THierarchyMember*> members;
  members.reserve(Layout.Boxes.size());
  for (const TBox& b : Layout.Boxes) {
    auto* m = new THierarchyMember(&Owner);
    m->SetParent(&Place);
    m->SetBounds(b.Left, b.Top, b.Width, b.Height);
    m->SetCaption(b.Caption);
    m->SetColor(b.Face);
    m->Font()->SetColor(b.Text);
    m->SetSimpleCaption(b.Simple);
    members.push_back(m);
  }
  for (std::size_t i = 0; i < Layout.Boxes.size(); ++i)
    if (Layout.Boxes[i].Parent >= 0) members[i]->SetParentMember(members[std::size_t(Layout.Boxes[i].Parent)]);
  return members;
}

// A form description: one place holding the layout's members, each naming its parent; LastLines go at the end of
// the last member's properties.
inline std::string FormText(const TLayout& layout, const std::string& LastLines = "") {
  std::string text = "object Form1: TForm\n  Left = 0\n  Top = 0\n  Width = 1940\n  Height = 1100\n"
                     "  object Place: THierarchyPlace\n    Left = 0\n    Top = 0\n    Width = 1940\n"
                     "    Height = 1100\n";
  for (std::size_t i = 0; i < layout.Boxes.size(); ++i) {
    const TBox& b = layout.Boxes[i];
    text += "    object " + b.Caption + ": THierarchyMember\n      Left = " + std::to_string(b.Left) +
            "\n      Top = " + std::to_string(b.Top) + "\n      Width = 100\n      Height = 24\n      Caption = '" +
            b.Caption + "'\n";
    if (b.Parent >= 0) text += "      ParentMember = " + layout.Boxes[std::size_t(b.Parent)].Caption + "\n";
    if (i + 1 == layout.Boxes.size()) text += LastLines;
    text += "    end\n";
  }
  return text + "  end\nend\n";
}

// A member of the scene wholly in view with a parent member, away from the edges (the last such), or nullptr.
inline THierarchyMember* MemberInView(const std::vector<THierarchyMember*>& Members) {
  THierarchyMember* found = nullptr;
  for (THierarchyMember* m : Members)
    if (m->Left() > 200 && m->Left() < 1600 && m->Top() > 100 && m->Top() < 900 && m->ParentMember()) found = m;
  return found;
}

// Member moved right by one pixel and back on alternate iterations of the benchmark State, each move painted at
// once (out of line, so a profiler can collect exactly the moves).
[[gnu::noinline]] inline void MoveOne(THierarchyMember& m, int dx) {
  m.SetBounds(m.Left() + dx, m.Top(), m.Width(), m.Height());
  Application->ProcessMessages();
}
template <class TState>
void MoveBackAndForth(TState& State, THierarchyMember* Member) {
  if (!Member) {
    State.SkipWithError("no member in view");
    return;
  }
  int dx = 1;
  for (auto _ : State) {
    MoveOne(*Member, dx);
    dx = -dx;
  }
}

// A shown form holding one place with the scene's members; the place's client area is the scene's viewport.
class TPlaceScene {
 public:
  explicit TPlaceScene(const TLayout& Layout) {
    FForm = new TForm(nullptr);
    FForm->SetBorderStyle(bsNone);
    FForm->SetBounds(0, 0, Layout.ViewWidth + 4 + 16, Layout.ViewHeight + 4 + 16);
    FPlace = new THierarchyPlace(FForm);
    FPlace->SetParent(FForm);
    FPlace->SetBounds(0, 0, Layout.ViewWidth + 4 + 16, Layout.ViewHeight + 4 + 16);
    FPlace->Font()->SetName("Tahoma");
    FPlace->Font()->SetHeight(-kEm);
    FPlace->BeginUpdate();
    FPlace->DisableAlign();
    FMembers = AddMembers(*FForm, *FPlace, Layout);
    FPlace->EnableAlign();
    FPlace->EndUpdate();
    FForm->Show();
    Application->ProcessMessages();
    // (An empty place shows no bars, so its client area is larger: nothing to check then.)
    if (!Layout.Boxes.empty() &&
        (FPlace->ClientWidth() != Layout.ViewWidth || FPlace->ClientHeight() != Layout.ViewHeight))
      std::fprintf(stderr, "place_paint_bench: the place's client area is %d x %d, expected %d x %d\n",
                   FPlace->ClientWidth(), FPlace->ClientHeight(), Layout.ViewWidth, Layout.ViewHeight);
  }
  TForm& Form() { return *FForm; }
  ~TPlaceScene() {
    delete FForm;
    Application->ProcessMessages();
  }
  TPlaceScene(const TPlaceScene&) = delete;
  TPlaceScene& operator=(const TPlaceScene&) = delete;

  // What a WM_PAINT of the whole place does, at once.
  void Paint() { RedrawWindow(FPlace->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }
  THierarchyPlace& Place() { return *FPlace; }
  const std::vector<THierarchyMember*>& Members() const { return FMembers; }

 private:
  TForm* FForm;
  THierarchyPlace* FPlace;
  std::vector<THierarchyMember*> FMembers;
};

}  // namespace velmorin_bench
