/*
 * Hands out and empties the log that record() fills while the engine holds mutex_. Readers take
 * the same lock and get copies, so later calls do not change what they received.
 */
#include "engine/audio/recording/RecordingAudioEngine.h"

#include <algorithm>
#include <iterator>

namespace engine {

std::vector<AudioCall> RecordingAudioEngine::calls() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return calls_;
}

std::vector<AudioCall> RecordingAudioEngine::calls(AudioCallKind kind) const {
  std::lock_guard<std::mutex> guard(mutex_);
  std::vector<AudioCall> out;
  std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
               [kind](const AudioCall& c) { return c.kind == kind; });
  return out;
}

void RecordingAudioEngine::clearCalls() {
  std::lock_guard<std::mutex> guard(mutex_);
  calls_.clear();
}

}  // namespace engine
