#include "Velmorin.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "base/pointer_map.h"
#include "base/rect_index.h"

#include "classes/classbuilder.h"
#include "classes/component_link.h"
#include "classes/component_watch.h"
#include "controls/published.h"
#include "drag_aids.h"
#include "classes/registry.h"
#include "controls/control_scope.h"
#include "graphics/canvas_scope.h"
#include "gdi/gdi.h"
#include "base/muldiv.h"
#include "controls/screen_mouse.h"
#include "graphics/dib.h"
#include "printers/print_job.h"
#include "printers/printers.h"
#include "window/winapi.h"

namespace Velmorin {

// The unit is written in the platform's terms throughout; the header names them qualified.
using namespace vcl;

namespace {

constexpr TColor kMemberFace = 0x00DEFFFF;  // pale cream: red 255, green 255, blue 222
constexpr int kMemberWidth = 100;
constexpr int kMemberHeight = 24;
constexpr int kPlaceSize = 300;

// Caption layout by SimpleCaption: word-wrapped lines from the top, or one line centred vertically.
constexpr UINT kCaptionLayout[2] = {DT_WORDBREAK, DT_SINGLELINE | DT_VCENTER};

const char* const kVertexesPositionNames[] = {"vpTopBottom", "vpCenter"};

// A member that is being taken down is never drawn to or from: others may still name it for a moment.
bool IsGoing(const TComponent* Component) { return Component->ComponentState().Contains(csDestroying); }

}  // namespace

// ---- THierarchyMember -------------------------------------------------------------------------------------------

VCL_CLASS_TABLE(THierarchyMember)
    .Component("ParentMember", &THierarchyMember::ParentMember, &THierarchyMember::SetParentMember)
    .Bool("SimpleCaption", &THierarchyMember::SimpleCaption, &THierarchyMember::SetSimpleCaption).Default(true)
    VCL_ROW_CAPTION(THierarchyMember)
    VCL_ROW_COLOR(THierarchyMember).Default(kMemberFace)
    VCL_ROW_DRAGKIND(THierarchyMember)
    VCL_ROW_DRAGMODE(THierarchyMember).Default(dmAutomatic)
    VCL_ROW_FONT(THierarchyMember)
    VCL_ROW_PARENTCOLOR(THierarchyMember)
    VCL_ROW_PARENTFONT(THierarchyMember)
VCL_END_CLASS_TABLE

VCL_BEGIN_MESSAGE_MAP(THierarchyMember)
  VCL_MESSAGE(WM_WINDOWPOSCHANGED, WMWindowPosChanged)
  VCL_MESSAGE(WM_SETTEXT, WMSetText)
VCL_END_MESSAGE_MAP

THierarchyMember::THierarchyMember(TComponent* AOwner) : TGraphicControl(AOwner) {
  FSimpleCaption = true;
  SetColor(kMemberFace);
  SetDragMode(dmAutomatic);
  SetControlStyle(ControlStyle() + csOpaque);
  SetBounds(Left(), Top(), kMemberWidth, kMemberHeight);
}

THierarchyMember::~THierarchyMember() { BeforeDestructionOnce(); }

void THierarchyMember::BeforeDestruction() {
  // Marked as going first, so the refresh below draws no connector to or from it. Still in the container here, so
  // this repaint still shows the box; the container repaints again once the member has left it
  // (THierarchyPlace::Notification).
  Destroying();
  if (Parent() && !IsGoing(Parent())) RefreshContainer();
  inherited::BeforeDestruction();
}

void THierarchyMember::SetParentMember(THierarchyMember* Value) {
  if (Value == this) return;
  FParentMember.Link(Value);
  if (auto* place = dynamic_cast<THierarchyPlace*>(Parent())) place->MemberParentChanged(*this);
  if (Parent()) RefreshContainer();
}

void THierarchyMember::RefreshContainer() {
  if (auto* place = dynamic_cast<THierarchyPlace*>(Parent())) place->MemberRefresh();
  else Parent()->Refresh();
}

void THierarchyMember::SetSimpleCaption(bool Value) {
  if (Value == FSimpleCaption) return;
  FSimpleCaption = Value;
  Repaint();
}

void THierarchyMember::ParentMemberGone(TComponent* Gone) {
  // Notification tells derived members of it, once, as a subscription to the parent member would.
  HearOfGoing(Gone);
  if (auto* place = dynamic_cast<THierarchyPlace*>(Parent())) place->MemberParentChanged(*this);
}

void THierarchyMember::Paint() {
  TRect R = Rect(0, 0, Width(), Height());
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(R);
  // After the fill: a solid brush leaves the DC in opaque mode, and the caption must show glyphs only.
  SetBkMode(canvas->Handle(), TRANSPARENT);
  // The member's own font only when it has one: most members show the default font and never make theirs.
  // (Assign only reads the font it copies.)
  canvas->SetFont(const_cast<TFont*>(&ShownFont()));
  const TCaption caption = Caption();
  DrawTextA(canvas->Handle(), caption.data(), int(caption.size()), &R, kCaptionLayout[FSimpleCaption] | DT_CENTER);
  DrawEdge(canvas->Handle(), &R, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
}

void THierarchyMember::WMWindowPosChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  if (auto* place = dynamic_cast<THierarchyPlace*>(Parent())) place->MemberMoved(*this);
  if (Parent() && ComponentState().Contains(csDesigning)) RefreshContainer();
}

void THierarchyMember::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  const TDragQueryWatch query(*this, Source);
  inherited::DragOver(Source, X, Y, State, Accept);
  if (query.ControlGone()) return;
  if (auto* place = dynamic_cast<THierarchyPlace*>(Parent()))
    place->DragTracked(query.Source(), {AddClamped(Left(), X), AddClamped(Top(), Y)}, State, false);
}

void THierarchyMember::WMSetText(TMessage& Message) {
  DefaultHandler(Message);
  Repaint();
}

// ---- THierarchyPlace --------------------------------------------------------------------------------------------

VCL_CLASS_TABLE(THierarchyPlace)
    .Redeclare("Color").Default(clWhite)
    .Enum("VertexesPosition", &THierarchyPlace::VertexesPosition, &THierarchyPlace::SetVertexesPosition,
          kVertexesPositionNames)
    .Default(vpCenter)
    .Int("HorzSpacing", &THierarchyPlace::HorzSpacing, &THierarchyPlace::SetHorzSpacing).Default(16)
    .Int("VertSpacing", &THierarchyPlace::VertSpacing, &THierarchyPlace::SetVertSpacing).Default(24)
    .Bool("DragAutoScroll", &THierarchyPlace::DragAutoScroll, &THierarchyPlace::SetDragAutoScroll).Default(false)
    .Bool("DragOutline", &THierarchyPlace::DragOutline, &THierarchyPlace::SetDragOutline).Default(false)
VCL_END_CLASS_TABLE

VCL_BEGIN_MESSAGE_MAP(THierarchyPlace)
  VCL_MESSAGE(WM_PAINT, WMPaint)
  VCL_MESSAGE(WM_NCCALCSIZE, WMNCCalcSize)
  VCL_MESSAGE(WM_NCPAINT, WMNCPaint)
  VCL_MESSAGE(CM_BORDERCHANGED, CMBorderChanged)
  VCL_MESSAGE(CM_CTL3DCHANGED, CMCtl3DChanged)
  VCL_MESSAGE(WM_NCHITTEST, WMNCHitTest)
  VCL_MESSAGE(CM_CONTROLLISTCHANGE, CMControlListChange)
  VCL_MESSAGE(WM_TIMER, WMTimer)
VCL_END_MESSAGE_MAP

THierarchyPlace::THierarchyPlace(TComponent* AOwner)
    : TScrollBox(AOwner),
      FConnectorCache(std::make_unique<TConnectorCache>()),
      FDragAids(std::make_unique<TDragAids>(*this)) {
  FCanvas = std::make_unique<TControlCanvas>();
  FCanvas->SetControl(this);
  FVertexesPosition = vpCenter;
  SetColor(clWhite);
  SetControlStyle(ControlStyle() + csAcceptsControls);
  SetBounds(Left(), Top(), kPlaceSize, kPlaceSize);
}

// The canvas goes first; the inherited teardown then destroys the window before the members, so no paint can
// reach the place without its canvas, and the members find it going and do not ask it to refresh.
THierarchyPlace::~THierarchyPlace() { BeforeDestructionOnce(); }

void THierarchyPlace::BeforeDestruction() {
  FCanvas.reset();
  inherited::BeforeDestruction();
}

void THierarchyPlace::Loaded() { inherited::Loaded(); }
void THierarchyPlace::CreateParams(TCreateParams& Params) { inherited::CreateParams(Params); }
void THierarchyPlace::CreateWnd() { inherited::CreateWnd(); }

void THierarchyPlace::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && dynamic_cast<THierarchyMember*>(AComponent)) MemberRefresh();
}

void THierarchyPlace::MemberRefresh() {
  if (FUpdateCount > 0) {
    FRefreshHeld = true;
    return;
  }
  Refresh();
}

void THierarchyPlace::BeginUpdate() {
  ++FUpdateCount;
  HoldChildIndex();
}

void THierarchyPlace::EndUpdate() {
  if (FUpdateCount == 0) return;
  ReleaseChildIndex();
  if (--FUpdateCount > 0) return;
  ApplyConnectorMoves();
  if (!FRefreshHeld) return;
  FRefreshHeld = false;
  Refresh();
}

namespace {
// The member a child is, found without a full dynamic cast for the usual exact class.
THierarchyMember* AsMember(TControl* Control) {
  static const TClass memberClass = THierarchyMember::StaticClass();
  if (Control->ClassType() == memberClass) return static_cast<THierarchyMember*>(Control);
  return dynamic_cast<THierarchyMember*>(Control);
}

// Where connectors meet a member, from its top-left corner: the middle of its bottom edge (as a parent) or of its
// top edge (as a child), or its centre.
TPoint ParentAnchorOffset(const THierarchyMember& m, bool centre) {
  return {m.Width() / 2, centre ? m.Height() / 2 : m.Height()};
}
TPoint ChildAnchorOffset(const THierarchyMember& m, bool centre) {
  return {m.Width() / 2, centre ? m.Height() / 2 : 0};
}

// The same in the coordinates of the member's container; saturated, as members may lie anywhere in the int range.
TPoint InContainer(const THierarchyMember& m, TPoint offset) {
  return {AddClamped(m.Left(), offset.X), AddClamped(m.Top(), offset.Y)};
}
TPoint ParentAnchor(const THierarchyMember& m, bool centre) { return InContainer(m, ParentAnchorOffset(m, centre)); }
TPoint ChildAnchor(const THierarchyMember& m, bool centre) { return InContainer(m, ChildAnchorOffset(m, centre)); }

// Whether the box of the segment from-to meets the clip box.
bool Meets(TPoint from, TPoint to, const TRect& clip) {
  return std::max(from.X, to.X) >= clip.Left && std::min(from.X, to.X) < clip.Right &&
         std::max(from.Y, to.Y) >= clip.Top && std::min(from.Y, to.Y) < clip.Bottom;
}

// Whether the line from-to may draw a pixel in the clip box. A long connector's box often meets the clip while the
// line passes beside it: every drawn pixel lies within half a pixel of the exact line, so a line with the four
// corners of the clip box grown by a pixel all on one side of it draws nothing there.
bool Crosses(TPoint from, TPoint to, const TRect& clip) {
  using i64 = long long;
  const i64 dx = i64(to.X) - from.X, dy = i64(to.Y) - from.Y;
  const auto side = [&](i64 x, i64 y) {
    // 128 bits: each factor may span twice the int range.
    const __int128 f = __int128(dx) * (y - from.Y) - __int128(dy) * (x - from.X);
    return (f > 0) - (f < 0);
  };
  const int s0 = side(clip.Left - 1LL, clip.Top - 1LL), s1 = side(clip.Right, clip.Top - 1LL);
  const int s2 = side(clip.Left - 1LL, clip.Bottom), s3 = side(clip.Right, clip.Bottom);
  return s0 == 0 || s0 != s1 || s0 != s2 || s0 != s3;
}
}  // namespace

// The connectors of a place between two of its members as the last paint found them, and the members whose parent
// lies elsewhere (or nowhere): those are worked out at every paint, since another container may move them. The
// kept connectors' boxes are indexed, so a paint, or a member's move, finds the few concerned without a pass over
// all of them. They are kept in content coordinates (client coordinates less the distance scrolled since they were
// worked out), so a scroll changes nothing of them.
class THierarchyPlace::TConnectorCache {
 public:
  using TGrid = TRectIndex<std::uint32_t>;  // a kept connector's box, with its place in FConnectors
  // A kept connector: its ends are two opposite corners of its box in the grid (which ones, Corners says), so
  // the box is all of its geometry that is kept.
  struct TConnector {
    THierarchyMember* Member;
    THierarchyMember* Parent;
    TGrid::THandle Handle;
    std::uint8_t Corners;  // the parent's end: on the right of the box (bit 0), on its bottom (bit 1)
  };

  // The box in content coordinates of a connector from From (the parent's end) to To (client coordinates), its
  // end points included, and which of its corners the ends are.
  TIndexBox BoxOf(TPoint From, TPoint To) const {
    return {std::min(From.X, To.X) - FShiftX, std::min(From.Y, To.Y) - FShiftY,
            std::int64_t(std::max(From.X, To.X)) + 1 - FShiftX, std::int64_t(std::max(From.Y, To.Y)) + 1 - FShiftY};
  }
  static std::uint8_t CornersOf(TPoint From, TPoint To) {
    return std::uint8_t((From.X > To.X ? 1 : 0) | (From.Y > To.Y ? 2 : 0));
  }
  // The ends of a kept connector: the parent's first.
  std::pair<TPoint, TPoint> Ends(const TConnector& c) const {
    const TIndexBox& b = FGrid.BoxOf(c.Handle);
    const int left = int(b.Left + FShiftX), right = int(b.Right - 1 + FShiftX), top = int(b.Top + FShiftY),
              bottom = int(b.Bottom - 1 + FShiftY);
    return {{c.Corners & 1 ? right : left, c.Corners & 2 ? bottom : top},
            {c.Corners & 1 ? left : right, c.Corners & 2 ? top : bottom}};
  }
  // Gives a kept connector other ends.
  void Reach(TConnector& c, TPoint From, TPoint To) {
    c.Corners = CornersOf(From, To);
    FGrid.Move(c.Handle, BoxOf(From, To));
  }
  // Visit(connector, from, to) for every kept connector whose box meets Area, in the order of the list.
  template <class TVisit>
  void ForEachMeeting(const TRect& Area, TVisit&& Visit) const {
    std::vector<std::uint32_t> slots;
    FGrid.Query({Area.Left - FShiftX, Area.Top - FShiftY, Area.Right - FShiftX, Area.Bottom - FShiftY},
                [&](TGrid::THandle, std::uint32_t slot) { slots.push_back(slot); });
    std::sort(slots.begin(), slots.end());
    for (const std::uint32_t slot : slots) {
      const std::pair<TPoint, TPoint> ends = Ends(FConnectors[slot]);
      Visit(FConnectors[slot], ends.first, ends.second);
    }
  }
  const TGrid& Grid() const { return FGrid; }

  bool Valid() const { return FValid; }
  void Invalidate() {
    FValid = false;
    std::vector<const THierarchyMember*>().swap(FMovedLater);  // its room too: it may have held many
  }
  const std::vector<TConnector>& Connectors() const { return FConnectors; }
  const std::vector<THierarchyMember*>& LooseMembers() const { return FLooseMembers; }

  // Works both lists out from the members of Place.
  void Gather(const THierarchyPlace& Place, bool centre) {
    FConnectors.clear();
    FLooseMembers.clear();
    FSlots.Clear();
    FAnchors.Clear();
    FSlotsMade = false;
    FMovedLater.clear();
    FShiftX = FShiftY = 0;
    FReach = {};
    const int count = Place.ControlCount();
    std::vector<TIndexBox> boxes;
    for (int i = 0; i < count; ++i)
      if (THierarchyMember* member = AsMember(Place.Controls(i))) Keep(*member, Place, centre, &boxes);
    // The grid takes them all at once.
    FGrid.Assign(FConnectors.size(), [&](std::size_t i, TIndexBox& Box, std::uint32_t& Slot) {
      Box = boxes[i];
      Slot = std::uint32_t(i);
      FConnectors[i].Handle = TGrid::THandle(i);
    });
    FValid = true;
  }

  // Puts Member's connector into the lists, when it has a parent member and lies in Place, and its box into the
  // grid, or into Boxes when the caller puts them all there at once.
  void Keep(THierarchyMember& Member, const THierarchyPlace& Place, bool centre,
            std::vector<TIndexBox>* Boxes = nullptr) {
    THierarchyMember* parent = Member.ParentMember();
    if (!parent || Member.Parent() != &Place) return;
    const bool loose = parent->Parent() != &Place;
    std::size_t at;
    if (loose) {
      at = FLooseMembers.size();
      FLooseMembers.push_back(&Member);
    } else {
      const TPoint from = ParentAnchor(*parent, centre), to = ChildAnchor(Member, centre);
      at = FConnectors.size();
      TConnector c{&Member, parent, 0, CornersOf(from, to)};
      if (Boxes) Boxes->push_back(BoxOf(from, to));
      else c.Handle = FGrid.Add(BoxOf(from, to), std::uint32_t(at));
      FConnectors.push_back(c);
      FAnchors[parent] = {from.X - FShiftX, from.Y - FShiftY};
      Reaches(*parent);
      Reaches(Member);
    }
    if (FSlotsMade) FSlots[&Member] = {std::uint32_t(at), loose};
  }

  // A scroll of the place: the kept connectors stay as they are in content coordinates. Unless the members they
  // join may lie near the int range's ends, where a scroll holds a member at the end instead of moving it: then
  // they are worked out again at the next paint.
  void Scrolled(int DeltaX, int DeltaY) {
    if (!FValid) return;
    FShiftX += DeltaX;
    FShiftY += DeltaY;
    constexpr std::int64_t kSafe = std::int64_t(1) << 30;
    if (FReach.Left + FShiftX < -kSafe || FReach.Top + FShiftY < -kSafe || FReach.Right + FShiftX > kSafe ||
        FReach.Bottom + FShiftY > kSafe || FShiftX < -kSafe || FShiftX > kSafe || FShiftY < -kSafe ||
        FShiftY > kSafe)
      Invalidate();
  }

  // Takes Member's connector out of the lists, moving the last entry into its slot.
  void Forget(const THierarchyMember& Member) {
    MakeSlots();
    const TSlot* slot = FSlots.Find(&Member);
    if (!slot) return;
    const bool loose = slot->Loose;
    const std::size_t at = slot->At;
    FSlots.Erase(&Member);
    // The order of the kept connectors does not matter: all are drawn in one colour with one pen.
    if (loose) {
      if (at + 1 < FLooseMembers.size()) {
        FLooseMembers[at] = FLooseMembers.back();
        FSlots.Find(FLooseMembers[at])->At = std::uint32_t(at);
      }
      FLooseMembers.pop_back();
    } else {
      FGrid.Remove(FConnectors[at].Handle);
      if (at + 1 < FConnectors.size()) {
        FConnectors[at] = FConnectors.back();
        FSlots.Find(FConnectors[at].Member)->At = std::uint32_t(at);
        FGrid.SetValue(FConnectors[at].Handle, std::uint32_t(at));
      }
      FConnectors.pop_back();
    }
  }

  // The kept connectors that start or end at Member follow it: its own through the table of members, those of
  // its children through the grid, at the point where they all start.
  void Moved(const THierarchyMember& Member, bool centre) {
    if (!FValid) return;
    MakeSlots();
    const TSlot* slot = FSlots.Find(&Member);
    TAnchor* anchor = FAnchors.Find(&Member);
    if (!slot && !anchor) return;
    Reaches(Member);
    if (slot && !slot->Loose) {
      TConnector& c = FConnectors[slot->At];
      Reach(c, Ends(c).first, ChildAnchor(Member, centre));
    }
    if (!anchor) return;
    const TPoint asParent = ParentAnchor(Member, centre);
    const TAnchor now{asParent.X - FShiftX, asParent.Y - FShiftY};
    if (anchor->X == now.X && anchor->Y == now.Y) return;
    const TIndexBox was{anchor->X, anchor->Y, anchor->X + 1, anchor->Y + 1};
    *anchor = now;
    std::vector<std::uint32_t>& children = FChildSlots;
    children.clear();
    FGrid.Query(was, [&](TGrid::THandle, std::uint32_t slot) {
      if (FConnectors[slot].Parent == &Member) children.push_back(slot);
    });
    for (const std::uint32_t slot : children) {
      TConnector& c = FConnectors[slot];
      Reach(c, asParent, Ends(c).second);
    }
  }

  // Within an update of the place the members' moves are noted and followed together when it ends, or when the
  // connectors are asked for first; past a share of the connectors they are worked out again at the next paint,
  // which then costs less than following every move.
  void MovedLater(const THierarchyMember& Member) {
    if (!FValid) return;
    FMovedLater.push_back(&Member);
    if (4 * FMovedLater.size() > FConnectors.size() + FLooseMembers.size() + 64) Invalidate();
  }
  void ApplyMoves(bool centre) {
    if (FMovedLater.empty()) return;
    // A member moved twice is followed twice: the second finds its connectors already in place.
    for (const THierarchyMember* member : FMovedLater) Moved(*member, centre);
    FMovedLater.clear();
  }

 private:
  // Where a member's kept connector is: at FConnectors[At], or at FLooseMembers[At] when Loose.
  struct TSlot {
    std::uint32_t At = 0;
    bool Loose = false;
  };
  // Where the kept connectors of a parent member start (they all start at one point), in content coordinates.
  struct TAnchor {
    std::int64_t X = 0, Y = 0;
  };
  // The members' own slots, made from the lists when first asked for after they were worked out (a paint that
  // only draws them needs none), so one member's connector can be taken out or followed without a pass.
  void MakeSlots() {
    if (FSlotsMade) return;
    FSlots.Reserve(FConnectors.size() + FLooseMembers.size());
    for (std::size_t i = 0; i < FConnectors.size(); ++i) FSlots[FConnectors[i].Member] = {std::uint32_t(i), false};
    for (std::size_t i = 0; i < FLooseMembers.size(); ++i) FSlots[FLooseMembers[i]] = {std::uint32_t(i), true};
    FSlotsMade = true;
  }
  // The box of every member a kept connector joins grows FReach, in content coordinates, never shrinking.
  void Reaches(const THierarchyMember& m) {
    const std::int64_t left = m.Left() - FShiftX, top = m.Top() - FShiftY;
    FReach.Left = std::min(FReach.Left, left);
    FReach.Top = std::min(FReach.Top, top);
    FReach.Right = std::max(FReach.Right, left + m.Width());
    FReach.Bottom = std::max(FReach.Bottom, top + m.Height());
  }

  bool FValid = false;
  std::vector<TConnector> FConnectors;
  std::vector<THierarchyMember*> FLooseMembers;
  TPointerMap<THierarchyMember, TSlot> FSlots;      // made on first need (MakeSlots)
  TPointerMap<THierarchyMember, TAnchor> FAnchors;  // of every parent member
  TGrid FGrid;
  std::vector<const THierarchyMember*> FMovedLater;
  std::vector<std::uint32_t> FChildSlots;  // Moved's list, kept for its room
  bool FSlotsMade = false;
  // The distance scrolled since the connectors were worked out: content coordinates are client ones less this.
  std::int64_t FShiftX = 0, FShiftY = 0;
  TIndexBox FReach;  // what the members joined by kept connectors cover, at most (and the origin)
};

void THierarchyPlace::ConnectorsChanged() { FConnectorCache->Invalidate(); }

void THierarchyPlace::MemberMoved(const THierarchyMember& Member) {
  if (FUpdateCount > 0) {
    FConnectorCache->MovedLater(Member);
  } else {
    FConnectorCache->Moved(Member, FVertexesPosition == vpCenter);
  }
}

void THierarchyPlace::ApplyConnectorMoves() { FConnectorCache->ApplyMoves(FVertexesPosition == vpCenter); }

void THierarchyPlace::MemberParentChanged(THierarchyMember& Member) {
  if (!FConnectorCache->Valid()) return;
  FConnectorCache->Forget(Member);
  FConnectorCache->Keep(Member, *this, FVertexesPosition == vpCenter);
}

void THierarchyPlace::DrawConnections(TCanvas* Canvas, TColor Color) {
  // Connectors whose box misses the clip are turned away before the canvas, or the members, are asked anything:
  // with a large place most of them lie outside the part being painted.
  TRect clip;
  if (GetClipBox(Canvas->Handle(), &clip) == NULLREGION) return;
  Canvas->Pen()->SetColor(Color);
  const auto draw = [&](TPoint from, TPoint to) {
    if (!Crosses(from, to, clip)) return;
    Canvas->MoveTo(from.X, from.Y);
    Canvas->LineTo(to.X, to.Y);
  };
  const bool centre = FVertexesPosition == vpCenter;
  if (!FConnectorCache->Valid()) FConnectorCache->Gather(*this, centre);
  if (FUpdateCount > 0) ApplyConnectorMoves();  // outside an update none are held: its end followed them
  FConnectorCache->ForEachMeeting(clip, [&](const TConnectorCache::TConnector& c, TPoint from, TPoint to) {
    if (!Meets(from, to, clip) || IsGoing(c.Member) || IsGoing(c.Parent)) return;
    draw(from, to);
  });
  for (THierarchyMember* member : FConnectorCache->LooseMembers()) {
    THierarchyMember* parent = member->ParentMember();
    if (!parent || IsGoing(member) || IsGoing(parent)) continue;
    // A parent member with no position on the screen gets no connector, and the others are drawn all the same.
    const std::optional<TPoint> from = ToPlaceClient(*parent, ParentAnchorOffset(*parent, centre));
    if (!from) continue;
    const std::optional<TPoint> to = ToPlaceClient(*member, ChildAnchorOffset(*member, centre));
    if (to && Meets(*from, *to, clip)) draw(*from, *to);
  }
}

void THierarchyPlace::ScrollBy(int DeltaX, int DeltaY) {
  FDragAids->HideOutline();  // scrolled along it would no longer be where the next step takes it off
  // First: a realignment at the end of the scroll may move members, which the kept connectors then follow in the
  // new content coordinates.
  FConnectorCache->Scrolled(DeltaX, DeltaY);
  inherited::ScrollBy(DeltaX, DeltaY);
}

void THierarchyPlace::CMControlListChange(TMessage& Message) {
  // A member being destroyed takes only its own connector along: those of the members naming it go as each of them
  // hears of it (before it is freed). Any other change of the children may turn connectors loose or kept, and a
  // place being taken down draws none again.
  auto* control = reinterpret_cast<TControl*>(Message.WParam);
  const THierarchyMember* member = control ? AsMember(control) : nullptr;
  if (FConnectorCache->Valid() && Message.LParam == 0 && member && IsGoing(member) && !IsGoing(this)) {
    ApplyConnectorMoves();  // the member going may be among the moves held
    FConnectorCache->Forget(*member);
  } else {
    ConnectorsChanged();
  }
  inherited::Dispatch(Message);
}

std::optional<TPoint> THierarchyPlace::ToPlaceClient(const THierarchyMember& Member, TPoint Anchor) const {
  // A member of this place is already in its client coordinates; any other goes through the screen, which puts it
  // where it actually shows. That takes a window both for the member's container and for this place: without one
  // there is no screen position, and asking for it would raise, or make windows in the middle of a paint. The sum
  // is held at the int range: a member may lie anywhere in it.
  if (Member.Parent() == this) return InContainer(Member, Anchor);
  if (!Member.Parent() || !Member.Parent()->HandleAllocated() || !HandleAllocated()) return std::nullopt;
  return ScreenToClient(Member.ClientToScreen(Anchor));
}

void THierarchyPlace::PaintConnections() { DrawConnections(FCanvas.get(), clBlack); }

void THierarchyPlace::RefreshMembers() {
  // Each member as its Refresh would paint it, all through one device context, looking only at what is in view.
  RepaintPickedControls([](const TControl* c) { return dynamic_cast<const THierarchyMember*>(c) != nullptr; });
}

void THierarchyPlace::PaintWindow(HDC DC) {
  if (!FCanvas) return;
  TCanvasBinding binding(*FCanvas, DC);
  FCanvas->UpdateTextFlags();
  PaintConnections();
}

void THierarchyPlace::WMPaint(TMessage& Message) {
  // With the flag the inherited handling always goes through PaintWindow, even with no members.
  TControlStateChange customPaint(*this, csCustomPaint);
  // A drag outline comes off first and goes back over the new pixels: inverted twice, every pixel is restored.
  FDragAids->HideOutline();
  inherited::Dispatch(Message);
  FDragAids->ShowOutlineAgain();
}

void THierarchyPlace::WMNCCalcSize(TMessage& Message) { inherited::Dispatch(Message); }
void THierarchyPlace::WMNCPaint(TMessage& Message) { inherited::Dispatch(Message); }
void THierarchyPlace::CMCtl3DChanged(TMessage& Message) { inherited::Dispatch(Message); }

void THierarchyPlace::CMBorderChanged(TMessage& Message) {
  RecreateWnd();
  inherited::Dispatch(Message);
}

void THierarchyPlace::WMNCHitTest(TMessage& Message) { DefaultHandler(Message); }

// ---- THierarchyPlace: moving members by drag and drop -----------------------------------------------------------

void THierarchyPlace::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  // Tested first: the handler may free the source, or the place.
  const bool member = dynamic_cast<THierarchyMember*>(Source) != nullptr;
  const TDragQueryWatch query(*this, Source);
  inherited::DragOver(Source, X, Y, State, Accept);
  if (member) Accept = true;
  if (!query.ControlGone()) DragTracked(query.Source(), {X, Y}, State, Accept);
}

void THierarchyPlace::DragDrop(TObject* Source, int X, int Y) {
  auto* member = dynamic_cast<THierarchyMember*>(Source);
  // The handler may free the member, or the place itself: the move needs both.
  const TComponentLink self(this);
  const TComponentLink dropped(member);
  inherited::DragDrop(Source, X, Y);
  if (!member || !self.Get() || !dropped.Get()) return;
  TCanvas* canvas = FCanvas.get();
  DrawConnections(canvas, Color());
  const int left = X - member->Width() / 2;
  const int top = Y - member->Height() / 2;
  if (member->Parent() != this) {
    // A member from another container is taken in here, where the drop point lies; that container loses its box
    // and any connectors to it, so it is drawn again as a whole.
    TWinControl* from = member->Parent();
    member->SetParent(nullptr);
    if (from) from->Invalidate();
    member->SetBounds(left, top, member->Width(), member->Height());
    member->SetParent(this);
  } else {
    member->SetLeft(left);
    member->SetTop(top);
  }
  DrawConnections(canvas, clBlack);
  RefreshMembers();
}

// ---- THierarchyPlace: printing ---------------------------------------------------------------------------------

TBitmap* THierarchyPlace::GetImage() {
  auto Image = std::make_unique<TBitmap>();  // freed when making the snapshot fails
  Image->SetWidth(ClientWidth());
  Image->SetHeight(ClientHeight());
  Image->Canvas()->SetBrush(Brush());
  Image->Canvas()->FillRect(ClientRect());
  {
    TCanvasLock Lock(*Image->Canvas());
    // PaintTo draws the frame and then the client inside it: placed so that the client's corner falls at (0, 0),
    // the frame lies outside the bitmap and no row or column of the client area is lost.
    const TPoint Client = ClientCornerInWindow();
    PaintTo(Image->Canvas()->Handle(), -Client.X, -Client.Y);
  }
  return Image.release();
}

void THierarchyPlace::Print() {
  const TComponentLink Self(this);
  TPrintJob Job(*Printer());  // cancelled unless ended below
  // While the printer is asked for, the abort procedure may run the message pump, which may free this place
  // (its form closed and released): the job is then given up.
  if (!Self.Get()) return;
  {
    const std::unique_ptr<TBitmap> Image(GetImage());
    TCanvasLock Lock(*FCanvas);
    TCanvas* PrinterCanvas = Printer()->Canvas();
    const HBITMAP Bits = Image->Handle();
    DWORD HeaderSize = 0, PixelSize = 0;
    GetDIBSizes(Bits, HeaderSize, PixelSize);
    TMemoryBlock Header(HeaderSize);
    TMemoryBlock Pixels(PixelSize);
    GetDIB(Bits, nullptr, Header.Get(), Pixels.Get());
    const auto* Info = static_cast<const BITMAPINFO*>(Header.Get());
    const int W = Info->bmiHeader.biWidth, H = Info->bmiHeader.biHeight;
    const HDC DC = PrinterCanvas->Handle();
    const int ScreenPixels = Screen->PixelsPerInch();
    const int DW = MulDiv(W, GetDeviceCaps(DC, LOGPIXELSX), ScreenPixels);
    const int DH = MulDiv(H, GetDeviceCaps(DC, LOGPIXELSY), ScreenPixels);
    StretchDIBits(DC, 0, 0, DW, DH, 0, 0, W, H, Pixels.Get(), Info, DIB_RGB_COLORS, SRCCOPY);
  }  // the pixel block, the header block, the lock of FCanvas, the snapshot: released in that order
  Job.EndDoc();
}

TPoint THierarchyPlace::ClientCornerInWindow() {
  const HWND Wnd = Handle();
  TRect Outer;
  TPoint Corner{0, 0};
  vcl::GetWindowRect(Wnd, &Outer);
  vcl::ClientToScreen(Wnd, &Corner);
  return {Corner.X - Outer.Left, Corner.Y - Outer.Top};
}

// ---- Registration -----------------------------------------------------------------------------------------------

void Register() { RegisterClasses({THierarchyMember::StaticClass(), THierarchyPlace::StaticClass()}); }

}  // namespace Velmorin
