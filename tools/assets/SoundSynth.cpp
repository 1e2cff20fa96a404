/*
 * Builds mono sound by adding generated tones and noise into a float buffer, turns it into WAV
 * bytes and measures the duration of WAV bytes. The generators and mix add to the samples already
 * there, so layers overlap, and sums may pass 1 until normalize scales them or encodeWav clamps
 * them. Call setLength after the last addition, since a later one can grow the buffer again, and
 * normalize once the mix is complete.
 */
#include "tools/assets/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace bsk::assets {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

double envelope(double t, double length, double attack, double release) {
  double e = 1.0;
  if (attack > 0 && t < attack) e = t / attack;
  if (release > 0 && t > length - release) e = std::min(e, std::max(0.0, (length - t) / release));
  return e;
}

double waveAt(Wave wave, double phase) {  // phase in cycles
  const double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * p);
    // Starts at its peak: p = 0 gives 1, p = 0.5 gives -1.
    case Wave::Triangle: return 4 * std::abs(p - 0.5) - 1;
    case Wave::Square: return p < 0.5 ? 0.7 : -0.7;
    case Wave::Saw: return 2 * p - 1;
  }
  return 0;
}

void putLe16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void putLe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
  // The top byte is widened to unsigned first, since shifting it by 24 as an int could reach the
  // sign bit. The caller must make sure that four bytes are there.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t le16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

}  // namespace

void SoundBuffer::ensure(size_t count) {
  if (samples_.size() < count) samples_.resize(count, 0.0f);
}

void SoundBuffer::addTone(const ToneSpec& tone, double atSeconds) {
  const size_t start = static_cast<size_t>(std::lround(atSeconds * kSampleRate));
  const size_t count = static_cast<size_t>(std::lround(tone.seconds * kSampleRate));
  ensure(start + count);
  // startHz must not be zero. Equal ends give a ratio of 1 and a steady pitch.
  const double ratio = tone.endHz / tone.startHz;
  double phase = 0;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Equal times give equal musical intervals: halfway from 440 to 880 the pitch is about 622 Hz,
    // not 660.
    double hz = tone.startHz * std::pow(ratio, t / tone.seconds);
    if (tone.vibratoHz > 0) hz *= 1 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
    // The phase is summed sample by sample, not computed as hz * t, so a changing pitch does not
    // make the wave jump.
    phase += hz / kSampleRate;
    samples_[start + i] += static_cast<float>(tone.gain * waveAt(tone.wave, phase) *
                                              envelope(t, tone.seconds, tone.attack, tone.release));
  }
}

void SoundBuffer::addNoise(const NoiseSpec& noise, uint32_t seed, double atSeconds) {
  const size_t start = static_cast<size_t>(std::lround(atSeconds * kSampleRate));
  const size_t count = static_cast<size_t>(std::lround(noise.seconds * kSampleRate));
  ensure(start + count);
  // The same seed gives the same noise on each run. The + 1 gives seed 0 a nonzero state; the
  // xorshift below would stay at zero for good.
  uint32_t state = seed * 2654435761u + 1;
  double smooth = 0;
  for (size_t i = 0; i < count; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const double white = (state / 4294967295.0) * 2 - 1;
    // Smoothing 0 passes the white noise unchanged; nearer 1, more of the previous value is kept.
    smooth = smooth * noise.smoothing + white * (1 - noise.smoothing);
    const double t = static_cast<double>(i) / kSampleRate;
    double e = envelope(t, noise.seconds, noise.attack, noise.release);
    // Swings the gain between nothing and full.
    if (noise.tremoloHz > 0) e *= 0.5 + 0.5 * std::sin(kTwoPi * noise.tremoloHz * t);
    // The last factor makes up for level lost in the averaging: smoothing 0.5 doubles the result.
    samples_[start + i] += static_cast<float>(noise.gain * smooth * e * (1 + noise.smoothing * 2));
  }
}

void SoundBuffer::mix(const SoundBuffer& other, double atSeconds) {
  const size_t start = static_cast<size_t>(std::lround(atSeconds * kSampleRate));
  ensure(start + other.samples_.size());
  for (size_t i = 0; i < other.samples_.size(); ++i) samples_[start + i] += other.samples_[i];
}

void SoundBuffer::setLength(double seconds) {
  samples_.resize(static_cast<size_t>(std::lround(seconds * kSampleRate)), 0.0f);
}

void SoundBuffer::normalize(double peak) {
  float loudest = 0;
  for (float s : samples_) loudest = std::max(loudest, std::abs(s));
  // Silence stays as it is, as there is no peak to divide by.
  if (loudest <= 0) return;
  const float k = static_cast<float>(peak / loudest);
  for (float& s : samples_) s *= k;
}

std::vector<uint8_t> encodeWav(const SoundBuffer& sound) {
  const uint32_t dataBytes = static_cast<uint32_t>(sound.samples().size() * 2);
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own first 8 bytes, so 36 is the rest of the 44-byte header. One
  // second of sound has 44100 data bytes and stores 44136.
  putLe32(out, 36 + dataBytes);
  for (char c : std::string_view("WAVEfmt ")) out.push_back(static_cast<uint8_t>(c));
  putLe32(out, 16);
  putLe16(out, 1);  // PCM
  putLe16(out, 1);  // mono
  putLe32(out, kSampleRate);
  putLe32(out, kSampleRate * 2);
  putLe16(out, 2);
  putLe16(out, 16);
  for (char c : std::string_view("data")) out.push_back(static_cast<uint8_t>(c));
  putLe32(out, dataBytes);
  for (float s : sound.samples()) {
    // Sums beyond full scale are cut here; without the clamp they would wrap around in 16 bits.
    const int v = static_cast<int>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
    putLe16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return out;
}

double wavSeconds(const std::vector<uint8_t>& b) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return -1;
  uint32_t rate = 0, channels = 0, bits = 0;
  // Walks the chunks, skipping unknown ones. The format must come before the data, or the answer
  // is -1.
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = le32(b, at + 4);
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && at + 24 <= b.size()) {
      channels = le16(b, at + 10);
      rate = le32(b, at + 12);
      bits = le16(b, at + 22);
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      if (rate == 0 || channels == 0 || bits == 0) return -1;
      // A data size larger than the file counts as the bytes really there.
      const uint64_t available = std::min<uint64_t>(size, b.size() - at - 8);
      return static_cast<double>(available) / (rate * channels * (bits / 8));
    }
    // Chunks are padded to an even length: size 5 moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return -1;
}

}  // namespace bsk::assets
