/*
 * Plays the engine's sounds through SDL_mixer, with each playback slot used as the mixer channel
 * of the same number. The device is opened on the first load of an effect or start of music, not
 * in the constructor. If that fails, the loading and music hooks fall back to the base class and
 * the busy hooks answer nullopt, so the engine's clock decides when sounds end. The hooks run with
 * mutex_ already held, so they test device_ directly: hasDevice() would lock the mutex a second
 * time.
 */
#include "engine/audio/sdl_mixer/SdlMixerAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundFileInfo.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;  // Hz
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;  // device buffer, sample frames (~23 ms)

// Maps 0..1 onto the mixer's 0..128, so 0.5 becomes 64; values outside the range are clamped.
int mixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A buffer with its decoded mixer chunk.
class ChunkBuffer : public SoundBuffer {
 public:
  ChunkBuffer(std::string file, double seconds, Mix_Chunk* chunk) : SoundBuffer(std::move(file), seconds), chunk_(chunk) {}
  // The chunk is owned here, so it is freed when the last cache entry, source or voice sharing the
  // buffer lets go.
  ~ChunkBuffer() override { Mix_FreeChunk(chunk_); }
  Mix_Chunk* chunk() const { return chunk_; }

 private:
  Mix_Chunk* chunk_;
};

// Length of a chunk at the device's format (for files SDL_LoadWAV cannot read).
double chunkSeconds(const Mix_Chunk& chunk) {
  // Mix_LoadWAV has converted the chunk to the device's format, so its byte count must be divided
  // by the device's frame size and rate, not the file's. At 44100 Hz, 16-bit stereo, 176400 bytes
  // last 1 second.
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0;
  const int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  return bytesPerFrame > 0 ? double(chunk.alen / static_cast<Uint32>(bytesPerFrame)) / frequency : 0.0;
}

}  // namespace

SdlMixerAudioEngine::SdlMixerAudioEngine() = default;

SdlMixerAudioEngine::~SdlMixerAudioEngine() {
  // In the other states there is nothing to undo: ensureDevice() takes back its own steps when it
  // fails.
  if (device_ != DeviceState::Open) return;
  Mix_HaltChannel(-1);
  freeMusic();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudioEngine::hasDevice() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return device_ == DeviceState::Open;
}

bool SdlMixerAudioEngine::ensureDevice() {
  if (device_ != DeviceState::NotTried) return device_ == DeviceState::Open;
  // Set before trying, so that each early return below leaves it in place and a failed opening is
  // not tried again on every load.
  device_ = DeviceState::Unavailable;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder library; Ogg is optional
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // One channel per slot, since slot numbers are passed to the mixer unchanged.
  Mix_AllocateChannels(kSlots);
  device_ = DeviceState::Open;
  return true;
}

std::shared_ptr<SoundBuffer> SdlMixerAudioEngine::loadBuffer(const std::string& file,
                                                             const std::filesystem::path& path) {
  if (!ensureDevice()) return AudioEngine::loadBuffer(file, path);
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) return nullptr;
  // The length is read from the file itself, because conversion to the device's rate can change
  // the frame count; the chunk is measured only when that read fails.
  const std::optional<SoundFileInfo> info = SoundFileInfo::read(path);
  const double seconds = info ? info->seconds() : chunkSeconds(*chunk);
  return std::make_shared<ChunkBuffer>(file, seconds, chunk);
}

void SdlMixerAudioEngine::startVoice(int slot, const SoundBuffer& buffer, const EffectParams& params, float volume) {
  // A buffer made by the base class carries no chunk, so the cast gives null and nothing is
  // started.
  const auto* chunk = dynamic_cast<const ChunkBuffer*>(&buffer);
  if (device_ != DeviceState::Open || !chunk) return;
  const float pan = std::clamp(params.pan, -1.0f, 1.0f);
  // Panning only lowers the far side: pan 0 gives 255 and 255, pan 0.5 gives 128 left and 255
  // right, pan -1 gives 255 and 0.
  const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - pan)));
  const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + pan)));
  Mix_SetPanning(slot, left, right);
  Mix_Volume(slot, mixerVolume(volume));
  // The last argument counts repeats after the first play: 0 plays once, -1 repeats without end.
  Mix_PlayChannel(slot, chunk->chunk(), params.loop ? -1 : 0);
}

void SdlMixerAudioEngine::stopVoice(int slot) {
  if (device_ == DeviceState::Open) Mix_HaltChannel(slot);
}

void SdlMixerAudioEngine::pauseVoice(int slot) {
  if (device_ == DeviceState::Open) Mix_Pause(slot);
}

void SdlMixerAudioEngine::resumeVoice(int slot) {
  if (device_ == DeviceState::Open) Mix_Resume(slot);
}

void SdlMixerAudioEngine::setVoiceVolume(int slot, float volume) {
  if (device_ == DeviceState::Open) Mix_Volume(slot, mixerVolume(volume));
}

std::optional<bool> SdlMixerAudioEngine::voiceBusy(int slot) const {
  if (device_ != DeviceState::Open) return std::nullopt;
  // Mix_Playing also counts a paused channel, so a held sound still reports busy.
  return Mix_Playing(slot) != 0;
}

bool SdlMixerAudioEngine::startMusicOutput(const std::filesystem::path& path, bool loop, float volume) {
  // The old track goes first, so when the new file fails to load or start, no music is left
  // playing.
  freeMusic();
  if (!ensureDevice()) return AudioEngine::startMusicOutput(path, loop, volume);
  music_ = Mix_LoadMUS(path.c_str());
  if (!music_) return false;
  Mix_VolumeMusic(mixerVolume(volume));
  // For music the count is of plays, not repeats: 1 plays once, -1 loops.
  if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
    freeMusic();
    return false;
  }
  return true;
}

void SdlMixerAudioEngine::freeMusic() {
  if (!music_) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  // Null means no track: the other music hooks test it, and a second call returns at once.
  music_ = nullptr;
}

void SdlMixerAudioEngine::stopMusicOutput() { freeMusic(); }

void SdlMixerAudioEngine::pauseMusicOutput() {
  if (music_) Mix_PauseMusic();
}

void SdlMixerAudioEngine::resumeMusicOutput() {
  if (music_) Mix_ResumeMusic();
}

void SdlMixerAudioEngine::setMusicOutputVolume(float volume) {
  if (music_) Mix_VolumeMusic(mixerVolume(volume));
}

std::optional<bool> SdlMixerAudioEngine::musicBusy() const {
  if (device_ != DeviceState::Open) return std::nullopt;
  return music_ != nullptr && Mix_PlayingMusic() != 0;
}

}  // namespace engine
