#pragma once
// One loaded effect: decoded by the backend, shared by the engine's cache, the sound
// sources made on it and the sounds playing it (so unloading a file never cuts a sound
// that still plays from a source).

#include <string>

namespace engine {

class SoundBuffer {
 public:
  SoundBuffer(std::string file, double seconds) : file_(std::move(file)), seconds_(seconds) {}
  virtual ~SoundBuffer() = default;
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  // The resource name it was loaded by.
  const std::string& file() const { return file_; }
  // Exact decoded length.
  double seconds() const { return seconds_; }

 private:
  std::string file_;
  double seconds_;
};

}  // namespace engine
