// The game-data half of StorageInterface: the records of the game data file and the
// progression queries that join them with the profile.
#include <algorithm>
#include <limits>

#include "game/storage/DefaultProperties.h"
#include "game/storage/ResourceManager.h"
#include "game/storage/StorageInterface.h"

namespace bsk {

using engine::plist::Array;
using engine::plist::Dictionary;
using engine::plist::Value;

namespace {

// Top-level keys of the game data. They are looked up by exact text, so a misspelt one raises no
// error: its queries just answer their empty defaults.
constexpr std::string_view kLevels = "Levels";
constexpr std::string_view kBadges = "Badges";
constexpr std::string_view kRanks = "Ranks";
constexpr std::string_view kSequence = "SelectScreenItemsSequence";

// The only "Type" that unlockedLevelsCount() counts; items of other types still appear in
// levelsSequence().
constexpr std::string_view kItemTypeLevel = "level";

// The data stays alive for the caller even if the singleton is dropped meanwhile.
engine::Ptr<DefaultProperties> gameData() { return DefaultProperties::sharedProperties(); }

// A copy of a whole top-level section.
Value section(std::string_view name) { return gameData()->getPropertyWithName(name); }

// A copy of one entry of a section, without copying the rest.
Value entry(std::string_view sectionName, std::string_view key) {
  // The named handle keeps the data alive while the one entry is copied out of it into the result.
  const auto data = gameData();
  return data->getPropertyWithName(sectionName)[key];
}

Value entry(std::string_view sectionName, int index) {
  // Turned away before the cast, because -1 as size_t would become a huge index.
  if (index < 0) return Value();
  const auto data = gameData();
  return data->getPropertyWithName(sectionName)[static_cast<size_t>(index)];
}

// Clamps instead of letting the narrowing wrap: a stored 3000000000 comes back as 2147483647, not
// as a negative number.
int toInt32(const Value& value) {
  return static_cast<int>(std::clamp<int64_t>(value.asInt(), std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
}

std::string text(const Value& record, std::string_view key) { return record[key].asString(); }

// The rank record at an index; a none value outside "Ranks".
Value rank(int number) { return entry(kRanks, number); }

// Hidden wins over any interval. A level with no record is neither hidden nor limited, so it
// counts as offered.
bool isOfferedNow(const std::string& levelName) {
  if (StorageInterface::isHiddenLevel(levelName)) return false;
  const Value limited = StorageInterface::limitedIntervalForLevelName(levelName);
  if (!limited.isDictionary()) return true;
  return ResourceManager::isDateIntervalBegin(StorageInterface::beginDateStringWithLimited(limited),
                                              StorageInterface::endDateStringWithLimited(limited));
}

// Scans the catalogue in data order, so the first of several badges with the same value wins. The
// result is a copy, or a none value when nothing matches.
BadgeEntry firstBadgeWhere(std::string_view key, const std::string& value) {
  const Value catalogue = section(kBadges);
  for (const Value& badge : catalogue.asArray()) {
    // The isString() test matters for an empty search value: a badge without the key also reads as
    // "" and would otherwise match.
    if (badge[key].isString() && badge[key].asString() == value) return badge;
  }
  return Value();
}

}  // namespace

// ---- Sections and badge catalogue -------------------------------------------------------

Array StorageInterface::badges() { return section(kBadges).asArray(); }
Dictionary StorageInterface::levels() { return section(kLevels).asDictionary(); }

BadgeEntry StorageInterface::badgeWithNumber(int index) { return entry(kBadges, index); }

BadgeEntry StorageInterface::badgeWithID(const std::string& badgeID) {
  return firstBadgeWhere("ID", badgeID);
}
BadgeEntry StorageInterface::badgeWithGCID(const std::string& gameCenterID) {
  return firstBadgeWhere("GameCenterID", gameCenterID);
}

std::string StorageInterface::badgeIDWithBadge(const BadgeEntry& badge) {
  return text(badge, "ID");
}
std::string StorageInterface::badgeGCIDWithBadge(const BadgeEntry& badge) {
  return text(badge, "GameCenterID");
}
std::string StorageInterface::badgeTitleWithBadge(const BadgeEntry& badge) {
  return text(badge, "Title");
}
std::string StorageInterface::badgeDescriptionWithBadge(const BadgeEntry& badge) {
  return text(badge, "Description");
}
std::string StorageInterface::badgeFileNameWithBadge(const BadgeEntry& badge) {
  return text(badge, "FileName");
}
std::string StorageInterface::badgeImageURLWithBadge(const BadgeEntry& badge) {
  return text(badge, "BadgeImageURL");
}

// ---- Level properties -------------------------------------------------------------------

LevelProperties StorageInterface::levelProperties(const std::string& levelName) {
  // Copies the level's whole record on every call, and the getters below each call it again. Code
  // that needs several fields can keep one result and read them from it.
  return entry(kLevels, levelName);
}

std::string StorageInterface::levelDescriptionWithLevelName(const std::string& levelName) {
  return text(levelProperties(levelName), "Description");
}
std::string StorageInterface::levelTitleWithLevelName(const std::string& levelName) {
  return text(levelProperties(levelName), "Title");
}
std::string StorageInterface::levelGCIDWithLevelName(const std::string& levelName) {
  return text(levelProperties(levelName), "GameCenterID");
}

bool StorageInterface::isHiddenLevel(const std::string& levelName) {
  return levelProperties(levelName)["HiddenItem"].asBool();
}

Value StorageInterface::limitedIntervalForLevelName(const std::string& levelName) {
  const Value limited = levelProperties(levelName)["Limited"];
  // Everything but a dictionary becomes none, so callers need only one check to tell a limited
  // level from an unlimited one.
  return limited.isDictionary() ? limited : Value();
}

std::string StorageInterface::beginDateStringWithLimited(const Value& limited) {
  return text(limited, "begin");
}
std::string StorageInterface::endDateStringWithLimited(const Value& limited) {
  return text(limited, "end");
}

std::optional<std::string> StorageInterface::launchDateForLevel(const std::string& levelName) {
  std::string date = text(levelProperties(levelName), "LaunchDate");
  // A missing date and an empty one both read as "" here, so one test covers the two cases.
  if (date.empty()) return std::nullopt;
  return date;
}

std::vector<int> StorageInterface::possibleStarsWithLevelName(const std::string& levelName) {
  std::vector<int> thresholds;
  // Kept in a local for the whole loop: a range-for does not, before C++23, extend the life of a
  // temporary in the middle of its expression, so looping straight over the call could leave the
  // loop on a destroyed record.
  const LevelProperties properties = levelProperties(levelName);
  for (const Value& score : properties["StarsScores"].asArray())
    thresholds.push_back(toInt32(score));
  // The thresholds stay in data order; nothing here sorts them or drops duplicates.
  return thresholds;
}

int StorageInterface::starsForScore(const std::string& levelName, int score) {
  const auto thresholds = possibleStarsWithLevelName(levelName);
  // Counts every threshold reached, so their order does not matter. With 100, 200 and 300, a score
  // of 200 gives 2 stars because reaching a threshold exactly is enough. A level without
  // thresholds gives 0.
  return static_cast<int>(
      std::count_if(thresholds.begin(), thresholds.end(), [&](int t) { return score >= t; }));
}

// ---- Level badges ---------------------------------------------------------------------------

BadgeProperties StorageInterface::trickBadgePropertiesForLevelName(const std::string& levelName) {
  const Value badge = levelProperties(levelName)["TrickBadge"];
  // A malformed entry turns into none, which is what allBadgesWithLevelName() tests before adding
  // the badge.
  return badge.isDictionary() ? badge : Value();
}

BadgeProperties StorageInterface::highScoreBadgePropertiesForLevelName(
    const std::string& levelName) {
  const Value badge = levelProperties(levelName)["HighScoreBadge"];
  return badge.isDictionary() ? badge : Value();
}

Array StorageInterface::accumBadgesPropertiesForLevelName(const std::string& levelName) {
  return levelProperties(levelName)["AccumCountBadges"].asArray();
}

Array StorageInterface::allBadgesWithLevelName(const std::string& levelName) {
  // Starts from the accumulative list as it is stored, without checking its entries; only the two
  // single badges are checked. A missing one leaves no gap: two accumulative badges and a trick
  // badge make a list of three, with the trick badge at index 2.
  Array all = accumBadgesPropertiesForLevelName(levelName);
  if (Value high = highScoreBadgePropertiesForLevelName(levelName); !high.isNone())
    all.push_back(std::move(high));
  if (Value trick = trickBadgePropertiesForLevelName(levelName); !trick.isNone())
    all.push_back(std::move(trick));
  return all;
}

std::string StorageInterface::badgeIDWithBadgeProperties(const BadgeProperties& badge) {
  return text(badge, "BadgeID");
}

int StorageInterface::badgeCountWithBadgeProperties(const BadgeProperties& badge) {
  return toInt32(badge["Count"]);
}

// Searches the levels in the dictionary's own order and stops at the first match, so an ID used by
// two levels gives the earlier one. Each level visited has its record read again for each of its
// three badge kinds, which makes this a costly call for a loop.
std::string StorageInterface::levelNameForBadgeID(const std::string& badgeID) {
  const Value allLevels = section(kLevels);
  for (const auto& [name, properties] : allLevels.asDictionary()) {
    for (const Value& badge : allBadgesWithLevelName(name)) {
      // As in firstBadgeWhere(), a badge without an ID must not match an empty search value.
      if (badge["BadgeID"].isString() && badge["BadgeID"].asString() == badgeID) return name;
    }
  }
  return {};
}

// ---- Levels sequence and stars ----------------------------------------------------------------

Array StorageInterface::levelsSequence() {
  Array visible;
  const Value sequence = section(kSequence);
  for (const Value& item : sequence.asArray()) {
    // The item's tag leads to its level name, and that level decides. The test runs for items of
    // every type, not just "level".
    if (isOfferedNow(levelName(tagWithLevelsSequenceItem(item)))) visible.push_back(item);
  }
  return visible;
}

int StorageInterface::unlockStarsCountWithLevelsSequenceItem(const LevelsSequenceItem& item) {
  return toInt32(item["StarsCountForUnlock"]);
}
int StorageInterface::tagWithLevelsSequenceItem(const LevelsSequenceItem& item) {
  return toInt32(item["Tag"]);
}
std::string StorageInterface::typeWithLevelsSequenceItem(const LevelsSequenceItem& item) {
  return text(item, "Type");
}
std::string StorageInterface::holderFileNameWithLevelsSequenceItem(const LevelsSequenceItem& item) {
  return text(item, "HolderFileName");
}
std::string StorageInterface::lockFileNameWithLevelsSequenceItem(const LevelsSequenceItem& item) {
  return text(item, "LockFileName");
}
std::string StorageInterface::iconFileNameWithLevelsSequenceItem(const LevelsSequenceItem& item) {
  return text(item, "IconFileName");
}

// Adds up how many thresholds each level has, not their values. Two visible levels with 3
// thresholds each and a hidden one with 3 give 6. The levels come from "Levels" itself, so one
// that no sequence item shows still counts.
int StorageInterface::possibleStarsCount() {
  int64_t total = 0;
  const Value allLevels = section(kLevels);
  for (const auto& [name, properties] : allLevels.asDictionary()) {
    if (properties["HiddenItem"].asBool()) continue;
    total += static_cast<int64_t>(properties["StarsScores"].asArray().size());
  }
  // Summed in 64 bits and capped, so the cast to int cannot overflow.
  return static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max()));
}

int StorageInterface::unlockedLevelsCount() {
  // Read once before the loop, so that every item is measured against the same total.
  const int stars = totalStarsCount();
  int open = 0;
  for (const Value& item : levelsSequence()) {
    // An item that needs 10 stars is open at exactly 10, and one without a requirement reads as 0
    // and is open from the start. The unlock queue of the profile plays no part here.
    if (typeWithLevelsSequenceItem(item) == kItemTypeLevel &&
        unlockStarsCountWithLevelsSequenceItem(item) <= stars) {
      ++open;
    }
  }
  return open;
}

// ---- Ranks ------------------------------------------------------------------------------------

int StorageInterface::ranksCount() {
  const auto data = gameData();
  // Counts in place, without the copy of the section that section() would make.
  return static_cast<int>(data->getPropertyWithName(kRanks).asArray().size());
}

// Goes through all ranks without stopping early, so the last one reached wins even if the
// experiences are not in rising order. With ranks at 0, 100 and 250, an experience of 120 gives
// rank 1.
int StorageInterface::currentRankNumber() {
  const double experience = rankStatus();
  const Value ranks = section(kRanks);
  int current = 0;
  for (size_t i = 0; i < ranks.asArray().size(); ++i) {
    // The threshold is rounded to float because the player's experience is one. Against the plain
    // double 0.7, an experience of 0.7f (about 0.69999999) would fall just short of its own rank.
    // The rounding also matches rankExperienceWithNumber(), so rank and progress agree on where a
    // rank begins.
    if (experience >= static_cast<double>(static_cast<float>(ranks[i]["Experience"].asDouble()))) {
      current = static_cast<int>(i);
    }
  }
  return current;
}

// With no ranks at all this compares 1 with 0 and answers false; with a single rank it is true at
// once.
bool StorageInterface::currentRankIsMax() { return currentRankNumber() + 1 == ranksCount(); }

float StorageInterface::progressForRankNumber(int rankNumber, float experience) {
  // Also covers an empty rank list, where even rank 0 has no next rank to measure against.
  if (rankNumber < 0 || rankNumber + 1 >= ranksCount()) return 0.0f;
  const float begin = rankExperienceWithNumber(rankNumber);
  const float next = rankExperienceWithNumber(rankNumber + 1);
  // Keeps the division below from dividing by zero.
  if (next == begin) return 0.0f;
  // Not clamped. From 100 to 250, an experience of 160 gives 60 / 150 = 0.4, while 280 gives 1.2
  // and 70 gives -0.2.
  return (experience - begin) / (next - begin);
}

float StorageInterface::rankExperienceWithNumber(int rankNumber) {
  return static_cast<float>(rank(rankNumber)["Experience"].asDouble());
}
float StorageInterface::rankStarWeightWithNumber(int rankNumber) {
  return static_cast<float>(rank(rankNumber)["StarWeight"].asDouble());
}
std::string StorageInterface::rankNameWithNumber(int rankNumber) {
  return text(rank(rankNumber), "Name");
}
std::string StorageInterface::rankImageFileWithNumber(int rankNumber) {
  return text(rank(rankNumber), "RankImageFile");
}
std::string StorageInterface::rankImageURLWithNumber(int rankNumber) {
  return text(rank(rankNumber), "RankImageURL");
}
float StorageInterface::rankProgerssWithNumber(int rankNumber) {
  // Measures the stored experience against the given rank, so a rank the player has already passed
  // can answer more than 1.
  return progressForRankNumber(rankNumber, rankStatus());
}

// This and the getters below work out the current rank again on each call. Before the first rank
// is reached they describe rank 0.
std::string StorageInterface::currentRankName() { return rankNameWithNumber(currentRankNumber()); }
std::string StorageInterface::currentRankImageFile() {
  return rankImageFileWithNumber(currentRankNumber());
}
std::string StorageInterface::currentRankImageURL() {
  return rankImageURLWithNumber(currentRankNumber());
}
float StorageInterface::currentRankProgerss() {
  return rankProgerssWithNumber(currentRankNumber());
}
float StorageInterface::currentRankStarWeight() {
  return rankStarWeightWithNumber(currentRankNumber());
}

}  // namespace bsk
