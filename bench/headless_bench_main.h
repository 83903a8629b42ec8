// The common start and end of the benchmark programs that measure the components: the headless display (what is
// measured is the work, not presenting it on a screen) and the hierarchy classes registered.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "Velmorin.h"
#include "window/headless.h"
#include "window/window_system.h"

// Runs the benchmarks that `registerAll` registers through `reporter`; `freeScenes` (may be null) frees what the
// benchmarks kept, while the window system still stands.
template <class TReporter>
int RunOnHeadlessDisplay(int argc, char** argv, void (*registerAll)(), void (*freeScenes)()) {
  vcl::TWindowSystem::StartApplication(std::make_unique<vcl::THeadlessDisplay>());
  Velmorin::Register();
  benchmark::Initialize(&argc, argv);
  registerAll();
  TReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (freeScenes) freeScenes();
  benchmark::Shutdown();
  return 0;
}
