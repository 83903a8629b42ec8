// Internal: the pictures of the cursors the class library draws itself, in the classic shapes.
#pragma once

#include "window/display.h"

namespace vcl {

// Whether the class library draws the cursor of this IDC_ id itself (drag, multi-drag, no-drop, the diagonal
// sizing arrows).
bool IsOwnCursorShape(int id);
// The picture of such a cursor with its hot spot: 32 x 32 at 96 dpi, each pixel repeated `times` times each way
// at higher resolutions (DisplayLineScale: 64 x 64 at 192 dpi).
TCursorImage OwnCursorShape(int id, int times = 1);

}  // namespace vcl
