#pragma once
// The audio engine: effects by file name, sound sources, and one music track.
//
// One engine for the run, chosen at start-up (makeAudioEngine, AudioBackend.h) and installed
// with setShared. This class holds what every backend shares: the effect cache, the playback
// slots and their sound ids, the music state and the clock; a backend overrides the
// protected hooks to make actual sound (SdlMixerAudioEngine) or to log (RecordingAudioEngine).
//
// Names: resource names ("ribbit1.caf", "music.m4a") go through the resolver (by default
// Folders::shared().resourcePath, which prefers "-hd" variants and refuses unsafe names).
// The files hold WAV (perhaps Ogg) whatever their extension; they are decoded by content.
//
// Effects: playEffect answers a sound id, or kNoSound when the file cannot be loaded. There
// are kSlots playback slots; when all are busy the sound started longest ago is cut. Ids
// carry the slot's generation, so a stale id never stops the newer sound in its slot. A
// paused sound keeps its slot and its place in the sound (and, without a device, the time
// it has left) until it is resumed or stopped; it does not count as playing meanwhile.
//
// Clock: advance(dt) is called once a frame (seconds), by the frame driver beside
// Director::step. Without a device, a sound is playing
// until its length has passed on this clock (looping ones until stopped); with a device the
// backend says when a channel has finished.
//
// Volumes are 0..1. Muting silences everything but keeps the volumes; a disabled engine
// plays nothing (effects answer kNoSound, the music pauses until enabled again).
//
// Threads: every call takes the engine's lock; preloads come from the level-building
// worker, everything else from the main thread.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioCall.h"
#include "engine/audio/SoundBuffer.h"
#include "engine/audio/SoundId.h"
#include "engine/audio/SoundIdAllocator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioEngine : public Ref {
 public:
  using Resolver = std::function<std::optional<std::filesystem::path>(const std::string& name)>;
  static constexpr int kSlots = 32;

  // The engine installed at start-up; a silent recording engine until one is.
  static Ptr<AudioEngine> shared();
  static void setShared(Ptr<AudioEngine> engine);

  ~AudioEngine() override;

  // An empty function restores the default (the resource folder).
  void setResolver(Resolver resolver);

  // ---- Effects -----------------------------------------------------------------------------
  // Loads the file's sound into the cache; false when it cannot be loaded.
  bool preloadEffect(const std::string& file);
  // Drops it from the cache (sounds and sources still using it keep it).
  void unloadEffect(const std::string& file);
  bool isEffectLoaded(const std::string& file) const;
  // Loads the file when needed; kNoSound when it cannot be loaded.
  SoundId playEffect(const std::string& file, const EffectParams& params = {});
  SoundId playEffect(const std::string& file, float pitch, float pan, float gain, bool loop = false) {
    return playEffect(file, EffectParams{pitch, pan, gain, loop});
  }
  // Plays a loaded sound (what sound sources use).
  SoundId playBuffer(const std::shared_ptr<const SoundBuffer>& buffer, const EffectParams& params,
                     bool fromSource = false);
  // Stale ids, 0 and kNoSound stop nothing. A paused sound can be stopped.
  void stopEffect(SoundId id);
  // Playing and not paused.
  bool isEffectPlaying(SoundId id) const;
  // Holds a playing sound where it is; false (and nothing held) when none plays under `id`.
  bool pauseEffect(SoundId id);
  // A held sound goes on from where it was held; false when none is held under `id`.
  bool resumeEffect(SoundId id);
  bool isEffectPaused(SoundId id) const;
  void stopAllEffects();
  float effectsVolume() const;
  void setEffectsVolume(float volume);

  // A new source on the file's sound; null when it cannot be loaded.
  Ptr<SoundSource> soundSource(const std::string& file);

  // Exact length of a file's sound in seconds, without playing it; nullopt when it cannot
  // be read.
  std::optional<double> durationOf(const std::string& file);

  // ---- Music --------------------------------------------------------------------------------
  // Replaces the track: the one playing stops, the new one starts from its beginning.
  // False (and no track) when the file cannot be played.
  bool playMusic(const std::string& file, bool loop = true);
  // Reads a track's length ahead (any thread: a screen's builder), so that playMusic, which
  // otherwise reads the whole file for it, starts the track without that wait.
  void preloadMusic(const std::string& file);
  void stopMusic();
  void pauseMusic();
  void resumeMusic();
  // Back to the beginning; a paused track stays paused.
  void rewindMusic();
  // Started, not paused or stopped, and not run to its end.
  bool isMusicPlaying() const;
  bool isMusicPaused() const;
  // The file of the current track; empty when none.
  std::string musicFile() const;
  float musicVolume() const;
  void setMusicVolume(float volume);

  // ---- State ----------------------------------------------------------------------------------
  bool isMuted() const;
  void setMute(bool mute);
  bool isEnabled() const;
  void setEnabled(bool enabled);

  // ---- Clock ----------------------------------------------------------------------------------
  void advance(float dt);
  double now() const;

 protected:
  AudioEngine();

  // Backend hooks, all called with mutex_ held. A backend without a device leaves the
  // "busy" hooks answering nullopt: the clock decides.
  // Decodes a file; the default reads its length only (a silent buffer). Null: unloadable.
  virtual std::shared_ptr<SoundBuffer> loadBuffer(const std::string& file, const std::filesystem::path& path);
  // Starts `buffer` in `slot` at `volume` (gain, effects volume and mute applied).
  virtual void startVoice(int /*slot*/, const SoundBuffer& /*buffer*/, const EffectParams& /*params*/,
                          float /*volume*/) {}
  virtual void stopVoice(int /*slot*/) {}
  virtual void pauseVoice(int /*slot*/) {}
  virtual void resumeVoice(int /*slot*/) {}
  virtual void setVoiceVolume(int /*slot*/, float /*volume*/) {}
  virtual std::optional<bool> voiceBusy(int /*slot*/) const { return std::nullopt; }
  // False when the file cannot be played as music.
  virtual bool startMusicOutput(const std::filesystem::path& path, bool loop, float volume);
  virtual void stopMusicOutput() {}
  virtual void pauseMusicOutput() {}
  virtual void resumeMusicOutput() {}
  virtual void setMusicOutputVolume(float /*volume*/) {}
  virtual std::optional<bool> musicBusy() const { return std::nullopt; }
  // Every call, for the recorder.
  virtual void record(const AudioCall& /*call*/) {}

  mutable std::mutex mutex_;

 private:
  struct Voice {
    std::shared_ptr<const SoundBuffer> buffer;
    EffectParams params;
    double endsAt = 0;  // on the clock; infinity when looping
    double leftWhenPaused = 0;  // seconds still to play when it was paused
    uint64_t order = 0;
    bool active = false;
    bool paused = false;
  };
  struct Music {
    std::string file;
    bool loop = false;
    bool active = false;
    bool paused = false;
    double elapsed = 0;
    double seconds = 0;  // 0: unknown length
  };

  AudioCall call(AudioCallKind kind) const;
  std::optional<std::filesystem::path> resolve(const std::string& file) const;
  std::shared_ptr<const SoundBuffer> bufferFor(const std::string& file);
  // Holds a sound, playing or paused.
  bool slotBusy(int slot) const;
  std::optional<int> busySlotOf(SoundId id) const;
  void recordEffectCall(AudioCallKind kind, SoundId id, int slot, bool done);
  int freeSlot();
  void stopSlot(int slot);
  float voiceVolume(const Voice& voice) const;
  float musicOutputVolume() const;
  void applyVolumes();
  bool musicRunning() const;

  Resolver resolver_;
  std::map<std::string, std::shared_ptr<const SoundBuffer>> buffers_;
  SoundIdAllocator ids_{kSlots};
  std::vector<Voice> voices_ = std::vector<Voice>(kSlots);
  uint64_t nextOrder_ = 0;
  Music music_;
  std::map<std::filesystem::path, double> musicSeconds_;  // preloaded tracks' lengths
  float effectsVolume_ = 1;
  float musicVolume_ = 1;
  bool muted_ = false;
  bool enabled_ = true;
  double now_ = 0;
};

}  // namespace engine
