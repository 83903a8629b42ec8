// Internal: the non-client parts of a window: its frame and edges (nonclient.cpp), the caption with its icon and
// buttons (caption.cpp), moving and sizing by the frame (frame_track.cpp), minimised and maximised states and what
// the window manager reports (window_state.cpp), and the system scroll bars (scrollbar.cpp).
#pragma once

#include <cstdint>

#include "input_router.h"
#include "window/display.h"
#include "window/winapi.h"

namespace vcl {

struct TWnd;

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

}  // namespace vcl
