// Shared by the tests of the controls layer and the components: the headless display, and the application's
// message pump (a WM_QUIT it meets ends the application's Run, as in the real program).
#pragma once

#include "controls/application.h"
#include "headless.h"

namespace vcl::test {

// Dispatches everything pending, paints included.
inline void Pump() { Application->ProcessMessages(); }

}  // namespace vcl::test
