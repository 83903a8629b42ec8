// TControlScrollBar and TScrollingWinControl: the automatic scroll ranges, showing the bars, scrolling by the bars,
// by code and by the wheel, and scrolling back when a range shrinks below the position.
#include "controls/scrolling.h"

#include <algorithm>
#include <climits>

#include "base/scope.h"
#include "classes/classbuilder.h"
#include "classes/component_link.h"
#include "classes/component_watch.h"
#include "controls/screen_mouse.h"

namespace vcl {

const char* const ScrollBarStyleNames[3] = {"ssRegular", "ssFlat", "ssHotTrack"};

VCL_CLASS_TABLE(TControlScrollBar)
    .Int("ButtonSize", &TControlScrollBar::ButtonSize, &TControlScrollBar::SetButtonSize).Default(0)
    .Color("Color", &TControlScrollBar::Color, &TControlScrollBar::SetColor).Default(clBtnHighlight)
    .Int("Increment", &TControlScrollBar::Increment, &TControlScrollBar::SetIncrement).Default(8)
    .Int("Margin", &TControlScrollBar::Margin, &TControlScrollBar::SetMargin).Default(0)
    .Bool("ParentColor", &TControlScrollBar::ParentColor, &TControlScrollBar::SetParentColor).Default(true)
    .Int("Position", &TControlScrollBar::Position, &TControlScrollBar::SetPosition).Default(0)
    .Int("Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange).Default(0)
        .Stored(&TControlScrollBar::IsRangeStored)
    .Bool("Smooth", &TControlScrollBar::Smooth, &TControlScrollBar::SetSmooth).Default(false)
    .Int("Size", &TControlScrollBar::Size, &TControlScrollBar::SetSize).Default(0)
    .Enum("Style", &TControlScrollBar::Style, &TControlScrollBar::SetStyle, ScrollBarStyleNames).Default(ssRegular)
    .Int("ThumbSize", &TControlScrollBar::ThumbSize, &TControlScrollBar::SetThumbSize).Default(0)
    .Bool("Tracking", &TControlScrollBar::Tracking, &TControlScrollBar::SetTracking).Default(false)
    .Bool("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible).Default(true)
VCL_END_CLASS_TABLE

VCL_CLASS_TABLE(TScrollingWinControl)
VCL_END_CLASS_TABLE

VCL_BEGIN_MESSAGE_MAP(TScrollingWinControl)
  VCL_MESSAGE(WM_HSCROLL, WMHScroll)
  VCL_MESSAGE(WM_VSCROLL, WMVScroll)
  VCL_MESSAGE(CM_CONTROLLISTCHANGE, CMControlListChange)
VCL_END_MESSAGE_MAP

// ---- TControlScrollBar -----------------------------------------------------------------------------------------

TControlScrollBar::TControlScrollBar(TScrollingWinControl* Control, TScrollBarKind Kind)
    : FControl(Control), FKind(Kind) {}

void TControlScrollBar::Assign(TPersistent* Source) {
  if (auto* s = dynamic_cast<TControlScrollBar*>(Source)) {
    FVisible = s->FVisible;
    FRange = s->FRange;
    FMargin = s->FMargin;
    FIncrement = s->FIncrement;
    FTracking = s->FTracking;
    FButtonSize = s->FButtonSize;
    FColor = s->FColor;
    FParentColor = s->FParentColor;
    FSmooth = s->FSmooth;
    FSize = s->FSize;
    FStyle = s->FStyle;
    FThumbSize = s->FThumbSize;
    SetPosition(s->FPosition);
    FControl->UpdateScrollBars();
    return;
  }
  TPersistent::Assign(Source);
}

TPersistent* TControlScrollBar::GetOwner() const { return FControl; }

bool TControlScrollBar::IsRangeStored() const { return !FControl->AutoScroll(); }

int TControlScrollBar::ControlSize() const {
  const TRect r = FControl->ClientRect();
  return FKind == sbHorizontal ? r.Width() : r.Height();
}

int TControlScrollBar::MaxPosition() const {
  if (!FShown) return 0;
  return std::max(0, FRange - ControlSize());
}

void TControlScrollBar::SetRange(int Value) {
  FControl->FAutoScroll = false;
  DoSetRange(Value);
  FControl->UpdateScrollBars();
}

void TControlScrollBar::DoSetRange(int Value) { FRange = std::max(0, Value); }

void TControlScrollBar::SetMargin(int Value) {
  if (FMargin == Value) return;
  FMargin = Value;
  FControl->CalcAutoRange();
}

void TControlScrollBar::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  FControl->UpdateScrollBars();
}

void TControlScrollBar::SetPosition(int Value) {
  if (FControl->ComponentState().Contains(csReading) || !FControl->HandleAllocated()) {
    FPosition = std::max(0, Value);
    return;
  }
  const int pos = std::clamp(Value, 0, MaxPosition());
  if (pos == FPosition) return;
  const int delta = FPosition - pos;
  FPosition = pos;
  Apply();
  if (FKind == sbHorizontal) {
    FControl->ScrollBy(delta, 0);
  } else {
    FControl->ScrollBy(0, delta);
  }
}

void TControlScrollBar::Apply() {
  if (!FControl->HandleAllocated()) return;
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  si.nMin = 0;
  si.nMax = FShown ? FRange - 1 : 0;
  si.nPage = FShown ? UINT(ControlSize()) : 0;
  si.nPos = FShown ? FPosition : 0;
  // Every move of a child realigns and comes here; SetScrollInfo draws a bar that would show the same not again.
  SetScrollInfo(FControl->Handle(), FKind == sbHorizontal ? SB_HORZ : SB_VERT, &si, true);
}

void TControlScrollBar::ScrollMessage(TMessage& Message) {
  // Scrolling moves the children and tells them (and a derived ScrollBy) so; the control, and this bar with it,
  // may be freed meanwhile.
  const TComponentLink control(FControl);
  const int bar = FKind == sbHorizontal ? SB_HORZ : SB_VERT;
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  GetScrollInfo(FControl->Handle(), bar, &si);
  switch (LoWord(Message.WParam)) {
    case SB_LINEUP:
      SetPosition(SubClamped(FPosition, FIncrement));
      break;
    case SB_LINEDOWN:
      SetPosition(AddClamped(FPosition, FIncrement));
      break;
    case SB_PAGEUP:
      SetPosition(SubClamped(FPosition, ControlSize()));
      break;
    case SB_PAGEDOWN:
      SetPosition(AddClamped(FPosition, ControlSize()));
      break;
    case SB_THUMBPOSITION:
      SetPosition(si.nTrackPos);
      break;
    case SB_THUMBTRACK:
      if (FTracking) SetPosition(si.nTrackPos);
      break;
    case SB_TOP:
      SetPosition(0);
      break;
    case SB_BOTTOM:
      SetPosition(MaxPosition());
      break;
    default:
      break;
  }
  // The bar may have moved its thumb on its own (tracking off): put it back where the content is.
  if (control.Get()) Apply();
}

// ---- TScrollingWinControl --------------------------------------------------------------------------------------

TScrollingWinControl::TScrollingWinControl(TComponent* AOwner)
    : TWinControl(AOwner),
      FHorzScrollBar(std::make_unique<TControlScrollBar>(this, sbHorizontal)),
      FVertScrollBar(std::make_unique<TControlScrollBar>(this, sbVertical)) {}

TScrollingWinControl::~TScrollingWinControl() = default;

void TScrollingWinControl::SetAutoScroll(bool Value) {
  if (FAutoScroll == Value) return;
  FAutoScroll = Value;
  if (Value) {
    CalcAutoRange();
  } else {
    FHorzScrollBar->DoSetRange(0);
    FVertScrollBar->DoSetRange(0);
    UpdateScrollBars();
  }
}

void TScrollingWinControl::EnableAutoRange() {
  if (FAutoRangeCount > 0 && --FAutoRangeCount == 0) CalcAutoRange();
}

void TScrollingWinControl::CalcAutoRange() {
  if (FAutoRangeCount > 0 || !HandleAllocated()) {
    FExtentsValid = false;
    return;
  }
  if (FAutoScroll) {
    FRightEdges.Clear();
    FBottomEdges.Clear();
    FAlignedWidth = FAlignedHeight = 0;
    // Each child's share is kept in the child: children that left while the ranges were held (which may be freed)
    // are never looked at again, and one that joins is not counted until it is counted here.
    const int count = ControlCount();
    for (int i = 0; i < count; ++i) {
      const TControl* c = Controls(i);
      const TRangeShare share = ShareOf(*c);
      KeepShare(*c, share);
      CountShare(share, 1);
    }
    FExtentsValid = true;
  }
  ApplyAutoRange();
}

TScrollingWinControl::TRangeShare TScrollingWinControl::ShareOf(const TControl& c) const {
  TRangeShare share;
  if (!c.IsVisibleOrDesigned()) return share;
  const std::int64_t hPos = FHorzScrollBar->FPosition, vPos = FVertScrollBar->FPosition;
  const TAnchors anchors = c.Anchors();
  const bool leftOnly = anchors.Contains(akLeft) && !anchors.Contains(akRight);
  const bool topOnly = anchors.Contains(akTop) && !anchors.Contains(akBottom);
  if (c.Align() == alLeft || (c.Align() == alNone && leftOnly)) {
    share.Right = std::max<std::int64_t>(0, hPos + c.Left() + c.Width());
  } else if (c.Align() == alRight) {
    share.Width = c.Width();
  }
  if (c.Align() == alTop || (c.Align() == alNone && topOnly)) {
    share.Bottom = std::max<std::int64_t>(0, vPos + c.Top() + c.Height());
  } else if (c.Align() == alBottom) {
    share.Height = c.Height();
  }
  return share;
}

namespace {
// An edge of 0 (a child that reaches none) is not kept: the extent is 0 without any.
void CountEdge(TMaxMultiset<std::int64_t>& Edges, std::int64_t Edge, int Sign) {
  if (Edge == 0) return;
  if (Sign > 0) Edges.Add(Edge);
  else Edges.Drop(Edge);
}
}  // namespace

void TScrollingWinControl::CountShare(const TRangeShare& Share, int Sign) {
  CountEdge(FRightEdges, Share.Right, Sign);
  CountEdge(FBottomEdges, Share.Bottom, Sign);
  FAlignedWidth += Sign * Share.Width;
  FAlignedHeight += Sign * Share.Height;
}

namespace {
// FRangeShareKind's bits: the share is counted; the horizontal figure is an aligned width rather than a far edge;
// the vertical one an aligned height rather than a far edge.
constexpr std::uint8_t kShareCounted = 1, kShareWidth = 2, kShareHeight = 4;
}  // namespace

bool TScrollingWinControl::ShareCounted(const TControl& Child) { return Child.FRangeShareKind & kShareCounted; }

TScrollingWinControl::TRangeShare TScrollingWinControl::CountedShare(const TControl& Child) {
  TRangeShare share;
  if (Child.FRangeShareKind & kShareWidth) share.Width = Child.FRangeShareH;
  else share.Right = Child.FRangeShareH;
  if (Child.FRangeShareKind & kShareHeight) share.Height = Child.FRangeShareV;
  else share.Bottom = Child.FRangeShareV;
  return share;
}

void TScrollingWinControl::KeepShare(const TControl& Child, const TRangeShare& Share) {
  // A child adds a far edge or an aligned width, never both (ShareOf), and the same vertically.
  const bool width = Share.Width != 0, height = Share.Height != 0;
  Child.FRangeShareH = width ? Share.Width : Share.Right;
  Child.FRangeShareV = height ? Share.Height : Share.Bottom;
  Child.FRangeShareKind = std::uint8_t(kShareCounted | (width ? kShareWidth : 0) | (height ? kShareHeight : 0));
}

void TScrollingWinControl::ForgetShare(const TControl& Child) {
  Child.FRangeShareH = Child.FRangeShareV = 0;
  Child.FRangeShareKind = 0;
}

void TScrollingWinControl::UpdateShare(const TControl& Child) {
  if (ShareCounted(Child)) CountShare(CountedShare(Child), -1);
  if (Child.Parent() != this) {
    ForgetShare(Child);
    return;
  }
  const TRangeShare now = ShareOf(Child);
  CountShare(now, 1);
  KeepShare(Child, now);
}

void TScrollingWinControl::ApplyAutoRange() {
  if (FAutoScroll) {
    FHorzScrollBar->DoSetRange(ClampToInt(FRightEdges.Max(0) + FAlignedWidth + FHorzScrollBar->FMargin));
    FVertScrollBar->DoSetRange(ClampToInt(FBottomEdges.Max(0) + FAlignedHeight + FVertScrollBar->FMargin));
  }
  UpdateScrollBars();
}

void TScrollingWinControl::CMControlListChange(TMessage& Message) {
  // Sent once the child has left (LParam 0): the realignment that follows then finds the extents up to date. A
  // control being taken down loses all its children and needs no ranges any more.
  // Sent before a child joins (LParam 1): whatever its share says was counted by another parent.
  auto* child = reinterpret_cast<const TControl*>(Message.WParam);
  if (Message.LParam != 0 && child) ForgetShare(*child);
  if (ComponentState().Contains(csDestroying)) {
    FExtentsValid = false;
  } else if (Message.LParam == 0 && FExtentsValid && FAutoScroll) {
    if (child && ShareCounted(*child)) UpdateShare(*child);
  }
  TWinControl::Dispatch(Message);
}

void TScrollingWinControl::UpdateScrollBars() {
  if (!HandleAllocated() || FUpdatingScrollBars) return;
  const TTemporaryValue<bool> updating(FUpdatingScrollBars, true);

  // The client size without any bar, then which bars its ranges need: a bar shown takes room from the other
  // direction, which may make that bar needed too.
  const HWND wnd = Handle();
  TRect client;
  ::vcl::GetClientRect(wnd, &client);
  const DWORD style = DWORD(GetWindowLongA(wnd, GWL_STYLE));
  const int barWidth = GetSystemMetrics(SM_CXVSCROLL), barHeight = GetSystemMetrics(SM_CYHSCROLL);
  const int fullWidth = client.Width() + ((style & WS_VSCROLL) ? barWidth : 0);
  const int fullHeight = client.Height() + ((style & WS_HSCROLL) ? barHeight : 0);
  TControlScrollBar& h = *FHorzScrollBar;
  TControlScrollBar& v = *FVertScrollBar;
  bool hShow = false, vShow = false;
  for (int pass = 0; pass < 3; ++pass) {
    const bool nh = h.FVisible && h.FRange > fullWidth - (vShow ? barWidth : 0);
    const bool nv = v.FVisible && v.FRange > fullHeight - (hShow ? barHeight : 0);
    if (nh == hShow && nv == vShow) break;
    hShow = nh;
    vShow = nv;
  }
  // The bars take their room first, so that each page below is the final client size.
  h.FShown = hShow;
  v.FShown = vShow;
  ShowScrollBar(wnd, SB_HORZ, hShow);
  ShowScrollBar(wnd, SB_VERT, vShow);
  h.Apply();
  v.Apply();

  // A range that shrank below the position scrolls the content back.
  for (TControlScrollBar* bar : {&h, &v}) {
    const int max = bar->MaxPosition();
    if (bar->FPosition > max) {
      const int delta = bar->FPosition - max;
      bar->FPosition = max;
      bar->Apply();
      if (bar->FKind == sbHorizontal) {
        ScrollBy(delta, 0);
      } else {
        ScrollBy(0, delta);
      }
    }
  }
}

void TScrollingWinControl::ScrollInView(TControl* AControl) {
  if (!AControl || !ContainsControl(AControl)) return;
  const TRect client = ClientRect();
  TControlScrollBar& h = *FHorzScrollBar;
  TControlScrollBar& v = *FVertScrollBar;
  // In 64 bits: the control may lie anywhere in the int range.
  const long long left = AControl->Left(), top = AControl->Top();
  const long long right = left + AControl->Width(), bottom = top + AControl->Height();
  if (left < 0) {
    h.SetPosition(ClampToInt(h.FPosition + left));
  } else if (right > client.Width()) {
    h.SetPosition(ClampToInt(h.FPosition + right - client.Width()));
  }
  if (top < 0) {
    v.SetPosition(ClampToInt(v.FPosition + top));
  } else if (bottom > client.Height()) {
    v.SetPosition(ClampToInt(v.FPosition + bottom - client.Height()));
  }
}

void TScrollingWinControl::CreateWnd() {
  // Children may have changed while there was no window to realign: count them all again.
  FExtentsValid = false;
  TWinControl::CreateWnd();
  UpdateScrollBars();
}

void TScrollingWinControl::AlignControls(TControl* AControl, TRect& Rect) {
  // Children that realign on their own, or changes made while alignment was off, may have moved any child: those
  // need a full count. A single child that moved, appeared or changed updates only its own share.
  TWinControl::AlignControls(AControl, Rect);
  if (!FExtentsValid || RealignCoversDeferred() || AlignedChildren() > 0 || FAutoRangeCount > 0 || !FAutoScroll) {
    CalcAutoRange();
    return;
  }
  if (AControl && AControl->Parent() == this) UpdateShare(*AControl);
  ApplyAutoRange();
}

void TScrollingWinControl::AdjustClientRect(TRect& Rect) {
  // Aligned children fill the scrolled content, not only the visible part.
  const TRect client = GetClientRect();
  Rect = Bounds(-FHorzScrollBar->FPosition, -FVertScrollBar->FPosition,
                std::max(FHorzScrollBar->FRange, client.Width()), std::max(FVertScrollBar->FRange, client.Height()));
}

namespace {

// Three lines of Increment per notch, in proportion for finer wheels; a positive turn scrolls toward the end of
// the range. Gives false when the bar does not show, so that the turn goes on to the container.
bool ScrollByWheel(TControlScrollBar& Bar, int WheelDelta) {
  if (!Bar.IsScrollBarVisible()) return false;
  const int distance = ClampToInt((long long)WheelDelta * Mouse->WheelScrollLines() * Bar.Increment() / WHEEL_DELTA);
  Bar.SetPosition(AddClamped(Bar.Position(), distance));
  return true;
}

}  // namespace

bool TScrollingWinControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  if (TWinControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  // Away from the user scrolls up (or to the left with Shift).
  return ScrollByWheel(Shift.Contains(ssShift) ? *FHorzScrollBar : *FVertScrollBar, -WheelDelta);
}

bool TScrollingWinControl::DoMouseHWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  if (TWinControl::DoMouseHWheel(Shift, WheelDelta, MousePos)) return true;
  return ScrollByWheel(*FHorzScrollBar, WheelDelta);
}

void TScrollingWinControl::WMHScroll(TMessage& Message) {
  if (Message.LParam == 0) {
    FHorzScrollBar->ScrollMessage(Message);
  } else {
    TWinControl::Dispatch(Message);
  }
}

void TScrollingWinControl::WMVScroll(TMessage& Message) {
  if (Message.LParam == 0) {
    FVertScrollBar->ScrollMessage(Message);
  } else {
    TWinControl::Dispatch(Message);
  }
}

}  // namespace vcl
