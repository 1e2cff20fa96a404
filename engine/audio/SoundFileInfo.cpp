/*
 * Measures a sound file by having SDL decode it whole, then dividing the decoded byte count by the
 * size of one sample frame.
 */
#include "engine/audio/SoundFileInfo.h"

#include <SDL.h>

namespace engine {

std::optional<SoundFileInfo> SoundFileInfo::read(const std::filesystem::path& path) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return std::nullopt;
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  // SDL_LoadWAV_RW decodes (PCM, float, ADPCM, ...) and closes the stream (freesrc = 1).
  if (!SDL_LoadWAV_RW(file, 1, &spec, &data, &bytes)) return std::nullopt;
  SDL_FreeWAV(data);
  // 16-bit stereo gives 16 / 8 * 2 = 4 bytes per frame, so 176400 decoded bytes are 44100 frames.
  const int bytesPerFrame = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  if (bytesPerFrame <= 0 || spec.freq <= 0) return std::nullopt;
  SoundFileInfo info;
  info.sampleRate = spec.freq;
  info.channels = spec.channels;
  info.frames = bytes / static_cast<uint32_t>(bytesPerFrame);
  return info;
}

}  // namespace engine
