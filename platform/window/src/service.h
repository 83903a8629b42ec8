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
#include "nonclient_parts.h"
#include "paint.h"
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
  std::vector<std::uint32_t> SmallIcon;  // the caption's icon, 0xAARRGGBB; empty: none
  int SmallIconSize = 0;                 // its side: SM_CXSMICON when it was made (16 at 96 dpi, 32 at 192)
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

// ---- Shared by every file of the service --------------------------------------------------------------------------
// Window positions and sizes are held where the classic system holds them: its position and size messages pack
// them into 16-bit words, so positions stay within -32768..32767 and sizes within 0..32767. Every sum of a
// window's position and size then fits an int with room to spare.
constexpr int ClampWindowPos(int v) { return v < -32768 ? -32768 : v > 32767 ? 32767 : v; }
constexpr int ClampWindowSize(int v) { return v < 0 ? 0 : v > 32767 ? 32767 : v; }

LRESULT Send(TWnd* w, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace vcl
