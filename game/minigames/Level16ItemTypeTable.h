#pragma once
// What each item type of the jet-pack course is: its hit box in phone points, the sprite frame
// it shows and what flying into it does. Indexed by type 0..42; entry 0 (the empty cell) is
// never read. A cell takes (int)(width x f) by (int)(height x f), f = 1 on a phone, 2 on a
// tablet.

#include <array>
#include <cstdint>

namespace bsk {

// What a cell does to the frog that flies into it.
enum class Level16Collision : int32_t { Scenery = 0, Candy = 1, Booster = 2, Obstacle = 3, Sputnik = 4, Clock = 5 };

struct Level16ItemType {
  int32_t width;   // phone points
  int32_t height;  // phone points
  const char* frame;
  Level16Collision collision;
};

class Level16ItemTypeTable {
 public:
  static constexpr int kTypes = 43;
  static const std::array<Level16ItemType, kTypes>& entries();
  // The entry of `type`; the empty entry for 0 or a type outside 0..42.
  static const Level16ItemType& at(int type);
};

}  // namespace bsk
