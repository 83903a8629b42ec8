// Scope types of the controls layer: a control-state flag set for the length of a scope.
#pragma once

#include "controls/control.h"

namespace vcl {

// Includes `Flag` in the control's state on entry and excludes it on exit on every path (csCustomPaint for a
// paint that must go through PaintWindow, csPaintCopy while painting into another device context, ...).
class TControlStateChange {
 public:
  TControlStateChange(TControl& Control, TControlStateFlag Flag) : FControl(Control), FFlag(Flag) {
    FControl.SetControlState(FControl.ControlState() + FFlag);
  }
  ~TControlStateChange() { FControl.SetControlState(FControl.ControlState() - FFlag); }
  TControlStateChange(const TControlStateChange&) = delete;
  TControlStateChange& operator=(const TControlStateChange&) = delete;

 private:
  TControl& FControl;
  TControlStateFlag FFlag;
};

}  // namespace vcl
