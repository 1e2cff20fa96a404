#pragma once
// The result of one play, handed by the level to its results screen:
//   "score"            integer: the points of the play (LevelLayer::score at the hand-over)
//   "unlockedBadgesID" array of strings: the badges unlocked during the play, in order
// Nothing else is in it. A reader takes a missing or non-integer "score" as 0 and a
// missing list as empty.

#include <string>
#include <vector>

#include "engine/plist/Value.h"

namespace bsk {

struct LevelResultDictionary {
  static constexpr const char* kScoreKey = "score";
  static constexpr const char* kUnlockedBadgesKey = "unlockedBadgesID";

  static engine::plist::Dictionary make(int score, const std::vector<std::string>& unlockedBadgesID) {
    engine::plist::Array badges;
    badges.reserve(unlockedBadgesID.size());
    for (const std::string& id : unlockedBadgesID) badges.emplace_back(id);
    engine::plist::Dictionary result;
    result.set(kScoreKey, engine::plist::Value(score));
    result.set(kUnlockedBadgesKey, engine::plist::Value(std::move(badges)));
    return result;
  }

  static int score(const engine::plist::Dictionary& result) {
    return static_cast<int>(result.get(kScoreKey).asInt(0));
  }

  // The string entries of the list, in order (anything else in it is passed over).
  static std::vector<std::string> unlockedBadgesID(const engine::plist::Dictionary& result) {
    std::vector<std::string> ids;
    for (const engine::plist::Value& value : result.get(kUnlockedBadgesKey).asArray()) {
      if (value.isString()) ids.push_back(value.asString());
    }
    return ids;
  }
};

}  // namespace bsk
