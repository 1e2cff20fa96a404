#pragma once
// One loaded sound that its owner starts, pauses and stops itself (timed sounds, sound
// actions, loops that a pause menu holds).
//
// Made by AudioEngine::soundSource. It keeps its sound loaded; playing again restarts it,
// except after pause(), when play() goes on where the sound was held. Looping, gain, pan and
// pitch apply from the next play() that starts it. The engine is watched weakly: once it is
// gone the source is silent. Main thread.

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

  // Starts the sound from its beginning (stopping a play still going), or, when it is
  // paused, lets it go on from where it was paused.
  void play();
  // Holds a playing sound where it is; nothing when it is not playing.
  void pause();
  void stop();
  // Playing and not paused.
  bool isPlaying() const;
  bool isPaused() const;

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
