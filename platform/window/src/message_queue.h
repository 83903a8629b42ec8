// Internal: the queue of posted messages with what goes with taking them: the quit request, the time and cursor
// position of the message taken last, the hooks run after each dispatched message, whether anything has been
// presented, and what a close request of the system does. The front (PeekMessageA, DispatchMessageA...) is in
// message_queue.cpp; display input has its own queue in the input router.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "window/winapi.h"

namespace vcl {

struct TWnd;

class TMessageQueue {
 public:
  void Post(const MSG& m) { FPosted.push_back(m); }
  // The first posted message `matches` accepts, taken out of the queue when `remove`.
  bool TakePosted(MSG& out, const std::function<bool(const MSG&)>& matches, bool remove);
  bool HasPosted() const { return !FPosted.empty(); }
  void Forget(TWnd* w);  // the window goes: what was posted to it is dropped

  void PostQuit(int code) {
    FQuitPosted = true;
    FQuitCode = code;
  }
  bool QuitPosted() const { return FQuitPosted; }
  int QuitCode() const { return FQuitCode; }
  void TakeQuit() { FQuitPosted = false; }

  void NoteTaken(const MSG& m) {
    FMessageTime = m.time;
    FMessagePos = m.pt;
  }
  DWORD MessageTime() const { return FMessageTime; }
  TPoint MessagePos() const { return FMessagePos; }

  int AddAfterHook(std::function<void()> hook);
  void RemoveAfterHook(int id) { FAfterHooks.erase(id); }
  void RunAfterHooks();

  void NotePresented() { FPresented = true; }
  bool Presented() const { return FPresented; }

  // Timers, one per window and id: due `interval` ms after they are set and again each time they are taken.
  void SetTimer(TWnd* w, std::uintptr_t id, DWORD interval, DWORD now);
  bool KillTimer(TWnd* w, std::uintptr_t id);
  // The first due timer's WM_TIMER that `matches` accepts; taking it (`remove`) starts its next interval.
  bool TakeDueTimer(MSG& out, DWORD now, TPoint cursor, const std::function<bool(const MSG&)>& matches, bool remove);
  bool TimerDue(DWORD now) const;
  // Milliseconds until the next timer is due (0: one is due); false when there is no timer.
  bool UntilNextTimer(DWORD now, DWORD& ms) const;

  void SetCloseRequestHandler(std::function<void()> handler) { FCloseRequestHandler = std::move(handler); }
  // A copy: the handler may replace itself.
  std::function<void()> CloseRequestHandler() const { return FCloseRequestHandler; }

 private:
  struct TTimer {
    TWnd* Wnd = nullptr;
    std::uintptr_t Id = 0;
    DWORD Interval = 0;
    DWORD Due = 0;
  };
  static bool IsDue(const TTimer& t, DWORD now) { return std::int32_t(now - t.Due) >= 0; }  // the clock may wrap

  std::deque<MSG> FPosted;
  std::vector<TTimer> FTimers;
  bool FQuitPosted = false;
  int FQuitCode = 0;
  DWORD FMessageTime = 0;
  TPoint FMessagePos;
  std::map<int, std::function<void()>> FAfterHooks;
  int FNextHookId = 1;
  bool FPresented = false;  // a visible top-level window's picture has reached the display
  std::function<void()> FCloseRequestHandler;  // empty: a close request ends the loop with WM_QUIT
};

// ---- The front's shared pieces (message_queue.cpp)
void RunAfterMessage();

// Disables every enabled top-level window but one for the length of a scope (a modal loop), and enables those
// that still exist again at its end, on every path.
class TOtherWindowsDisabled {
 public:
  explicit TOtherWindowsDisabled(TWnd* keep);
  ~TOtherWindowsDisabled();
  TOtherWindowsDisabled(const TOtherWindowsDisabled&) = delete;
  TOtherWindowsDisabled& operator=(const TOtherWindowsDisabled&) = delete;

 private:
  std::vector<TWnd*> FDisabled;
};

}  // namespace vcl
