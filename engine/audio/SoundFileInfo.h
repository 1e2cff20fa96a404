#pragma once
// The decoded length of a sound file, without playing it.
//
// Our sound resources are WAV whatever their extension (".caf", ".mp3", ".m4a"), so the
// file is recognised by its content. The answer is exact to the sample: the frame count of
// the decoded data at the file's own rate. Any thread; needs no audio device.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

struct SoundFileInfo {
  int sampleRate = 0;    // frames per second
  int channels = 0;
  uint64_t frames = 0;   // sample frames of decoded audio
  double seconds() const { return sampleRate > 0 ? double(frames) / sampleRate : 0.0; }

  // nullopt when the file is missing or is not a WAV file SDL can decode.
  static std::optional<SoundFileInfo> read(const std::filesystem::path& path);
};

}  // namespace engine
