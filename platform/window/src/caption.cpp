// The classic caption bar of a top-level window: its small icon at the left, the title, and the buttons its style
// asks for (minimise and maximise/restore as a pair, close apart at the right end), drawn raised and pressed, with
// the press-and-release tracking that turns a click on a button into its system command.
#include <algorithm>
#include <map>

#include "gdi/dc_scope.h"
#include "glyphs.h"
#include "service.h"

namespace vcl {

namespace {

// The sizes of the bar at 96 dpi, scaled to the display's resolution where used: the bar with its bottom line
// (SM_CYCAPTION), the buttons, the gaps around them.
constexpr int kButtonWidth = 16, kButtonHeight = 14, kGap = 2;

// The bold title font, 11 px at 96 dpi, made once for each resolution met and kept for the program, as a system
// font is (the table is never destroyed, so the fonts stay reachable to the end).
HFONT CaptionFont() {
  static std::map<int, HFONT>& fonts = *new std::map<int, HFONT>;
  const int dpi = GetLogicalDpi();
  auto it = fonts.find(dpi);
  if (it != fonts.end()) return it->second;
  LOGFONTA lf;
  lf.lfHeight = -ScaleToDisplay(11);
  lf.lfWeight = FW_BOLD;
  const char face[] = "Tahoma";
  std::copy(face, face + sizeof(face), lf.lfFaceName);
  return fonts.emplace(dpi, CreateFontIndirectA(&lf)).first->second;
}

bool HasSizeButtons(TWnd* w) {
  return (w->Style & WS_SYSMENU) && !(w->ExStyle & WS_EX_TOOLWINDOW) &&
         (w->Style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
}

// Dialog and tool frames have no icon; a window that was never given one shows none either.
bool HasIcon(TWnd* w) {
  return (w->Style & WS_SYSMENU) && !(w->ExStyle & (WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME)) && !w->SmallIcon.empty();
}

bool ButtonEnabled(TWnd* w, int hit) {
  if (hit == HTMINBUTTON) return (w->Style & WS_MINIMIZEBOX) != 0;
  if (hit == HTMAXBUTTON) return (w->Style & WS_MAXIMIZEBOX) != 0;
  return true;
}

// The dots of the classic caption buttons' glyphs, relative to the top-left corner of the button's face.
std::vector<TRect> GlyphDots(int hit, bool restore) {
  std::vector<TRect> dots;
  auto dot = [&](int x, int y, int width, int height) { dots.push_back(Bounds(x, y, width, height)); };
  switch (hit) {
    case HTCLOSE:  // two 2-px diagonals in an 8 x 7 box
      for (int i = 0; i < 7; ++i) {
        dot(4 + i, 3 + i, 2, 1);
        dot(10 - i, 3 + i, 2, 1);
      }
      break;
    case HTMINBUTTON:  // a 6 x 2 bar on the bottom line
      dot(4, 9, 6, 2);
      break;
    case HTMAXBUTTON:
      if (!restore) {  // a 9 x 9 window with a 2-px title bar
        dot(3, 2, 9, 2);
        dot(3, 4, 1, 7);
        dot(11, 4, 1, 7);
        dot(3, 10, 9, 1);
      } else {  // two 6 x 6 windows, the front one lower left
        dot(5, 1, 6, 2);
        dot(10, 3, 1, 4);
        dot(8, 6, 2, 1);
        dot(5, 3, 1, 1);
        dot(2, 4, 6, 2);
        dot(2, 6, 1, 4);
        dot(7, 6, 1, 4);
        dot(2, 9, 6, 1);
      }
      break;
    default:
      break;
  }
  return dots;
}

// A glyph in one system colour, its face's top-left corner at (x, y).
void DrawGlyph(HDC dc, int hit, bool restore, int x, int y, int inkColor) {
  std::vector<TRect> dots = ScaledDots(GlyphDots(hit, restore));
  for (TRect& d : dots) d = d.Offset(x, y);
  DrawDots(dc, dots, GetSysColor(inkColor));
}

void DrawButton(TWnd* w, HDC dc, int hit) {
  TRect r;
  if (!CaptionButtonRect(w, hit, r)) return;
  const bool pressed = w->PressedButton == hit;
  const bool enabled = ButtonEnabled(w, hit);
  TRect face = r;
  DrawScaledEdge(dc, &face, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
  const int line = DisplayLineScale();
  const int shift = pressed ? line : 0;
  const bool restore = hit == HTMAXBUTTON && (w->Style & WS_MAXIMIZE);
  if (enabled) {
    DrawGlyph(dc, hit, restore, r.Left + shift, r.Top + shift, COLOR_BTNTEXT);
  } else {
    // Embossed: a light copy one pixel down and right under the grey glyph.
    DrawGlyph(dc, hit, restore, r.Left + line, r.Top + line, COLOR_BTNHIGHLIGHT);
    DrawGlyph(dc, hit, restore, r.Left, r.Top, COLOR_BTNSHADOW);
  }
}

void DrawSmallIcon(TWnd* w, HDC dc, int x0, int y0) {
  DrawMasked(dc, x0, y0, w->SmallIconSize, w->SmallIconSize, w->SmallIcon);
}

}  // namespace

int CaptionHeight() { return GetSystemMetrics(SM_CYCAPTION); }

bool CaptionButtonRect(TWnd* w, int hit, TRect& r) {
  if (!w->HasCaptionFrame() || !(w->Style & WS_SYSMENU)) return false;
  const int b = FrameBorder(w);
  const int width = w->WindowRect.Width();
  const int gap = ScaleToDisplay(kGap), buttonWidth = ScaleToDisplay(kButtonWidth);
  if (hit == HTSYSMENU) {
    if (!HasIcon(w)) return false;
    r = Bounds(b + gap, b + ScaleToDisplay(1), w->SmallIconSize, w->SmallIconSize);
    return true;
  }
  const TRect close = Bounds(width - b - gap - buttonWidth, b + gap, buttonWidth, ScaleToDisplay(kButtonHeight));
  if (hit == HTCLOSE) {
    r = close;
    return true;
  }
  if (!HasSizeButtons(w)) return false;
  const TRect max = close.Offset(-gap - buttonWidth, 0);
  if (hit == HTMAXBUTTON) {
    r = max;
    return true;
  }
  if (hit == HTMINBUTTON) {
    r = max.Offset(-buttonWidth, 0);
    return true;
  }
  return false;
}

int CaptionHit(TWnd* w, TPoint p) {
  for (int hit : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON, HTSYSMENU}) {
    TRect r;
    if (CaptionButtonRect(w, hit, r) && r.Contains(p)) return hit;
  }
  return HTCAPTION;
}

void PaintCaption(TWnd* w, HDC dc, const TRect& bar) {
  const bool active = Service().Router.Active() == w;
  const int lineWidth = GetSystemMetrics(SM_CXBORDER), gap = ScaleToDisplay(kGap);
  TRect caption = Rect(bar.Left, bar.Top, bar.Right, bar.Top + CaptionHeight() - lineWidth);
  FillRect(dc, &caption, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  TRect line = Rect(bar.Left, caption.Bottom, bar.Right, caption.Bottom + lineWidth);
  FillRect(dc, &line, GetSysColorBrush(COLOR_BTNFACE));

  int textLeft = caption.Left + ScaleToDisplay(3);
  TRect icon;
  if (CaptionButtonRect(w, HTSYSMENU, icon)) {
    DrawSmallIcon(w, dc, icon.Left, icon.Top);
    textLeft = icon.Right + gap;
  }
  int textRight = caption.Right - gap;
  for (int hit : {HTMINBUTTON, HTCLOSE}) {
    TRect button;
    if (CaptionButtonRect(w, hit, button)) {
      textRight = std::min(textRight, button.Left - gap);
      break;
    }
  }
  TRect text = Rect(textLeft, caption.Top, std::max(textLeft, textRight), caption.Bottom);
  {
    const TSavedDCState saved(dc);
    SelectObject(dc, CaptionFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    DrawTextA(dc, w->Text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
  }

  for (int hit : {HTMINBUTTON, HTMAXBUTTON, HTCLOSE}) DrawButton(w, dc, hit);
}

// The icon at SM_CXSMICON (16 x 16 at 96 dpi; at 192 the 32 x 32 image itself): each pixel the average of the
// opaque source pixels it covers; transparent where most of them are.
void SetSmallIcon(TWnd* w, int width, int height, const std::uint32_t* argb) {
  const int side = GetSystemMetrics(SM_CXSMICON);
  w->SmallIconSize = side;
  w->SmallIcon.assign(std::size_t(side) * side, 0);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // The source pixels [x0, x1) x [y0, y1) fall on this one.
      const int x0 = x * width / side, x1 = std::max(x0 + 1, (x + 1) * width / side);
      const int y0 = y * height / side, y1 = std::max(y0 + 1, (y + 1) * height / side);
      unsigned r = 0, g = 0, b = 0, opaque = 0, all = 0;
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          const std::uint32_t p = argb[std::size_t(sy) * std::size_t(width) + std::size_t(sx)];
          ++all;
          if ((p >> 24) < 128) continue;
          ++opaque;
          r += (p >> 16) & 0xFF;
          g += (p >> 8) & 0xFF;
          b += p & 0xFF;
        }
      }
      if (opaque * 2 < all || opaque == 0) continue;
      w->SmallIcon[std::size_t(y) * side + std::size_t(x)] =
          0xFF000000u | ((r / opaque) << 16) | ((g / opaque) << 8) | (b / opaque);
    }
  }
  if (w->HasCaptionFrame()) RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
}

void StartCaptionButton(TWnd* w, int hit) {
  if (!ButtonEnabled(w, hit)) return;
  BeginTrack(w, kTrackCaptionButton, hit, {});
  w->PressedButton = hit;
  RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
}

void CaptionButtonTrackEnded(const TScrollTrack& t) {
  if (!Service().Wnd(t.Wnd)) return;
  t.Wnd->PressedButton = 0;
  RedrawWindow(t.Wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
}

// A caption button acts on the release over it, as a push button does; moving off it shows it raised again.
bool CaptionButtonTrackMouse(UINT msg, TPoint screen) {
  TWindowService& s = Service();
  TWnd* w = s.Router.Track().Wnd;
  const int hit = s.Router.Track().Part;
  TRect button;
  CaptionButtonRect(w, hit, button);
  const TRect win = ScreenWindowRect(w);
  const bool over = button.Offset(win.Left, win.Top).Contains(screen);
  if (msg == WM_MOUSEMOVE) {
    if (over != (w->PressedButton == hit)) {
      w->PressedButton = over ? hit : 0;
      RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
    }
    return true;
  }
  if (msg == WM_LBUTTONUP) {
    s.Router.EndTrack();
    w->PressedButton = 0;
    ReleaseCapture();
    if (!s.Wnd(w)) return true;
    RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
    if (!over) return true;
    WPARAM command = SC_CLOSE;
    if (hit == HTMINBUTTON) command = SC_MINIMIZE;
    if (hit == HTMAXBUTTON) command = (w->Style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE;
    Send(w, WM_SYSCOMMAND, command, MakeLParam(screen.X, screen.Y));
    return true;
  }
  return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST;
}

}  // namespace vcl
