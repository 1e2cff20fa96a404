/*
 * Passes the game's sound calls to one audio engine, fixed when the facade is built. The shared
 * instance is created and dropped under a lock, while the calls themselves take none here. The
 * facade holds three things of its own: the last music file asked for, and the mute and enabled
 * values used to skip repeated calls.
 */
#include "game/ui/AudioFacade.h"

#include <utility>

namespace bsk {

std::mutex AudioFacade::creationMutex_;
engine::Ptr<AudioFacade> AudioFacade::instance_;

engine::Ptr<AudioFacade> AudioFacade::sharedEngine() {
  std::lock_guard<std::mutex> guard(creationMutex_);
  // Test and creation share one lock, so two threads arriving together cannot each build a facade.
  if (!instance_) instance_ = engine::Ptr<AudioFacade>::adopt(new AudioFacade(engine::AudioEngine::shared()));
  return instance_;
}

void AudioFacade::end() {
  engine::Ptr<AudioFacade> gone;
  {
    std::lock_guard<std::mutex> guard(creationMutex_);
    // Empties the shared pointer under the lock, so another thread sees either the old instance or
    // none. Callers still holding a Ptr keep the old facade alive.
    gone = std::exchange(instance_, nullptr);
  }
  // Released outside the lock: the destructor may run here.
}

AudioFacade::AudioFacade(engine::Ptr<engine::AudioEngine> engine) : engine_(std::move(engine)) {}

AudioFacade::~AudioFacade() = default;

// ---- Music ------------------------------------------------------------------------------

void AudioFacade::playBackgroundMusic(const std::string& file, bool loop) {
  // Recorded before the engine is asked and whatever comes of it, so a track that fails to start
  // is still remembered.
  bgFilePathPlayed_ = file;
  engine_->playMusic(file, loop);
}

void AudioFacade::stopBackgroundMusic() {
  bgFilePathPlayed_.clear();
  engine_->stopMusic();
}

void AudioFacade::pauseBackgroundMusic() { engine_->pauseMusic(); }
void AudioFacade::resumeBackgroundMusic() { engine_->resumeMusic(); }
void AudioFacade::rewindBackgroundMusic() { engine_->rewindMusic(); }
void AudioFacade::preloadBackgroundMusic(const std::string& file) { engine_->preloadMusic(file); }

bool AudioFacade::isBackgroundMusicPlaying() const { return engine_->isMusicPlaying(); }

bool AudioFacade::willPlayBackgroundMusic() const {
  // Asks the engine, not the mute_ and enabled_ copies kept here.
  return engine_->isEnabled() && !engine_->isMuted();
}

float AudioFacade::backgroundMusicVolume() const { return engine_->musicVolume(); }
void AudioFacade::setBackgroundMusicVolume(float volume) { engine_->setMusicVolume(volume); }

// ---- Effects ----------------------------------------------------------------------------

engine::SoundId AudioFacade::playEffect(const std::string& file) { return playEffect(file, 1.0f, 0.0f, 1.0f); }

engine::SoundId AudioFacade::playEffect(const std::string& file, float pitch, float pan, float gain) {
  // The final false means the effect does not loop.
  return engine_->playEffect(file, engine::EffectParams{pitch, pan, gain, false});
}

engine::SoundId AudioFacade::playEffect(const std::string& file, bool loop) {
  return engine_->playEffect(file, engine::EffectParams{1.0f, 0.0f, 1.0f, loop});
}

void AudioFacade::stopEffect(engine::SoundId id) {
  if (id == kNoSound) return;
  engine_->stopEffect(id);
}

void AudioFacade::preloadEffect(const std::string& file) { engine_->preloadEffect(file); }
void AudioFacade::unloadEffect(const std::string& file) { engine_->unloadEffect(file); }

float AudioFacade::effectsVolume() const { return engine_->effectsVolume(); }
void AudioFacade::setEffectsVolume(float volume) { engine_->setEffectsVolume(volume); }

engine::Ptr<engine::SoundSource> AudioFacade::soundSourceForFile(const std::string& file) {
  return engine_->soundSource(file);
}

// ---- State ------------------------------------------------------------------------------

void AudioFacade::setMute(bool mute) {
  // Compares with the facade's own copy, which starts as false: a first setMute(false) therefore
  // never reaches the engine.
  if (mute == mute_) return;
  mute_ = mute;
  engine_->setMute(mute);
}

void AudioFacade::setEnabled(bool enabled) {
  // Same rule, but the copy starts as true, so a first setEnabled(true) is not sent.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  engine_->setEnabled(enabled);
}

}  // namespace bsk
