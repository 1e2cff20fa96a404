#pragma once
// The game as the launcher runs it: the wiring between screens, levels and results, and the
// application delegate. `bsk` runs it; benchmarks that drive whole screens in process too.

#include <memory>

#include "engine/app/ApplicationDelegate.h"
#include "engine/app/Launcher.h"

namespace bsk {

std::unique_ptr<engine::ApplicationDelegate> makeGameDelegate(engine::LaunchContext& context);

}  // namespace bsk
