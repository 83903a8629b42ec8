// A test hook of the control canvases: only the controls layer and the tests include it; not installed.
#pragma once

namespace vcl {

// How many control canvases of the current run hold a window DC at the moment.
int DeviceContextCount();

}  // namespace vcl
