#pragma once
// The audio engine on SDL2_mixer: effects as mixer chunks on kSlots channels (one channel a
// slot), the music track as mixer music.
//
// The audio device is opened on first use (a preload, play or music call), not at start-up.
// When none can be opened (no device present) the engine goes on silently: it behaves as
// the recording engine does, timing every sound by the clock, so lengths stay exact. With
// SDL_AUDIODRIVER=dummy the device opens and SDL's dummy output consumes the sound.
//
// Pitch: SDL2_mixer cannot change a chunk's playback rate, so pitch is ignored here. Pan
// moves the sound between the speakers with Mix_SetPanning; gain, the effects volume and
// mute set the channel volume.
//
// Threads: SDL_mixer is only called with the engine's lock held; its own call-backs are not
// used (channels are polled), so nothing of ours runs on the audio thread.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioEngine.h"

struct _Mix_Music;

namespace engine {

class SdlMixerAudioEngine : public AudioEngine {
 public:
  SdlMixerAudioEngine();
  ~SdlMixerAudioEngine() override;

  // Whether a device is open (false before first use and when none could be opened).
  bool hasDevice() const;

 protected:
  std::shared_ptr<SoundBuffer> loadBuffer(const std::string& file, const std::filesystem::path& path) override;
  void startVoice(int slot, const SoundBuffer& buffer, const EffectParams& params, float volume) override;
  void stopVoice(int slot) override;
  void pauseVoice(int slot) override;
  void resumeVoice(int slot) override;
  void setVoiceVolume(int slot, float volume) override;
  std::optional<bool> voiceBusy(int slot) const override;
  bool startMusicOutput(const std::filesystem::path& path, bool loop, float volume) override;
  void stopMusicOutput() override;
  void pauseMusicOutput() override;
  void resumeMusicOutput() override;
  void setMusicOutputVolume(float volume) override;
  std::optional<bool> musicBusy() const override;

 private:
  enum class DeviceState { NotTried, Open, Unavailable };
  bool ensureDevice();
  void freeMusic();

  DeviceState device_ = DeviceState::NotTried;
  _Mix_Music* music_ = nullptr;
};

}  // namespace engine
