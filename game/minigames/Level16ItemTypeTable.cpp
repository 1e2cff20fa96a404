/*
 * Turns an item number of the jet-pack course into its hit box, sprite frame and collision kind.
 * The data is one constexpr array private to this source, so it is ready before other code runs
 * and can be read from several threads without a lock. Callers get references into that array, to
 * the whole of it or to one entry by number, and these stay valid for the life of the program.
 */
#include "game/minigames/Level16ItemTypeTable.h"

#include <cstddef>

namespace bsk {

namespace {

using C = Level16Collision;

// A row's place is its type number, so a row put in the middle renumbers those after it and the
// pattern table then shows other items. Sizes stay in phone points: type 14 is 75 by 36 and takes
// 150 by 72 on a tablet.
constexpr std::array<Level16ItemType, Level16ItemTypeTable::kTypes> kTable = {{
    {0, 0, "", C::Scenery},  // 0: empty, never read
    {24, 23, "cosmo_candy_01.png", C::Candy},
    {24, 23, "cosmo_candy_02.png", C::Candy},
    {24, 23, "cosmo_candy_03.png", C::Candy},
    {24, 23, "cosmo_candy_04.png", C::Candy},
    {24, 23, "cosmo_candy_05.png", C::Candy},
    {24, 23, "cosmo_candy_06.png", C::Candy},
    {24, 23, "cosmo_candy_07.png", C::Candy},
    {24, 23, "cosmo_candy_08.png", C::Candy},
    {30, 30, "speed_bonus.png", C::Booster},  // 9
    {20, 20, "cosmo_bonus1.png", C::Booster},
    {30, 30, "cosmo_clock.png", C::Clock},  // 11
    {36, 36, "cosmo_air_object_01.png", C::Obstacle},
    {36, 36, "cosmo_air_object_02.png", C::Obstacle},
    {75, 36, "cosmo_air_object_03.png", C::Obstacle},
    {42, 75, "cosmo_air_object_04.png", C::Obstacle},
    {110, 42, "cosmo_air_object_05.png", C::Obstacle},
    {36, 36, "cosmo_air_object_a01.png", C::Obstacle},  // 17
    {36, 36, "cosmo_air_object_a02.png", C::Obstacle},
    {85, 42, "cosmo_air_object_a03.png", C::Obstacle},
    {42, 110, "cosmo_air_object_a04.png", C::Obstacle},
    {36, 36, "cosmo_air_object_b01.png", C::Obstacle},  // 21
    {36, 36, "cosmo_air_object_b02.png", C::Obstacle},
    {85, 42, "cosmo_air_object_b03.png", C::Obstacle},
    {42, 110, "cosmo_air_object_b04.png", C::Obstacle},
    {36, 36, "cosmo_air_object_c01.png", C::Obstacle},  // 25
    {36, 36, "cosmo_air_object_c02.png", C::Obstacle},
    {85, 42, "cosmo_air_object_c03.png", C::Obstacle},
    {42, 85, "cosmo_air_object_c04.png", C::Obstacle},  // 85 high, unlike its a and b siblings
    {80, 80, "cosmo_ground_decor_01.png", C::Scenery},  // 29
    {80, 80, "cosmo_ground_decor_02.png", C::Scenery},
    {80, 80, "cosmo_ground_decor_03.png", C::Scenery},
    {80, 80, "cosmo_ground_decor_04.png", C::Scenery},
    {80, 80, "cosmo_ground_decor_05.png", C::Scenery},
    {80, 80, "cosmo_ground_decor_06.png", C::Scenery},
    {80, 80, "cosmo_ground_decor_07.png", C::Scenery},
    {80, 80, "cosmo_ground_object_01.png", C::Scenery},  // 36
    {80, 80, "cosmo_ground_object_02.png", C::Scenery},
    {80, 80, "cosmo_ground_object_03.png", C::Scenery},
    {80, 80, "cosmo_ground_object_04.png", C::Scenery},
    {80, 80, "cosmo_ground_object_05.png", C::Scenery},
    {100, 100, "spaceship.png", C::Scenery},  // 41
    {66, 62, "sputnik.png", C::Sputnik},      // 42
}};

}  // namespace

const std::array<Level16ItemType, Level16ItemTypeTable::kTypes>& Level16ItemTypeTable::entries() { return kTable; }

const Level16ItemType& Level16ItemTypeTable::at(int type) {
  // Tested while the number is still signed, as -1 would become a huge index after the cast. 42 is
  // the last to pass.
  if (type < 0 || type >= kTypes) return kTable[0];
  return kTable[static_cast<size_t>(type)];
}

}  // namespace bsk
