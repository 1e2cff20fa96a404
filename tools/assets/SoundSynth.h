#pragma once
// A small synthesizer for the game's placeholder sounds: tones with pitch glides, filtered
// noise, envelopes, and a mixer, written as 16-bit mono WAV (which the audio engine decodes
// by content, whatever the file's extension).

#include <cstdint>
#include <filesystem>
#include <vector>

namespace bsk::assets {

constexpr int kSampleRate = 22050;

enum class Wave { Sine, Triangle, Square, Saw };

struct ToneSpec {
  double startHz = 440;
  double endHz = 440;     // glides exponentially from startHz
  double seconds = 0.1;
  Wave wave = Wave::Sine;
  double gain = 0.5;
  double attack = 0.005;  // seconds
  double release = 0.05;  // seconds of fade at the end
  double vibratoHz = 0;   // a wobble of the pitch (croaks)
  double vibratoDepth = 0;  // fraction of the pitch
};

struct NoiseSpec {
  double seconds = 0.1;
  double gain = 0.5;
  double smoothing = 0.5;  // 0 = white, towards 1 = darker (one-pole low-pass)
  double attack = 0.002;
  double release = 0.05;
  double tremoloHz = 0;    // bursts (claps, chewing)
};

class SoundBuffer {
 public:
  // Adds the sound at `atSeconds`, growing the buffer as needed.
  void addTone(const ToneSpec& tone, double atSeconds = 0);
  void addNoise(const NoiseSpec& noise, uint32_t seed, double atSeconds = 0);
  // Adds another buffer's samples at `atSeconds`.
  void mix(const SoundBuffer& other, double atSeconds);
  // Cuts or pads with silence to exactly `seconds` (music loops repeat in time).
  void setLength(double seconds);
  // Scales so that the loudest sample reaches `peak` (0..1).
  void normalize(double peak);
  double seconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }
  const std::vector<float>& samples() const { return samples_; }

 private:
  void ensure(size_t count);
  std::vector<float> samples_;
};

// RIFF/WAVE, PCM 16-bit, mono, kSampleRate.
std::vector<uint8_t> encodeWav(const SoundBuffer& sound);

// Duration of a 16-bit PCM WAV file from its header and data size; negative when it is not
// one.
double wavSeconds(const std::vector<uint8_t>& bytes);

}  // namespace bsk::assets
