// A test hook of the control canvases: only the graphics layer and the tests include it; not installed.
#pragma once

namespace vcl {

// How many control canvases hold a DC of a window at the moment.
int DeviceContextCount();

}  // namespace vcl
