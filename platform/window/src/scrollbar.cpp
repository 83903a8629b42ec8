// The system scroll bars of a window (WS_HSCROLL/WS_VSCROLL): their state, geometry, classic drawing, and
// tracking a press on them into WM_HSCROLL/WM_VSCROLL messages.
#include <algorithm>

#include "base/muldiv.h"
#include "glyphs.h"
#include "service.h"

namespace vcl {

namespace {

// Keeps, draws and tracks the scroll bars that belong to a window's frame. Each window holds one
// state per bar, and Geometry turns that state and the bar's rectangle into pixel positions, which
// drawing, hit testing and thumb dragging all share. A press starts a track in the input router,
// later mouse input moves or ends it, and the window hears of it through scroll messages. A step
// only reports what the user asked for: the stored position changes when SetScrollInfo is called.
// Messages can destroy the window, so it is looked up again before further use.
enum TScrollPart { spNone, spLineUp, spPageUp, spThumb, spPageDown, spLineDown };

constexpr int kMinThumb = 8;  // at 96 dpi

// Every value but SB_HORZ selects the vertical bar, so the public functions check `bar` before
// they come here.
TScrollBarState& StateOf(TWnd* w, int bar) { return bar == SB_HORZ ? w->HScroll : w->VScroll; }

bool Shown(TWnd* w, int bar) { return (w->Style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0; }

// The page must be smaller than the number of positions: for 0 to 99 a page of 99 can still
// scroll, one of 100 shows everything and cannot.
bool Scrollable(const TScrollBarState& st) { return st.Max > st.Min && st.Page <= st.Max - st.Min; }

// The layout of one bar along its own axis, so that the same arithmetic serves both directions.
struct TGeometry {
  TRect Bar;            // window coordinates
  bool Vert = true;
  int Start = 0, End = 0;            // along the bar
  int TrackStart = 0, TrackEnd = 0;  // between the arrows
  int ThumbStart = 0, ThumbLen = 0;  // ThumbLen 0: no thumb
  int PosRange = 0;                  // positions the thumb can take, less one
};

// False means there is no bar to draw or hit. True with ThumbLen 0 means a bar without a thumb,
// whose ThumbStart and PosRange stay 0.
bool Geometry(TWnd* w, int bar, TGeometry& g) {
  if (!ScrollBarRect(w, bar, g.Bar)) return false;
  g.Vert = bar == SB_VERT;
  g.Start = g.Vert ? g.Bar.Top : g.Bar.Left;
  g.End = g.Vert ? g.Bar.Bottom : g.Bar.Right;
  const int len = g.End - g.Start;
  // On a very short bar the two arrows share the length and leave little or no track.
  const int arrow = std::min(GetSystemMetrics(g.Vert ? SM_CYVSCROLL : SM_CXHSCROLL), len / 2);
  g.TrackStart = g.Start + arrow;
  g.TrackEnd = g.End - arrow;
  const int track = g.TrackEnd - g.TrackStart;
  const TScrollBarState& st = StateOf(w, bar);
  g.ThumbLen = 0;
  if (!Scrollable(st) || st.DisabledArrows == ESB_DISABLE_BOTH) return true;
  const int range = st.Max - st.Min + 1;
  // The thumb covers the share of the track that the page has of the range: a track of 168 with a
  // page of 25 in 0 to 99 gives 42. Without a page it has the fixed size.
  int thumb = st.Page ? MulDiv(track, st.Page, range) : GetSystemMetrics(g.Vert ? SM_CYVTHUMB : SM_CXHTHUMB);
  thumb = std::max(thumb, ScaleToDisplay(kMinThumb));
  // A thumb that does not fit is left out, while the arrows keep working.
  if (thumb > track) return true;
  g.ThumbLen = thumb;
  // The last position still shows a full page: 99 - 24 - 0 = 75. A page of 0 counts like a page of
  // 1 and gives 99.
  g.PosRange = st.Max - std::max(st.Page - 1, 0) - st.Min;
  const TScrollTrack& t = Service().Router.Track();
  const bool tracking = t.Active && t.Wnd == w && t.Bar == bar && t.Part == spThumb;
  // During a drag the thumb follows the mouse through TrackPos, even if the program has not yet
  // changed Pos.
  const int pos = tracking ? st.TrackPos : st.Pos;
  // Position 25 of 75, with 168 - 42 = 126 pixels of room, puts the thumb 42 pixels into the
  // track.
  g.ThumbStart = g.TrackStart + (g.PosRange > 0 ? MulDiv(track - thumb, pos - st.Min, g.PosRange) : 0);
  return true;
}

int PartAt(const TGeometry& g, int along) {
  if (along < g.Start || along >= g.End) return spNone;
  if (along < g.TrackStart) return spLineUp;
  if (along >= g.TrackEnd) return spLineDown;
  // With no thumb to tell the sides apart, the two halves of the track page up and down.
  if (g.ThumbLen == 0) return along < (g.TrackStart + g.TrackEnd) / 2 ? spPageUp : spPageDown;
  if (along < g.ThumbStart) return spPageUp;
  if (along < g.ThumbStart + g.ThumbLen) return spThumb;
  return spPageDown;
}

TRect Span(const TGeometry& g, int from, int to) {
  return g.Vert ? Rect(g.Bar.Left, from, g.Bar.Right, to) : Rect(from, g.Bar.Top, to, g.Bar.Bottom);
}

// A triangle of 4 rows (base 7 at 96 dpi, scaled to the display's resolution) pointing along the bar, centred in
// the button.
void DrawArrowGlyph(HDC dc, const TRect& r, bool vert, bool up, bool enabled, int shift) {
  const int cx = (r.Left + r.Right) / 2 + shift, cy = (r.Top + r.Bottom) / 2 + shift;
  std::vector<TRect> rows;
  for (int i = 0; i < 4; ++i) {
    // Pointing up, the half-widths run 0, 1, 2, 3, so the last row is 2 * 3 + 1 = 7 wide; pointing
    // down they run the other way.
    const int half = up ? i : 3 - i;  // the tip row has half-width 0
    rows.push_back(vert ? Rect(-half, -2 + i, half + 1, -1 + i) : Rect(-2 + i, -half, -1 + i, half + 1));
  }
  // The dots are scaled while still centred on the origin, then moved, so that scaling cannot
  // shift them out of the button.
  rows = ScaledDots(std::move(rows));
  auto draw = [&](int offset, COLORREF color) {
    std::vector<TRect> placed = rows;
    for (TRect& row : placed) row = row.Offset(cx + offset, cy + offset);
    DrawDots(dc, placed, color);
  };
  if (enabled) {
    draw(0, RGB(0, 0, 0));
  } else {
    // The highlight goes first, one line down and right, and the shadow colour covers most of it:
    // the engraved look of a disabled arrow.
    draw(DisplayLineScale(), GetSysColor(COLOR_BTNHIGHLIGHT));
    draw(0, GetSysColor(COLOR_BTNSHADOW));
  }
}

void DrawArrowButton(HDC dc, TRect r, bool vert, bool up, bool pressed, bool enabled) {
  if (r.IsEmpty()) return;
  TRect face = r;
  if (pressed) {
    FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
    for (int i = 0; i < DisplayLineScale(); ++i, face = face.Inflate(-1, -1))
      FrameRect(dc, &face, GetSysColorBrush(COLOR_BTNSHADOW));
  } else {
    DrawScaledEdge(dc, &face, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  }
  // A pressed button moves its arrow by one line, to go with its flat, sunken face.
  DrawArrowGlyph(dc, r, vert, up, enabled, pressed ? DisplayLineScale() : 0);
}

// The classic track's checkerboard of the highlight and face colours, highlight at the window's corner: a pattern
// brush, so a track costs the pixels that are visible, however long the bar. Made once, kept for the program.
HBRUSH TrackBrush() {
  static const HBITMAP cells = [] {
    HBITMAP bitmap = CreateBitmapFromSurface(2, 2);
    TSurface* s = GetBitmapSurface(bitmap);
    const std::uint32_t light = ColorToPixel(TColor(GetSysColor(COLOR_BTNHIGHLIGHT)));
    const std::uint32_t face = ColorToPixel(TColor(GetSysColor(COLOR_BTNFACE)));
    s->Row(0)[0] = s->Row(1)[1] = light;
    s->Row(0)[1] = s->Row(1)[0] = face;
    return bitmap;
  }();
  static const HBRUSH brush = CreatePatternBrush(cells);
  return brush;
}

void DrawTrack(HDC dc, const TRect& r, bool pressed) {
  if (r.IsEmpty()) return;
  FillRect(dc, &r, pressed ? GetSysColorBrush(COLOR_3DDKSHADOW) : TrackBrush());
}

void DrawBar(TWnd* w, int bar, HDC dc) {
  TGeometry g;
  if (!Geometry(w, bar, g)) return;
  const TScrollBarState& st = StateOf(w, bar);
  const TScrollTrack& t = Service().Router.Track();
  // Only the bar that owns the running track shows a pressed part.
  const int pressed = (t.Active && t.Wnd == w && t.Bar == bar) ? t.Part : spNone;
  const bool enabled = Scrollable(st) && !(w->Style & WS_DISABLED);
  DrawArrowButton(dc, Span(g, g.Start, g.TrackStart), g.Vert, true, pressed == spLineUp,
                  enabled && !(st.DisabledArrows & ESB_DISABLE_LTUP));
  DrawArrowButton(dc, Span(g, g.TrackEnd, g.End), g.Vert, false, pressed == spLineDown,
                  enabled && !(st.DisabledArrows & ESB_DISABLE_RTDN));
  // A bar that cannot be used shows a plain track, even where Geometry found room for a thumb.
  if (g.ThumbLen == 0 || !enabled) {
    DrawTrack(dc, Span(g, g.TrackStart, g.TrackEnd), false);
    return;
  }
  DrawTrack(dc, Span(g, g.TrackStart, g.ThumbStart), pressed == spPageUp);
  DrawTrack(dc, Span(g, g.ThumbStart + g.ThumbLen, g.TrackEnd), pressed == spPageDown);
  TRect thumb = Span(g, g.ThumbStart, g.ThumbStart + g.ThumbLen);
  DrawScaledEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

// Shows or hides a bar through the style, which changes the client area.
void SetShown(TWnd* w, int bar, bool show) {
  const DWORD bit = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
  // Leaving early when nothing changes saves a new frame calculation and the messages that go with
  // it.
  if (((w->Style & bit) != 0) == show) return;
  if (show) w->Style |= bit;
  else w->Style &= ~bit;
  // SWP_FRAMECHANGED has the client area worked out again with the new style; position, size and
  // order stay. Callers check afterwards that the window still exists.
  SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

UINT ScrollMessage(int bar) { return bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL; }

// Converts a screen point to the scale of TGeometry, which counts from the window's top-left
// corner.
int AlongOf(const TGeometry& g, TWnd* w, TPoint screen) {
  const TRect win = ScreenWindowRect(w);
  return g.Vert ? screen.Y - win.Top : screen.X - win.Left;
}

}  // namespace

bool ScrollBarRect(TWnd* w, int bar, TRect& r) {
  if (!Shown(w, bar)) return false;
  const TRect inner = NonClientInner(w);
  const int vw = GetSystemMetrics(SM_CXVSCROLL), hh = GetSystemMetrics(SM_CYHSCROLL);
  // With both bars shown each one stops short of the other, which leaves a square at the bottom
  // right that neither owns.
  const bool both = Shown(w, SB_HORZ) && Shown(w, SB_VERT);
  if (bar == SB_VERT)
    r = Rect(std::max(inner.Left, inner.Right - vw), inner.Top, inner.Right,
             std::max(inner.Top, inner.Bottom - (both ? hh : 0)));
  else
    r = Rect(inner.Left, std::max(inner.Top, inner.Bottom - hh), std::max(inner.Left, inner.Right - (both ? vw : 0)),
             inner.Bottom);
  // A bar whose style is set but which has no room left counts as not shown.
  return !r.IsEmpty();
}

void DrawScrollBars(TWnd* w, HDC dc) {
  DrawBar(w, SB_VERT, dc);
  DrawBar(w, SB_HORZ, dc);
  TRect v, h;
  // Fills the square between the bars, which DrawBar does not reach.
  if (ScrollBarRect(w, SB_VERT, v) && ScrollBarRect(w, SB_HORZ, h)) {
    TRect box = Rect(v.Left, h.Top, v.Right, h.Bottom);
    FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
  }
}

void RedrawScrollBar(TWnd* w, int bar) {
  if (!ReallyVisible(w) || !Shown(w, bar)) return;
  const TServiceDC dc(GetDCEx(w, nullptr, DCX_WINDOW | DCX_CACHE));
  if (!dc) return;
  DrawBar(w, bar, dc.DC());
}

// Takes over the fields named in fMask, brings the state back into range and returns the resulting
// position, which can differ from the one asked for.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* si, bool redraw) {
  TWnd* w = Service().Wnd(hwnd);
  if (!w || !si || (bar != SB_HORZ && bar != SB_VERT)) return 0;
  TCallScope scope;
  TScrollBarState& st = StateOf(w, bar);
  const TScrollBarState before = st;
  if (si->fMask & SIF_RANGE) {
    st.Min = si->nMin;
    st.Max = std::max(si->nMax, si->nMin);
  }
  // nPage is unsigned, so it is capped before it becomes an int and cannot turn negative.
  if (si->fMask & SIF_PAGE) st.Page = int(std::min<UINT>(si->nPage, 0x7FFFFFFF));
  if (si->fMask & SIF_POS) st.Pos = si->nPos;
  st.Page = std::min(st.Page, st.Max - st.Min + 1);
  // The limits follow the new range and page even if only those were set: with 0 to 99 and a page
  // of 25, a position of 90 becomes 75. The page is limited first because this limit depends on
  // it.
  st.Pos = std::clamp(st.Pos, st.Min, std::max(st.Min, st.Max - std::max(st.Page - 1, 0)));
  bool restyled = false;
  // Only a new range or page can show or hide the bar; setting the position alone leaves its
  // visibility as it is.
  if (si->fMask & (SIF_RANGE | SIF_PAGE)) {
    const bool need = Scrollable(st);
    // With SIF_DISABLENOSCROLL a bar with nothing to scroll stays in place, drawn disabled, and
    // the client area keeps its size.
    st.KeepDisabled = !need && (si->fMask & SIF_DISABLENOSCROLL);
    const bool show = need || st.KeepDisabled;
    restyled = Shown(w, bar) != show;
    SetShown(w, bar, show);
    if (!Service().Wnd(w)) return 0;
  }
  // A bar whose range, page, position and look are what they were shows the same picture: redrawing it would only
  // cost the time (containers hand their bars the same values on every realignment).
  const bool changed = st.Min != before.Min || st.Max != before.Max || st.Page != before.Page ||
                       st.Pos != before.Pos || st.KeepDisabled != before.KeepDisabled;
  if (redraw && !restyled && changed) RedrawScrollBar(w, bar);
  return st.Pos;
}

bool GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* si) {
  TWnd* w = Service().Wnd(hwnd);
  if (!w || !si || (bar != SB_HORZ && bar != SB_VERT)) return false;
  const TScrollBarState& st = StateOf(w, bar);
  if (si->fMask & SIF_RANGE) si->nMin = st.Min, si->nMax = st.Max;
  if (si->fMask & SIF_PAGE) si->nPage = UINT(st.Page);
  if (si->fMask & SIF_POS) si->nPos = st.Pos;
  if (si->fMask & SIF_TRACKPOS) {
    const TScrollTrack& t = Service().Router.Track();
    // TrackPos means something only while this bar is tracked; otherwise the resting position is
    // the answer.
    si->nTrackPos = (t.Active && t.Wnd == w && t.Bar == bar) ? st.TrackPos : st.Pos;
  }
  return true;
}

int SetScrollPos(HWND hwnd, int bar, int pos, bool redraw) {
  TWnd* w = Service().Wnd(hwnd);
  if (!w || (bar != SB_HORZ && bar != SB_VERT)) return 0;
  // Read before the change, because the caller gets the previous position, unlike with
  // SetScrollInfo.
  const int old = StateOf(w, bar).Pos;
  SCROLLINFO si;
  si.fMask = SIF_POS;
  si.nPos = pos;
  SetScrollInfo(hwnd, bar, &si, redraw);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  TWnd* w = Service().Wnd(hwnd);
  if (!w || (bar != SB_HORZ && bar != SB_VERT)) return 0;
  return StateOf(w, bar).Pos;
}

bool ShowScrollBar(HWND hwnd, int bar, bool show) {
  TWnd* w = Service().Wnd(hwnd);
  if (!w) return false;
  TCallScope scope;
  if (bar == SB_HORZ || bar == SB_BOTH) SetShown(w, SB_HORZ, show);
  // Changing the horizontal bar can run the window's own code, so the window is checked before the
  // vertical one is touched.
  if (Service().Wnd(w) && (bar == SB_VERT || bar == SB_BOTH)) SetShown(w, SB_VERT, show);
  return true;
}

bool EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  TWnd* w = Service().Wnd(hwnd);
  if (!w) return false;
  TCallScope scope;
  for (int b : {SB_HORZ, SB_VERT}) {
    if (int(bar) != b && int(bar) != SB_BOTH) continue;
    StateOf(w, b).DisabledArrows = arrows;
    RedrawScrollBar(w, b);
  }
  return true;
}

// ---- Tracking --------------------------------------------------------------------------------------------------

void StartScrollTrack(TWnd* w, int bar, TPoint screen) {
  TWindowService& s = Service();
  TGeometry g;
  // A disabled window or a bar with nothing to scroll ignores the press: no capture, no message.
  if (!Geometry(w, bar, g) || !Scrollable(StateOf(w, bar)) || (w->Style & WS_DISABLED)) return;
  const int along = AlongOf(g, w, screen);
  const int part = PartAt(g, along);
  if (part == spNone) return;
  SetCapture(w);
  // Taking the capture can send messages, and one of them may have destroyed the window.
  if (!s.Wnd(w)) return;
  TScrollBarState& st = StateOf(w, bar);
  st.TrackPos = st.Pos;
  TScrollTrack t;
  t.Wnd = w;
  t.Bar = bar;
  t.Part = part;
  // How far into the thumb the press was; the drag subtracts it, so the thumb does not jump to the
  // mouse.
  t.PressOffset = along - g.ThumbStart;
  t.Active = true;
  s.Router.BeginTrack(t);
  RedrawScrollBar(w, bar);
  // The track is running and the pressed look is drawn before the first message goes out. Nothing
  // after the Send uses the window, which may be gone by then.
  const UINT msg = ScrollMessage(bar);
  switch (part) {
    case spLineUp: Send(w, msg, SB_LINEUP, 0); break;
    case spLineDown: Send(w, msg, SB_LINEDOWN, 0); break;
    case spPageUp: Send(w, msg, SB_PAGEUP, 0); break;
    case spPageDown: Send(w, msg, SB_PAGEDOWN, 0); break;
    default: break;  // the thumb reports once it moves
  }
}

void ScrollBarTrackEnded(const TScrollTrack& t, bool notify) {
  if (!Service().Wnd(t.Wnd)) return;
  RedrawScrollBar(t.Wnd, t.Bar);
  if (notify) Send(t.Wnd, ScrollMessage(t.Bar), SB_ENDSCROLL, 0);
}

bool ScrollBarTrackMouse(UINT msg, TPoint screen) {
  TWindowService& s = Service();
  TWnd* w = s.Router.Track().Wnd;
  const int bar = s.Router.Track().Bar;
  TScrollBarState& st = StateOf(w, bar);
  if (msg == WM_MOUSEMOVE) {
    // Moves during an arrow or page press are used up without effect.
    if (s.Router.Track().Part != spThumb) return true;
    TGeometry g;
    if (!Geometry(w, bar, g) || g.ThumbLen == 0) return true;
    const int room = g.TrackEnd - g.TrackStart - g.ThumbLen;
    const int start =
        std::clamp(AlongOf(g, w, screen) - s.Router.Track().PressOffset, g.TrackStart, g.TrackStart + room);
    // The reverse of the sum in Geometry: a thumb 42 pixels into the track with 126 of room gives
    // 42 * 75 / 126 = 25.
    const int pos = st.Min + (room > 0 ? MulDiv(start - g.TrackStart, g.PosRange, room) : 0);
    // Several pixels can map to one position, so a message is sent only when the position changes.
    if (pos != st.TrackPos) {
      st.TrackPos = pos;
      RedrawScrollBar(w, bar);
      Send(w, ScrollMessage(bar), WPARAM(MakeLParam(SB_THUMBTRACK, pos)), 0);
    }
    return true;
  }
  if (msg == WM_LBUTTONUP) {
    // Part and position are copied here because the track ends before they are reported.
    const bool thumb = s.Router.Track().Part == spThumb;
    const int pos = st.TrackPos;
    // Capture and tracking end first, so that the messages below see the bar at rest.
    s.Router.EndTrack();
    ReleaseCapture();
    if (!s.Wnd(w)) return true;
    RedrawScrollBar(w, bar);
    if (thumb) Send(w, ScrollMessage(bar), WPARAM(MakeLParam(SB_THUMBPOSITION, pos)), 0);
    if (s.Wnd(w)) Send(w, ScrollMessage(bar), SB_ENDSCROLL, 0);
    return true;
  }
  // Other mouse messages are swallowed while the track runs; anything else is left to the caller.
  return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST;
}

}  // namespace vcl
