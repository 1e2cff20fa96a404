#pragma once
// The one object through which the game makes sound: effects by file name, sound sources
// for timed sounds, and one music track.
//
// A thin layer over the audio engine installed at start-up (engine::AudioEngine::shared()).
// What it adds is the memory of the music file last started, bgFilePathPlayed(): a screen
// starts its track only when that file differs from its own, so moving between menu screens
// or replaying a mini-game never restarts a track that already plays. The memory records
// what was asked, not what the engine managed to play.
//
// Threads: sharedEngine() may be called from any thread (the level-building worker preloads
// effects while the main thread plays); creating the one instance takes a class-wide lock.
// Effect preloads may come from the worker (the engine locks itself); everything else is
// main-thread only.

#include <mutex>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundId.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Ref.h"

namespace bsk {

class AudioFacade : public engine::Ref {
 public:
  // What playEffect answers when the file cannot be loaded; stopping it does nothing.
  static constexpr engine::SoundId kNoSound = engine::kNoSound;  // 267312043
  static_assert(kNoSound == 267312043);

  // The instance, made on first use over the engine installed at that moment.
  static engine::Ptr<AudioFacade> sharedEngine();
  // Forgets the instance (the next sharedEngine() makes a new one over the engine installed
  // then). The game never calls it; tests do, to start from a fresh facade.
  static void end();

  ~AudioFacade() override;

  // ---- Music ----------------------------------------------------------------------------
  // Remembers `file`, then replaces the track with it.
  void playBackgroundMusic(const std::string& file, bool loop = true);
  // Forgets the remembered file, then stops the track.
  void stopBackgroundMusic();
  // These leave the remembered file alone.
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void rewindBackgroundMusic();
  // Reads the track's length ahead (any thread), which starting it would otherwise read.
  void preloadBackgroundMusic(const std::string& file);
  bool isBackgroundMusicPlaying() const;
  // Whether a track started now would be heard: the engine is enabled and not muted.
  bool willPlayBackgroundMusic() const;
  float backgroundMusicVolume() const;  // 0..1
  void setBackgroundMusicVolume(float volume);

  // The music file last started; empty after creation and after stopBackgroundMusic().
  const std::string& bgFilePathPlayed() const { return bgFilePathPlayed_; }
  void setBgFilePathPlayed(std::string file) { bgFilePathPlayed_ = std::move(file); }

  // ---- Effects --------------------------------------------------------------------------
  // The file's sound is loaded when needed; kNoSound when it cannot be loaded.
  engine::SoundId playEffect(const std::string& file);
  // Pitch: playback-rate factor; pan -1 (left) .. 1 (right); gain 0..1.
  engine::SoundId playEffect(const std::string& file, float pitch, float pan, float gain);
  engine::SoundId playEffect(const std::string& file, bool loop);
  void stopEffect(engine::SoundId id);
  void preloadEffect(const std::string& file);
  void unloadEffect(const std::string& file);
  // The master gain of effects, 0..1 (the sound setting: 1 on, 0 off).
  float effectsVolume() const;
  void setEffectsVolume(float volume);
  // A new source on the file's sound, which the caller plays and stops; null when the
  // file cannot be loaded.
  engine::Ptr<engine::SoundSource> soundSourceForFile(const std::string& file);

  // ---- State ----------------------------------------------------------------------------
  // A call with the value already held sends nothing to the engine.
  bool mute() const { return mute_; }
  void setMute(bool mute);
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  const engine::Ptr<engine::AudioEngine>& audioEngine() const { return engine_; }

 private:
  explicit AudioFacade(engine::Ptr<engine::AudioEngine> engine);

  static std::mutex creationMutex_;
  static engine::Ptr<AudioFacade> instance_;

  engine::Ptr<engine::AudioEngine> engine_;
  bool mute_ = false;
  bool enabled_ = true;
  std::string bgFilePathPlayed_;
};

}  // namespace bsk
