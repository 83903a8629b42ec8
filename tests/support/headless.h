// Shared by the tests of the window layer and the layers above it: the headless display the test binary runs on
// (headless_main.cpp starts it before any test) and a message pump on the window functions.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>

#include "window/headless.h"
#include "window/winapi.h"

namespace vcl::test {

// The current window system's display, which the tests need headless.
inline THeadlessDisplay& Display() {
  THeadlessDisplay* display = HeadlessDisplay();
  if (!display) throw std::runtime_error("these tests run on the headless display");
  return *display;
}

// Takes and dispatches messages until none is left (WM_QUIT is taken and dropped); gives how many.
inline int PumpMessages() {
  MSG m;
  int n = 0;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
    if (++n > 100000) {
      ADD_FAILURE() << "the queue never runs dry";
      break;
    }
  }
  return n;
}

}  // namespace vcl::test
