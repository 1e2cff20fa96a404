/*
 * Turns a backend's name into its enum value and that value into a new engine, so an unknown name
 * shows up as nullopt before anything is built.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/recording/RecordingAudioEngine.h"
#include "engine/audio/sdl_mixer/SdlMixerAudioEngine.h"

namespace engine {

std::optional<AudioBackend> audioBackendNamed(std::string_view name) {
  if (name == "sdl" || name == "sdl_mixer") return AudioBackend::SdlMixer;
  if (name == "recording" || name == "headless") return AudioBackend::Recording;
  return std::nullopt;
}

Ptr<AudioEngine> makeAudioEngine(AudioBackend backend) {
  switch (backend) {
    case AudioBackend::SdlMixer:
      return make<SdlMixerAudioEngine>();
    case AudioBackend::Recording:
      return make<RecordingAudioEngine>();
  }
  // Reached only by a value outside the enum, such as a cast integer.
  return make<RecordingAudioEngine>();
}

}  // namespace engine
