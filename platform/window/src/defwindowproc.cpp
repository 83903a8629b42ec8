// The default window procedure: what a window does with a message its own procedure passes on.
#include <algorithm>
#include <cstring>

#include "gdi/dc_scope.h"
#include "service.h"

namespace vcl {

namespace {

// Both halves are read as signed, because screen positions left of or above the origin are
// negative: a low word of 0xFFFF is x = -1, not 65535.
TPoint ScreenOf(LPARAM lParam) { return {LoWordSigned(lParam), HiWordSigned(lParam)}; }

// A class background is a brush, or a system colour index + 1 as the classic API allows.
HBRUSH BackgroundBrush(TWnd* w) {
  if (!w->Class || !w->Class->Background) return nullptr;
  const auto value = reinterpret_cast<std::uintptr_t>(w->Class->Background);
  // Values this small are taken as colour indices, not handles. COLOR_WINDOW + 1 becomes
  // COLOR_WINDOW again, and the bound is one above COLOR_ENDCOLORS because the stored value is one
  // above its index.
  if (value <= std::uintptr_t(COLOR_ENDCOLORS) + 1) return GetSysColorBrush(int(value) - 1);
  return w->Class->Background;
}

HCURSOR CursorForHit(TWnd* w, int hit) {
  switch (hit) {
    case HTCLIENT:
      return (w->Class && w->Class->Cursor) ? w->Class->Cursor : LoadCursorA(nullptr, IDC_ARROW);
    case HTLEFT: case HTRIGHT: return LoadCursorA(nullptr, IDC_SIZEWE);
    case HTTOP: case HTBOTTOM: return LoadCursorA(nullptr, IDC_SIZENS);
    case HTTOPLEFT: case HTBOTTOMRIGHT: return LoadCursorA(nullptr, IDC_SIZENWSE);
    case HTTOPRIGHT: case HTBOTTOMLEFT: return LoadCursorA(nullptr, IDC_SIZENESW);
    default: return LoadCursorA(nullptr, IDC_ARROW);
  }
}

// The DC arrives with its origin at the window's outer corner. The frame is drawn there first,
// then the origin and the clip move to the client area for everything that follows.
void Print(TWnd* w, HDC dc, LPARAM flags) {
  if ((flags & PRF_CHECKVISIBLE) && !ReallyVisible(w)) return;
  const TSavedDCState saved(dc);
  if (flags & PRF_NONCLIENT) PaintNonClient(w, dc);
  const TPoint client = {w->ClientRect.Left - w->WindowRect.Left, w->ClientRect.Top - w->WindowRect.Top};
  OffsetViewportOrgEx(dc, client.X, client.Y, nullptr);
  IntersectClipRect(dc, 0, 0, w->ClientRect.Width(), w->ClientRect.Height());
  if (flags & PRF_ERASEBKGND) Send(w, WM_ERASEBKGND, WPARAM(dc), 0);
  // The erase handler may have destroyed the window, so it is looked up again before each further
  // step.
  if ((flags & PRF_CLIENT) && Service().Wnd(w)) Send(w, WM_PRINTCLIENT, WPARAM(dc), flags);
  if ((flags & PRF_CHILDREN) && Service().Wnd(w)) {
    // The list is a copy because a child's handler can create or destroy siblings during the loop.
    // Reversing it draws the topmost child last, over the others.
    std::vector<TWnd*> children(w->Children.rbegin(), w->Children.rend());  // bottom first
    for (TWnd* c : children) {
      if (!Service().Wnd(c) || !(c->Style & WS_VISIBLE)) continue;
      const TSavedDCState inner(dc);
      // A child's WindowRect counts from the parent's client corner, where the origin already is.
      // WM_PRINT then brings the child back into Print with the same flags, so the whole subtree
      // is drawn.
      OffsetViewportOrgEx(dc, c->WindowRect.Left, c->WindowRect.Top, nullptr);
      Send(c, WM_PRINT, WPARAM(dc), flags);
    }
  }
}

}  // namespace

LRESULT DefWindowProcA(HWND hwnd, TMessage& m) {
  m.Result = DefWindowProcA(hwnd, m.Msg, m.WParam, m.LParam);
  return m.Result;
}

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TWindowService& s = Service();
  TWnd* w = s.Wnd(hwnd);
  if (!w) return 0;
  TCallScope scope;
  switch (msg) {
    case WM_NCCREATE:
      return 1;
    case WM_NCCALCSIZE:
      // A nonzero wParam means lParam points to NCCALCSIZE_PARAMS, whose first rectangle is the
      // one to work on; otherwise lParam points to the rectangle itself. Either way CalcNonClient
      // gets the sender's own rectangle by reference.
      if (wParam) CalcNonClient(w, reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]);
      else CalcNonClient(w, *reinterpret_cast<TRect*>(lParam));
      return 0;
    case WM_NCHITTEST:
      return NonClientHitTest(w, ScreenOf(lParam));
    case WM_NCPAINT: {
      const TServiceDC dc(GetDCEx(w, nullptr, DCX_WINDOW | DCX_CACHE));
      if (!dc) return 0;
      const TPoint c = {w->ClientRect.Left - w->WindowRect.Left, w->ClientRect.Top - w->WindowRect.Top};
      // The client area is cut out so that the frame cannot paint over it. A window DC starts at
      // the window's corner, hence the subtraction: a window at 100 with its client area at 104
      // gives 4.
      ExcludeClipRect(dc.DC(), c.X, c.Y, c.X + w->ClientRect.Width(), c.Y + w->ClientRect.Height());
      PaintNonClient(w, dc.DC());
      return 0;
    }
    case WM_NCACTIVATE:
      return 1;
    case WM_ERASEBKGND: {
      HBRUSH brush = BackgroundBrush(w);
      if (!brush) return 0;
      TRect r = Rect(0, 0, w->ClientRect.Width(), w->ClientRect.Height());
      FillRect(HDC(wParam), &r, brush);
      return 1;
    }
    case WM_PAINT:
      // The empty BeginPaint and EndPaint pair validates the update region; without it the window
      // would be found in need of painting again and again.
      if (!wParam) {
        PAINTSTRUCT ps;
        BeginPaint(w, &ps);
        EndPaint(w, &ps);
      }
      return 0;
    case WM_PRINT:
      Print(w, HDC(wParam), lParam);
      return 0;
    case WM_SETTEXT: {
      w->Text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      if (!w->IsChild()) {
        s.Display.SetWindowTitle(w->DisplayId, w->Text);
        if (w->HasCaptionFrame()) RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
      }
      return 1;
    }
    case WM_GETTEXT: {
      if (!wParam || !lParam) return 0;
      char* out = reinterpret_cast<char*>(lParam);
      // wParam is the buffer size with the terminator: with wParam 5 and a text of 10 characters,
      // 4 are copied, out[4] becomes 0 and 4 is returned. Size 0 has to leave earlier, as wParam -
      // 1 would wrap.
      const std::size_t n = std::min<std::size_t>(w->Text.size(), wParam - 1);
      std::memcpy(out, w->Text.data(), n);
      out[n] = 0;
      return LRESULT(n);
    }
    case WM_GETTEXTLENGTH:
      return LRESULT(w->Text.size());
    case WM_CLOSE:
      DestroyWindow(w);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a system command are not part of its number, so 0xF061 still counts
      // as SC_CLOSE (0xF060).
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: Send(w, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(w, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(w, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(w, SW_RESTORE); break;
        default: break;
      }
      return 0;
    case WM_SYSKEYDOWN:
      // Bit 29 is the Alt flag that KeyEvent sets. The command goes to the root, so Alt+F4 pressed
      // in a child control closes the whole top-level window.
      if (wParam == VK_F4 && (lParam & (LPARAM(1) << 29))) Send(w->Root(), WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_SETCURSOR: {
      const int hit = LoWordSigned(lParam);
      // The parents decide first; a window asked on behalf of a descendant sets nothing itself.
      if (w->Parent && Send(w->Parent, WM_SETCURSOR, wParam, lParam)) return 1;
      if (HWND(wParam) != w) return 0;
      SetCursor(CursorForHit(w, hit));
      return 1;
    }
    case WM_MOUSEACTIVATE:
      if (w->Parent) {
        const LRESULT r = Send(w->Parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (r) return r;
      }
      return MA_ACTIVATE;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_CONTEXTMENU:
      // Each parent that also passes the message on sends it one level higher, until one handles
      // it or the top-level window returns 0.
      return w->Parent ? Send(w->Parent, msg, wParam, lParam) : 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      NonClientButtonDown(w, int(wParam), ScreenOf(lParam), msg == WM_NCLBUTTONDBLCLK);
      return 0;
    case WM_CANCELMODE:
      if (s.Capture == w) ReleaseCapture();
      return 0;
    case WM_WINDOWPOSCHANGED: {
      const auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
      const TRect c = w->ClientRect;
      // WM_MOVE and WM_SIZE are derived here, so a procedure that keeps WM_WINDOWPOSCHANGED to
      // itself receives neither from it. The move handler may destroy the window, hence the lookup
      // before WM_SIZE.
      if (!(wp->flags & SWP_NOCLIENTMOVE)) Send(w, WM_MOVE, 0, MakeLParam(c.Left, c.Top));
      if (!(wp->flags & SWP_NOCLIENTSIZE) && s.Wnd(w)) {
        const WPARAM kind = (w->Style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                            : (w->Style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                       : SIZE_RESTORED;
        Send(w, WM_SIZE, kind, MakeLParam(c.Width(), c.Height()));
      }
      return 0;
    }
    default:
      return 0;
  }
}

}  // namespace vcl
