// TScrollingWinControl: a windowed container whose content may reach beyond its client area, with a scroll bar for
// each direction (TControlScrollBar). With AutoScroll the ranges follow the children; scrolling moves the
// window's pixels and shifts the children, so their Left and Top stay coordinates of the visible area.
#pragma once

#include <cstdint>
#include <memory>

#include "base/max_multiset.h"
#include "controls/win_control.h"

namespace vcl {

class TScrollingWinControl;

enum TScrollBarKind : int { sbHorizontal, sbVertical };
enum TScrollBarStyle : int { ssRegular, ssFlat, ssHotTrack };
extern const char* const ScrollBarStyleNames[3];

class TControlScrollBar : public TPersistent {
  VCL_CLASS(TControlScrollBar, TPersistent)
 public:
  TControlScrollBar(TScrollingWinControl* Control, TScrollBarKind Kind);
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() const override;

  TScrollBarKind Kind() const { return FKind; }
  // The content size in pixels; with AutoScroll it is worked out from the children.
  int Range() const { return FRange; }
  void SetRange(int Value);
  // The scroll offset, 0 .. Range - client size; setting it scrolls the content.
  int Position() const { return FPosition; }
  void SetPosition(int Value);
  // The largest position the range allows: Range minus the client size, never below 0.
  int MaxPosition() const;
  // Added to the automatic range.
  int Margin() const { return FMargin; }
  void SetMargin(int Value);
  // The distance of one line (the arrows, and one third of a wheel notch).
  int Increment() const { return FIncrement; }
  void SetIncrement(int Value) { FIncrement = Value < 1 ? 1 : Value; }
  // Whether the bar may show at all.
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // Whether dragging the thumb scrolls at once (otherwise on release).
  bool Tracking() const { return FTracking; }
  void SetTracking(bool Value) { FTracking = Value; }
  // Whether the bar shows now.
  bool IsScrollBarVisible() const { return FShown; }
  // The rest are stored values of the classic look.
  int ButtonSize() const { return FButtonSize; }
  void SetButtonSize(int Value) { FButtonSize = Value; }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; FParentColor = false; }
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value) { FParentColor = Value; }
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool Value) { FSmooth = Value; }
  int Size() const { return FSize; }
  void SetSize(int Value) { FSize = Value; }
  TScrollBarStyle Style() const { return FStyle; }
  void SetStyle(TScrollBarStyle Value) { FStyle = Value; }
  int ThumbSize() const { return FThumbSize; }
  void SetThumbSize(int Value) { FThumbSize = Value; }
  bool IsRangeStored() const;

  // WM_HSCROLL / WM_VSCROLL: lines, pages, thumb tracking and position, top and bottom.
  void ScrollMessage(TMessage& Message);

 private:
  friend class TScrollingWinControl;
  int ControlSize() const;
  void DoSetRange(int Value);
  void ScaleBy(int M, int D);
  void Apply();  // hands range, page and position to the window's bar

  TScrollingWinControl* FControl;
  TScrollBarKind FKind;
  int FRange = 0;
  int FPosition = 0;
  int FMargin = 0;
  int FIncrement = 8;
  bool FVisible = true;
  bool FTracking = false;
  bool FShown = false;
  int FButtonSize = 0;
  TColor FColor = clBtnHighlight;
  bool FParentColor = true;
  bool FSmooth = false;
  int FSize = 0;
  TScrollBarStyle FStyle = ssRegular;
  int FThumbSize = 0;
};

class TScrollingWinControl : public TWinControl {
  VCL_CLASS(TScrollingWinControl, TWinControl)
 public:
  explicit TScrollingWinControl(TComponent* AOwner);
  ~TScrollingWinControl() override;

  TControlScrollBar* HorzScrollBar() const { return FHorzScrollBar.get(); }
  TControlScrollBar* VertScrollBar() const { return FVertScrollBar.get(); }
  void SetHorzScrollBar(TControlScrollBar* Value) { FHorzScrollBar->Assign(Value); }
  void SetVertScrollBar(TControlScrollBar* Value) { FVertScrollBar->Assign(Value); }
  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool Value);

  // Works the automatic ranges out again from all the visible children and updates the bars:
  //   horizontally the greatest Left + Width + position over the children that are aligned alLeft, or not aligned
  //   and anchored left but not right; plus the widths of alRight children; plus the margin (vertically likewise
  //   with Top, Height, alTop, alBottom and top/bottom anchors).
  void CalcAutoRange();
  // Shows each bar whose range exceeds the client size (showing one shrinks the other direction; repeated until
  // stable) and scrolls back when a position lies beyond the new largest one.
  void UpdateScrollBars();
  void DisableAutoRange() { ++FAutoRangeCount; }
  void EnableAutoRange();
  // Scrolls so that the control's box is in view.
  void ScrollInView(TControl* AControl);

  VCL_DECLARE_MESSAGE_MAP

 protected:
  friend class TControlScrollBar;
  void CreateWnd() override;
  // The ranges set by hand (not AutoScroll) and the positions scaled too.
  void ChangeScale(int M, int D) override;
  void AlignControls(TControl* AControl, TRect& Rect) override;
  void AdjustClientRect(TRect& Rect) override;
  // A child that left no longer counts in the automatic ranges.
  void CMControlListChange(TMessage& Message);
  // The wheel: the events first; unhandled, each notch (WHEEL_DELTA) scrolls three lines of Increment, vertically,
  // or horizontally with Shift held.
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
  // The horizontal wheel: each notch scrolls three lines of the horizontal bar's Increment, to the right for a
  // turn to the right.
  bool DoMouseHWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;

  void WMHScroll(TMessage& Message);
  void WMVScroll(TMessage& Message);

 private:
  std::unique_ptr<TControlScrollBar> FHorzScrollBar;
  std::unique_ptr<TControlScrollBar> FVertScrollBar;
  // What one child adds to the automatic ranges, in content coordinates (the scroll position added back, so
  // scrolling changes none of it): the far edge it reaches (0 when it reaches none) and what an alRight or
  // alBottom child adds in width or height. 64 bits: edges near the int limit plus the position never wrap.
  struct TRangeShare {
    std::int64_t Right = 0, Bottom = 0, Width = 0, Height = 0;
  };
  TRangeShare ShareOf(const TControl& Child) const;
  // Counts Child's new share in place of the one counted before (none once it has left), in time that grows only
  // with the logarithm of the number of children, also when the child that defined an extent moves inward or goes.
  void UpdateShare(const TControl& Child);
  // The share counted for Child, kept in the child (none when it is not counted here), and its keeping.
  static bool ShareCounted(const TControl& Child);
  static TRangeShare CountedShare(const TControl& Child);
  static void KeepShare(const TControl& Child, const TRangeShare& Share);
  static void ForgetShare(const TControl& Child);
  // Counts a share in (Sign 1) or out (Sign -1) of the extents.
  void CountShare(const TRangeShare& Share, int Sign);
  // Hands the ranges that the extents give to the bars.
  void ApplyAutoRange();

  bool FAutoScroll = true;
  int FAutoRangeCount = 0;
  bool FUpdatingScrollBars = false;
  // The automatic ranges kept incrementally: each child's share (kept in the child), the far edges the children reach (the extents
  // are the greatest of these, so the next one is at hand when the farthest child goes), and the sums. Valid after
  // a full count made with the window present; a child that moves, appears or leaves updates them.
  bool FExtentsValid = false;
  TMaxMultiset<std::int64_t> FRightEdges, FBottomEdges;
  std::int64_t FAlignedWidth = 0, FAlignedHeight = 0;
};

}  // namespace vcl
