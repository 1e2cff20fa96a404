#pragma once
// The game's side of a monkey run (`bsk --monkey SEED`, see engine/app/Monkey.h): the profile
// the run starts from, the screens, overlays and mini-games it looks for on stage, what its
// fingers aim at and the local notifications it may deliver.
//
// A quarter of the seeds start from a fresh profile, as a player's first launch; the others
// from a profile with two stars on every mini-game that has stars, so that every box of the
// level select opens (the third stars, the badges and the ranks are still to be won).
//
// Main thread: prepareProfile and hooks before the launch, the rest during the run.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/Monkey.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace bsk {

class MonkeyPlay {
 public:
  enum class Profile { FirstLaunch, EveryBoxOpen };

  static Profile profileForSeed(uint64_t seed);
  // Writes the profile through the storage, over the launcher's user defaults.
  static void prepareProfile(Profile profile);
  static engine::MonkeyHooks hooks(Profile profile);

  // The screens and overlays of watchedScreens() and the mini-games visible in the scene, by
  // class name.
  static engine::MonkeyStage stage(const engine::Scene& scene);
  // Level boxes 60, buttons 12, mini-game menu items 6, a play's own pause and help buttons 1,
  // anything else the engine's weight.
  static int targetWeight(const engine::Node& node);
  // Every screen and overlay the stage looks for.
  static const std::vector<std::string>& watchedScreens();
  // Those of watchedScreens() that a player's run can show in this build and at this date.
  static std::vector<std::string> reachableScreens();
};

}  // namespace bsk
