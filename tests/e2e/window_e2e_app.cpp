// A small program on the real display: a framed window with a known picture that paints a yellow square where it
// is clicked and closes on Escape or WM_CLOSE. Driven by window_e2e.sh under Xvfb.
#include <cstdio>

#include "window/winapi.h"

using namespace vcl;

namespace {

constexpr TColor kLeft = RGB(255, 0, 0), kRight = RGB(0, 0, 255), kChild = RGB(0, 255, 0),
                 kMark = RGB(255, 255, 0);

void Fill(HDC dc, const TRect& r, TColor c) {
  HBRUSH b = CreateSolidBrush(COLORREF(c));
  FillRect(dc, &r, b);
  DeleteObject(b);
}

LRESULT FormProc(HWND h, TMessage& m) {
  switch (m.Msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(h, &ps);
      TRect c;
      GetClientRect(h, &c);
      Fill(ps.hdc, Rect(0, 0, c.Right / 2, c.Bottom), kLeft);
      Fill(ps.hdc, Rect(c.Right / 2, 0, c.Right, c.Bottom), kRight);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN: {
      // Drawn straight onto the window, outside painting; presented after this message.
      const int x = LoWordSigned(m.LParam), y = HiWordSigned(m.LParam);
      HDC dc = GetDC(h);
      Fill(dc, Rect(x - 5, y - 5, x + 5, y + 5), kMark);
      ReleaseDC(h, dc);
      std::printf("click %d %d\n", x, y);
      std::fflush(stdout);
      return 0;
    }
    case WM_KEYDOWN:
      if (m.WParam == VK_ESCAPE) PostMessageA(h, WM_CLOSE, 0, 0);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(h, m);
  }
}

LRESULT ChildProc(HWND h, TMessage& m) {
  if (m.Msg == WM_ERASEBKGND) {
    TRect c;
    GetClientRect(h, &c);
    Fill(HDC(m.WParam), c, kChild);
    return 1;
  }
  return DefWindowProcA(h, m);
}

}  // namespace

int main() {
  try {
    HWND form = CreateWindowExA(0, nullptr, "VelmorinE2E", WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_CLIPCHILDREN,
                                100, 80, 308, 227, nullptr, 0, nullptr, FormProc);
    if (!form) return 2;
    // The client area is 300 x 200 inside the 4-px frame and the 19-px caption.
    CreateWindowExA(0, nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 20, 40, 30, form, 1, nullptr, ChildProc);
    ShowWindow(form, SW_SHOW);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    return int(msg.wParam);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "e2e_window_app: %s\n", e.what());
    return 1;
  }
}
