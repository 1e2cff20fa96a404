#pragma once
// How a local stand-in behaves, so that the game's error paths can be run on a desktop.
// Filled from the settings at start-up; tests set it directly.

namespace engine {

enum class ServiceMode {
  Working,      // calls succeed (or, for content, answer that there is none)
  Failing,      // the service is there but every call fails
  Unavailable,  // the service is not there at all
};

struct ServiceConfig {
  ServiceMode mode = ServiceMode::Working;
};

}  // namespace engine
