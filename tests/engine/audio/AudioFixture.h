/*
 * Builds WAV files in memory from a short spec, writes them into a scratch folder and gives an
 * engine a resolver that finds them there. A test writes its files, sets the resolver, plays by
 * name and then moves the engine's time on by whole frames.
 */
#pragma once
// WAV files written by the tests themselves, and a recording engine that finds them.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/recording/RecordingAudioEngine.h"
#include "engine/platform/Folders.h"
#include "../platform/ScratchFolder.h"

namespace engine::testing {

// The defaults make half a second of mono 16-bit sound. Float samples need 32 bits per sample, and
// integer ones 8 or 16, to match what is written.
struct WavSpec {
  int sampleRate = 44100;
  int channels = 1;
  int bitsPerSample = 16;
  uint32_t frames = 22050;
  bool floatSamples = false;
};

// Lowest byte first, as WAV wants it: 0x1234 in 2 bytes gives 34 12.
inline void putLe(std::vector<char>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A quiet sawtooth, so the data is not all zeros.
inline std::vector<char> wavBytes(const WavSpec& s) {
  // Bytes of one frame over all channels: 2 channels of 16 bits give 4.
  const uint32_t blockAlign = static_cast<uint32_t>(s.channels * s.bitsPerSample / 8);
  const uint32_t dataBytes = blockAlign * s.frames;
  std::vector<char> out = {'R', 'I', 'F', 'F'};
  // The size counts what follows this field: 4 for WAVE, 24 for the format chunk and 8 for the
  // data header make 36, plus the samples.
  putLe(out, 36 + dataBytes, 4);
  for (char c : std::string("WAVEfmt ")) out.push_back(c);
  putLe(out, 16, 4);
  // WAV format tag: 3 is float, 1 is integer PCM.
  putLe(out, s.floatSamples ? 3 : 1, 2);
  putLe(out, static_cast<uint32_t>(s.channels), 2);
  putLe(out, static_cast<uint32_t>(s.sampleRate), 4);
  putLe(out, static_cast<uint32_t>(s.sampleRate) * blockAlign, 4);
  putLe(out, blockAlign, 2);
  putLe(out, static_cast<uint32_t>(s.bitsPerSample), 2);
  for (char c : std::string("data")) out.push_back(c);
  putLe(out, dataBytes, 4);
  // Counts samples, not frames, so neighbouring channels get neighbouring steps from -32 to 31.
  for (uint32_t i = 0; i < s.frames * static_cast<uint32_t>(s.channels); ++i) {
    const int step = static_cast<int>(i % 64) - 32;
    if (s.floatSamples) {
      float f = static_cast<float>(step) / 256.0f;
      uint32_t bits;
      std::memcpy(&bits, &f, 4);
      putLe(out, bits, 4);
    } else if (s.bitsPerSample == 8) {
      // 8-bit WAV samples are unsigned with silence at 128, so these run from 96 to 159.
      putLe(out, static_cast<uint32_t>(128 + step), 1);
    } else {
      putLe(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(step * 64))), 2);
    }
  }
  return out;
}

inline std::filesystem::path writeWav(const ScratchFolder& folder, const std::string& name, const WavSpec& spec) {
  const std::filesystem::path path = folder / name;
  const std::vector<char> bytes = wavBytes(spec);
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// Resolves names inside `folder` the way the game does (Folders' checks included).
inline AudioEngine::Resolver resolverFor(const ScratchFolder& folder) {
  auto folders = std::make_shared<Folders>([](std::string_view) { return std::optional<std::string>(); });
  folders->setResourceFolder(folder.path());
  // The resolver shares ownership of the folders object, which therefore lives as long as any copy
  // of the resolver.
  return [folders](const std::string& name) { return folders->resourcePath(name); };
}

// Frames of 1/60 s, as the game steps the engine.
inline void runFrames(AudioEngine& engine, int frames) {
  for (int i = 0; i < frames; ++i) engine.advance(1.0f / 60.0f);
}

}  // namespace engine::testing
