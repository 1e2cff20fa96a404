#pragma once
// Sound ids for a fixed set of playback slots (mixer channels).
//
// An id is the slot number plus the slot's generation, which grows each time the slot starts
// a sound. An id whose generation is no longer the slot's is stale: it names a sound that
// ended, and must never stop the newer sound that reused the slot. Ids are never 0 nor
// kNoSound. Not thread-safe: the engine calls it under its own lock.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/SoundId.h"

namespace engine {

class SoundIdAllocator {
 public:
  static constexpr int kMaxSlots = 64;  // slots fit in the id's low 6 bits

  // `slots` is clamped to 1..kMaxSlots.
  explicit SoundIdAllocator(int slots);

  int slotCount() const { return static_cast<int>(generations_.size()); }
  // A new id for a sound starting in `slot`; the slot's earlier ids become stale.
  SoundId issue(int slot);
  // The slot of a current id; nullopt for stale, foreign, 0 or kNoSound ids.
  std::optional<int> slotOf(SoundId id) const;
  // The current id of `slot` (0 when it never played).
  SoundId currentId(int slot) const;

 private:
  static constexpr unsigned kSlotBits = 6;
  static SoundId compose(uint32_t generation, int slot);
  std::vector<uint32_t> generations_;  // 0: never issued
};

}  // namespace engine
