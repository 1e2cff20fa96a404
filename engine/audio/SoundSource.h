#pragma once
// One loaded sound that its owner starts and stops itself (timed sounds, sound actions).
//
// Made by AudioEngine::soundSource. It keeps its sound loaded; playing again restarts it.
// Looping, gain, pan and pitch apply from the next play(). The engine is watched weakly:
// once it is gone the source is silent. Main thread.

#include <memory>
#include <string>

#include "engine/audio/SoundBuffer.h"
#include "engine/audio/SoundId.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioEngine;

class SoundSource : public Ref {
 public:
  SoundSource(Weak<AudioEngine> engine, std::shared_ptr<const SoundBuffer> buffer);
  ~SoundSource() override;

  // Starts the sound (from its beginning, stopping a play still going).
  void play();
  void stop();
  bool isPlaying() const;

  bool isLooping() const { return params_.loop; }
  void setLooping(bool loop) { params_.loop = loop; }
  float gain() const { return params_.gain; }
  void setGain(float gain) { params_.gain = gain; }
  float pan() const { return params_.pan; }
  void setPan(float pan) { params_.pan = pan; }
  // Ignored where the backend cannot change the rate (see the backend's header).
  float pitch() const { return params_.pitch; }
  void setPitch(float pitch) { params_.pitch = pitch; }

  // Exact length of one play-through, seconds.
  double duration() const { return buffer_->seconds(); }
  const std::string& file() const { return buffer_->file(); }
  // The id of the last play (0 before the first).
  SoundId soundId() const { return id_; }

 private:
  Weak<AudioEngine> engine_;
  std::shared_ptr<const SoundBuffer> buffer_;
  EffectParams params_;
  SoundId id_ = 0;
};

}  // namespace engine
