// Internal: the application's drag manager. It runs at most one drag at a time; the controls layer feeds it the
// messages of a running drag: the mouse messages of the window holding the drag's capture (and the loss of that
// capture) from the window procedure, and the key messages from the application's loop before they are dispatched.
#pragma once

#include "base/messages.h"
#include "window/winapi.h"

namespace vcl {

// Installs the drag manager behind the drag hooks of controls/drag.h.
void InstallDragManager();
// A message of the window procedure of Wnd; true when the drag took it and it goes no further.
bool DragFilterWindowMessage(HWND Wnd, TMessage& Message);
// A message of any window once its window procedure has handled it: a wheel turned during a running drag may have
// scrolled what lies under the pointer, so the tracking step is taken again there.
void DragAfterWindowMessage(const TMessage& Message);
// A key message taken from the queue; true when the drag took it and it goes no further (Escape).
bool DragFilterKeyMessage(const MSG& Msg);

}  // namespace vcl
