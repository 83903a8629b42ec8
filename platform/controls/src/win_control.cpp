// TWinControl: its window (creation, the window procedure, destruction, re-creation), its child lists, alignment,
// bounds read back from the window, and scrolling the content.
#include "controls/win_control.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <unordered_map>

#include "base/scope.h"
#include "base/sysutils.h"
#include "classes/classbuilder.h"
#include "classes/component_link.h"
#include "classes/component_watch.h"
#include "controls/child_index_scope.h"
#include "controls/control_scope.h"
#include "controls/exception_sink.h"
#include "controls/focus_owner.h"
#include "controls/published.h"
#include "controls_init.h"
#include "drag_manager.h"
#include "graphics/control_canvas.h"
#include "window/window_system.h"

namespace vcl {

VCL_CLASS_TABLE(TWinControl)
    .Int("HelpContext", &TWinControl::HelpContext, &TWinControl::SetHelpContext).Default(0)
VCL_END_CLASS_TABLE

namespace {

// The controls behind the windows of a run, kept with its window system.
struct TControlWindows {
  std::unordered_map<HWND, TWinControl*> Map;
};

void AddWindow(HWND Wnd, TWinControl* Control) { TWindowSystem::Current().RunState<TControlWindows>().Map[Wnd] = Control; }

void RemoveWindow(HWND Wnd) {
  if (TWindowSystem* system = TWindowSystem::CurrentIfMade()) system->RunState<TControlWindows>().Map.erase(Wnd);
}

}  // namespace

TWinControl* TWinControl::FindControl(HWND Wnd) {
  TWindowSystem* system = TWindowSystem::CurrentIfMade();
  if (!Wnd || !system) return nullptr;
  const auto& map = system->RunState<TControlWindows>().Map;
  auto it = map.find(Wnd);
  return it == map.end() ? nullptr : it->second;
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner), FBrush(std::make_unique<TBrush>()) {
  FBrush->SetColor(FColor);
}

TWinControl::~TWinControl() {
  // Only reached with children or a window left for a control that was not deleted (see TControl::~TControl).
  ReleaseWindow();
  FreeChildren();
}

void TWinControl::BeforeDestruction() {
  Destroying();
  if (TFocusOwner* owner = FocusOwnerOf(this); owner && owner->FocusOwnerControl() != this) owner->DefocusControl(this);
  DestroyHandle();
  FreeChildren();
  TControl::BeforeDestruction();
}

void TWinControl::FreeChildren() {
  while (ControlCount() > 0) {
    TControl* child = Controls(ControlCount() - 1);
    RemoveChild(child);
    delete child;
  }
}

// The window without any call back into this object: used where the object is no longer whole.
void TWinControl::ReleaseWindow() {
  if (!FHandle) return;
  const HWND wnd = FHandle;
  ::vcl::SetWindowProc(wnd, WNDPROC());
  RemoveWindow(wnd);
  FHandle = nullptr;
  FreeDeviceContextsOf(this);
  for (TControl* c : FControls.Items()) FreeDeviceContextsOf(c);
  DestroyWindow(wnd);
}

// ---- The window ------------------------------------------------------------------------------------------------

HWND TWinControl::Handle() {
  HandleNeeded();
  return FHandle;
}

void TWinControl::HandleNeeded() {
  if (FHandle) return;
  if (FParent) FParent->HandleNeeded();
  CreateHandle();
}

void TWinControl::SetParentWindow(HWND Value) {
  if (FParent || FParentWindow == Value) return;
  FParentWindow = Value;
  if (FHandle) RecreateWnd();
}

void TWinControl::CreateParams(TCreateParams& Params) {
  Params.Caption = FText;
  Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (FControlStyle.Contains(csAcceptsControls)) {
    Params.Style |= WS_CLIPCHILDREN;
    Params.ExStyle |= WS_EX_CONTROLPARENT;
  }
  if (IsVisibleOrDesigned()) Params.Style |= WS_VISIBLE;
  if (!FEnabled) Params.Style |= WS_DISABLED;
  if (FTabStop) Params.Style |= WS_TABSTOP;
  Params.X = FLeft;
  Params.Y = FTop;
  Params.Width = FWidth;
  Params.Height = FHeight;
  Params.WndParent = FParent ? FParent->Handle() : FParentWindow;
  Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  Params.WindowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  Params.WindowClass.hbrBackground = nullptr;  // WM_ERASEBKGND fills with the control's brush
  Params.WinClassName = ClassName();
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  if (!params.WndParent && (params.Style & WS_CHILD))
    throw EInvalidOperation(Format(strings::SParentRequired, Name().c_str()));
  WNDCLASSA known;
  if (!GetClassInfoA(nullptr, params.WinClassName.c_str(), &known)) {
    params.WindowClass.lpszClassName = params.WinClassName.c_str();
    RegisterClassA(&params.WindowClass);
  }
  {
    const TControlStateChange creating(*this, csCreating);
    CreateWindowHandle(params);
  }
  if (!FHandle) throw EOutOfResources(strings::SOutOfResources);
  EnsureWindowHooks();
}

void TWinControl::CreateWindowHandle(const TCreateParams& Params) {
  const HWND wnd = CreateWindowExA(Params.ExStyle, Params.WinClassName.c_str(), Params.Caption.c_str(),
                                   Params.Style, Params.X, Params.Y, Params.Width, Params.Height, Params.WndParent,
                                   0, Params.Param, [this](HWND w, TMessage& m) { return MainWndProc(w, m); });
  if (wnd && !FHandle) {
    FHandle = wnd;
    AddWindow(wnd, this);
  }
}

void TWinControl::CreateHandle() {
  if (FHandle) return;
  CreateWnd();
  // Later children lie on top of earlier ones, in the order of the child list.
  if (FParent) SetWindowPos(FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  const std::vector<TWinControl*> children = FWinControls;
  for (TWinControl* child : children) child->HandleNeeded();
  Realign();
}

void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  const std::vector<TWinControl*> children = FWinControls;
  for (TWinControl* child : children) child->DestroyHandle();
  DestroyWnd();
}

void TWinControl::DestroyWnd() {
  // Canvases holding DCs of this window (its own, its windowless children's) give them back first.
  FreeDeviceContextsOf(this);
  for (TControl* c : FControls.Items()) FreeDeviceContextsOf(c);
  DestroyWindowHandle();
}

void TWinControl::DestroyWindowHandle() {
  const TControlStateChange destroying(*this, csDestroyingHandle);
  const HWND wnd = FHandle;
  DestroyWindow(wnd);
  RemoveWindow(wnd);
  FHandle = nullptr;
}

// The window went, however it was destroyed (its parent's window may take it along): the map then never names a
// control whose window is gone, so FindControl never gives a freed one.
void TWinControl::WMNCDestroy(TMessage& Message) {
  DefaultHandler(Message);
  if (FHandle) RemoveWindow(FHandle);
  FHandle = nullptr;
}

void TWinControl::RecreateWnd() {
  if (!FHandle) return;
  const bool focused = Focused();
  DestroyHandle();
  if (!FParent || FParent->HandleAllocated() || FParentWindow) HandleNeeded();
  if (focused && CanFocus()) SetFocus();
}

LRESULT TWinControl::MainWndProc(HWND Wnd, TMessage& Message) {
  if (!FHandle) {
    FHandle = Wnd;
    AddWindow(Wnd, this);
  }
  TMessage m{Message.Msg, Message.WParam, Message.LParam, 0};
  try {
    // A running drag takes the mouse messages of the window holding its capture, and hears of a wheel turned
    // during it once the wheel has scrolled whatever it scrolls.
    if (!DragFilterWindowMessage(Wnd, m)) {
      Perform(m);
      DragAfterWindowMessage(m);
    }
  } catch (...) {
    // An exception that escapes a message handler is reported and the message loop goes on. The handler may have
    // freed this control before raising: the sender is the control the window still belongs to, if any (a control
    // leaves the window map when its window goes, which it does before it is freed).
    if (TExceptionSink* sink = ExceptionSink()) sink->HandleException(FindControl(Wnd));
  }
  return m.Result;
}

// ---- Children --------------------------------------------------------------------------------------------------

TControl* TWinControl::Controls(int Index) const {
  if (Index < 0 || Index >= ControlCount()) throw EListError(Format(strings::SListIndexError, Index));
  const int n = int(FControls.Count());
  return Index < n ? FControls.At(std::size_t(Index)) : FWinControls[std::size_t(Index - n)];
}

void TWinControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  if (Root == this) TComponent::GetChildren(Proc, Root);
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* control = Controls(i);
    if (control->Owner() == Root) Proc(control);
  }
}

bool TWinControl::ContainsControl(TControl* Control) const {
  while (Control && Control != this) Control = Control->Parent();
  return Control == this;
}

void TWinControl::InsertChild(TControl* AControl) {
  AControl->FParent = this;
  if (AControl->FAlign != alNone) ++FAlignedChildren;
  if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
    FWinControls.push_back(w);
    const int order = w->FTabOrder;
    if (order >= 0 && order < int(FTabList.size())) {
      FTabList.insert(FTabList.begin() + order, w);
    } else {
      FTabList.push_back(w);
    }
    w->FTabOrder = -1;
  } else {
    const TRect box = AControl->BoundsRect();
    FControls.PushBack(AControl, box);
    AControl->FIndexHandle = FControlIndex.Add(ContentBox(box), AControl);
  }
}

void TWinControl::ControlBoundsChanged(TControl* AControl) {
  const std::size_t i = IndexOfControl(AControl);
  if (i >= FControls.Slots()) return;
  FControls.SideAt(i) = AControl->BoundsRect();
  if (FIndexHold > 0) {
    if (!AControl->FIndexStale) {
      AControl->FIndexStale = true;
      FIndexPending.push_back(AControl);
    }
    return;
  }
  FControlIndex.Move(AControl->FIndexHandle, ContentBox(FControls.SideAt(i)));
}

void TWinControl::ReadState(TReader& Reader) {
  // While a description is read into it, a child moves once for every bound read.
  const TChildIndexHeld held(*this);
  TControl::ReadState(Reader);
}

void TWinControl::ReleaseChildIndex() {
  if (FIndexHold > 0 && --FIndexHold == 0) ApplyIndexChanges();
}

// Outside a hold nothing lags (the last release applied it): the queries call this only inside one.
void TWinControl::ApplyIndexChanges() const {
  if (FIndexPending.empty()) return;
  // Putting an entry again takes it out of the lists of its cells and into others; making the index again only
  // puts each in. Past a share of the children a rebuild is the cheaper; for a few it would cost a pass over all.
  constexpr std::size_t kRebuildShare = 4;  // a rebuild once a quarter of the children moved
  if (FIndexPending.size() * kRebuildShare >= FControlIndex.Count()) {
    std::size_t slot = 0;
    FControlIndex.Assign(FControls.Count(), [&](std::size_t h, TIndexBox& Box, TControl*& Value) {
      while (!FControls[slot]) ++slot;  // the gaps of the list
      TControl* c = FControls[slot];
      Box = ContentBox(FControls.SideAt(slot++));
      Value = c;
      c->FIndexHandle = std::uint32_t(h);
      c->FIndexStale = false;
    });
  } else {
    for (TControl* c : FIndexPending) {
      FControlIndex.Move(c->FIndexHandle, ContentBox(FControls.SideAt(c->FChildIndex)));
      c->FIndexStale = false;
    }
  }
  // The list's room goes when it was large (a whole place moved): it would stay as memory no one uses.
  if (FIndexPending.capacity() > 4096) std::vector<TControl*>().swap(FIndexPending);
  FIndexPending.clear();
}

void TWinControl::CandidateSlots(std::size_t First, const TRect& Area, std::vector<std::size_t>& Slots) const {
  if (FIndexHold > 0) ApplyIndexChanges();
  Slots.clear();
  FControlIndex.Query(ContentBox(Area), [&](TRectIndex<TControl*>::THandle, TControl* c) {
    if (c->FChildIndex >= First) Slots.push_back(c->FChildIndex);
  });
  std::sort(Slots.begin(), Slots.end());
}

std::vector<TControl*> TWinControl::ControlsIn(const TRect& Area) const {
  std::vector<std::size_t> slots;
  CandidateSlots(0, Area, slots);
  std::vector<TControl*> found;
  for (const std::size_t i : slots) {
    const TRect& box = FControls.SideAt(i);
    if (box.Left < Area.Right && Area.Left < box.Right && box.Top < Area.Bottom && Area.Top < box.Bottom &&
        FControls[i]->IsVisibleOrDesigned())
      found.push_back(FControls[i]);
  }
  return found;
}

std::size_t TWinControl::IndexOfControl(const TControl* AControl) const {
  const std::size_t at = FControls.Find(AControl);
  return at == FControls.npos ? FControls.Slots() : at;
}

void TWinControl::RemoveChild(TControl* AControl) {
  // From the back: children are taken down last first.
  auto erase = [](auto& list, auto* item) {
    const auto it = std::find(list.rbegin(), list.rend(), item);
    if (it != list.rend()) list.erase(std::next(it).base());
  };
  if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
    erase(FWinControls, w);
    erase(FTabList, w);
  } else {
    // A child whose entry lags leaves the list of lagging ones with the rest of it.
    if (AControl->FIndexStale) ApplyIndexChanges();
    if (FControls.Remove(AControl)) FControlIndex.Remove(AControl->FIndexHandle);
  }
  if (AControl->FAlign != alNone) --FAlignedChildren;
  AControl->FParent = nullptr;
}

void TWinControl::InsertControl(TControl* AControl) {
  Perform(CM_CONTROLLISTCHANGE, WPARAM(AControl), 1);
  InsertChild(AControl);
  if (!AControl->ComponentState().Contains(csReading)) {
    AControl->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    AControl->Perform(CM_PARENTFONTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
    if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
      w->Perform(CM_PARENTCTL3DCHANGED, 0, 0);
    } else if (FHandle) {
      AControl->Invalidate();
    }
  }
  if (auto* w = dynamic_cast<TWinControl*>(AControl); w && FHandle) w->HandleNeeded();
  AlignControl(AControl);
  Perform(CM_CONTROLCHANGE, WPARAM(AControl), 1);
}

void TWinControl::RemoveControl(TControl* AControl) {
  Perform(CM_CONTROLCHANGE, WPARAM(AControl), 0);
  if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
    if (TFocusOwner* owner = FocusOwnerOf(this)) owner->DefocusControl(w);
    w->DestroyHandle();
  } else if (FHandle && !ComponentState().Contains(csDestroying)) {
    AControl->InvalidateControl(AControl->Visible(), false);
  }
  FreeDeviceContextsOf(AControl);
  RemoveChild(AControl);
  Perform(CM_CONTROLLISTCHANGE, WPARAM(AControl), 0);
  if (!ComponentState().Contains(csDestroying)) Realign();
}

void TWinControl::SetChildZOrder(TControl* Control, bool TopMost) {
  if (auto* w = dynamic_cast<TWinControl*>(Control)) {
    auto it = std::find(FWinControls.begin(), FWinControls.end(), w);
    if (it == FWinControls.end()) return;
    FWinControls.erase(it);
    if (TopMost) {
      FWinControls.push_back(w);
    } else {
      FWinControls.insert(FWinControls.begin(), w);
    }
    if (w->FHandle)
      SetWindowPos(w->FHandle, TopMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return;
  }
  if (!FControls.MoveToEnd(Control, TopMost)) return;
  Control->InvalidateControl(Control->Visible(), true);
}

TControl* TWinControl::ControlAtPos(const TPoint& Pos, bool AllowDisabled, bool AllowWinControls) const {
  auto takes = [&](const TControl* c) { return c->IsVisibleOrDesigned() && (AllowDisabled || c->Enabled()); };
  if (AllowWinControls) {
    for (auto it = FWinControls.rbegin(); it != FWinControls.rend(); ++it)
      if ((*it)->BoundsRect().Contains(Pos) && takes(*it)) return *it;
  }
  // The windowless children's boxes are kept beside them: most are turned away without visiting their objects.
  // The windowless children's boxes are indexed: only those over the point are looked at, and the one latest in
  // stacking order wins (no allocation: a mouse move asks this every time).
  if (FIndexHold > 0) ApplyIndexChanges();
  TControl* found = nullptr;
  const std::int64_t x = Pos.X, y = Pos.Y;
  FControlIndex.Query(ContentBox(x, y, x + 1, y + 1), [&](TRectIndex<TControl*>::THandle, TControl* c) {
    if ((!found || c->FChildIndex > found->FChildIndex) && FControls.SideAt(c->FChildIndex).Contains(Pos) &&
        takes(c))
      found = c;
  });
  return found;
}

void TWinControl::Broadcast(TMessage& Message) {
  // A child's handler (a dialog key's click) may free this control.
  const TComponentLink self(this);
  for (int i = 0; self.Get() && i < ControlCount(); ++i) {
    Controls(i)->Perform(Message);
    if (Message.Result != 0) return;
  }
}

void TWinControl::NotifyControls(UINT Msg) {
  TMessage m{Msg, 0, 0, 0};
  Broadcast(m);
}

// ---- Alignment -------------------------------------------------------------------------------------------------

void TWinControl::EnableAlign() {
  ReleaseChildIndex();
  if (--FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::AlignControl(TControl* AControl) {
  if (!FHandle || ComponentState().Contains(csDestroying)) {
    FAlignDeferred = true;
    return;
  }
  if (FAlignLevel != 0) {
    FControlState.Include(csAlignmentNeeded);
    FAlignDeferred = true;
    return;
  }
  const TTemporaryValue<bool> coversDeferred(FAligningDeferred, std::exchange(FAlignDeferred, false));
  // Alignment stays off while the children are placed; the realigns they ask for meanwhile are part of this one,
  // so the flag is set throughout and cleared before alignment is on again.
  const TTemporaryValue<int> aligning(FAlignLevel, 1);
  const TControlStateChange realigning(*this, csAlignmentNeeded);
  TRect r = GetClientRect();
  AlignControls(AControl, r);
}

void TWinControl::AdjustClientRect(TRect& /*Rect*/) {}

void TWinControl::AlignOne(TControl* Control, TAlign Align, TRect& Rect) {
  // The sizes may be anything a description holds: what is left of the rectangle is held at the int range.
  const int w = Control->Width(), h = Control->Height();
  switch (Align) {
    case alTop:
      Control->SetBounds(Rect.Left, Rect.Top, Rect.Width(), h);
      Rect.Top = AddClamped(Rect.Top, h);
      break;
    case alBottom:
      Control->SetBounds(Rect.Left, SubClamped(Rect.Bottom, h), Rect.Width(), h);
      Rect.Bottom = SubClamped(Rect.Bottom, h);
      break;
    case alLeft:
      Control->SetBounds(Rect.Left, Rect.Top, w, Rect.Height());
      Rect.Left = AddClamped(Rect.Left, w);
      break;
    case alRight:
      Control->SetBounds(SubClamped(Rect.Right, w), Rect.Top, w, Rect.Height());
      Rect.Right = SubClamped(Rect.Right, w);
      break;
    case alClient:
      Control->SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
      break;
    default:
      break;
  }
}

void TWinControl::AlignControls(TControl* /*AControl*/, TRect& Rect) {
  AdjustClientRect(Rect);
  if (FAlignedChildren == 0) return;
  for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (int i = 0; i < ControlCount(); ++i) {
      TControl* c = Controls(i);
      if (c->Align() == align && c->IsVisibleOrDesigned()) AlignOne(c, align, Rect);
    }
  }
}

// ---- Bounds ----------------------------------------------------------------------------------------------------

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  ConstrainSize(AWidth, AHeight);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  if (FHandle) {
    // The window's WM_WINDOWPOSCHANGED reads the new bounds back (UpdateBounds) and resizes the content.
    // Only a size the window service cannot back makes it refuse (a top-level window beyond the surface limit).
    if (!SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE) && FHandle &&
        IsWindow(FHandle))
      throw EOutOfResources(strings::SOutOfResources);
  } else {
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
  }
  RequestAlign();
}

void TWinControl::SetClientSize(int AWidth, int AHeight) {
  const TRect client = GetClientRect();
  SetBounds(FLeft, FTop, ClampToInt((long long)FWidth - client.Width() + AWidth),
            ClampToInt((long long)FHeight - client.Height() + AHeight));
}

void TWinControl::UpdateBounds() {
  TRect r;
  if (!GetWindowRect(FHandle, &r)) return;
  if (GetWindowLongA(FHandle, GWL_STYLE) & WS_CHILD) {
    if (HWND parent = GetParent(FHandle)) MapWindowPoints(nullptr, parent, &r);
  }
  FLeft = r.Left;
  FTop = r.Top;
  FWidth = r.Width();
  FHeight = r.Height();
}

TRect TWinControl::GetClientRect() const {
  if (FHandle) {
    TRect r;
    ::vcl::GetClientRect(FHandle, &r);
    return r;
  }
  return TControl::GetClientRect();
}

TPoint TWinControl::GetClientOrigin() const {
  TPoint p{0, 0};
  ::vcl::ClientToScreen(const_cast<TWinControl*>(this)->Handle(), &p);
  return p;
}

void TWinControl::UpdateShowing() {
  if (!FHandle) return;
  ShowWindow(FHandle, IsVisibleOrDesigned() ? SW_SHOWNA : SW_HIDE);
}

void TWinControl::UpdateFrameStyle() {
  if (!FHandle) return;
  TCreateParams params;
  CreateParams(params);
  constexpr DWORD kFrameStyles = WS_BORDER | WS_DLGFRAME | WS_THICKFRAME;
  constexpr DWORD kFrameExStyles = WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME;
  const DWORD style = DWORD(GetWindowLongA(FHandle, GWL_STYLE));
  SetWindowLongA(FHandle, GWL_STYLE, LONG((style & ~kFrameStyles) | (params.Style & kFrameStyles)));
  const DWORD exStyle = DWORD(GetWindowLongA(FHandle, GWL_EXSTYLE));
  SetWindowLongA(FHandle, GWL_EXSTYLE, LONG((exStyle & ~kFrameExStyles) | (params.ExStyle & kFrameExStyles)));
  SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  InvalidateRect(FHandle, nullptr, true);
}

bool TWinControl::Showing() const { return FHandle && IsWindowVisible(FHandle); }

// ---- Scrolling -------------------------------------------------------------------------------------------------

void TWinControl::ScrollBy(int DeltaX, int DeltaY) {
  if (DeltaX == 0 && DeltaY == 0) return;
  const bool visible = FHandle && IsWindowVisible(FHandle);
  if (visible) {
    // The child windows move with the pixels; only the strip that this uncovers is repainted.
    ScrollWindowEx(FHandle, DeltaX, DeltaY, nullptr, nullptr, nullptr, nullptr,
                   SW_INVALIDATE | SW_ERASE | SW_SCROLLCHILDREN);
  }
  // Children may lie anywhere in the int range: their new places are held at its ends. The index keeps content
  // coordinates, which the scroll leaves alone, except for a child held at an end.
  FScrolledX += DeltaX;
  FScrolledY += DeltaY;
  for (std::size_t i = 0; i < FControls.Slots(); ++i) {
    TControl* c = FControls[i];
    if (!c) continue;
    c->FLeft = AddClamped(c->FLeft, DeltaX);
    c->FTop = AddClamped(c->FTop, DeltaY);
    const TRect box = c->BoundsRect();
    FControls.SideAt(i) = box;
    FControlIndex.Move(c->FIndexHandle, ContentBox(box));
  }
  for (TWinControl* w : FWinControls) {
    if (!w->FHandle) {
      w->FLeft = AddClamped(w->FLeft, DeltaX);
      w->FTop = AddClamped(w->FTop, DeltaY);
    } else if (!visible) {
      SetWindowPos(w->FHandle, nullptr, AddClamped(w->FLeft, DeltaX), AddClamped(w->FTop, DeltaY), 0, 0,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
    }
  }
  Realign();
}

}  // namespace vcl
