// The profile half of StorageInterface.
#include "game/storage/StorageInterface.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <utility>

#include "engine/platform/AppInfo.h"
#include "game/storage/ProfileManager.h"

namespace bsk {

using engine::plist::Dictionary;
using engine::plist::Value;

namespace {

// These texts are the keys in the saved profile, so changing one makes values already stored under
// it unreachable. BestScore, Stars and ScoreCounter are keys inside one level's record under
// "Levels"; the others belong to the profile itself.
constexpr std::string_view kLevels = "Levels";
constexpr std::string_view kBestScore = "BestScore";
constexpr std::string_view kStars = "Stars";
constexpr std::string_view kScoreCounter = "ScoreCounter";
constexpr std::string_view kBadges = "Badges";
constexpr std::string_view kNotVisibleBadgesCount = "NotVisibleBadgesCount";
constexpr std::string_view kUnlockTurn = "UnlockTurn";
constexpr std::string_view kSelectedLevelNumber = "SelectedLevelNumber";
constexpr std::string_view kRankStatus = "RankStatus";
constexpr std::string_view kLanguage = "Language";
constexpr std::string_view kFirstLaunch = "FirstLaunch";
constexpr std::string_view kSoundStatus = "SoundStatus";
constexpr std::string_view kMusicStatus = "MusicStatus";
constexpr std::string_view kWinterThemeStatus = "WinterThemeStatus";
constexpr std::string_view kRateCounter = "RateCounter";
constexpr std::string_view kRateVersion = "RateVersion";
constexpr std::string_view kBannerCounter = "BannerCounter";
constexpr std::string_view kBannerNumber = "BannerNumber";
constexpr std::string_view kAccessToken = "FBAccesTokenKey";
constexpr std::string_view kExpirationDate = "FBExpirationDateKey";

// What resetGameProgress removes, in this order.
constexpr std::string_view kProgressKeys[] = {
    kNotVisibleBadgesCount, kUnlockTurn, kSelectedLevelNumber, kBadges, kLevels, kRankStatus};

struct Hooks {
  // Guards both fields below. It is not recursive, so nothing that might come back to the hooks
  // may run while it is held.
  std::mutex mutex;
  std::function<void()> progressReset;
  std::string buildVersion;
};

Hooks& hooks() {
  // Made on first use, which C++ guarantees to happen once even when threads race, and which does
  // not depend on the order of static initialization.
  static Hooks instance;
  return instance;
}

// Asked for anew by each operation, so a manager dropped by endProfileManager() is not kept in
// use. Callers that lock declare the manager before the guard: locals are destroyed in reverse
// order, so the mutex is released while its owner still exists.
engine::Ptr<ProfileManager> profile() { return ProfileManager::sharedManager(); }

constexpr int kIntMax = std::numeric_limits<int>::max();
// The game data gives every level three thresholds.
constexpr int kMaxStarsPerLevel = 3;

// A stored number within [low, high]: the profile is a file anyone can edit, and a count the
// game could never have written (two billion stars, a negative counter) must not drive it.
int clampedInt(const Value& value, int low = 0, int high = kIntMax) {
  // Clamped as 64 bits before narrowing, so a huge number ends at the limit instead of wrapping:
  // for stars, 7 reads as 3 and -5 as 0.
  return static_cast<int>(std::clamp<int64_t>(value.asInt(), low, high));
}

// A stored count (0 or more), or `fallback` written back and answered.
int countWithDefault(std::string_view key, int fallback) {
  auto manager = profile();
  // The lock spans the read and the write-back. Without it, a value another thread stores in
  // between would be overwritten by the fallback.
  auto guard = manager->lock();
  const Value value = manager->objectForKey(key);
  if (value.isNumber()) return clampedInt(value);
  manager->setObject(Value(fallback), key);
  return fallback;
}

// Like the counts, a getter built on this can write: the first read stores the fallback, and so
// does a read that finds something other than a number.
bool boolWithDefault(std::string_view key, bool fallback) {
  auto manager = profile();
  auto guard = manager->lock();
  const Value value = manager->objectForKey(key);
  if (value.isNumber()) return value.asBool();
  manager->setObject(Value(fallback), key);
  return fallback;
}

// For a single change that does not depend on the old value; setObject() locks for itself. No
// range is applied here, since the count getters clamp when they read.
void store(std::string_view key, Value value) { profile()->setObject(value, key); }

std::string buildVersion() {
  std::lock_guard guard(hooks().mutex);
  // An empty override means none is set. The text is copied out, so the caller does not need the
  // mutex.
  if (!hooks().buildVersion.empty()) return hooks().buildVersion;
  return std::string(engine::AppInfo::version());
}

// Dictionary keys are texts, so tag 12 is stored under "12". Building, setting and reading the
// unlocked turns go through here and so agree on the form.
std::string tagKey(int tag) { return std::to_string(tag); }

// One level's LevelProgress (a none value when it has none), copying only that record.
Value levelRecord(const std::string& levelName) {
  return profile()->objectForKey(kLevels)[levelName];
}

// Sets keys of one level's record, keeping its others, in one write.
void updateLevelRecord(const std::string& levelName,
                       std::initializer_list<Dictionary::Entry> changes) {
  // Works on copies at two depths: the record goes back into the level dictionary and that goes
  // back into the profile, and leaving out either step would lose the change. The lock keeps two
  // threads from starting at the same old dictionary and dropping each other's level. Example: a
  // record with BestScore 500 and Stars 2 that gets ScoreCounter 0 holds all three afterwards.
  auto manager = profile();
  auto guard = manager->lock();
  Dictionary levels = manager->objectForKey(kLevels).asDictionary();
  Dictionary record = levels.get(levelName).asDictionary();
  for (const auto& [key, value] : changes) record.set(key, value);
  levels.set(levelName, Value(std::move(record)));
  manager->setObject(Value(std::move(levels)), kLevels);
}

}  // namespace

int StorageInterface::notVisibleBadgesCount() { return countWithDefault(kNotVisibleBadgesCount, 0); }
void StorageInterface::setNotVisibleBadgesCount(int count) { store(kNotVisibleBadgesCount, count); }

int StorageInterface::selectedLevelNumber() { return countWithDefault(kSelectedLevelNumber, 0); }
void StorageInterface::setSelectedLevelNumber(int number) { store(kSelectedLevelNumber, number); }

float StorageInterface::rankStatus() {
  auto manager = profile();
  auto guard = manager->lock();
  const Value value = manager->objectForKey(kRankStatus);
  // Experience only grows from 0 by finite steps; anything else reads as absent, so that a
  // NaN or an infinity cannot stay for good.
  const double experience = value.isNumber() ? value.asDouble() : -1.0;
  // The upper bound matters as well: 1e39 is a finite double but too large for a float.
  if (std::isfinite(experience) && experience >= 0 &&
      experience <= static_cast<double>(std::numeric_limits<float>::max())) {
    return static_cast<float>(experience);
  }
  manager->setObject(Value(0.0), kRankStatus);
  return 0.0f;
}
void StorageInterface::setRankStatus(float experience) {
  // A NaN or an infinity is stored as 0, so the experience starts over instead of spoiling later
  // sums.
  store(kRankStatus, std::isfinite(experience) ? static_cast<double>(experience) : 0.0);
}

std::string StorageInterface::currentLanguage() {
  // Unlike the counters and switches, reading writes no default into the profile.
  return profile()->objectForKey(kLanguage).asString();
}
void StorageInterface::setCurrentLanguage(const std::string& language) {
  store(kLanguage, language);
}

bool StorageInterface::firstLaunchStatus() { return boolWithDefault(kFirstLaunch, true); }
void StorageInterface::setFirstLaunchStatus(bool first) { store(kFirstLaunch, first); }
bool StorageInterface::soundStatus() { return boolWithDefault(kSoundStatus, true); }
void StorageInterface::setSoundStatus(bool on) { store(kSoundStatus, on); }
bool StorageInterface::musicStatus() { return boolWithDefault(kMusicStatus, true); }
void StorageInterface::setMusicStatus(bool on) { store(kMusicStatus, on); }
bool StorageInterface::winterTheme() { return boolWithDefault(kWinterThemeStatus, true); }
void StorageInterface::setWinterTheme(bool on) { store(kWinterThemeStatus, on); }

int StorageInterface::bannerCounter() { return countWithDefault(kBannerCounter, 0); }
void StorageInterface::setBannerCounter(int counter) { store(kBannerCounter, counter); }
// The number starts at 1, while the counter above starts at 0.
int StorageInterface::bannerNumber() { return countWithDefault(kBannerNumber, 1); }
void StorageInterface::setBannerNumber(int number) { store(kBannerNumber, number); }

std::string StorageInterface::accessToken() {
  return profile()->objectForKey(kAccessToken).asString();
}
void StorageInterface::setAccessToken(const std::string& token) { store(kAccessToken, token); }
std::optional<engine::plist::Date> StorageInterface::expirationDate() {
  const Value value = profile()->objectForKey(kExpirationDate);
  // Anything but a date counts as no date, which is also the answer after fbLogout().
  if (!value.isDate()) return std::nullopt;
  return value.asDate();
}
void StorageInterface::setExpirationDate(engine::plist::Date date) { store(kExpirationDate, date); }
void StorageInterface::fbLogout() {
  auto manager = profile();
  // One lock over both removals, so no other thread finds the token gone and the date still there.
  auto guard = manager->lock();
  manager->removeObjectForKey(kAccessToken);
  manager->removeObjectForKey(kExpirationDate);
}

bool StorageInterface::isFirstLaunchForLevel(const std::string& levelName) {
  // Any record ends the first launch, not just a finished level. scoreCounterWithLevel() creates
  // one when it finds no counter, so ask this before calling it.
  return !levelRecord(levelName).isDictionary();
}

void StorageInterface::setForLevelName(const std::string& levelName, int bestScore, int starCount) {
  // Replaces both numbers without comparing them to the stored ones; a caller that wants to keep
  // the better result compares first. The level's score counter stays.
  updateLevelRecord(levelName,
                    {{std::string(kBestScore), bestScore}, {std::string(kStars), starCount}});
}

void StorageInterface::setForLevelName(const std::string& levelName, int scoreCount) {
  // The overload with two arguments sets the counter alone and leaves best score and stars as they
  // are.
  updateLevelRecord(levelName, {{std::string(kScoreCounter), scoreCount}});
}

int StorageInterface::scoreCounterWithLevel(const std::string& levelName) {
  auto manager = profile();
  // levelRecord() and setForLevelName() take the same lock again, which works because it is
  // recursive. Holding it here makes the read and the first write one step.
  auto guard = manager->lock();
  const Value counter = levelRecord(levelName)[kScoreCounter];
  if (counter.isNumber()) return clampedInt(counter);
  setForLevelName(levelName, 0);
  return 0;
}

int StorageInterface::bestScoreWithLevel(const std::string& levelName) {
  // Only reads: asking for the best score creates no record, so it does not affect
  // isFirstLaunchForLevel().
  return clampedInt(levelRecord(levelName)[kBestScore]);
}

int StorageInterface::starsWithLevel(const std::string& levelName) {
  return clampedInt(levelRecord(levelName)[kStars], 0, kMaxStarsPerLevel);
}

int StorageInterface::totalStarsCount() {
  // Kept in a named value so that the dictionary walked below stays alive for the whole loop.
  const Value levels = profile()->objectForKey(kLevels);
  // Summed in 64 bits and cut to the int range at the end. Records with 3, 2 and an edited 7 stars
  // give 3 + 2 + 3 = 8.
  int64_t total = 0;
  for (const auto& [name, record] : levels.asDictionary()) total += clampedInt(record[kStars], 0, kMaxStarsPerLevel);
  return static_cast<int>(std::min<int64_t>(total, kIntMax));
}

bool StorageInterface::badgeIsAvailableWithID(const std::string& badgeID) {
  // The presence of the key decides; the value stored with it is not looked at.
  return profile()->objectForKey(kBadges).asDictionary().contains(badgeID);
}

void StorageInterface::availabledBadgeWithID(const std::string& badgeID) {
  auto manager = profile();
  auto guard = manager->lock();
  Dictionary earned = manager->objectForKey(kBadges).asDictionary();
  // A badge already earned changes nothing, so the write to the store is skipped.
  if (earned.contains(badgeID)) return;
  earned.set(badgeID, true);
  manager->setObject(Value(std::move(earned)), kBadges);
}

Dictionary StorageInterface::unlockedTurn() {
  auto manager = profile();
  auto guard = manager->lock();
  const Value stored = manager->objectForKey(kUnlockTurn);
  // Once stored, the dictionary is used as it is: a later change to the level sequence does not
  // open further levels by itself. resetGameProgress() removes it, and the next call builds it
  // again.
  if (stored.isDictionary()) return stored.asDictionary();
  Dictionary built;
  for (const Value& item : levelsSequence()) {
    // Levels that need no stars start out open. The others are left out rather than stored as
    // false.
    if (unlockStarsCountWithLevelsSequenceItem(item) == 0)
      built.set(tagKey(tagWithLevelsSequenceItem(item)), true);
  }
  manager->setObject(Value(built), kUnlockTurn);
  return built;
}

void StorageInterface::setTurnLevelTag(int tag, bool status) {
  auto manager = profile();
  auto guard = manager->lock();
  // Read through unlockedTurn(), so the levels open from the start are already in the dictionary.
  // Storing just this tag in an empty profile would lose them, because the dictionary would then
  // exist and never be built.
  Dictionary turn = unlockedTurn();
  turn.set(tagKey(tag), status);
  manager->setObject(Value(std::move(turn)), kUnlockTurn);
}

bool StorageInterface::turnLevelStatusWithTag(int tag) {
  // This can write too: the first call on a fresh profile builds and stores the dictionary.
  return unlockedTurn().get(tagKey(tag)).asBool();
}

int StorageInterface::rateCounterStatus() {
  auto manager = profile();
  auto guard = manager->lock();
  const Value counter = manager->objectForKey(kRateCounter);
  // Takes the hooks mutex while the profile lock is held. Code that holds the hooks mutex must
  // therefore never ask for the profile lock, or two threads could block each other.
  const std::string version = buildVersion();
  // The counter holds for one build version only. When the stored version differs, counting starts
  // again at 1, even if stopRateCounter() had set it to 0.
  if (counter.isNumber() && manager->objectForKey(kRateVersion).asString() == version)
    return clampedInt(counter);
  manager->setObject(Value(version), kRateVersion);
  manager->setObject(Value(1), kRateCounter);
  return 1;
}

void StorageInterface::incRateCounter() {
  auto manager = profile();
  auto guard = manager->lock();
  const Value counter = manager->objectForKey(kRateCounter);
  // Capped one below the maximum before adding, so the sum cannot overflow. A missing counter
  // becomes 1. The version is not compared here; rateCounterStatus() does that. A stopped counter
  // of 0 also becomes 1, so a caller that wants the stop to last checks the status first.
  const int next = counter.isNumber() ? std::min(clampedInt(counter), kIntMax - 1) + 1 : 1;
  manager->setObject(Value(next), kRateCounter);
}

void StorageInterface::resetRateCounter() { store(kRateCounter, 1); }
// 0 differs from the 1 of a fresh or reset counter, which lets rateCounterStatus() report the
// stop.
void StorageInterface::stopRateCounter() { store(kRateCounter, 0); }

void StorageInterface::resetGameProgress() {
  {
    auto manager = profile();
    // Covers the whole loop, so other threads see the progress either complete or gone. Settings,
    // language, banner and rate values are not in the list and survive.
    auto guard = manager->lock();
    for (std::string_view key : kProgressKeys) manager->removeObjectForKey(key);
  }
  std::function<void()> handler;
  {
    std::lock_guard guard(hooks().mutex);
    // Copied under the mutex and called after both locks are released. The handler can then read
    // or change the profile, or even set another handler, without a deadlock. It runs on the
    // thread that asked for the reset.
    handler = hooks().progressReset;
  }
  if (handler) handler();
}

void StorageInterface::setProgressResetHandler(std::function<void()> handler) {
  std::lock_guard guard(hooks().mutex);
  // Replaces the previous handler; an empty function means that nothing is called.
  hooks().progressReset = std::move(handler);
}

void StorageInterface::overrideBuildVersion(std::string version) {
  std::lock_guard guard(hooks().mutex);
  // Affects the rate counter: a version other than the stored one makes the next
  // rateCounterStatus() start again at 1. An empty text brings the application's own version back.
  hooks().buildVersion = std::move(version);
}

}  // namespace bsk
