// Choosing the display of a run: headless for tests (VELMORIN_DISPLAY=headless), SDL2 otherwise.
#include <cstdlib>
#include <cstring>

#include "base/sysutils.h"
#include "window/headless.h"

namespace vcl {

namespace {

struct TCurrent {
  std::unique_ptr<TDisplay> Display;
  THeadlessDisplay* Headless = nullptr;
};

TCurrent& Current() {
  static TCurrent current;
  return current;
}

int ConfiguredDpi() {
  if (const char* v = std::getenv("VELMORIN_DPI")) {
    const int dpi = std::atoi(v);
    if (dpi >= 48 && dpi <= 480) return dpi;
  }
  return 96;
}

}  // namespace

TDisplay& CurrentDisplay() {
  TCurrent& c = Current();
  if (!c.Display) {
    const int dpi = ConfiguredDpi();
    const char* kind = std::getenv("VELMORIN_DISPLAY");
    if (kind && *kind && std::strcmp(kind, "headless") != 0 && std::strcmp(kind, "sdl") != 0)
      throw EDisplayError(Format("unknown VELMORIN_DISPLAY value \"%s\": the valid ones are \"sdl\" and \"headless\"",
                                 kind),
                          0);
    if (kind && std::strcmp(kind, "headless") == 0) {
      auto headless = std::make_unique<THeadlessDisplay>(dpi);
      c.Headless = headless.get();
      c.Display = std::move(headless);
    } else {
      c.Display = CreateSdlDisplay(dpi);
    }
    SetScreenLogicalDpi(c.Display->LogicalDpi());
    const TSize size = c.Display->ScreenSize();
    SetScreenSize(size.cx, size.cy);
  }
  return *c.Display;
}

bool DisplayOpen() { return Current().Display != nullptr; }

THeadlessDisplay* HeadlessDisplay() {
  CurrentDisplay();
  return Current().Headless;
}

}  // namespace vcl
