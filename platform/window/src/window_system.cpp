// The window system: the owner of one window service and its display, and the application's system made on first
// use.
#include "window/window_system.h"

#include "base/sysutils.h"
#include "gdi/gdi_internal.h"
#include "service.h"

namespace vcl {

namespace {

// The drawing service measures for the screen of the current display.
void MeasureScreen(TDisplay& display) {
  SetScreenLogicalDpi(display.LogicalDpi());
  const TSize size = display.ScreenSize();
  SetScreenSize(size.cx, size.cy);
}

}  // namespace

TWindowSystem::TWindowSystem(std::unique_ptr<TDisplay> Display)
    : FDisplay(std::move(Display)),
      FService(std::make_unique<TWindowService>(*FDisplay)),
      FPrevious(FCurrent) {
  MeasureScreen(*FDisplay);
  FCurrent = this;
}

TWindowSystem::~TWindowSystem() {
  FService.reset();
  FDisplay.reset();
  // Systems normally go newest first; one that goes out of turn is taken out of the chain where it stands.
  for (TWindowSystem** link = &FCurrent; *link; link = &(*link)->FPrevious) {
    if (*link == this) {
      *link = FPrevious;
      break;
    }
  }
  if (FCurrent) MeasureScreen(FCurrent->Display());
}

namespace {
std::unique_ptr<TWindowSystem>& ApplicationSystem() {
  static std::unique_ptr<TWindowSystem> system;
  return system;
}
}  // namespace

TWindowSystem& TWindowSystem::Application() {
  std::unique_ptr<TWindowSystem>& system = ApplicationSystem();
  if (!system) system = std::make_unique<TWindowSystem>(CreateConfiguredDisplay());
  return *system;
}

bool TWindowSystem::StartApplication(std::unique_ptr<TDisplay> Display) {
  std::unique_ptr<TWindowSystem>& system = ApplicationSystem();
  if (system) return false;
  system = std::make_unique<TWindowSystem>(std::move(Display));
  return true;
}

}  // namespace vcl
