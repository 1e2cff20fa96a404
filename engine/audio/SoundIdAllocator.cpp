/*
 * Packs a per-slot generation counter above six slot bits, and accepts an id only while its
 * generation equals the one stored for that slot.
 */
#include "engine/audio/SoundIdAllocator.h"

#include <algorithm>

namespace engine {

SoundIdAllocator::SoundIdAllocator(int slots)
    : generations_(static_cast<size_t>(std::clamp(slots, 1, kMaxSlots)), 0) {}

SoundId SoundIdAllocator::compose(uint32_t generation, int slot) {
  return (generation << kSlotBits) | static_cast<uint32_t>(slot);
}

// Slot 5 first gets 1 << 6 | 5 = 69, then 133. A slot out of range throws from at().
SoundId SoundIdAllocator::issue(int slot) {
  uint32_t& generation = generations_.at(static_cast<size_t>(slot));
  constexpr uint32_t kGenerationMask = (1u << (32 - kSlotBits)) - 1;
  // Skips 0, which marks a slot never used and comes up when the 26 bits wrap, and the generation
  // that would spell kNoSound (4176750 in slot 43).
  do {
    generation = (generation + 1) & kGenerationMask;
  } while (generation == 0 || compose(generation, slot) == kNoSound);
  return compose(generation, slot);
}

std::optional<int> SoundIdAllocator::slotOf(SoundId id) const {
  if (id == 0 || id == kNoSound) return std::nullopt;
  const int slot = static_cast<int>(id & ((1u << kSlotBits) - 1));
  // A foreign id can carry slot bits past the end, and the index below is unchecked.
  if (slot >= slotCount()) return std::nullopt;
  const uint32_t generation = id >> kSlotBits;
  if (generation == 0 || generations_[static_cast<size_t>(slot)] != generation) return std::nullopt;
  return slot;
}

SoundId SoundIdAllocator::currentId(int slot) const {
  const uint32_t generation = generations_.at(static_cast<size_t>(slot));
  return generation == 0 ? 0 : compose(generation, slot);
}

}  // namespace engine
