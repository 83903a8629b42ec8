// The drag manager: one drag at a time in the application. A drag starts from a press (at once, or once the mouse
// has moved the threshold), tells the source (OnStartDrag) before anything else, holds the mouse capture, asks the
// control under the cursor at every step whether it would take the dragged control, shows crDrag or crNoDrop, and
// ends as a drop at the last tracked position (left or right button released) or as a cancel (Escape, capture
// lost).
#include "drag_manager.h"

#include <cstdlib>
#include <exception>

#include "base/scope.h"
#include "classes/component_link.h"
#include "classes/component_watch.h"
#include "controls/drag.h"
#include "controls/exception_sink.h"
#include "controls/screen_mouse.h"
#include "controls/win_control.h"
#include "window/window_system.h"

namespace vcl {

namespace {

enum class TDragPhase { Idle, Waiting, Running };
enum class TDragEnd { None, Drop, Cancel };

// Point in the client coordinates of Control; false when it has no window to measure from.
bool ClientPoint(TControl& Control, TPoint Screen, TPoint& Client) {
  auto* window = dynamic_cast<TWinControl*>(&Control);
  const TWinControl* host = window ? window : Control.Parent();
  if (!host || !host->HandleAllocated()) return false;
  Client = Control.ScreenToClient(Screen);
  return true;
}

// The control under a screen point: the nearest windowed control of the window there (its frame and scroll bars
// count as part of it), or the topmost visible, enabled windowless child of it whose box holds the point inside
// its client area (a child shows nowhere else: over the frame or a bar the window is the target).
TControl* FindDragTarget(TPoint Screen) {
  HWND wnd = WindowFromPoint(Screen);
  TWinControl* control = nullptr;
  while (wnd && !(control = TWinControl::FindControl(wnd))) wnd = GetAncestor(wnd, GA_PARENT);
  if (!control) return nullptr;
  TPoint client = Screen;
  ScreenToClient(wnd, &client);
  TRect area;
  GetClientRect(wnd, &area);
  if (!area.Contains(client)) return control;
  if (TControl* child = control->ControlAtPos(client, false)) return child;
  return control;
}

// An error raised by a control the drag asks or tells is reported where it happens; the drag goes on in order.
void ReportDragError() {
  // The sink itself is named as the sender: no control of the drag is known to be whole.
  if (TExceptionSink* sink = ExceptionSink()) sink->HandleException(dynamic_cast<TObject*>(sink));
}

class TDragManager {
 public:
  void BeginDrag(TControl* Control, bool Immediate, int Threshold);
  bool Dragging(const TControl* Control) const {
    return FPhase != TDragPhase::Idle && Control && FSource.Get() == Control;
  }
  bool WindowMessage(HWND Wnd, TMessage& Message);
  bool KeyMessage(const MSG& Msg);
  // The tracking step again at the last tracked position, when a drag runs and no step or end is asking controls.
  void RepeatStep() {
    if (FPhase == TDragPhase::Running && !FBusy) Track(FTracked);
  }

 private:
  void Start(TPoint Screen);
  // A tracking step; an end asked for meanwhile (a handler lost the capture, freed the source) follows it.
  void Track(TPoint Screen);
  void Step(TPoint Screen);
  // Ends at once, or after the step or end that is asking controls now.
  void RequestEnd(TDragEnd How);
  void FinishPendingEnd();
  void End(TDragEnd How);
  // A drag still waiting for the threshold ends before it began: only the source hears of it. A cancel also
  // ends the source's own mouse mode, so the press it took becomes no click.
  void EndWaiting(bool Cancel, bool TellSource = true);
  // OnStartDrag, before the drag waits or tracks; false when the drag ended in it (the handler raised, freed the
  // source or took the capture away).
  bool TellStart();
  bool Ask(TControl& Target, TPoint Screen, TDragState State);
  void ReleaseDragCapture();
  void SetDragCursor(bool Accept);

  TDragPhase FPhase = TDragPhase::Idle;
  TComponentWatch FSource{nullptr, [this] { RequestEnd(TDragEnd::Cancel); }};
  TComponentWatch FTarget;
  HWND FCaptureWnd = nullptr;
  TPoint FPress;      // waiting: where the drag was asked for (screen)
  int FThreshold = 0;
  TPoint FTracked;    // the last tracked position (screen)
  HCURSOR FSavedCursor = nullptr;
  bool FBusy = false;       // a step or an end is asking controls
  bool FReleasing = false;  // the manager gives the capture back itself
  TDragEnd FPendingEnd = TDragEnd::None;
};

void TDragManager::BeginDrag(TControl* Control, bool Immediate, int Threshold) {
  if (!Control || FPhase != TDragPhase::Idle) return;
  // Docking is not part of this library: a dkDock control starts nothing, so no DragOver or DragDrop ever sees it.
  if (Control->DragKind() == dkDock) return;
  // The window that loses the capture hears of it, and its handlers may free the control.
  const TComponentLink control(Control);
  SetCaptureControl(Control);
  if (!control.Get() || !Control->MouseCapture()) return;  // gone, or no window to take the mouse through
  FCaptureWnd = GetCapture();
  FSource.Watch(Control);
  FPendingEnd = TDragEnd::None;
  TPoint cursor;
  GetCursorPos(&cursor);
  FPhase = TDragPhase::Waiting;
  FPress = cursor;
  FThreshold = Threshold < 0 ? Mouse->DragThreshold() : Threshold;
  if (!TellStart()) return;
  if (Immediate && FPhase == TDragPhase::Waiting) Start(cursor);
}

bool TDragManager::TellStart() {
  std::exception_ptr failed;
  {
    TTemporaryValue<bool> busy(FBusy, true);
    try {
      // This library makes no drag objects: whatever the handler leaves there is not used.
      TDragObject* dragObject = nullptr;
      FSource.As<TControl>()->DoStartDrag(dragObject);
    } catch (...) {
      failed = std::current_exception();
    }
  }
  if (failed) {
    // The drag never began: it ends before anything was asked, without an end notice, and only then is the
    // error reported (its box takes the mouse, which the drag no longer holds).
    EndWaiting(true, false);
    try {
      std::rethrow_exception(failed);
    } catch (...) {
      ReportDragError();
    }
    return false;
  }
  // The handler may have freed the source or taken the capture away: the drag then ends as a cancel.
  FinishPendingEnd();
  return FPhase != TDragPhase::Idle;
}

void TDragManager::Start(TPoint Screen) {
  FPhase = TDragPhase::Running;
  FSavedCursor = GetCursor();
  FTracked = Screen;
  Track(Screen);
}

void TDragManager::Track(TPoint Screen) {
  {
    TTemporaryValue<bool> busy(FBusy, true);
    Step(Screen);
  }
  FinishPendingEnd();
}

void TDragManager::Step(TPoint Screen) {
  TControl* target = FindDragTarget(Screen);
  if (target != FTarget.Get()) {
    // The previous one, if it still exists, hears that the drag left it where it was last seen.
    if (auto* previous = FTarget.As<TControl>()) Ask(*previous, FTracked, dsDragLeave);
    FTarget.Watch(target);
    if (target) Ask(*target, Screen, dsDragEnter);
  }
  FTracked = Screen;
  auto* current = FTarget.As<TControl>();  // the queries above may have freed it
  const bool accept = current && Ask(*current, Screen, dsDragMove);
  SetDragCursor(accept);
}

bool TDragManager::Ask(TControl& Target, TPoint Screen, TDragState State) {
  TPoint client;
  if (!ClientPoint(Target, Screen, client)) return false;
  bool accept = false;
  try {
    Target.DragOver(FSource.Get(), client.X, client.Y, State, accept);
  } catch (...) {
    ReportDragError();
    return false;  // a query that fails is a refusal
  }
  return accept;
}

void TDragManager::SetDragCursor(bool Accept) {
  TCursor shape = crNoDrop;
  if (Accept) {
    auto* source = FSource.As<TControl>();
    shape = source ? source->DragCursor() : TCursor(crDrag);
  }
  SetCursor(Screen->Cursors(shape));
}

void TDragManager::RequestEnd(TDragEnd How) {
  if (FPhase == TDragPhase::Idle) return;
  if (FBusy) {
    if (FPendingEnd == TDragEnd::None) FPendingEnd = How;
    return;
  }
  if (FPhase == TDragPhase::Waiting) {
    EndWaiting(How == TDragEnd::Cancel);
  } else {
    End(How);
  }
}

void TDragManager::FinishPendingEnd() {
  if (FBusy || FPendingEnd == TDragEnd::None) return;
  const TDragEnd how = FPendingEnd;
  FPendingEnd = TDragEnd::None;
  RequestEnd(how);
}

void TDragManager::ReleaseDragCapture() {
  TTemporaryValue<bool> releasing(FReleasing, true);
  if (FCaptureWnd && GetCapture() == FCaptureWnd) SetCaptureControl(nullptr);
  FCaptureWnd = nullptr;
}

void TDragManager::EndWaiting(bool Cancel, bool TellSource) {
  FPhase = TDragPhase::Idle;
  auto* source = FSource.As<TControl>();
  if (Cancel && source) {
    TTemporaryValue<bool> releasing(FReleasing, true);
    source->Perform(WM_CANCELMODE, 0, 0);
  }
  ReleaseDragCapture();
  FSource.Watch(nullptr);
  FPendingEnd = TDragEnd::None;
  if (!source || !TellSource) return;
  try {
    source->DoEndDrag(nullptr, 0, 0);
  } catch (...) {
    ReportDragError();
  }
}

void TDragManager::End(TDragEnd How) {
  const TPoint drop = FTracked;
  bool accept = false;
  {
    TTemporaryValue<bool> busy(FBusy, true);
    ReleaseDragCapture();
    // Asked once more, on a cancel too, so that a target can forget what it showed for the drag.
    if (auto* target = FTarget.As<TControl>()) accept = Ask(*target, drop, dsDragLeave);
  }
  // From here the drag is over and a new one may start (from the drop, say): what is left follows the source and
  // the target through watches of its own.
  TComponentWatch source(FSource.Get());
  TComponentWatch target(FTarget.Get());
  FSource.Watch(nullptr);
  FTarget.Watch(nullptr);
  FPendingEnd = TDragEnd::None;
  SetCursor(FSavedCursor);
  FPhase = TDragPhase::Idle;

  TPoint at{0, 0};
  accept = accept && How == TDragEnd::Drop && source.Get() && target.Get() &&
           ClientPoint(*target.As<TControl>(), drop, at);
  if (accept) {
    try {
      target.As<TControl>()->DragDrop(source.Get(), at.X, at.Y);
    } catch (...) {
      ReportDragError();
    }
  }
  auto* dragged = source.As<TControl>();
  if (!dragged) return;
  try {
    dragged->DoEndDrag(accept ? target.Get() : nullptr, accept ? at.X : 0, accept ? at.Y : 0);
  } catch (...) {
    ReportDragError();
  }
}

bool TDragManager::WindowMessage(HWND Wnd, TMessage& Message) {
  if (FPhase == TDragPhase::Idle || Wnd != FCaptureWnd) return false;
  switch (Message.Msg) {
    case WM_CAPTURECHANGED:
      if (!FReleasing) RequestEnd(TDragEnd::Cancel);
      return false;  // the window hears of it as well
    case WM_MOUSEMOVE: {
      TPoint p{LoWordSigned(Message.LParam), HiWordSigned(Message.LParam)};
      ClientToScreen(Wnd, &p);
      if (FPhase == TDragPhase::Waiting) {
        if (std::abs(p.X - FPress.X) < FThreshold && std::abs(p.Y - FPress.Y) < FThreshold) return false;
        if (FBusy) return true;  // OnStartDrag is still running (and pumping): the drag begins after it
        Start(p);
      } else if (!FBusy) {
        Track(p);
      }
      return true;
    }
    case WM_LBUTTONUP:
      if (FPhase == TDragPhase::Waiting) {
        // Released before the drag began: the control still gets its release, so a press and release stays a click.
        EndWaiting(false);
        return false;
      }
      RequestEnd(TDragEnd::Drop);
      return true;
    case WM_RBUTTONUP:
      if (FPhase == TDragPhase::Waiting) return false;
      RequestEnd(TDragEnd::Drop);
      return true;
    default:
      // Every other mouse message of a running drag is the drag's.
      return FPhase == TDragPhase::Running && Message.Msg >= WM_MOUSEMOVE && Message.Msg <= WM_MBUTTONDBLCLK;
  }
}

bool TDragManager::KeyMessage(const MSG& Msg) {
  if (FPhase == TDragPhase::Idle) return false;
  const bool down = Msg.message == WM_KEYDOWN || Msg.message == WM_SYSKEYDOWN;
  const bool up = Msg.message == WM_KEYUP || Msg.message == WM_SYSKEYUP;
  if (!down && !up) return false;
  const int key = int(Msg.wParam);
  if (key == VK_ESCAPE && down) {
    RequestEnd(TDragEnd::Cancel);
    return true;
  }
  // Ctrl may change what a target would do: it is asked again where the cursor is.
  const bool ctrl = key == VK_CONTROL || key == VK_LCONTROL || key == VK_RCONTROL;
  if (ctrl) RepeatStep();
  return false;
}

// One per window system, made on first use and gone with it: a drag never outlives the windows it runs over.
TDragManager& Manager() { return TWindowSystem::Current().RunState<TDragManager>(); }

}  // namespace

void InstallDragManager() {
  TDragManagerHooks hooks;
  hooks.BeginDrag = [](TControl* Control, bool Immediate, int Threshold) {
    Manager().BeginDrag(Control, Immediate, Threshold);
  };
  hooks.Dragging = [](const TControl* Control) {
    TWindowSystem* system = TWindowSystem::CurrentIfMade();
    return system && system->RunState<TDragManager>().Dragging(Control);
  };
  hooks.RepeatStep = [] {
    if (TWindowSystem* system = TWindowSystem::CurrentIfMade()) system->RunState<TDragManager>().RepeatStep();
  };
  SetDragManagerHooks(std::move(hooks));
}

bool DragFilterWindowMessage(HWND Wnd, TMessage& Message) { return Manager().WindowMessage(Wnd, Message); }

bool DragFilterKeyMessage(const MSG& Msg) { return Manager().KeyMessage(Msg); }

void DragAfterWindowMessage(const TMessage& Message) {
  // The wheel reaches the focused window and goes from there to the one under the pointer: only the outermost
  // window procedure sees it come back, so the step is taken once per turn.
  if (Message.Msg == WM_MOUSEWHEEL || Message.Msg == WM_MOUSEHWHEEL) Manager().RepeatStep();
}

}  // namespace vcl
