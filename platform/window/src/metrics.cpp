// System metrics: the classic sizes of frames, scroll bars and captions, double-click limits, and the screen, at
// the display's resolution.
#include <algorithm>

#include "base/muldiv.h"
#include "service.h"

namespace vcl {

// Answers size queries in pixels. A fixed table holds the values for 96 dpi, and
// GetSystemMetricsForDpi scales them proportionally to the dpi it is given, while thin lines,
// edges and cursors take a whole-number factor instead. GetSystemMetrics and ScaleToDisplay pass
// in the display's dpi, which like the screen size is asked of the window service on each call and
// not kept here.
UINT GetDoubleClickTime() { return 500; }

namespace {

// The classic sizes at 96 dpi, before scaling.
int Metric96(int index) {
  switch (index) {
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL: return 16;
    case SM_CYVTHUMB: case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXICON: case SM_CYICON: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CYMENU: return 19;
    case SM_CXSIZE: case SM_CYSIZE: return 18;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG: case SM_CYDRAG: return 4;
    default: return 0;
  }
}

// The integer division keeps lines crisp: 144 dpi gives 1, 192 gives 2. Below 96 dpi it would give
// 0, so the maximum keeps a line visible.
int LineScaleAt(int dpi) { return std::max(1, dpi / 96); }

}  // namespace

int ScaleToDisplay(int Pixels96) { return MulDiv(Pixels96, GetLogicalDpi(), 96); }

int DisplayLineScale() { return LineScaleAt(GetLogicalDpi()); }

int GetSystemMetricsForDpi(int index, int dpi) {
  switch (index) {
    case SM_CXSCREEN: return GetScreenSize().cx;
    case SM_CYSCREEN: return GetScreenSize().cy;
    case SM_CXBORDER: case SM_CYBORDER: return LineScaleAt(dpi);
    case SM_CXEDGE: case SM_CYEDGE: return 2 * LineScaleAt(dpi);
    case SM_CXCURSOR: case SM_CYCURSOR: return 32 * LineScaleAt(dpi);
    case SM_MOUSEPRESENT: case SM_MOUSEWHEELPRESENT: return 1;
    case SM_SWAPBUTTON: return 0;
    case SM_CMOUSEBUTTONS: return 3;
    // An index missing from the table yields 0 here.
    default: return MulDiv(Metric96(index), dpi, 96);
  }
}

int GetSystemMetrics(int index) { return GetSystemMetricsForDpi(index, GetLogicalDpi()); }

int GetLogicalDpi() { return Service().Display.LogicalDpi(); }
TSize GetScreenSize() { return Service().Display.ScreenSize(); }

}  // namespace vcl
