// The message queue: posting, taking (posted messages, then display input, then WM_QUIT, then WM_PAINT),
// dispatching with the after-message hooks, presenting once nothing is left to take, and the modal loop.
#include <algorithm>

#include "base/sysutils.h"
#include "service.h"

namespace vcl {

// ---- The queue's own state ----------------------------------------------------------------------------------------

bool TMessageQueue::TakePosted(MSG& out, const std::function<bool(const MSG&)>& matches, bool remove) {
  // Messages that do not match are stepped over and keep their place, so a filtered take does not
  // reorder the rest.
  for (auto it = FPosted.begin(); it != FPosted.end(); ++it) {
    if (!matches(*it)) continue;
    out = *it;
    if (remove) FPosted.erase(it);
    return true;
  }
  return false;
}

void TMessageQueue::Forget(TWnd* w) {
  std::erase_if(FPosted, [w](const MSG& m) { return m.hwnd == w; });
  std::erase_if(FTimers, [w](const TTimer& t) { return t.Wnd == w; });
}

// Setting a timer that the window already has under this id restarts it with the new interval
// instead of adding a second one.
void TMessageQueue::SetTimer(TWnd* w, std::uintptr_t id, DWORD interval, DWORD now) {
  for (TTimer& t : FTimers) {
    if (t.Wnd == w && t.Id == id) {
      t.Interval = interval;
      t.Due = now + interval;
      return;
    }
  }
  FTimers.push_back({w, id, interval, now + interval});
}

bool TMessageQueue::KillTimer(TWnd* w, std::uintptr_t id) {
  return std::erase_if(FTimers, [&](const TTimer& t) { return t.Wnd == w && t.Id == id; }) > 0;
}

// Timer messages are not queued but made here from the due time, so missed periods merge into one
// message. With an interval of 100 and a due time of 1000, a take at 1350 gives one message and
// sets the next for 1450. A peek leaves the due time alone, so the same timer is found again.
bool TMessageQueue::TakeDueTimer(MSG& out, DWORD now, TPoint cursor, const std::function<bool(const MSG&)>& matches,
                                 bool remove) {
  for (TTimer& t : FTimers) {
    if (!IsDue(t, now)) continue;
    MSG m;
    m.hwnd = t.Wnd;
    m.message = WM_TIMER;
    m.wParam = WPARAM(t.Id);
    m.time = now;
    m.pt = cursor;
    if (!matches(m)) continue;
    out = m;
    if (remove) t.Due = now + t.Interval;
    return true;
  }
  return false;
}

bool TMessageQueue::TimerDue(DWORD now) const {
  return std::any_of(FTimers.begin(), FTimers.end(), [now](const TTimer& t) { return IsDue(t, now); });
}

bool TMessageQueue::UntilNextTimer(DWORD now, DWORD& ms) const {
  if (FTimers.empty()) return false;
  ms = ~DWORD(0);
  // A timer already due must count as 0, since the unsigned `Due - now` would wrap to a huge wait.
  // At 1000, timers due at 1040 and 1250 give 40. With no timers at all, `ms` is left untouched
  // and the result is false.
  for (const TTimer& t : FTimers) ms = std::min(ms, IsDue(t, now) ? DWORD(0) : t.Due - now);
  return true;
}

int TMessageQueue::AddAfterHook(std::function<void()> hook) {
  const int id = FNextHookId++;
  FAfterHooks.emplace(id, std::move(hook));
  return id;
}

void TMessageQueue::RunAfterHooks() {
  // A copy: a hook may remove itself or add others.
  std::vector<std::function<void()>> hooks;
  // Because the copy is what runs, a hook removed by an earlier one still runs in this pass, and
  // one added now waits for the next pass.
  for (auto& [id, hook] : FAfterHooks) hooks.push_back(hook);
  for (auto& hook : hooks) hook();
}

// ---- The front ----------------------------------------------------------------------------------------------------

namespace {

// A window filter also lets through the messages of windows inside it. A range of 0 to 0 means
// every message.
bool Matches(const MSG& m, TWnd* filter, UINT fmin, UINT fmax) {
  if (filter && m.hwnd != filter && !IsChild(filter, m.hwnd)) return false;
  if (fmin == 0 && fmax == 0) return true;
  return m.message >= fmin && m.message <= fmax;
}

bool InRange(UINT id, UINT fmin, UINT fmax) { return (fmin == 0 && fmax == 0) || (id >= fmin && id <= fmax); }

void Taken(const MSG& m) { Service().Queue.NoteTaken(m); }

// Asks without any filter, so a filtered peek that finds nothing does not count the queue as
// settled while other windows still have work.
bool AnythingToTake() {
  TWindowService& s = Service();
  return s.Queue.HasPosted() || s.Router.HasInput() || s.Queue.QuitPosted() || FindWindowToPaint(nullptr) ||
         s.Queue.TimerDue(GetTickCount());
}

}  // namespace

bool PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TWindowService& s = Service();
  // A null window is accepted, for a message meant for no window; a handle that is no longer known
  // is refused.
  if (hwnd && !s.Wnd(hwnd)) return false;
  MSG m;
  m.hwnd = hwnd;
  m.message = msg;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = GetTickCount();
  m.pt = s.Router.CursorPos();
  s.Queue.Post(m);
  return true;
}

void PostQuitMessage(int exitCode) { Service().Queue.PostQuit(exitCode); }

std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, UINT elapse) {
  TWindowService& s = Service();
  TWnd* w = s.Wnd(hwnd);
  if (!w) return 0;
  // The classic system's shortest interval: a shorter one would keep the queue from ever settling.
  constexpr UINT kMinimumElapse = 10;
  s.Queue.SetTimer(w, id, std::max(elapse, kMinimumElapse), GetTickCount());
  return id;
}

bool KillTimer(HWND hwnd, std::uintptr_t id) {
  TWindowService& s = Service();
  TWnd* w = s.Wnd(hwnd);
  return w && s.Queue.KillTimer(w, id);
}

bool PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  TWindowService& s = Service();
  if (!msg) return false;
  TCallScope scope;
  TWnd* filter = hwnd ? s.Wnd(hwnd) : nullptr;
  if (hwnd && !filter) return false;
  const bool remove = (removeFlags & PM_REMOVE) != 0;
  PumpDisplay(false);

  if (s.Queue.TakePosted(*msg, [&](const MSG& m) { return Matches(m, filter, filterMin, filterMax); }, remove)) {
    Taken(*msg);
    return true;
  }
  if (TakeInputMessage(*msg, filter, filterMin, filterMax, remove)) {
    Taken(*msg);
    return true;
  }
  // Reached only when no posted message or input matched, so what was posted before the quit is
  // still delivered. A caller filtering by window never sees the quit, and a peek without
  // PM_REMOVE leaves it pending.
  if (s.Queue.QuitPosted() && !filter && InRange(WM_QUIT, filterMin, filterMax)) {
    *msg = MSG{};
    msg->message = WM_QUIT;
    msg->wParam = WPARAM(s.Queue.QuitCode());
    msg->time = GetTickCount();
    if (remove) s.Queue.TakeQuit();
    return true;
  }
  // Nothing is taken from a queue here, so `remove` plays no part; DispatchMessageA clears
  // whatever the window's procedure leaves unpainted.
  if (InRange(WM_PAINT, filterMin, filterMax)) {
    if (TWnd* w = FindWindowToPaint(filter)) {
      *msg = MSG{};
      msg->hwnd = w;
      msg->message = WM_PAINT;
      msg->time = GetTickCount();
      msg->pt = s.Router.CursorPos();
      return true;
    }
  }
  // Timers come last, so that a timer that is always due cannot keep input or paints from being taken.
  if (s.Queue.TakeDueTimer(*msg, GetTickCount(), s.Router.CursorPos(),
                           [&](const MSG& m) { return Matches(m, filter, filterMin, filterMax); }, remove)) {
    Taken(*msg);
    return true;
  }
  // Nothing at all is left to take: the frame has settled, and what it drew goes to the screen once.
  if (!AnythingToTake()) PresentSurfaces();
  return false;
}

// The result is 0 for WM_QUIT and 1 for anything else, never -1. A wakeup may bring nothing that
// passes the filter, so the loop peeks again each time.
int GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  for (;;) {
    if (PeekMessageA(msg, hwnd, filterMin, filterMax, PM_REMOVE)) return msg->message != WM_QUIT;
    WaitMessage();
  }
}

bool WaitMessage() {
  if (AnythingToTake()) return true;
  // Drawing must reach the screen before the wait below, which may last until the next input.
  PresentSurfaces();
  PumpDisplay(true);
  return true;
}

LRESULT DispatchMessageA(const MSG* msg) {
  TWindowService& s = Service();
  if (!msg) return 0;
  if (!msg->hwnd) {
    if (msg->message == WM_CLOSE) CloseRequested();
    return 0;
  }
  TWnd* w = s.Wnd(msg->hwnd);
  if (!w) return 0;
  TCallScope scope;
  LRESULT result = 0;
  try {
    result = Send(w, msg->message, msg->wParam, msg->lParam);
    // A procedure that leaves its window invalid would be asked to paint for ever.
    if (msg->message == WM_PAINT && s.Wnd(w) && (!w->Update.IsEmpty() || w->FrameNeeded)) {
      w->FrameNeeded = false;
      w->Update.Clear();
      w->EraseNeeded = false;
    }
  } catch (...) {
    // The hooks run even when the procedure throws, and the same exception then goes on to the
    // caller.
    RunAfterMessage();
    throw;
  }
  RunAfterMessage();
  return result;
}

DWORD GetMessageTime() { return Service().Queue.MessageTime(); }

DWORD GetMessagePos() {
  const TPoint p = Service().Queue.MessagePos();
  return DWORD(MakeLParam(p.X, p.Y));
}

DWORD GetTickCount() { return Service().Display.Now(); }

int AddAfterMessageHook(std::function<void()> hook) { return Service().Queue.AddAfterHook(std::move(hook)); }

void RemoveAfterMessageHook(int id) { Service().Queue.RemoveAfterHook(id); }

void RunAfterMessage() { Service().Queue.RunAfterHooks(); }

void PresentSurfaces() {
  TWindowService& s = Service();
  for (TWnd* t : s.Tree.TopLevels()) {
    if (!t->Surface || !t->Surface->HasDrawn()) continue;
    // Taking the rectangles comes before the visibility test, so what a hidden window drew is not
    // held back for a later present.
    std::vector<TRect> rects = t->Surface->TakeDrawnRects();
    if (t->Style & WS_VISIBLE) {
      s.Display.Present(t->DisplayId, *t->Surface, rects);
      s.Queue.NotePresented();
    }
  }
}

bool AnyWindowPresented() { return Service().Queue.Presented(); }

// Windows already disabled are not recorded, which lets modal loops nest. If an outer loop for B
// disabled A, an inner loop for C disables only B; when it ends B is enabled again, while A stays
// disabled until the outer loop ends. The list is complete before EnableWindow is first called.
TOtherWindowsDisabled::TOtherWindowsDisabled(TWnd* keep) {
  for (TWnd* t : Service().Tree.TopLevels())
    if (t != keep && !(t->Style & WS_DISABLED)) FDisabled.push_back(t);
  for (TWnd* t : FDisabled) EnableWindow(t, false);
}

// A window may have been destroyed while the others were disabled, so each is looked up before it
// is enabled.
TOtherWindowsDisabled::~TOtherWindowsDisabled() {
  for (TWnd* t : FDisabled)
    if (Service().Wnd(t)) EnableWindow(t, true);
}

bool RunModalLoop(HWND modal, const std::function<bool()>& done) {
  TWindowService& s = Service();
  const TOtherWindowsDisabled others(modal);
  if (s.Wnd(modal)) SetActiveWindow(modal);
  // The condition is tested before each message, so a loop that is already done takes none.
  while (!done()) {
    MSG m;
    if (!GetMessageA(&m, nullptr, 0, 0)) {
      // GetMessageA has removed the quit, so it is posted again with the same exit code for the
      // enclosing loop to see. Nested modal loops thus end one after another, each returning
      // false.
      PostQuitMessage(int(m.wParam));
      return false;
    }
    // Must come before another key down is taken, because the router keeps the text of the last
    // one only.
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  return true;
}

}  // namespace vcl
