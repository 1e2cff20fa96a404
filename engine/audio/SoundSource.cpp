/*
 * Drives one engine sound through the id of its last play, asking the engine for the sound's state
 * instead of storing it. The weak engine pointer is locked for the length of each call that needs
 * it; with the engine gone, actions do nothing and queries answer false.
 */
#include "engine/audio/SoundSource.h"

#include "engine/audio/AudioEngine.h"

namespace engine {

SoundSource::SoundSource(Weak<AudioEngine> engine, std::shared_ptr<const SoundBuffer> buffer)
    : engine_(std::move(engine)), buffer_(std::move(buffer)) {}

// A source let go of while it plays takes its sound with it, as its owner stopped it.
SoundSource::~SoundSource() { stop(); }

void SoundSource::play() {
  Ptr<AudioEngine> engine = engine_.lock();
  if (!engine) return;
  // When the resume fails, control falls through and the sound starts afresh.
  if (id_ != 0 && engine->isEffectPaused(id_) && engine->resumeEffect(id_)) return;
  if (id_ != 0 && engine->isEffectPlaying(id_)) engine->stopEffect(id_);
  id_ = engine->playBuffer(buffer_, params_, true);
}

void SoundSource::pause() {
  Ptr<AudioEngine> engine = engine_.lock();
  if (engine && id_ != 0 && engine->isEffectPlaying(id_)) engine->pauseEffect(id_);
}

// Leaves id_ as it was, so soundId() still answers the last play.
void SoundSource::stop() {
  if (id_ == 0) return;
  Ptr<AudioEngine> engine = engine_.lock();
  if (engine && (engine->isEffectPlaying(id_) || engine->isEffectPaused(id_))) engine->stopEffect(id_);
}

bool SoundSource::isPlaying() const {
  Ptr<AudioEngine> engine = engine_.lock();
  return engine && id_ != 0 && engine->isEffectPlaying(id_);
}

bool SoundSource::isPaused() const {
  Ptr<AudioEngine> engine = engine_.lock();
  return engine && id_ != 0 && engine->isEffectPaused(id_);
}

}  // namespace engine
