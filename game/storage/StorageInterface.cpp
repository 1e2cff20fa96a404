// The profile half of StorageInterface.
#include "game/storage/StorageInterface.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <utility>

#include "engine/platform/AppInfo.h"
#include "game/storage/ProfileManager.h"

namespace bsk {

using engine::plist::Dictionary;
using engine::plist::Value;

namespace {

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
  std::mutex mutex;
  std::function<void()> progressReset;
  std::string buildVersion;
};

Hooks& hooks() {
  static Hooks instance;
  return instance;
}

engine::Ptr<ProfileManager> profile() { return ProfileManager::sharedManager(); }

int toInt32(const Value& value) {
  const int64_t wide = value.asInt();
  return static_cast<int>(
      std::clamp<int64_t>(wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A stored integer, or `fallback` written back and answered.
int intWithDefault(std::string_view key, int fallback) {
  auto manager = profile();
  auto guard = manager->lock();
  const Value value = manager->objectForKey(key);
  if (value.isNumber()) return toInt32(value);
  manager->setObject(Value(fallback), key);
  return fallback;
}

bool boolWithDefault(std::string_view key, bool fallback) {
  auto manager = profile();
  auto guard = manager->lock();
  const Value value = manager->objectForKey(key);
  if (value.isNumber()) return value.asBool();
  manager->setObject(Value(fallback), key);
  return fallback;
}

void store(std::string_view key, Value value) { profile()->setObject(value, key); }

std::string buildVersion() {
  std::lock_guard guard(hooks().mutex);
  if (!hooks().buildVersion.empty()) return hooks().buildVersion;
  return std::string(engine::AppInfo::version());
}

std::string tagKey(int tag) { return std::to_string(tag); }

const Value& levelRecord(const Dictionary& profileValues, const std::string& levelName) {
  return profileValues.get(kLevels)[levelName];
}

// Sets keys of one level's record, keeping its others, in one write.
void updateLevelRecord(const std::string& levelName,
                       std::initializer_list<Dictionary::Entry> changes) {
  auto manager = profile();
  auto guard = manager->lock();
  Dictionary levels = manager->objectForKey(kLevels).asDictionary();
  Dictionary record = levels.get(levelName).asDictionary();
  for (const auto& [key, value] : changes) record.set(key, value);
  levels.set(levelName, Value(std::move(record)));
  manager->setObject(Value(std::move(levels)), kLevels);
}

}  // namespace

int StorageInterface::notVisibleBadgesCount() { return intWithDefault(kNotVisibleBadgesCount, 0); }
void StorageInterface::setNotVisibleBadgesCount(int count) { store(kNotVisibleBadgesCount, count); }

int StorageInterface::selectedLevelNumber() { return intWithDefault(kSelectedLevelNumber, 0); }
void StorageInterface::setSelectedLevelNumber(int number) { store(kSelectedLevelNumber, number); }

float StorageInterface::rankStatus() {
  auto manager = profile();
  auto guard = manager->lock();
  const Value value = manager->objectForKey(kRankStatus);
  if (value.isNumber()) return static_cast<float>(value.asDouble());
  manager->setObject(Value(0.0), kRankStatus);
  return 0.0f;
}
void StorageInterface::setRankStatus(float experience) {
  store(kRankStatus, static_cast<double>(experience));
}

std::string StorageInterface::currentLanguage() {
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

int StorageInterface::bannerCounter() { return intWithDefault(kBannerCounter, 0); }
void StorageInterface::setBannerCounter(int counter) { store(kBannerCounter, counter); }
int StorageInterface::bannerNumber() { return intWithDefault(kBannerNumber, 1); }
void StorageInterface::setBannerNumber(int number) { store(kBannerNumber, number); }

std::string StorageInterface::accessToken() {
  return profile()->objectForKey(kAccessToken).asString();
}
void StorageInterface::setAccessToken(const std::string& token) { store(kAccessToken, token); }
std::optional<engine::plist::Date> StorageInterface::expirationDate() {
  const Value value = profile()->objectForKey(kExpirationDate);
  if (!value.isDate()) return std::nullopt;
  return value.asDate();
}
void StorageInterface::setExpirationDate(engine::plist::Date date) { store(kExpirationDate, date); }
void StorageInterface::fbLogout() {
  auto manager = profile();
  auto guard = manager->lock();
  manager->removeObjectForKey(kAccessToken);
  manager->removeObjectForKey(kExpirationDate);
}

bool StorageInterface::isFirstLaunchForLevel(const std::string& levelName) {
  return !levelRecord(profile()->currentProfile(), levelName).isDictionary();
}

void StorageInterface::setForLevelName(const std::string& levelName, int bestScore, int starCount) {
  updateLevelRecord(levelName,
                    {{std::string(kBestScore), bestScore}, {std::string(kStars), starCount}});
}

void StorageInterface::setForLevelName(const std::string& levelName, int scoreCount) {
  updateLevelRecord(levelName, {{std::string(kScoreCounter), scoreCount}});
}

int StorageInterface::scoreCounterWithLevel(const std::string& levelName) {
  auto manager = profile();
  auto guard = manager->lock();
  const Dictionary values = manager->currentProfile();
  const Value& counter = levelRecord(values, levelName)[kScoreCounter];
  if (counter.isNumber()) return toInt32(counter);
  setForLevelName(levelName, 0);
  return 0;
}

int StorageInterface::bestScoreWithLevel(const std::string& levelName) {
  return toInt32(levelRecord(profile()->currentProfile(), levelName)[kBestScore]);
}

int StorageInterface::starsWithLevel(const std::string& levelName) {
  return toInt32(levelRecord(profile()->currentProfile(), levelName)[kStars]);
}

int StorageInterface::totalStarsCount() {
  const Dictionary values = profile()->currentProfile();
  int64_t total = 0;
  for (const auto& [name, record] : values.get(kLevels).asDictionary())
    total += toInt32(record[kStars]);
  return static_cast<int>(std::clamp<int64_t>(total, 0, std::numeric_limits<int>::max()));
}

bool StorageInterface::badgeIsAvailableWithID(const std::string& badgeID) {
  return profile()->objectForKey(kBadges).asDictionary().contains(badgeID);
}

void StorageInterface::availabledBadgeWithID(const std::string& badgeID) {
  auto manager = profile();
  auto guard = manager->lock();
  Dictionary earned = manager->objectForKey(kBadges).asDictionary();
  if (earned.contains(badgeID)) return;
  earned.set(badgeID, true);
  manager->setObject(Value(std::move(earned)), kBadges);
}

Dictionary StorageInterface::unlockedTurn() {
  auto manager = profile();
  auto guard = manager->lock();
  const Value stored = manager->objectForKey(kUnlockTurn);
  if (stored.isDictionary()) return stored.asDictionary();
  Dictionary built;
  for (const Value& item : levelsSequence()) {
    if (unlockStarsCountWithLevelsSequenceItem(item) == 0)
      built.set(tagKey(tagWithLevelsSequenceItem(item)), true);
  }
  manager->setObject(Value(built), kUnlockTurn);
  return built;
}

void StorageInterface::setTurnLevelTag(int tag, bool status) {
  auto manager = profile();
  auto guard = manager->lock();
  Dictionary turn = unlockedTurn();
  turn.set(tagKey(tag), status);
  manager->setObject(Value(std::move(turn)), kUnlockTurn);
}

bool StorageInterface::turnLevelStatusWithTag(int tag) {
  return unlockedTurn().get(tagKey(tag)).asBool();
}

int StorageInterface::rateCounterStatus() {
  auto manager = profile();
  auto guard = manager->lock();
  const Value counter = manager->objectForKey(kRateCounter);
  const std::string version = buildVersion();
  if (counter.isNumber() && manager->objectForKey(kRateVersion).asString() == version)
    return toInt32(counter);
  manager->setObject(Value(version), kRateVersion);
  manager->setObject(Value(1), kRateCounter);
  return 1;
}

void StorageInterface::incRateCounter() {
  auto manager = profile();
  auto guard = manager->lock();
  const Value counter = manager->objectForKey(kRateCounter);
  const int next = counter.isNumber() ? toInt32(Value(counter.asInt() + 1)) : 1;
  manager->setObject(Value(next), kRateCounter);
}

void StorageInterface::resetRateCounter() { store(kRateCounter, 1); }
void StorageInterface::stopRateCounter() { store(kRateCounter, 0); }

void StorageInterface::resetGameProgress() {
  {
    auto manager = profile();
    auto guard = manager->lock();
    for (std::string_view key : kProgressKeys) manager->removeObjectForKey(key);
  }
  std::function<void()> handler;
  {
    std::lock_guard guard(hooks().mutex);
    handler = hooks().progressReset;
  }
  if (handler) handler();
}

void StorageInterface::setProgressResetHandler(std::function<void()> handler) {
  std::lock_guard guard(hooks().mutex);
  hooks().progressReset = std::move(handler);
}

void StorageInterface::overrideBuildVersion(std::string version) {
  std::lock_guard guard(hooks().mutex);
  hooks().buildVersion = std::move(version);
}

}  // namespace bsk
