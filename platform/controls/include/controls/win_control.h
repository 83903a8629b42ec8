// TWinControl: a control with a window of its own. It creates the window on demand (a child's needs its parent's),
// routes the window procedure into WndProc, holds child controls (windowless ones first, in stacking order, then
// windowed ones), runs the paint cycle for its windowless children, takes the focus and the keyboard.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/gapped_list.h"
#include "base/rect_index.h"
#include "controls/control.h"
#include "graphics/brush.h"
#include "window/winapi.h"

namespace vcl {

// What CreateWnd asks the window service for; CreateParams fills it in.
struct TCreateParams {
  std::string Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent = nullptr;
  void* Param = nullptr;
  WNDCLASSA WindowClass;
  std::string WinClassName;
};

class TWinControl : public TControl {
  VCL_CLASS(TWinControl, TControl)
 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;
  // csDestroying first, then the window goes, then every child control is freed (children removed from a parent
  // being destroyed do not repaint), then the inherited teardown.
  void BeforeDestruction() override;

  // ---- The window ---------------------------------------------------------------------------------------------
  // The window, created on demand; a child's window needs its parent's, and a windowed control without a parent
  // (and no ParentWindow) raises EInvalidOperation "Control '%s' has no parent window".
  HWND Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  void HandleNeeded();
  // A window outside the control tree to create the window in (nullptr: none).
  HWND ParentWindow() const { return FParentWindow; }
  void SetParentWindow(HWND Value);
  // Destroys the window and creates it again; a control that had the focus gets it back.
  virtual void RecreateWnd();
  // The control whose window that is, or nullptr.
  static TWinControl* FindControl(HWND Wnd);

  // ---- Children -----------------------------------------------------------------------------------------------
  int ControlCount() const { return int(FControls.Count() + FWinControls.size()); }
  // Windowless children first, in stacking order (later ones on top), then windowed ones.
  TControl* Controls(int Index) const;
  // For form descriptions: a root lists its non-visual components first; every container then lists the child
  // controls that Root owns, in child order, so the writer nests each inside its parent.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void InsertControl(TControl* AControl);
  // The area the child covered is invalidated with erase (unless this control is being destroyed).
  void RemoveControl(TControl* AControl);
  bool ContainsControl(TControl* Control) const;
  // The topmost visible (and enabled unless AllowDisabled) child whose box holds Pos (client coordinates);
  // windowless children only, unless AllowWinControls.
  TControl* ControlAtPos(const TPoint& Pos, bool AllowDisabled, bool AllowWinControls = false) const;
  // The visible windowless children whose box meets Area (client coordinates), bottom first; found through the
  // index of their boxes, so the children elsewhere cost nothing.
  std::vector<TControl*> ControlsIn(const TRect& Area) const;
  // Sends Message to every child until one gives a non-zero result.
  void Broadcast(TMessage& Message);
  void NotifyControls(UINT Msg);
  // While alignment is off, the index of the windowless children is held too (see HoldChildIndex).
  void DisableAlign() {
    ++FAlignLevel;
    HoldChildIndex();
  }
  void EnableAlign();
  // While held (nestable), the windowless children's moves reach the index of their boxes together, when the last
  // hold ends: the entries of the children that moved are put again, or the index is made again when they are a
  // large share of the children. Anything that asks the index meanwhile (ControlAtPos, ControlsIn, a paint) brings
  // it up to date first, so the answers are the same as without the hold. For code that moves many children.
  void HoldChildIndex() { ++FIndexHold; }
  void ReleaseChildIndex();
  // Lays the children out again (aligned children, scroll ranges).
  void Realign() { AlignControl(nullptr); }
  // Scales the control by M / D for programs that want it (controls made in code are never scaled otherwise): its
  // size, its children's bounds, the constraints, own fonts' heights, scroll ranges and positions; its own Left
  // and Top stay.
  void ScaleBy(int M, int D);
  // How many children have an Align other than alNone: without any, a realignment moves no child.
  int AlignedChildren() const { return FAlignedChildren; }
  // While AlignControls runs: whether realignments were asked for and put off (alignment off, or no window) since
  // the last one, so that children may have changed without a realignment of their own.
  bool RealignCoversDeferred() const { return FAligningDeferred; }
  // Moves the client area's pixels by the distance, shifts the windowless children's Left/Top directly (no
  // SetBounds, no WM_WINDOWPOSCHANGED) and moves the child windows along; only the uncovered strip is repainted.
  virtual void ScrollBy(int DeltaX, int DeltaY);

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void SetClientSize(int AWidth, int AHeight) override;

  // ---- Painting -----------------------------------------------------------------------------------------------
  void Invalidate() override;
  // With a window: the whole client area invalidated (erase unless csOpaque) and painted before returning.
  void Repaint() override;
  void Update() override;
  // The background brush: solid, in Color.
  TBrush* Brush() const { return FBrush.get(); }
  // Paints the control and its children into DC with its top-left at X, Y (frame by window style, background,
  // WM_PAINT with csPaintCopy, then each visible windowed child at its Left, Top).
  void PaintTo(HDC DC, int X, int Y);
  // Paints the windowless children from First (nullptr: all) in order, each visible one whose box meets the clip
  // with the origin at its top-left and the clip narrowed to its box.
  void PaintControls(HDC DC, TControl* First);
  // Repaints the given windowless children at once onto the window, in the order given, each as its Repaint
  // does (the child, then the later children over it, clipped to its box); those outside the client area cost
  // nothing. One device context for all and, among the later children, only those in view are looked at.
  void RepaintControls(const std::vector<TControl*>& Children);
  // Repaints at once, onto the window, the windowless children that Picks selects, as RepaintControls does with
  // them in stacking order. When every child in view is picked and opaque (a place of members), each child in view
  // is painted once, clipped to its box less the opaque children over it: the same picture, in time that follows
  // the children in view only.
  void RepaintPickedControls(bool (*Picks)(const TControl*));
  // The paint cycle: BeginPaint unless the message carries a DC; PaintWindow with the opaque windowless children
  // cut out of the clip (not at all when nothing is left); PaintControls; EndPaint.
  void PaintHandler(TMessage& Message);

  // ---- Focus and keyboard -------------------------------------------------------------------------------------
  // The control, its parents and its form are visible and enabled.
  virtual bool CanFocus() const;
  bool Focused() const;
  // Raises EInvalidOperation "Cannot focus a disabled or invisible window" when it cannot take the focus.
  virtual void SetFocus();
  int TabOrder() const;
  void SetTabOrder(int Value);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value);
  // Every windowed descendant in tab order, depth first.
  void GetTabOrderList(std::vector<TWinControl*>& List);
  TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent);
  void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
  // Its window exists and is visible up to the screen.
  bool Showing() const;

  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value);
  bool ParentCtl3D() const { return FParentCtl3D; }
  void SetParentCtl3D(bool Value);
  bool IsCtl3DStored() const { return !FParentCtl3D; }
  bool DockSite() const { return FDockSite; }
  void SetDockSite(bool Value) { FDockSite = Value; }
  bool UseDockManager() const { return FUseDockManager; }
  void SetUseDockManager(bool Value) { FUseDockManager = Value; }

  void WndProc(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;
  TDockDropEvent OnDockDrop;
  TDockOverEvent OnDockOver;
  TGetSiteInfoEvent OnGetSiteInfo;
  TUnDockEvent OnUnDock;

  VCL_DECLARE_MESSAGE_MAP

 protected:
  friend class TControl;

  // Reads the control and the children stored inside it with the index of the windowless children's boxes held:
  // each child is put where its bounds were read once, at the end (made again at once for many).
  void ReadState(TReader& Reader) override;

  // Style WS_CHILD | WS_CLIPSIBLINGS (with csAcceptsControls also WS_CLIPCHILDREN and WS_EX_CONTROLPARENT),
  // WS_VISIBLE, WS_DISABLED and WS_TABSTOP after the control's state, the bounds, and the parent's window.
  virtual void CreateParams(TCreateParams& Params);
  // CreateParams, the parent check, then CreateWindowHandle.
  virtual void CreateWnd();
  virtual void CreateWindowHandle(const TCreateParams& Params);
  // The children scaled first, then the control itself (TControl::ChangeScale), with alignment held meanwhile.
  void ChangeScale(int M, int D) override;
  // CreateWnd, then the windows of the windowed children, then a realign.
  virtual void CreateHandle();
  // The windows of the children first, then its own (csDestroyingHandle while it goes).
  virtual void DestroyHandle();
  virtual void DestroyWnd();
  virtual void DestroyWindowHandle();
  // What the control draws on itself in its paint; the default hands WM_PAINT with the DC to DefaultHandler.
  virtual void PaintWindow(HDC DC);
  // Places the aligned children within Rect; the base lays out alTop, alBottom, alLeft, alRight, alClient.
  virtual void AlignControls(TControl* AControl, TRect& Rect);
  // The rectangle that aligned children fill; the client rectangle by default.
  virtual void AdjustClientRect(TRect& Rect);
  void AlignControl(TControl* AControl);
  TRect GetClientRect() const override;
  TPoint GetClientOrigin() const override;
  // Reads the bounds back from the window.
  void UpdateBounds();
  // Shows or hides the window after Visible.
  virtual void UpdateShowing();
  // The window styles that follow the control's state (for CM_BORDERCHANGED and CM_CTL3DCHANGED): the frame is
  // recalculated on the existing window (SetWindowPos with SWP_FRAMECHANGED).
  void UpdateFrameStyle();

  virtual void KeyDown(std::uint16_t& Key, TShiftState Shift);
  virtual void KeyUp(std::uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(char& Key);
  // Gives true when the key was taken (an event cleared it, or the form's preview took it or freed this control).
  bool DoKeyDown(TMessage& Message);
  bool DoKeyUp(TMessage& Message);
  bool DoKeyPress(TMessage& Message);
  // The parent form sees a key first when it previews keys (Key is its DoKeyDown, DoKeyUp or DoKeyPress): true
  // when the form took it or its handler freed this control, so the key goes no further.
  bool FormPreviewTakes(TMessage& Message, bool (TWinControl::*Key)(TMessage&));
  virtual void DoEnter();
  virtual void DoExit();
  // A special key (Tab, Enter, Escape, arrows) the control does not want goes to its form as CM_DIALOGKEY;
  // gives true when the form took it.
  bool HandleDialogKey(TMessage& Message);

  // Message handlers.
  void WMPaint(TMessage& Message);
  void WMEraseBkgnd(TMessage& Message);
  void WMWindowPosChanged(TMessage& Message);
  void WMSize(TMessage& Message);
  void WMSetFocus(TMessage& Message);
  void WMKillFocus(TMessage& Message);
  void WMKeyDown(TMessage& Message);
  void WMKeyUp(TMessage& Message);
  void WMChar(TMessage& Message);
  void WMSetCursor(TMessage& Message);
  void WMNCDestroy(TMessage& Message);
  void CMColorChanged(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  void CMEnabledChanged(TMessage& Message);
  void CMVisibleChanged(TMessage& Message);
  void CMBorderChanged(TMessage& Message);
  void CMCtl3DChanged(TMessage& Message);
  void CMParentCtl3DChanged(TMessage& Message);
  void CMRecreateWnd(TMessage& Message);
  void CMDialogKey(TMessage& Message);

  HWND FHandle = nullptr;
  std::unique_ptr<TBrush> FBrush;
  bool FTabStop = false;
  bool FCtl3D = true;
  bool FParentCtl3D = true;
  bool FDockSite = false;
  bool FUseDockManager = false;

 private:
  LRESULT MainWndProc(HWND Wnd, TMessage& Message);
  bool IsControlMouseMsg(TMessage& Message);
  bool RouteWheelToControlUnderMouse(TMessage& Message);
  // The slot of AControl (a windowless child) in FControls, or FControls.Slots() when it is none.
  std::size_t IndexOfControl(const TControl* AControl) const;
  // A windowless child's bounds changed: its kept box follows, and its index entry (at once, or when the hold ends).
  void ControlBoundsChanged(TControl* AControl);
  // Puts the held moves into the index of the children's boxes; called by everything that asks the index.
  void ApplyIndexChanges() const;
  // Paints the windowless children from slot First on that are visible and meet Area (tested by their kept
  // boxes), each with the origin at its top-left and the clip narrowed to its box.
  void PaintControlsOver(HDC DC, std::size_t First, const TRect& Area);
  void PaintChild(HDC DC, TControl* Child);
  // The slots of the windowless children from slot First on whose kept box meets Area, in stacking order (a
  // superset the paint loops narrow with the same tests as before: the index only finds the candidates).
  void CandidateSlots(std::size_t First, const TRect& Area, std::vector<std::size_t>& Slots) const;
  // Cuts the visible opaque windowless children that meet DC's clip out of it, in one region operation (one by one
  // would cost an operation each, growing with every box already cut out); the clip's kind afterwards. The erase
  // and the control's own drawing both leave the pixels under such children to them.
  int CutOutOpaqueChildren(HDC DC) const;
  // A kept box in the index's content coordinates, which a scroll does not change.
  TIndexBox ContentBox(const TRect& Box) const {
    return {Box.Left - FScrolledX, Box.Top - FScrolledY, std::int64_t(Box.Right) - FScrolledX,
            std::int64_t(Box.Bottom) - FScrolledY};
  }
  TIndexBox ContentBox(std::int64_t Left, std::int64_t Top, std::int64_t Right, std::int64_t Bottom) const {
    return {Left - FScrolledX, Top - FScrolledY, Right - FScrolledX, Bottom - FScrolledY};
  }
  void InsertChild(TControl* AControl);
  void RemoveChild(TControl* AControl);
  void FreeChildren();
  void ReleaseWindow();
  void AlignOne(TControl* Control, TAlign Align, TRect& Rect);
  void SetChildZOrder(TControl* Control, bool TopMost);

  // The windowless children, bottom first, each with its bounds kept beside it: a paint tests these and touches
  // only the children that meet the clip, so children out of the way cost no visit to their objects. A child
  // leaves in constant time; a gap has empty bounds, so the loops that test the bounds first pass over it.
  TGappedList<TControl, &TControl::FChildIndex, TRect> FControls;
  // The same boxes in content coordinates (client coordinates less the distance scrolled), indexed by the area they
  // cover: what meets a rectangle or a point is found without a pass over all the children.
  // Brought up to date by the queries, which are const.
  mutable TRectIndex<TControl*> FControlIndex;
  // The children whose index entries lag behind their boxes while the index is held, each once (FIndexStale).
  mutable std::vector<TControl*> FIndexPending;
  int FIndexHold = 0;
  std::int64_t FScrolledX = 0, FScrolledY = 0;
  std::vector<TWinControl*> FWinControls;  // windowed children
  std::vector<TWinControl*> FTabList;      // windowed children in tab order
  HWND FParentWindow = nullptr;
  int FAlignLevel = 0;
  int FAlignedChildren = 0;
  bool FAlignDeferred = false;     // a realignment was put off since the last one
  bool FAligningDeferred = false;  // the realignment under way covers such requests
  int FTabOrder = -1;  // asked for before the control had a parent
};

}  // namespace vcl
