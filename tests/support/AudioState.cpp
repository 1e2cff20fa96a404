// The audio layer's shared state: the engine everything plays through. Asking for it makes a
// recording one when none is set, so a fresh process answers "recording, 0 calls"; an engine a
// test set, or calls a test left on the default one, show.

#include "engine/audio/AudioEngine.h"
#include "engine/audio/recording/RecordingAudioEngine.h"
#include "support/SharedState.h"

namespace bsk::test {
namespace {

std::string sharedEngine() {
  const engine::Ptr<engine::AudioEngine> shared = engine::AudioEngine::shared();
  const auto* recording = dynamic_cast<const engine::RecordingAudioEngine*>(shared.get());
  if (!recording) return "another engine";
  std::string kinds;
  for (const engine::AudioCall& call : recording->calls()) kinds += std::to_string(static_cast<int>(call.kind)) + call.file + " ";
  return "recording, " + std::to_string(recording->calls().size()) + " calls " + kinds;
}

const StateProbes probes{{"the shared audio engine", sharedEngine}};

}  // namespace
}  // namespace bsk::test
