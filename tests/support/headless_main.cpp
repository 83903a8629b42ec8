// The main function of the test programs that use windows: they start the application's window system on a
// headless display themselves, so a test program runs the same by hand as under CTest, whatever the environment
// names, and never opens a real window (also while CTest only lists its tests).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "window/headless.h"
#include "window/window_system.h"

int main(int argc, char** argv) {
  if (!vcl::TWindowSystem::StartApplication(std::make_unique<vcl::THeadlessDisplay>()) && !vcl::HeadlessDisplay()) {
    std::fprintf(stderr, "a window system on another display was started before the tests\n");
    return 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
