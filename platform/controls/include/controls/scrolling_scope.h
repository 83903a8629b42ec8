// Scope types of the scrolling containers: the automatic scroll ranges held for the length of a scope.
#pragma once

#include "controls/scrolling.h"

namespace vcl {

// DisableAutoRange on entry, EnableAutoRange on exit on every path: many children move and the ranges are worked
// out once, at the end.
class TAutoRangeHeld {
 public:
  explicit TAutoRangeHeld(TScrollingWinControl& Control) : FControl(Control) { FControl.DisableAutoRange(); }
  ~TAutoRangeHeld() { FControl.EnableAutoRange(); }
  TAutoRangeHeld(const TAutoRangeHeld&) = delete;
  TAutoRangeHeld& operator=(const TAutoRangeHeld&) = delete;

 private:
  TScrollingWinControl& FControl;
};

}  // namespace vcl
