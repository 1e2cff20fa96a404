#pragma once
// The records of the game data and of the profile. They stay property-list dictionaries, as
// the files hold them; StorageInterface reads their keys with typed accessors that answer
// an empty default for anything missing.
//
//   LevelProperties     "Levels" entry of the game data: "Title", "Description",
//                       "GameCenterID", "HiddenItem", "Limited", "LaunchDate", "StarsScores",
//                       "TrickBadge", "HighScoreBadge", "AccumCountBadges"
//   BadgeProperties     a badge as one mini-game uses it: "BadgeID", "Count"
//   BadgeEntry          the badge catalogue: "ID", "GameCenterID", "Title", "Description",
//                       "FileName", "BadgeImageURL"
//   RankEntry           "Experience", "Name", "RankImageFile", "RankImageURL", "StarWeight"
//   LevelsSequenceItem  a level-select item: "Type", "Tag", "StarsCountForUnlock",
//                       "HolderFileName", "LockFileName", "IconFileName"
//   ProfileDictionary   the player's state (see StorageInterface)
//   LevelProgress       one level's "Stars", "BestScore", "ScoreCounter"

#include <cstdio>
#include <string>

#include "engine/plist/Value.h"

namespace bsk {

using LevelProperties = engine::plist::Value;
using BadgeProperties = engine::plist::Value;
using BadgeEntry = engine::plist::Value;
using RankEntry = engine::plist::Value;
using LevelsSequenceItem = engine::plist::Value;
using ProfileDictionary = engine::plist::Dictionary;
using LevelProgress = engine::plist::Dictionary;

// "Level%.2i" of a level number: the mini-game's class name and the key of its records.
inline std::string levelName(int number) {
  char text[24];
  std::snprintf(text, sizeof text, "Level%.2i", number);
  return text;
}

}  // namespace bsk
