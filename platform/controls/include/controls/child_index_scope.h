// Scope types of the containers: the index of the windowless children's boxes held for the length of a scope.
#pragma once

#include "controls/win_control.h"

namespace vcl {

// HoldChildIndex on entry, ReleaseChildIndex on exit on every path: many children move, and the index of their
// boxes follows once, at the end.
class TChildIndexHeld {
 public:
  explicit TChildIndexHeld(TWinControl& Control) : FControl(Control) { FControl.HoldChildIndex(); }
  ~TChildIndexHeld() { FControl.ReleaseChildIndex(); }
  TChildIndexHeld(const TChildIndexHeld&) = delete;
  TChildIndexHeld& operator=(const TChildIndexHeld&) = delete;

 private:
  TWinControl& FControl;
};

}  // namespace vcl
