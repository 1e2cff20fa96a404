#pragma once
// Which audio engine the game runs with, chosen at start-up.

#include <optional>
#include <string_view>

#include "engine/audio/AudioEngine.h"

namespace engine {

enum class AudioBackend {
  SdlMixer,   // real sound (silent, but timed, without a device)
  Recording,  // headless runs and tests: no device, every call logged
};

// "sdl" / "sdl_mixer" or "recording" / "headless"; nullopt for anything else.
std::optional<AudioBackend> audioBackendNamed(std::string_view name);

Ptr<AudioEngine> makeAudioEngine(AudioBackend backend);

}  // namespace engine
