#pragma once
// Sound ids handed out by the audio engine when an effect starts.

#include <cstdint>

namespace engine {

using SoundId = uint32_t;

// "No sound": what playing an effect answers when its file cannot be loaded. Real ids never
// take this value (nor 0); stopping it does nothing.
inline constexpr SoundId kNoSound = 267312043;  // 0xFEEDFAB

// What an effect is started with. Pitch is a playback-rate factor (1 = as recorded), pan
// -1 (left) .. 1 (right), gain 0..1 on top of the effects volume.
struct EffectParams {
  float pitch = 1;
  float pan = 0;
  float gain = 1;
  bool loop = false;
  constexpr bool operator==(const EffectParams&) const = default;
};

}  // namespace engine
