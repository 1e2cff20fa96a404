#pragma once
// The headless audio engine: no device, exact lengths, and a log of every call.
//
// Lengths come from decoding the files (WAV); a sound plays until its length has passed on
// the engine's clock (advance(dt) each frame), so it "finishes" after its length in frames.
// Music is timed the same way. Headless runs and tests use it; it is also the silent
// engine the game gets before one is chosen. Pitch is kept in the log as given.

#include <vector>

#include "engine/audio/AudioCall.h"
#include "engine/audio/AudioEngine.h"

namespace engine {

class RecordingAudioEngine : public AudioEngine {
 public:
  RecordingAudioEngine() = default;

  // Every call so far, in order.
  std::vector<AudioCall> calls() const;
  // Only those of one kind.
  std::vector<AudioCall> calls(AudioCallKind kind) const;
  void clearCalls();

 protected:
  void record(const AudioCall& call) override { calls_.push_back(call); }

 private:
  std::vector<AudioCall> calls_;  // guarded by mutex_
};

}  // namespace engine
