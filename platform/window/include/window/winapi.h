// The window service under the classic call names: a tree of windows with styles and window procedures, one
// message queue, invalid regions and painting, device contexts for windows, the non-client frame and system scroll
// bars, capture, cursors, focus and the keyboard state. Single GUI thread.
//
// Frames: a child window gets 1 px for WS_BORDER and 2 px for WS_EX_CLIENTEDGE (both: 3 px). A top-level window
// whose style holds all of WS_CAPTION gets the classic frame drawn by DefWindowProcA into its own surface: 4 px on
// each side with WS_THICKFRAME (3 px without) and a 19-px caption with the title and a close button; the display
// window then has the full outer size (538 x 379 outer gives a 530 x 352 client area). Scroll bars take 16 px.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/messages.h"
#include "base/types.h"
#include "gdi/gdi.h"

namespace vcl {

struct TWnd;
struct TCursorObject;
using HWND = TWnd*;
using HCURSOR = TCursorObject*;
using HINSTANCE = void*;
using ATOM = std::uint16_t;
using SHORT = std::int16_t;

// A window procedure. The message's Result is ignored: the procedure gives its result as the return value.
using WNDPROC = std::function<LRESULT(HWND, TMessage&)>;

// ---- Styles ----------------------------------------------------------------------------------------------------
enum : DWORD {
  WS_OVERLAPPED = 0x00000000, WS_POPUP = 0x80000000, WS_CHILD = 0x40000000, WS_MINIMIZE = 0x20000000,
  WS_VISIBLE = 0x10000000, WS_DISABLED = 0x08000000, WS_CLIPSIBLINGS = 0x04000000, WS_CLIPCHILDREN = 0x02000000,
  WS_MAXIMIZE = 0x01000000, WS_CAPTION = 0x00C00000, WS_BORDER = 0x00800000, WS_DLGFRAME = 0x00400000,
  WS_VSCROLL = 0x00200000, WS_HSCROLL = 0x00100000, WS_SYSMENU = 0x00080000, WS_THICKFRAME = 0x00040000,
  WS_GROUP = 0x00020000, WS_TABSTOP = 0x00010000, WS_MINIMIZEBOX = 0x00020000, WS_MAXIMIZEBOX = 0x00010000,
  WS_OVERLAPPEDWINDOW = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX
};
enum : DWORD {
  WS_EX_DLGMODALFRAME = 0x00000001, WS_EX_NOPARENTNOTIFY = 0x00000004, WS_EX_TOPMOST = 0x00000008,
  WS_EX_TRANSPARENT = 0x00000020, WS_EX_TOOLWINDOW = 0x00000080, WS_EX_WINDOWEDGE = 0x00000100,
  WS_EX_CLIENTEDGE = 0x00000200, WS_EX_CONTROLPARENT = 0x00010000, WS_EX_STATICEDGE = 0x00020000,
  WS_EX_APPWINDOW = 0x00040000
};
// Class styles.
enum : UINT { CS_VREDRAW = 0x0001, CS_HREDRAW = 0x0002, CS_DBLCLKS = 0x0008, CS_PARENTDC = 0x0080 };

constexpr int CW_USEDEFAULT = int(0x80000000);

// ---- Window classes and creation -------------------------------------------------------------------------------
struct WNDCLASSA {
  UINT style = CS_DBLCLKS;
  WNDPROC lpfnWndProc;          // empty: DefWindowProcA
  HCURSOR hCursor = nullptr;    // nullptr: the arrow
  HBRUSH hbrBackground = nullptr;  // a brush, or a COLOR_xxx index + 1 as in the classic API; nullptr: no erase
  const char* lpszClassName = nullptr;
};
// Registers (or replaces) a class by name; gives its atom, 0 when the name is missing.
ATOM RegisterClassA(const WNDCLASSA* wc);
bool UnregisterClassA(const char* name, HINSTANCE instance);
bool GetClassInfoA(HINSTANCE instance, const char* name, WNDCLASSA* out);

struct CREATESTRUCTA {
  void* lpCreateParams = nullptr;
  HINSTANCE hInstance = nullptr;
  std::uintptr_t hMenu = 0;  // the child id
  HWND hwndParent = nullptr;
  int cy = 0, cx = 0, y = 0, x = 0;
  DWORD style = 0;
  const char* lpszName = nullptr;
  const char* lpszClass = nullptr;
  DWORD dwExStyle = 0;
};

// Creates a window: WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, then it is shown if WS_VISIBLE.
// A window with WS_CHILD lives in its parent's client area; any other window is top-level (a display window with
// its own surface) and `parent` becomes its owner. Gives nullptr when the class is unknown, WM_NCCREATE/WM_CREATE
// refuse, or a top-level window's size is beyond the surface limit (gdi/surface.h). Positions are held at
// -32768..32767 and sizes at 0..32767, as the classic system holds them. New child windows go to the bottom of
// their siblings' z-order, as in the classic system.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, std::uintptr_t id, HINSTANCE instance, void* param);
// The same, with a window procedure of its own that receives every message from WM_NCCREATE on.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, std::uintptr_t id, void* param, WNDPROC proc);
// WM_DESTROY to the window and then its descendants (parent first), WM_NCDESTROY to the descendants and then the
// window (children first). Its messages are dropped from the queue.
bool DestroyWindow(HWND hwnd);

// The window procedure (subclassing): gives the previous one.
WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc);
LRESULT CallWindowProcA(const WNDPROC& proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

struct STYLESTRUCT {
  DWORD styleOld = 0;
  DWORD styleNew = 0;
};

enum : int { GWL_EXSTYLE = -20, GWL_STYLE = -16, GWL_ID = -12, GWL_USERDATA = -21, GWLP_USERDATA = -21 };
LONG GetWindowLongA(HWND hwnd, int index);
// GWL_STYLE/GWL_EXSTYLE send WM_STYLECHANGING/WM_STYLECHANGED; the frame is recalculated only by a later
// SetWindowPos with SWP_FRAMECHANGED, as in the classic system. WS_VISIBLE and WS_DISABLED are stored as given.
LONG SetWindowLongA(HWND hwnd, int index, LONG value);
std::intptr_t GetWindowLongPtrA(HWND hwnd, int index);
std::intptr_t SetWindowLongPtrA(HWND hwnd, int index, std::intptr_t value);
bool GetClassNameA(HWND hwnd, char* buffer, int size);

// ---- The tree --------------------------------------------------------------------------------------------------
bool IsWindow(HWND hwnd);
bool IsWindowVisible(HWND hwnd);  // it and all its ancestors have WS_VISIBLE
bool IsWindowEnabled(HWND hwnd);
bool IsChild(HWND parent, HWND hwnd);  // any depth
HWND GetParent(HWND hwnd);              // the parent of a child window, the owner of a top-level one
HWND SetParent(HWND hwnd, HWND newParent);
enum : UINT { GA_PARENT = 1, GA_ROOT = 2, GA_ROOTOWNER = 3 };
HWND GetAncestor(HWND hwnd, UINT flags);
enum : UINT { GW_HWNDFIRST = 0, GW_HWNDLAST = 1, GW_HWNDNEXT = 2, GW_HWNDPREV = 3, GW_OWNER = 4, GW_CHILD = 5 };
HWND GetWindow(HWND hwnd, UINT cmd);  // GW_CHILD and GW_HWNDNEXT run from the top of the z-order down
// Calls f for every top-level window (topmost first) until it gives false.
void EnumWindows(const std::function<bool(HWND)>& f);
void EnumChildWindows(HWND parent, const std::function<bool(HWND)>& f);  // every descendant, depth first

// ---- Geometry --------------------------------------------------------------------------------------------------
bool GetWindowRect(HWND hwnd, TRect* r);  // screen coordinates
bool GetClientRect(HWND hwnd, TRect* r);  // (0, 0, client width, client height)
bool ClientToScreen(HWND hwnd, TPoint* p);
bool ScreenToClient(HWND hwnd, TPoint* p);
// Converts points from one window's client coordinates to another's (nullptr: the screen).
int MapWindowPoints(HWND from, HWND to, TPoint* points, UINT count);
int MapWindowPoints(HWND from, HWND to, TRect* r);
HWND WindowFromPoint(TPoint screen);  // the innermost visible, enabled window there (frames count)
enum : UINT { CWP_ALL = 0, CWP_SKIPINVISIBLE = 1, CWP_SKIPDISABLED = 2, CWP_SKIPTRANSPARENT = 4 };
HWND ChildWindowFromPoint(HWND parent, TPoint client);  // a direct child, the parent itself, or nullptr outside
HWND ChildWindowFromPointEx(HWND parent, TPoint client, UINT flags);

struct WINDOWPOS {
  HWND hwnd = nullptr;
  HWND hwndInsertAfter = nullptr;
  int x = 0, y = 0, cx = 0, cy = 0;
  UINT flags = 0;
};
struct NCCALCSIZE_PARAMS {
  TRect rgrc[3];  // [0]: the window rectangle in, the client rectangle out (parent client coordinates)
  WINDOWPOS* lppos = nullptr;
};

enum : UINT {
  SWP_NOSIZE = 0x0001, SWP_NOMOVE = 0x0002, SWP_NOZORDER = 0x0004, SWP_NOREDRAW = 0x0008, SWP_NOACTIVATE = 0x0010,
  SWP_FRAMECHANGED = 0x0020, SWP_SHOWWINDOW = 0x0040, SWP_HIDEWINDOW = 0x0080, SWP_NOCOPYBITS = 0x0100,
  SWP_NOOWNERZORDER = 0x0200, SWP_NOSENDCHANGING = 0x0400, SWP_NOCLIENTSIZE = 0x0800, SWP_NOCLIENTMOVE = 0x1000,
  SWP_DRAWFRAME = SWP_FRAMECHANGED
};
inline HWND const HWND_TOP = nullptr;
inline HWND const HWND_BOTTOM = reinterpret_cast<HWND>(std::intptr_t(1));
inline HWND const HWND_TOPMOST = reinterpret_cast<HWND>(std::intptr_t(-1));
inline HWND const HWND_NOTOPMOST = reinterpret_cast<HWND>(std::intptr_t(-2));

// Moves, sizes, restacks, shows or hides: WM_WINDOWPOSCHANGING, (WM_NCCALCSIZE,) WM_WINDOWPOSCHANGED, whose default
// handling sends WM_MOVE and WM_SIZE. Invalidates the uncovered area of the parent and the whole moved window.
// false, with nothing changed, for a top-level size beyond the surface limit; SetParent(w, nullptr) refuses the same.
bool SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint);
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_NORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3,
             SW_MAXIMIZE = 3, SW_SHOWNOACTIVATE = 4, SW_SHOW = 5, SW_MINIMIZE = 6, SW_SHOWMINNOACTIVE = 7,
             SW_SHOWNA = 8, SW_RESTORE = 9, SW_SHOWDEFAULT = 10 };
// SW_MINIMIZE, SW_MAXIMIZE, SW_RESTORE and the SW_SHOWMINIMIZED/MAXIMIZED forms change a top-level window's state:
// through the window manager when one runs, otherwise by the service itself; WM_SIZE with SIZE_MINIMIZED,
// SIZE_MAXIMIZED or SIZE_RESTORED reports the new state (under a manager once the manager has done it).
bool ShowWindow(HWND hwnd, int cmd);  // gives whether it was visible before
bool IsIconic(HWND hwnd);  // minimised
bool IsZoomed(HWND hwnd);  // maximised
bool EnableWindow(HWND hwnd, bool enable);  // gives whether it was disabled before; sends WM_ENABLE
bool BringWindowToTop(HWND hwnd);

bool SetWindowTextA(HWND hwnd, const char* text);  // WM_SETTEXT; a top-level title goes to the display
int GetWindowTextA(HWND hwnd, char* buffer, int size);
int GetWindowTextLengthA(HWND hwnd);
std::string GetWindowText(HWND hwnd);
// The display window's icon, from 32-bit 0x00RRGGBB pixels (or 0xAARRGGBB with `hasAlpha`).
bool SetWindowIcon(HWND hwnd, int width, int height, const std::uint32_t* pixels, bool hasAlpha);

// ---- Messages --------------------------------------------------------------------------------------------------
struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  TPoint pt;  // the cursor in screen coordinates when the message was made
};
enum : UINT { PM_NOREMOVE = 0x0000, PM_REMOVE = 0x0001, PM_NOYIELD = 0x0002 };

bool PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);  // hwnd nullptr: a thread message
LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);  // a direct call; 0 for a dead window
LRESULT SendMessageA(HWND hwnd, TMessage& message);                       // also stores the result in message
// Order: posted messages, display input, WM_QUIT, then WM_PAINT for a window with an invalid region. hwnd and the
// filter range narrow what is taken (0, 0: everything).
bool PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Like PeekMessageA with PM_REMOVE, waiting on display input when nothing is there. Gives false for WM_QUIT.
int GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
bool WaitMessage();
// Posts WM_CHAR (WM_SYSCHAR with Alt) for a key down that made text or a control character.
bool TranslateMessage(const MSG* msg);
// Calls the window procedure, then the after-message hooks. What was drawn reaches the screen once the queue has
// settled: PeekMessageA (and so GetMessageA and WaitMessage) presents when it finds nothing at all left to take.
LRESULT DispatchMessageA(const MSG* msg);
void PostQuitMessage(int exitCode);
// A window's timer: WM_TIMER (wParam: the id) once `elapse` ms (at least 10) have passed, and again each `elapse`
// ms after it was taken. It comes when nothing else is waiting, after paints; GetMessageA waits for it. One per
// window and id: setting it again starts it over. Gives the id, 0 for no window. A window's timers go with it.
std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, UINT elapse);
bool KillTimer(HWND hwnd, std::uintptr_t id);
// A close request of the system (SIGINT, SIGTERM) arrives as a thread message WM_CLOSE; DispatchMessageA runs this
// handler for it (the application closes its main form, as the form's close button does). Without a handler the
// message loop ends: WM_QUIT with exit code 0.
void SetCloseRequestHandler(std::function<void()> handler);
DWORD GetMessageTime();
DWORD GetMessagePos();  // MAKELONG(x, y) in screen coordinates
DWORD GetTickCount();   // the display's clock in milliseconds

// Runs after every message DispatchMessageA dispatched (also when the procedure raised). Gives an id for removal.
int AddAfterMessageHook(std::function<void()> hook);
void RemoveAfterMessageHook(int id);
// Sends every top-level surface's drawn rectangles to the display.
void PresentSurfaces();
// Whether the picture of a visible top-level window has reached the display since this window service started.
// With nothing left to take (PeekMessageA gives false), the first complete picture is on the screen.
bool AnyWindowPresented();

// Runs a nested message loop until `done` gives true or WM_QUIT arrives (which is posted again for the outer
// loop). Meanwhile every other enabled top-level window is disabled. Gives true when `done` ended it.
bool RunModalLoop(HWND modal, const std::function<bool()>& done);

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProcA(HWND hwnd, TMessage& message);

// ---- Mouse, keyboard and hit test codes ------------------------------------------------------------------------
enum : WPARAM { MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008,
                MK_MBUTTON = 0x0010 };
constexpr int WHEEL_DELTA = 120;
enum : int {
  HTERROR = -2, HTTRANSPARENT = -1, HTNOWHERE = 0, HTCLIENT = 1, HTCAPTION = 2, HTSYSMENU = 3, HTGROWBOX = 4,
  HTSIZE = 4, HTMENU = 5, HTHSCROLL = 6, HTVSCROLL = 7, HTMINBUTTON = 8, HTMAXBUTTON = 9, HTLEFT = 10,
  HTRIGHT = 11, HTTOP = 12, HTTOPLEFT = 13, HTTOPRIGHT = 14, HTBOTTOM = 15, HTBOTTOMLEFT = 16,
  HTBOTTOMRIGHT = 17, HTBORDER = 18, HTCLOSE = 20, HTHELP = 21
};
enum : WPARAM { SC_SIZE = 0xF000, SC_MOVE = 0xF010, SC_MINIMIZE = 0xF020, SC_MAXIMIZE = 0xF030,
                SC_CLOSE = 0xF060, SC_RESTORE = 0xF120 };
enum : WPARAM { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };
enum : WPARAM { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };
enum : LRESULT { MA_ACTIVATE = 1, MA_ACTIVATEANDEAT = 2, MA_NOACTIVATE = 3, MA_NOACTIVATEANDEAT = 4 };
// WM_PRINT flags.
enum : LPARAM { PRF_CHECKVISIBLE = 0x01, PRF_NONCLIENT = 0x02, PRF_CLIENT = 0x04, PRF_ERASEBKGND = 0x08,
                PRF_CHILDREN = 0x10, PRF_OWNED = 0x20 };

// Virtual key codes.
enum : int {
  VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_CANCEL = 0x03, VK_MBUTTON = 0x04, VK_BACK = 0x08, VK_TAB = 0x09,
  VK_CLEAR = 0x0C, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12, VK_PAUSE = 0x13,
  VK_CAPITAL = 0x14, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23,
  VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_SNAPSHOT = 0x2C,
  VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_LWIN = 0x5B, VK_RWIN = 0x5C, VK_APPS = 0x5D, VK_NUMPAD0 = 0x60,
  VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SEPARATOR = 0x6C, VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F,
  VK_F1 = 0x70, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12,
  VK_NUMLOCK = 0x90, VK_SCROLL = 0x91, VK_LSHIFT = 0xA0, VK_RSHIFT = 0xA1, VK_LCONTROL = 0xA2,
  VK_RCONTROL = 0xA3, VK_LMENU = 0xA4, VK_RMENU = 0xA5, VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC,
  VK_OEM_MINUS = 0xBD, VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB, VK_OEM_5 = 0xDC,
  VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE
};
// Letters and digits are their upper-case ASCII codes ('A'..'Z', '0'..'9').

// High bit (negative) while down, low bit toggled on every press; as of the last message taken from the queue.
SHORT GetKeyState(int vk);
SHORT GetAsyncKeyState(int vk);  // as of the latest display input

// ---- Capture, focus, activation --------------------------------------------------------------------------------
// All mouse input goes to the capture window, wherever the cursor is. The window that loses the capture gets
// WM_CAPTURECHANGED (lParam: the new capture window), also when the application loses the focus.
HWND SetCapture(HWND hwnd);
bool ReleaseCapture();
HWND GetCapture();
HWND SetFocus(HWND hwnd);  // WM_KILLFOCUS to the old, WM_SETFOCUS to the new; activates the new one's top level
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();

// ---- Cursors ---------------------------------------------------------------------------------------------------
enum : int {
  IDC_ARROW = 32512, IDC_IBEAM = 32513, IDC_WAIT = 32514, IDC_CROSS = 32515, IDC_UPARROW = 32516,
  IDC_SIZENWSE = 32642, IDC_SIZENESW = 32643, IDC_SIZEWE = 32644, IDC_SIZENS = 32645, IDC_SIZEALL = 32646,
  IDC_NO = 32648, IDC_HAND = 32649, IDC_APPSTARTING = 32650, IDC_HELP = 32651,
  // Drawn by the class library itself (IDC_NO too, the circle with a bar): the arrow with a small page (dragging)
  // and with a stack of pages.
  IDC_DRAG = 32700, IDC_MULTIDRAG = 32701, IDC_NODROP = IDC_NO
};
HCURSOR LoadCursorA(HINSTANCE instance, int id);  // the standard cursors; nullptr for an unknown id
HCURSOR SetCursor(HCURSOR cursor);                // gives the previous one; nullptr hides the cursor
HCURSOR GetCursor();
int CursorId(HCURSOR cursor);                     // the IDC_ id the cursor was loaded with
bool GetCursorPos(TPoint* p);
bool SetCursorPos(int x, int y);
UINT GetDoubleClickTime();  // 500 ms

// ---- System metrics --------------------------------------------------------------------------------------------
enum : int {
  SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3, SM_CYCAPTION = 4, SM_CXBORDER = 5,
  SM_CYBORDER = 6, SM_CXDLGFRAME = 7, SM_CYDLGFRAME = 8, SM_CYVTHUMB = 9, SM_CXHTHUMB = 10, SM_CXICON = 11,
  SM_CYICON = 12, SM_CXCURSOR = 13, SM_CYCURSOR = 14, SM_CYMENU = 15, SM_CYVSCROLL = 20, SM_CXHSCROLL = 21,
  SM_CXMIN = 28, SM_CYMIN = 29, SM_CXSIZE = 30, SM_CYSIZE = 31, SM_CXFRAME = 32, SM_CYFRAME = 33,
  SM_CXMINTRACK = 34, SM_CYMINTRACK = 35, SM_CXDOUBLECLK = 36, SM_CYDOUBLECLK = 37, SM_CXFIXEDFRAME = 7,
  SM_CYFIXEDFRAME = 8, SM_CXSIZEFRAME = 32, SM_CYSIZEFRAME = 33, SM_CXEDGE = 45, SM_CYEDGE = 46,
  SM_CXSMICON = 49, SM_CYSMICON = 50, SM_CXDRAG = 68, SM_CYDRAG = 69, SM_MOUSEPRESENT = 19,
  SM_SWAPBUTTON = 23, SM_CMOUSEBUTTONS = 43, SM_MOUSEWHEELPRESENT = 75
};
// The sizes of the classic look at the display's resolution (GetLogicalDpi): made at 96 dpi and multiplied by
// dpi / 96 with rounding, except the one-pixel lines (SM_CXBORDER, the 3-D edges SM_CXEDGE) and the cursors, which
// grow by whole steps of DisplayLineScale so that they stay sharp.
int GetSystemMetrics(int index);
// The same at another resolution (what a form description made at that resolution had).
int GetSystemMetricsForDpi(int index, int dpi);
// A size of the classic look made at 96 dpi, at the display's resolution: MulDiv(Pixels96, GetLogicalDpi(), 96).
int ScaleToDisplay(int Pixels96);
// How many times a one-pixel line of the look (borders, 3-D edges, cursor pixels) repeats at the display's
// resolution: GetLogicalDpi() / 96 rounded down, at least 1 (1 at 96, 120 and 144; 2 at 192).
int DisplayLineScale();

// ---- Painting --------------------------------------------------------------------------------------------------
struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = 0;  // true when the background still needs erasing (WM_ERASEBKGND gave 0)
  TRect rcPaint;    // the bounds of the area to paint, client coordinates
};

bool InvalidateRect(HWND hwnd, const TRect* r, bool erase);  // r nullptr: the whole client area
bool InvalidateRgn(HWND hwnd, HRGN rgn, bool erase);         // client coordinates
bool ValidateRect(HWND hwnd, const TRect* r);
bool ValidateRgn(HWND hwnd, HRGN rgn);
// The bounds of the update region (false when it is empty); with `erase`, a pending erase is done now.
bool GetUpdateRect(HWND hwnd, TRect* r, bool erase);
int GetUpdateRgn(HWND hwnd, HRGN rgn, bool erase);
bool UpdateWindow(HWND hwnd);  // WM_PAINT now to it and its children that have an update region

enum : UINT {
  RDW_INVALIDATE = 0x0001, RDW_INTERNALPAINT = 0x0002, RDW_ERASE = 0x0004, RDW_VALIDATE = 0x0008,
  RDW_NOINTERNALPAINT = 0x0010, RDW_NOERASE = 0x0020, RDW_NOCHILDREN = 0x0040, RDW_ALLCHILDREN = 0x0080,
  RDW_UPDATENOW = 0x0100, RDW_ERASENOW = 0x0200, RDW_FRAME = 0x0400, RDW_NOFRAME = 0x0800
};
// Without RDW_ALLCHILDREN or RDW_NOCHILDREN, children are included unless the window has WS_CLIPCHILDREN.
bool RedrawWindow(HWND hwnd, const TRect* update, HRGN updateRgn, UINT flags);

// The paint DC is clipped to the update region within the visible region; WM_NCPAINT and WM_ERASEBKGND are sent
// first when pending. The update region is validated.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
bool EndPaint(HWND hwnd, const PAINTSTRUCT* ps);

enum : DWORD {
  DCX_WINDOW = 0x00000001, DCX_CACHE = 0x00000002, DCX_NORESETATTRS = 0x00000004, DCX_CLIPCHILDREN = 0x00000008,
  DCX_CLIPSIBLINGS = 0x00000010, DCX_PARENTCLIP = 0x00000020, DCX_EXCLUDERGN = 0x00000040,
  DCX_INTERSECTRGN = 0x00000080, DCX_VALIDATE = 0x00200000
};
// A DC on the window's top-level surface, clipped to its visible region: the client area (the whole window with
// DCX_WINDOW) within every ancestor's client area, less higher siblings (WS_CLIPSIBLINGS) and less children
// (WS_CLIPCHILDREN), for the window and every ancestor. Release it with ReleaseDC. hwnd nullptr gives a screen
// DC for measuring and GetDeviceCaps.
HDC GetDC(HWND hwnd);
HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
HWND WindowFromDC(HDC dc);
// The visible region of a window's client area (or whole window) in its client (window) coordinates.
int GetVisibleRgn(HWND hwnd, HRGN rgn, DWORD dcxFlags);

enum : UINT { SW_SCROLLCHILDREN = 0x0001, SW_INVALIDATE = 0x0002, SW_ERASE = 0x0004 };
// Moves the pixels of the client area (or `scroll`) by dx, dy within `clip`, and reports (and with SW_INVALIDATE
// invalidates) only what is uncovered. SW_SCROLLCHILDREN moves the child windows along.
int ScrollWindowEx(HWND hwnd, int dx, int dy, const TRect* scroll, const TRect* clip, HRGN update,
                   TRect* updateRect, UINT flags);
bool ScrollWindow(HWND hwnd, int dx, int dy, const TRect* scroll, const TRect* clip);

// The top-level surface that the window draws on, and where its client area (or window) lies on it.
TSurface* GetWindowSurface(HWND hwnd);
TPoint ClientOriginOnSurface(HWND hwnd);
TPoint WindowOriginOnSurface(HWND hwnd);

// ---- Scroll bars -----------------------------------------------------------------------------------------------
enum : int { SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2, SB_BOTH = 3 };
enum : int { SB_LINEUP = 0, SB_LINELEFT = 0, SB_LINEDOWN = 1, SB_LINERIGHT = 1, SB_PAGEUP = 2, SB_PAGELEFT = 2,
             SB_PAGEDOWN = 3, SB_PAGERIGHT = 3, SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5, SB_TOP = 6, SB_LEFT = 6,
             SB_BOTTOM = 7, SB_RIGHT = 7, SB_ENDSCROLL = 8 };
enum : UINT { SIF_RANGE = 0x0001, SIF_PAGE = 0x0002, SIF_POS = 0x0004, SIF_DISABLENOSCROLL = 0x0008,
              SIF_TRACKPOS = 0x0010, SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS };
enum : UINT { ESB_ENABLE_BOTH = 0, ESB_DISABLE_LTUP = 1, ESB_DISABLE_RTDN = 2, ESB_DISABLE_BOTH = 3 };

struct SCROLLINFO {
  UINT cbSize = sizeof(SCROLLINFO);
  UINT fMask = 0;
  int nMin = 0;
  int nMax = 0;
  UINT nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
};
// Without SIF_DISABLENOSCROLL a bar shows exactly while its range is larger than its page; showing or hiding it
// changes WS_HSCROLL/WS_VSCROLL and the client area. Gives the new position.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* si, bool redraw);
bool GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* si);
int SetScrollPos(HWND hwnd, int bar, int pos, bool redraw);  // gives the previous position
int GetScrollPos(HWND hwnd, int bar);
bool ShowScrollBar(HWND hwnd, int bar, bool show);
bool EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);

// ---- The display -----------------------------------------------------------------------------------------------
int GetLogicalDpi();        // the display's logical pixels per inch (96 unless configured)
TSize GetScreenSize();

}  // namespace vcl
