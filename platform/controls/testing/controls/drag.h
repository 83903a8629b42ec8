// The drag manager's entry points. Controls start drags through them (BeginDrag, the dmAutomatic press); the
// controls layer installs its own drag manager behind them when the first control is made, and a test may put
// others in its place for a while. A test hook: only the controls layer and the tests include it; not installed.
#pragma once

#include <functional>

namespace vcl {

class TControl;

struct TDragManagerHooks {
  // Starts a drag of Control: at once when Immediate, else once the mouse has moved Threshold pixels
  // (a negative Threshold: Mouse.DragThreshold).
  std::function<void(TControl* Control, bool Immediate, int Threshold)> BeginDrag;
  // Whether Control is the one being dragged now.
  std::function<bool(const TControl* Control)> Dragging;
  // Takes the running drag's tracking step again at its last tracked position (controls/drag_tracking.h).
  std::function<void()> RepeatStep;
};

void SetDragManagerHooks(TDragManagerHooks Hooks);
const TDragManagerHooks& DragManagerHooks();

}  // namespace vcl
