#pragma once
// The game's one way to the persisted player state (ProfileManager) and to the read-only game
// data (DefaultProperties). Static members only.
//
// Profile keys of "ManagerProfile"/"Default" and their types as stored: integers for counts
// and numbers, a real for "RankStatus", booleans for switches, strings for "Language" and
// "RateVersion", dictionaries for "Levels" (LevelName -> LevelProgress), "Badges" (badge ID ->
// true) and "UnlockTurn" ("%i" of an item's tag -> boolean).
//
// Getters of counters, switches, the rank experience, the selected item, the unlock queue and
// a level's accumulated score store their default when the key is absent; best score, stars,
// badges and the language are read without writing. Every setter writes through at once.
//
// Game-data queries answer an empty default (0, false, "", an empty list, a none record) for
// a missing level, key or record, and when the data file is missing.
//
// Threads: any. Compound updates hold the profile's lock across their read and write.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/plist/Value.h"
#include "game/storage/GameDataRecords.h"

namespace bsk {

class StorageInterface {
 public:
  StorageInterface() = delete;

  // ---- Profile: single values ---------------------------------------------------------
  static int notVisibleBadgesCount();
  static void setNotVisibleBadgesCount(int count);
  // Index into levelsSequence() of the current level-select item.
  static int selectedLevelNumber();
  static void setSelectedLevelNumber(int number);
  // Rank experience.
  static float rankStatus();
  static void setRankStatus(float experience);
  // The language code; "" when none was chosen yet.
  static std::string currentLanguage();
  static void setCurrentLanguage(const std::string& language);
  static bool firstLaunchStatus();
  static void setFirstLaunchStatus(bool first);
  static bool soundStatus();
  static void setSoundStatus(bool on);
  static bool musicStatus();
  static void setMusicStatus(bool on);
  static bool winterTheme();
  static void setWinterTheme(bool on);
  static int bannerCounter();
  static void setBannerCounter(int counter);
  static int bannerNumber();
  static void setBannerNumber(int number);
  // The social network's token and its expiry; "" and none when absent. Never log them.
  static std::string accessToken();
  static void setAccessToken(const std::string& token);
  static std::optional<engine::plist::Date> expirationDate();
  static void setExpirationDate(engine::plist::Date date);
  static void fbLogout();

  // ---- Profile: levels ------------------------------------------------------------------
  // True while the level has no LevelProgress.
  static bool isFirstLaunchForLevel(const std::string& levelName);
  // Sets "BestScore" and "Stars", keeping the record's other keys.
  static void setForLevelName(const std::string& levelName, int bestScore, int starCount);
  // Sets "ScoreCounter", keeping the record's other keys.
  static void setForLevelName(const std::string& levelName, int scoreCount);
  // "ScoreCounter"; when absent stores 0 (creating the record) and answers 0.
  static int scoreCounterWithLevel(const std::string& levelName);
  static int bestScoreWithLevel(const std::string& levelName);
  static int starsWithLevel(const std::string& levelName);
  // The stars of every stored record, also of levels the game data no longer offers.
  static int totalStarsCount();

  // ---- Profile: badges, unlock queue, rate counter, reset --------------------------------
  static bool badgeIsAvailableWithID(const std::string& badgeID);
  // Marks the badge earned; writes nothing when it already is. Does not count unseen badges.
  static void availabledBadgeWithID(const std::string& badgeID);
  // "UnlockTurn"; when absent, built from the visible sequence (true for every item that
  // needs no stars) and stored.
  static engine::plist::Dictionary unlockedTurn();
  static void setTurnLevelTag(int tag, bool status);
  // False when the tag has no entry.
  static bool turnLevelStatusWithTag(int tag);
  // The counter for this build: a new build version starts again at 1.
  static int rateCounterStatus();
  static void incRateCounter();
  static void resetRateCounter();
  // Never ask again in this build.
  static void stopRateCounter();
  // Drops badges, levels, the unlock queue, the selected item and the rank; keeps the
  // language, switches and rate counter; then runs the reset handler.
  static void resetGameProgress();
  // Run at the end of resetGameProgress() (the game service resets its achievements there).
  static void setProgressResetHandler(std::function<void()> handler);
  // The build version the rate counter compares with; "" restores AppInfo::version() (tests).
  static void overrideBuildVersion(std::string version);

  // ---- Game data: sections and badge catalogue --------------------------------------------
  static engine::plist::Array badges();
  static engine::plist::Dictionary levels();
  static BadgeEntry badgeWithNumber(int index);
  static BadgeEntry badgeWithID(const std::string& badgeID);
  static BadgeEntry badgeWithGCID(const std::string& gameCenterID);
  static std::string badgeIDWithBadge(const BadgeEntry& badge);
  static std::string badgeGCIDWithBadge(const BadgeEntry& badge);
  static std::string badgeTitleWithBadge(const BadgeEntry& badge);
  static std::string badgeDescriptionWithBadge(const BadgeEntry& badge);
  static std::string badgeFileNameWithBadge(const BadgeEntry& badge);
  static std::string badgeImageURLWithBadge(const BadgeEntry& badge);

  // ---- Game data: level properties ----------------------------------------------------------
  static LevelProperties levelProperties(const std::string& levelName);
  static std::string levelDescriptionWithLevelName(const std::string& levelName);
  static std::string levelTitleWithLevelName(const std::string& levelName);
  static std::string levelGCIDWithLevelName(const std::string& levelName);
  static bool isHiddenLevel(const std::string& levelName);
  // The {"begin", "end"} dictionary, or a none value.
  static engine::plist::Value limitedIntervalForLevelName(const std::string& levelName);
  static std::string beginDateStringWithLimited(const engine::plist::Value& limited);
  static std::string endDateStringWithLimited(const engine::plist::Value& limited);
  // The "LaunchDate" text; none when missing or "".
  static std::optional<std::string> launchDateForLevel(const std::string& levelName);
  // The score thresholds, one per star.
  static std::vector<int> possibleStarsWithLevelName(const std::string& levelName);
  // How many of the level's thresholds `score` reaches.
  static int starsForScore(const std::string& levelName, int score);

  // ---- Game data: level badges -----------------------------------------------------------------
  static BadgeProperties trickBadgePropertiesForLevelName(const std::string& levelName);
  static BadgeProperties highScoreBadgePropertiesForLevelName(const std::string& levelName);
  static engine::plist::Array accumBadgesPropertiesForLevelName(const std::string& levelName);
  // Accumulative badges in order, then the high-score badge, then the trick badge.
  static engine::plist::Array allBadgesWithLevelName(const std::string& levelName);
  static std::string badgeIDWithBadgeProperties(const BadgeProperties& badge);
  static int badgeCountWithBadgeProperties(const BadgeProperties& badge);
  // The level whose badges hold the ID; "" when none does.
  static std::string levelNameForBadgeID(const std::string& badgeID);

  // ---- Game data: levels sequence and stars --------------------------------------------------
  // The level-select items without hidden levels and levels outside their limited interval;
  // rebuilt on every call (it depends on the clock).
  static engine::plist::Array levelsSequence();
  static int unlockStarsCountWithLevelsSequenceItem(const LevelsSequenceItem& item);
  static int tagWithLevelsSequenceItem(const LevelsSequenceItem& item);
  static std::string typeWithLevelsSequenceItem(const LevelsSequenceItem& item);
  static std::string holderFileNameWithLevelsSequenceItem(const LevelsSequenceItem& item);
  static std::string lockFileNameWithLevelsSequenceItem(const LevelsSequenceItem& item);
  static std::string iconFileNameWithLevelsSequenceItem(const LevelsSequenceItem& item);
  // Stars every level that is not hidden can give (limited ones included).
  static int possibleStarsCount();
  // "level" items of the visible sequence open at the stored star total.
  static int unlockedLevelsCount();

  // ---- Game data: ranks
  // ---------------------------------------------------------------------------
  static int ranksCount();
  // The last rank whose "Experience" the stored experience reaches; 0 when none.
  static int currentRankNumber();
  static bool currentRankIsMax();
  // Progress inside rank n at experience s: 0 at its start, towards 1 before the next; 0 at
  // the last rank (and for a rank whose next begins at the same experience).
  static float progressForRankNumber(int rankNumber, float experience);
  static float rankExperienceWithNumber(int rankNumber);
  static float rankStarWeightWithNumber(int rankNumber);
  static std::string rankNameWithNumber(int rankNumber);
  static std::string rankImageFileWithNumber(int rankNumber);
  static std::string rankImageURLWithNumber(int rankNumber);
  static float rankProgerssWithNumber(int rankNumber);
  static std::string currentRankName();
  static std::string currentRankImageFile();
  static std::string currentRankImageURL();
  static float currentRankProgerss();
  static float currentRankStarWeight();
};

}  // namespace bsk
