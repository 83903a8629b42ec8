// The window service of a run together with the display it shows on. Whoever makes a TWindowSystem owns both:
// the window functions (winapi.h) work on it while it lives, and its windows, device contexts and display go with
// it. A program normally leaves it to the application's system, made on first use from the environment; a test
// makes its own on a headless display and starts from a fresh service each time.
#pragma once

#include <memory>
#include <vector>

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

  // The object of type T that the layers above keep for this run (their maps of windows, canvases, the drag in
  // progress): made on first use, destroyed with the system before its windows and display, the newest first. So
  // a second system starts from nothing, without this layer knowing what the others keep.
  template <class T>
  T& RunState();

 private:
  struct TRunStateBase {
    virtual ~TRunStateBase() = default;
  };
  template <class T>
  struct TRunStateOf final : TRunStateBase {
    T Value;
  };
  struct TRunStateEntry {
    const void* Key;
    std::unique_ptr<TRunStateBase> State;
    void* Value;
  };
  // One address per type: the key of its state.
  template <class T>
  static constexpr char RunStateKey = 0;
  void* FindRunState(const void* Key) const;
  void* AddRunState(const void* Key, std::unique_ptr<TRunStateBase> State, void* Value);

  static TWindowSystem& Application();

  std::unique_ptr<TDisplay> FDisplay;
  std::unique_ptr<TWindowService> FService;
  TWindowSystem* FPrevious = nullptr;
  std::vector<TRunStateEntry> FRunStates;  // in the order they were made
  static inline TWindowSystem* FCurrent = nullptr;
};

template <class T>
T& TWindowSystem::RunState() {
  if (void* found = FindRunState(&RunStateKey<T>)) return *static_cast<T*>(found);
  auto state = std::make_unique<TRunStateOf<T>>();
  void* value = &state->Value;
  return *static_cast<T*>(AddRunState(&RunStateKey<T>, std::move(state), value));
}

}  // namespace vcl
