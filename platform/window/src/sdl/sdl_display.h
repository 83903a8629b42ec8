// The SDL2 display: real windows on the X display named by DISPLAY, chosen by CreateConfiguredDisplay.
#pragma once

#include <memory>

#include "window/display.h"

namespace vcl {

// dpi 0: the desktop's scale (Xft.dpi on X11), else 96.
std::unique_ptr<TDisplay> CreateSdlDisplay(int dpi);

}  // namespace vcl
