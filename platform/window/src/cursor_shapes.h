// Internal: the pictures of the cursors the class library draws itself, in the classic shapes.
#pragma once

#include "window/display.h"

namespace vcl {

// Whether the class library draws the cursor of this IDC_ id itself (drag, multi-drag, no-drop, the diagonal
// sizing arrows).
bool IsOwnCursorShape(int id);
// The 32 x 32 picture of such a cursor, with its hot spot.
TCursorImage OwnCursorShape(int id);

}  // namespace vcl
