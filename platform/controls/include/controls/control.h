// TControl: the base of every visual component. It has a parent container that shows it, bounds in the parent's
// client coordinates, a caption, a colour and a font that may follow the parent's, and it receives messages
// through Perform -> WindowProc -> WndProc -> Dispatch (its class's message map) -> DefaultHandler.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/messages.h"
#include "base/types.h"
#include "classes/component.h"
#include "classes/events.h"
#include "controls/control_types.h"
#include "controls/message_map.h"
#include "graphics/control_canvas.h"
#include "graphics/font.h"

namespace vcl {

class TWinControl;
class TControl;

// Size limits of a control (0: no limit); only stored and applied to SetBounds.
class TSizeConstraints : public TPersistent {
  VCL_CLASS(TSizeConstraints, TPersistent)
 public:
  explicit TSizeConstraints(TControl* Control) : FControl(Control) {}
  void Assign(TPersistent* Source) override;

  int MaxHeight() const { return FMaxHeight; }
  int MaxWidth() const { return FMaxWidth; }
  int MinHeight() const { return FMinHeight; }
  int MinWidth() const { return FMinWidth; }
  void SetMaxHeight(int Value);
  void SetMaxWidth(int Value);
  void SetMinHeight(int Value);
  void SetMinWidth(int Value);
  // Each limit that is set, times M / D.
  void ScaleBy(int M, int D);
  TPersistent* GetOwner() const override;

  TNotifyEvent OnChange;

 private:
  void Change();
  TControl* FControl;
  int FMaxHeight = 0, FMaxWidth = 0, FMinHeight = 0, FMinWidth = 0;
};

class TControl : public TComponent, public TCanvasDCOwner {
  VCL_CLASS(TControl, TComponent)

 protected:
  // What a paint reads of every child, first in the object and so next to the component state: a container with
  // many children then touches few cache lines per child.
  TWinControl* FParent = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  TControlState FControlState;
  std::size_t FChildIndex = 0;  // its slot in the parent's windowless child list, which the list keeps
  std::uint32_t FIndexHandle = 0;  // its entry in the parent's index of windowless children's boxes
  bool FVisible = true;  // after the handle, in what would be padding
  bool FIndexStale = false;  // its box moved while the parent's index was held, and the index has yet to follow

 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;
  // Leaves the parent (the area it covered is invalidated with erase, unless the parent is going too), then the
  // inherited teardown. Derived classes that must act while still in the parent do so before calling this.
  void BeforeDestruction() override;

  // ---- Parent -------------------------------------------------------------------------------------------------
  TWinControl* Parent() const { return FParent; }
  // Moves the control into AParent's child list (nullptr: out of any). Raises EInvalidOperation for itself.
  virtual void SetParent(TWinControl* AParent);
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

  // ---- Geometry -----------------------------------------------------------------------------------------------
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  // When any value changes: the old bounds are invalidated in the parent (with erase), the new ones stored and
  // invalidated (erase unless csOpaque), the control gets WM_WINDOWPOSCHANGED, then the parent realigns.
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
  TRect ClientRect() const { return GetClientRect(); }
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  void SetClientWidth(int Value) { SetClientSize(Value, ClientHeight()); }
  void SetClientHeight(int Value) { SetClientSize(ClientWidth(), Value); }
  virtual void SetClientSize(int AWidth, int AHeight);
  // Where the client area's top-left lies on the screen: a graphic control's is its parent's plus Left, Top; a
  // windowed control's is where its window's client area lies. Raises EInvalidOperation "Control '%s' has no
  // parent window" without a parent.
  TPoint ClientOrigin() const { return GetClientOrigin(); }
  TPoint ClientToScreen(const TPoint& Point) const;
  TPoint ScreenToClient(const TPoint& Point) const;

  // ---- State --------------------------------------------------------------------------------------------------
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);
  TCaption Caption() const { return GetText(); }
  void SetCaption(const TCaption& Value) { SetText(Value); }
  TCaption Text() const { return GetText(); }
  // Sends WM_SETTEXT (and then CM_TEXTCHANGED) when the text differs; DefaultHandler stores a copy.
  void SetText(const TCaption& Value);
  // Renaming also sets the caption while it equals the old name and csSetCaption is in ControlStyle.
  void SetName(const std::string& NewName) override;

  TColor Color() const { return FColor; }
  // A changed colour is stored, ParentColor becomes False and CM_COLORCHANGED is sent (which invalidates).
  void SetColor(TColor Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  // The control's own font, made on first use: until then the control shows the classic default font (at the
  // resolution the screen had when the control was made), which is what every copy it took so far left it with.
  // Callers may change the font through the pointer.
  TFont* Font() const;
  // What the control's font reads now, without making one: for painting and comparing.
  const TFont& ShownFont() const;
  // Whether the control made its own font yet.
  bool HasOwnFont() const { return FFont != nullptr; }
  // Copies the font (Assign); ParentFont becomes False through the font's change. Copying the default font into a
  // control that has none changes nothing, so it makes none either.
  void SetFont(TFont* Value);
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  bool IsColorStored() const { return !FParentColor; }
  bool IsFontStored() const { return !FParentFont; }

  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  const std::string& Hint() const;
  void SetHint(const std::string& Value);
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value);
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);
  TAnchors Anchors() const { return FAnchors; }
  // The parent realigns: the anchors decide which children count in a scrolling parent's ranges.
  void SetAnchors(TAnchors Value);
  bool AutoSize() const { return FAutoSize; }
  virtual void SetAutoSize(bool Value);
  THelpContext HelpContext() const { return FHelpContext; }
  void SetHelpContext(THelpContext Value) { FHelpContext = Value; }
  TBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TBiDiMode Value);
  bool ParentBiDiMode() const { return FParentBiDiMode; }
  void SetParentBiDiMode(bool Value);
  bool UseRightToLeftReading() const { return FBiDiMode != bdLeftToRight; }
  // A popup menu component; only stored here.
  TComponent* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TComponent* Value);
  // Made on first use: a control without them is one whose limits are all 0 (none).
  TSizeConstraints* Constraints() const;
  void SetConstraints(TSizeConstraints* Value) { Constraints()->Assign(Value); }

  // Whether the control shows at all: visible, or in design mode and not csNoDesignVisible.
  bool IsVisibleOrDesigned() const;

  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
  TControlState ControlState() const { return FControlState; }
  void SetControlState(TControlState Value) { FControlState = Value; }

  TDragMode DragMode() const { return FDragMode; }
  virtual void SetDragMode(TDragMode Value) { FDragMode = Value; }
  TDragKind DragKind() const { return FDragKind; }
  void SetDragKind(TDragKind Value) { FDragKind = Value; }
  TCursor DragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor Value) { FDragCursor = Value; }

  // Whether the control holds the mouse capture (a graphic control through its parent's window).
  bool MouseCapture() const;
  void SetMouseCapture(bool Value);

  // ---- Messages -----------------------------------------------------------------------------------------------
  // Sends a message straight to the control's WindowProc and gives its result.
  LRESULT Perform(UINT Msg, WPARAM WParam, LPARAM LParam);
  LRESULT Perform(TMessage& Message);
  // The entry of every message; WndProc unless replaced (subclassing a control without deriving from it).
  using TWndMethod = std::function<void(TMessage&)>;
  void SetWindowProc(TWndMethod Value);
  const TWndMethod& WindowProc() const;
  // Mouse pre-processing (automatic drag, csLButtonDown), then Dispatch.
  virtual void WndProc(TMessage& Message);
  // Looks the message up in the class's message map, then the base classes', then DefaultHandler.
  virtual void Dispatch(TMessage& Message);
  // What happens to a message no handler takes: the text messages keep the control's text.
  virtual void DefaultHandler(TMessage& Message);

  // ---- Painting -----------------------------------------------------------------------------------------------
  // Invalidates the bounds in the parent's window; asks for erase unless csOpaque.
  virtual void Invalidate();
  // Paints the control now: an opaque graphic control straight onto the parent's window with the later
  // overlapping siblings; otherwise invalidate and update the parent. Nothing without a parent window.
  virtual void Repaint();
  void Refresh() { Repaint(); }
  // Paints what is invalid in the parent's window now.
  virtual void Update();
  void BringToFront();
  void SendToBack();

  // ---- Mouse, keyboard-free actions, drag and drop --------------------------------------------------------------
  virtual void Click();
  // Starts a drag of this control through the drag manager installed by the controls layer; nothing without one.
  virtual void BeginDrag(bool Immediate, int Threshold = -1);
  bool Dragging() const;
  // Asked by the drag manager whether Source may be dropped at X, Y (client coordinates). The default: Accept is
  // false, unless OnDragOver is assigned, which is called with Accept preset to true.
  virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
  // Carries out a drop; the default calls OnDragDrop.
  virtual void DragDrop(TObject* Source, int X, int Y);
  // Told by the drag manager when a drag of this control starts and ends. The start comes when the drag is asked
  // for, before it waits for the threshold or asks any target; a start that raises cancels the drag (no end).
  virtual void DoStartDrag(TDragObject*& DragObject);
  virtual void DoEndDrag(TObject* Target, int X, int Y);

  // ---- Events ---------------------------------------------------------------------------------------------------
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TMouseWheelEvent OnMouseWheel;
  TMouseWheelUpDownEvent OnMouseWheelDown;
  TMouseWheelUpDownEvent OnMouseWheelUp;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TStartDragEvent OnStartDrag;
  TEndDragEvent OnEndDrag;
  TStartDockEvent OnStartDock;
  TEndDragEvent OnEndDock;
  TNotifyEvent OnResize;
  TCanResizeEvent OnCanResize;
  TConstrainedResizeEvent OnConstrainedResize;
  TContextPopupEvent OnContextPopup;

 protected:
  friend class TWinControl;

  virtual TRect GetClientRect() const;
  virtual TPoint GetClientOrigin() const;
  virtual TCaption GetText() const { return FText; }
  void ReadState(TReader& Reader) override;
  void Loaded() override;
  // Scales the control by M / D as a form description read at another resolution is: Left, Top and the far edges
  // (so that neighbours stay neighbours), the constraints, and the height of its own font (one that follows the
  // parent's font follows it scaled). Containers scale their children, scroll ranges and positions too.
  virtual void ChangeScale(int M, int D);

  virtual void DblClick();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  // Fires OnMouseWheel, then OnMouseWheelDown/Up; gives whether one of them handled it (or freed the control).
  virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
  virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
  virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
  // The horizontal wheel (a tilted wheel; WheelDelta positive to the right): gives whether the control took it.
  // The default takes none, so the turn goes up to the container.
  virtual bool DoMouseHWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
  // The entry point of dmAutomatic: a left press at run time starts a drag at once (Mouse.DragImmediate).
  virtual void BeginAutoDrag();
  virtual void Resize();
  virtual void RequestAlign();
  // Invalidates the bounds in the parent: erase unless IsOpaque or csOpaque.
  void InvalidateControl(bool IsVisible, bool IsOpaque);
  // A new size that AutoSize wants; the default accepts what it is given.
  virtual bool CanAutoSize(int& NewWidth, int& NewHeight);
  void AdjustSize();
  virtual void FontChanged();
  // Applies the size constraints to a new size.
  void ConstrainSize(int& AWidth, int& AHeight) const;
  // Releases the mouse capture and tells the capture control to stop its mouse mode.
  void SendCancelMode(TControl* Sender);

  // Message handlers.
  void WMLButtonDown(TMessage& Message);
  void WMLButtonDblClk(TMessage& Message);
  void WMLButtonUp(TMessage& Message);
  void WMRButtonDown(TMessage& Message);
  void WMRButtonDblClk(TMessage& Message);
  void WMRButtonUp(TMessage& Message);
  void WMMButtonDown(TMessage& Message);
  void WMMButtonDblClk(TMessage& Message);
  void WMMButtonUp(TMessage& Message);
  void WMMouseMove(TMessage& Message);
  void WMMouseWheel(TMessage& Message);  // and WM_MOUSEHWHEEL
  void WMCancelMode(TMessage& Message);
  void CMEnabledChanged(TMessage& Message);
  void CMVisibleChanged(TMessage& Message);
  void CMColorChanged(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  void CMParentColorChanged(TMessage& Message);
  void CMParentFontChanged(TMessage& Message);
  void CMParentShowHintChanged(TMessage& Message);
  void CMParentBiDiModeChanged(TMessage& Message);

  // Largest first, so that a control (and a form of a million boxes) carries no padding between them.
  TCaption FText;
  // Null until the control's font is first asked for or first differs from the default (control_font.cpp).
  mutable std::unique_ptr<TFont> FFont;
  TComponent* FPopupMenu = nullptr;
  mutable std::unique_ptr<TSizeConstraints> FConstraints;  // nullptr: no limits
  TAnchors FAnchors = akDefaultAnchors;
  // What this control adds to its scrolling parent's automatic ranges as the parent last counted it, kept here by
  // the parent (scrolling.cpp) rather than in a table of its own: one horizontal and one vertical figure, and
  // (FRangeShareKind) which kind each is.
  friend class TScrollingWinControl;
  mutable std::int64_t FRangeShareH = 0, FRangeShareV = 0;
  TColor FColor = clWindow;
  TAlign FAlign = alNone;
  THelpContext FHelpContext = 0;
  TBiDiMode FBiDiMode = bdLeftToRight;
  TDragMode FDragMode = dmManual;
  TDragKind FDragKind = dkDrag;
  TCursor FCursor = crDefault;
  TCursor FDragCursor = crDrag;
  // The resolution of the default font a control without a font of its own shows.
  std::uint16_t FFontPixelsPerInch;
  bool FEnabled = true;
  bool FParentColor = true;
  bool FParentFont = true;
  bool FShowHint = false;
  bool FParentShowHint = true;
  bool FAutoSize = false;
  bool FParentBiDiMode = true;
  mutable std::uint8_t FRangeShareKind = 0;

 private:
  // Device contexts for control canvases outside painting: a windowed control's own client area; a windowless
  // control's parent's, with the origin at the control's top-left and clipped to its bounds. In a designer the DC
  // comes from the cache and leaves the sibling windows out.
  HDC GetCanvasDC() override;
  void ReleaseCanvasDC(HDC DC) override;
  bool CanvasReadsRightToLeft() const override { return UseRightToLeftReading(); }
  // The canvases of the current window system's run.
  TControlCanvasList& CanvasList() override;

  void DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift);
  void DoMouseUp(TMessage& Message, TMouseButton Button);
  void LeaveParent();

  // The font a control makes for itself: it tells the control of every change of a setting itself, so the
  // control binds no closure to the font's OnChange (control_font.cpp).
  class TOwnFont;

  // Hints and replaced window procedures are rare: each is kept in a block of its own only once set.
  std::unique_ptr<std::string> FHint;
  std::unique_ptr<TWndMethod> FWindowProc;
};

// The control that holds the mouse capture (a graphic control through its parent's window), or nullptr.
TControl* GetCaptureControl();
// Gives the capture to Control (nullptr: releases it).
void SetCaptureControl(TControl* Control);
// Tells the capture control to stop its mouse mode (WM_CANCELMODE) and releases the capture: before something modal
// takes the mouse.
void CancelMouseCapture();

// Releases the window DCs of every control canvas of the run that is not locked (the window service's loop does
// it after every message).
void FreeDeviceContexts();


}  // namespace vcl
