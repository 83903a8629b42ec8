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
  // The layers' state first, newest first: it may still give back what it holds through the window functions. A
  // state made again meanwhile goes too.
  while (!FRunStates.empty()) {
    std::unique_ptr<TRunStateBase> state = std::move(FRunStates.back().State);
    FRunStates.pop_back();
    state.reset();
  }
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

void* TWindowSystem::FindRunState(const void* Key) const {
  for (const TRunStateEntry& entry : FRunStates)
    if (entry.Key == Key) return entry.Value;
  return nullptr;
}

void* TWindowSystem::AddRunState(const void* Key, std::unique_ptr<TRunStateBase> State, void* Value) {
  FRunStates.push_back({Key, std::move(State), Value});
  return Value;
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
