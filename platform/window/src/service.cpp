// The window service as a whole, the window class calls, and the direct call of window procedures.
#include "service.h"

#include <cstdlib>
#include <cstring>

#include "base/sysutils.h"

namespace vcl {

// The display asks the service where a window manager may take a press (the caption, the borders).
TWindowService::TWindowService(TDisplay& display) : Display(display), Router(display) {
  Display.SetHitTest(DisplayHitTest);
}

// No procedure may run any more (the objects behind them may be gone): windows are freed silently. The display
// goes after the service, with its own windows.
TWindowService::~TWindowService() {
  Display.SetHitTest(nullptr);
}

LRESULT Send(TWnd* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  TWindowService& s = Service();
  if (!s.Wnd(w)) return 0;
  TCallScope scope;
  TMessage m{msg, wParam, lParam, 0};
  // A copy: the procedure may replace itself or destroy its window while it runs.
  WNDPROC proc = w->Proc;
  if (!proc) return DefWindowProcA(w, m);
  return proc(w, m);
}

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return Send(hwnd, msg, wParam, lParam); }

LRESULT SendMessageA(HWND hwnd, TMessage& message) {
  message.Result = Send(hwnd, message.Msg, message.WParam, message.LParam);
  return message.Result;
}

LRESULT CallWindowProcA(const WNDPROC& proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TMessage m{msg, wParam, lParam, 0};
  TCallScope scope;
  if (!proc) return DefWindowProcA(hwnd, m);
  return proc(hwnd, m);
}

WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc) {
  TWnd* w = Service().Wnd(hwnd);
  if (!w) return {};
  WNDPROC old = std::move(w->Proc);
  w->Proc = std::move(proc);
  return old;
}

// ---- Classes ---------------------------------------------------------------------------------------------------

ATOM RegisterClassA(const WNDCLASSA* wc) {
  if (!wc || !wc->lpszClassName || !*wc->lpszClassName) return 0;
  TWindowService& s = Service();
  auto cls = std::make_shared<TWindowClass>();
  cls->Name = wc->lpszClassName;
  cls->Style = wc->style;
  cls->Proc = wc->lpfnWndProc;
  cls->Cursor = wc->hCursor;
  cls->Background = wc->hbrBackground;
  return s.Tree.RegisterClass(std::move(cls));
}

bool UnregisterClassA(const char* name, HINSTANCE) {
  if (!name) return false;
  return Service().Tree.UnregisterClass(name);
}

bool GetClassInfoA(HINSTANCE, const char* name, WNDCLASSA* out) {
  if (!name || !out) return false;
  TWindowService& s = Service();
  const std::shared_ptr<TWindowClass> cls = s.Tree.FindClass(name);
  if (!cls) return false;
  out->style = cls->Style;
  out->lpfnWndProc = cls->Proc;
  out->hCursor = cls->Cursor;
  out->hbrBackground = cls->Background;
  out->lpszClassName = cls->Name.c_str();
  return true;
}

bool GetClassNameA(HWND hwnd, char* buffer, int size) {
  TWnd* w = Service().Wnd(hwnd);
  if (!w || !buffer || size <= 0) return false;
  const std::string& n = w->Class ? w->Class->Name : std::string();
  std::size_t len = std::min<std::size_t>(n.size(), std::size_t(size - 1));
  std::memcpy(buffer, n.data(), len);
  buffer[len] = 0;
  return true;
}

}  // namespace vcl
