// Internal: the window service of one window system, made of its parts, the window object they share, and the
// operations its files share.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dc_table.h"
#include "gdi/region.h"
#include "input_router.h"
#include "message_queue.h"
#include "window_tree.h"
#include "window/display.h"
#include "window/winapi.h"
#include "window/window_system.h"

namespace vcl {

struct TWindowClass {
  std::string Name;
  ATOM Atom = 0;
  UINT Style = 0;
  WNDPROC Proc;
  HCURSOR Cursor = nullptr;
  HBRUSH Background = nullptr;
};

struct TScrollBarState {
  int Min = 0, Max = 100, Page = 0, Pos = 0, TrackPos = 0;
  UINT DisabledArrows = 0;  // ESB_DISABLE_xxx
  bool KeepDisabled = false;  // shown disabled instead of hidden (SIF_DISABLENOSCROLL)
};

struct TWnd {
  std::shared_ptr<TWindowClass> Class;
  WNDPROC Proc;
  TWnd* Parent = nullptr;  // WS_CHILD windows only
  TWnd* Owner = nullptr;   // top-level windows only
  std::vector<TWnd*> Children;  // the top of the z-order first
  DWORD Style = 0, ExStyle = 0;
  std::uintptr_t Id = 0;
  std::intptr_t UserData = 0;
  std::string Text;
  TRect WindowRect;  // parent client coordinates (screen for a top-level window)
  TRect ClientRect;  // the same coordinates
  bool Destroyed = false;
  bool Destroying = false;

  // Painting: the update region in client coordinates, and what else is pending.
  TRegion Update;
  bool EraseNeeded = false;
  bool FrameNeeded = false;

  TScrollBarState HScroll, VScroll;

  // Top-level windows only.
  TDisplayWindowId DisplayId = 0;
  std::shared_ptr<TSurface> Surface;
  TWnd* LastFocus = nullptr;  // the focus to give back when the display focus returns
  int PressedButton = 0;      // the caption button shown held down (HTCLOSE, HTMINBUTTON, HTMAXBUTTON), or 0
  std::vector<std::uint32_t> SmallIcon;  // the caption's 16 x 16 icon, 0xAARRGGBB; empty: none
  TRect RestoreRect;          // a maximised window's bounds to go back to
  bool RestoreMaximized = false;  // a minimised window was maximised before

  bool IsChild() const { return (Style & WS_CHILD) != 0; }
  TWnd* Root() { TWnd* w = this; while (w->Parent) w = w->Parent; return w; }
  bool HasCaptionFrame() const { return !IsChild() && (Style & WS_CAPTION) == WS_CAPTION; }
};

// One window system's window service: its parts, each keeping its own state, and the display they work on
// (window_system.h owns the service with its display). The parts: the window tree (window_tree.h), the message
// queue (message_queue.h), the input router with the mouse grab (input_router.h) and the DC table (dc_table.h).
struct TWindowService {
  explicit TWindowService(TDisplay& display);
  ~TWindowService();
  TWindowService(const TWindowService&) = delete;
  TWindowService& operator=(const TWindowService&) = delete;

  TDisplay& Display;
  TWindowTree Tree;
  TMessageQueue Queue;
  TInputRouter Router;
  TDCTable DCs;

  TWnd* Wnd(HWND h) const { return Tree.Wnd(h); }
};

// The service the window functions work on: the current window system's.
inline TWindowService& Service() { return TWindowSystem::Current().Service(); }

// Holds off freeing destroyed windows while internal work that may send messages is under way.
struct TCallScope {
  TCallScope() { Service().Tree.EnterCall(); }
  ~TCallScope() { Service().Tree.LeaveCall(); }
  TCallScope(const TCallScope&) = delete;
  TCallScope& operator=(const TCallScope&) = delete;
};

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

// ---- Shared internal operations (one part each) ----------------------------------------------------------------
// Window positions and sizes are held where the classic system holds them: its position and size messages pack
// them into 16-bit words, so positions stay within -32768..32767 and sizes within 0..32767. Every sum of a
// window's position and size then fits an int with room to spare.
constexpr int ClampWindowPos(int v) { return v < -32768 ? -32768 : v > 32767 ? 32767 : v; }
constexpr int ClampWindowSize(int v) { return v < 0 ? 0 : v > 32767 ? 32767 : v; }

LRESULT Send(TWnd* w, UINT msg, WPARAM wParam, LPARAM lParam);

// window_tree.cpp
TPoint ScreenOriginOfClient(TWnd* w);
TPoint ScreenOriginOfWindow(TWnd* w);
TRect ScreenWindowRect(TWnd* w);
TRect ScreenClientRect(TWnd* w);
TRect SurfaceWindowRect(TWnd* w);
TRect SurfaceClientRect(TWnd* w);
bool ReallyVisible(TWnd* w);
TWnd* TopLevelAt(TPoint screen);
TWnd* ChildAt(TWnd* parent, TPoint screen, bool skipDisabled);  // the innermost visible descendant, or parent
void RecalcClientRect(TWnd* w, WINDOWPOS* pos);
TWnd* WindowOfDisplay(TDisplayWindowId id);

// paint.cpp
// RedrawWindow's walk, surface coordinates.
void InvalidateSurfaceRgn(TWnd* w, const TRegion& surfaceRgn, UINT flags);
void InvalidateSurfaceRect(TWnd* w, const TRect& surfaceRect, UINT flags);
void InvalidateUncovered(TWnd* w, const TRect& surfaceRect);     // what a moved or hidden window leaves
TWnd* FindWindowToPaint(TWnd* filter);
void PaintNow(TWnd* w, bool children);

// visible_region.cpp
// Internal DCX flag: keep the children in (a scroll that moves them moves their pixels too).
constexpr DWORD kDcxKeepChildren = 0x80000000;
void ComputeVisibleRgn(TWnd* w, DWORD dcxFlags, TRegion& out);  // surface coordinates

// dc.cpp
HDC MakeDC(TWnd* w, const TRegion& surfaceClip, DWORD flags, bool paint);
void DropDC(HDC dc);

// A DC the service draws through itself (an erase, a frame, a scroll bar), dropped at scope end on every path.
class TServiceDC {
 public:
  explicit TServiceDC(HDC dc) : FDC(dc) {}
  ~TServiceDC() {
    if (FDC) DropDC(FDC);
  }
  TServiceDC(const TServiceDC&) = delete;
  TServiceDC& operator=(const TServiceDC&) = delete;
  HDC DC() const { return FDC; }
  explicit operator bool() const { return FDC != nullptr; }

 private:
  HDC FDC;
};

// nonclient.cpp
int FrameBorder(TWnd* w);                // the width of the outer border on each side
void CalcNonClient(TWnd* w, TRect& r);   // window rect to client rect, both in the same coordinates
TRect NonClientInner(TWnd* w);           // inside borders, caption and edge: window coordinates
LRESULT NonClientHitTest(TWnd* w, TPoint screen);
void PaintNonClient(TWnd* w, HDC windowDC);  // a DC whose origin is the window's top-left corner
bool NonClientButtonDown(TWnd* w, int hit, TPoint screen, bool doubleClick);

// caption.cpp
int CaptionHeight();
// A caption button (HTCLOSE, HTMAXBUTTON, HTMINBUTTON) or the icon (HTSYSMENU), window coordinates; false when
// the window's style shows none.
bool CaptionButtonRect(TWnd* w, int hit, TRect& r);
int CaptionHit(TWnd* w, TPoint windowPoint);  // a button, the icon or HTCAPTION
void PaintCaption(TWnd* w, HDC dc, const TRect& bar);  // bar: inside the borders, window coordinates
void SetSmallIcon(TWnd* w, int width, int height, const std::uint32_t* argb);
void StartCaptionButton(TWnd* w, int hit);
bool CaptionButtonTrackMouse(UINT msg, TPoint screen);
void CaptionButtonTrackEnded(const TScrollTrack& t);

// frame_track.cpp
// Captures the mouse for the window; its mouse input goes to the track (`bar`: a caption button or the frame)
// until the release. `screen`: where the press was.
void BeginTrack(TWnd* w, int bar, int part, TPoint screen);
bool StartFrameTrack(TWnd* w, int hit, TPoint screen);  // hit: HTCAPTION or a border
TRect FrameTrackBounds(const TRect& start, int hit, int dx, int dy);
bool FrameTrackMouse(UINT msg, TPoint screen);

// window_state.cpp
// Minimises, maximises or restores a top-level window for ShowWindow: through the window manager when there is
// one (its answer comes back as a display event), otherwise here.
void ChangeWindowState(TWnd* w, TDisplayWindowState state);
// The display reports a state the window manager gave the window, or that someone mapped it again.
void DisplayStateChanged(TWnd* w, TDisplayWindowState state);
void DisplayShown(TWnd* w);
// What the display's hit test should answer for a point of a top-level window (window coordinates): the frame
// parts a window manager may move or size the window by, HTCLIENT elsewhere.
int DisplayHitTest(TDisplayWindowId id, TPoint windowPoint);
// A close request of the system (a signal, the session ending) that DispatchMessageA took as a thread message.
void CloseRequested();

// scrollbar.cpp
bool ScrollBarRect(TWnd* w, int bar, TRect& r);  // window coordinates; false when the bar is not shown
void DrawScrollBars(TWnd* w, HDC windowDC);
void RedrawScrollBar(TWnd* w, int bar);
void StartScrollTrack(TWnd* w, int bar, TPoint screen);
bool ScrollBarTrackMouse(UINT msg, TPoint screen);  // the track is a scroll bar's
void ScrollBarTrackEnded(const TScrollTrack& t, bool notify);

// capture_focus.cpp
void WindowGoing(TWnd* w);  // focus, capture and activation leave a window that is hidden or destroyed
void DisplayFocusChanged(TWnd* top, bool gained);
void SetKeyDown(int vk, bool down, bool async);

// cursor.cpp
void ApplyCursor(HCURSOR c);

// input_router.cpp: the track pressed (a scroll bar, a caption button, the frame) takes the mouse input first; true
// when it took the message. Ending it tells the scroll bar's window (SB_ENDSCROLL) when `notify`.
bool TrackMouse(UINT msg, TPoint screen);
void EndMouseTrack(bool notify);

// input.cpp
bool TakeInputMessage(MSG& msg, TWnd* filter, UINT fmin, UINT fmax, bool remove);
void PumpDisplay(bool wait);

// message_queue.cpp
void RunAfterMessage();

}  // namespace vcl
