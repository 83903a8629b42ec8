// The common start of the benchmark programs that measure the components: the headless display (what is measured
// is the work, not presenting it on a screen) and the hierarchy classes registered, then RunBenchmarks.
#pragma once

#include <memory>

#include "Velmorin.h"
#include "goal_reporter.h"
#include "window/headless.h"
#include "window/window_system.h"

inline int RunOnHeadlessDisplay(int argc, char** argv, TGoalReporter::TSummary Summary,
                                const std::function<void()>& RegisterAll, const std::function<void()>& FreeScenes = {}) {
  vcl::TWindowSystem::StartApplication(std::make_unique<vcl::THeadlessDisplay>());
  Velmorin::Register();
  return RunBenchmarks(argc, argv, std::move(Summary), RegisterAll, FreeScenes);
}
