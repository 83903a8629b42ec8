// Choosing the display of a run: headless for tests (VELMORIN_DISPLAY=headless), SDL2 otherwise.
#include <cstdlib>
#include <cstring>

#include "base/sysutils.h"
#include "sdl/sdl_display.h"
#include "window/headless.h"
#include "window/window_system.h"

namespace vcl {

namespace {

// VELMORIN_DPI when it holds a resolution from 48 to 480, else 0 (the display finds its own).
int ConfiguredDpi() {
  if (const char* v = std::getenv("VELMORIN_DPI")) {
    const int dpi = std::atoi(v);
    if (dpi >= 48 && dpi <= 480) return dpi;
  }
  return 0;
}

}  // namespace

std::unique_ptr<TDisplay> CreateConfiguredDisplay() {
  const int dpi = ConfiguredDpi();
  const char* kind = std::getenv("VELMORIN_DISPLAY");
  if (kind && *kind && std::strcmp(kind, "headless") != 0 && std::strcmp(kind, "sdl") != 0)
    throw EDisplayError(
        Format("unknown VELMORIN_DISPLAY value \"%s\": the valid ones are \"sdl\" and \"headless\"", kind), 0);
  if (kind && std::strcmp(kind, "headless") == 0) return std::make_unique<THeadlessDisplay>(dpi ? dpi : 96);
  return CreateSdlDisplay(dpi);
}

TDisplay& CurrentDisplay() { return TWindowSystem::Current().Display(); }

bool DisplayOpen() { return TWindowSystem::CurrentIfMade() != nullptr; }

THeadlessDisplay* HeadlessDisplayOf(const TWindowSystem& System) {
  return dynamic_cast<THeadlessDisplay*>(&System.Display());
}
THeadlessDisplay* HeadlessDisplay() { return HeadlessDisplayOf(TWindowSystem::Current()); }

}  // namespace vcl
