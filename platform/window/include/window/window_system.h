// The window service of a run together with the display it shows on. Whoever makes a TWindowSystem owns both:
// the window functions (winapi.h) work on it while it lives, and its windows, device contexts and display go with
// it. A program normally leaves it to the application's system, made on first use from the environment; a test
// makes its own on a headless display and starts from a fresh service each time.
#pragma once

#include <memory>

#include "window/display.h"

namespace vcl {

struct TWindowService;

class TWindowSystem {
 public:
  // Makes the service on `Display` and makes it current. A system made while another is current stands in for it
  // until it is destroyed (the other one's windows are out of reach meanwhile); then the other one is current again.
  explicit TWindowSystem(std::unique_ptr<TDisplay> Display);
  // Frees every window without sending it a message (the objects behind their procedures may be gone already),
  // then the display with its windows.
  ~TWindowSystem();
  TWindowSystem(const TWindowSystem&) = delete;
  TWindowSystem& operator=(const TWindowSystem&) = delete;

  TDisplay& Display() const { return *FDisplay; }
  TWindowService& Service() const { return *FService; }

  // The system the window functions work on: the newest one alive, otherwise the application's, made now with
  // the display of the environment (CreateConfiguredDisplay) and torn down at exit.
  static TWindowSystem& Current() { return FCurrent ? *FCurrent : Application(); }
  // The current system if there is one, without making the application's (for paths that must not start it).
  static TWindowSystem* CurrentIfMade() { return FCurrent; }
  // Makes the application's system now, on the given display. Gives false (and drops the display) when it exists
  // already.
  static bool StartApplication(std::unique_ptr<TDisplay> Display);

 private:
  static TWindowSystem& Application();

  std::unique_ptr<TDisplay> FDisplay;
  std::unique_ptr<TWindowService> FService;
  TWindowSystem* FPrevious = nullptr;
  static inline TWindowSystem* FCurrent = nullptr;
};

}  // namespace vcl
