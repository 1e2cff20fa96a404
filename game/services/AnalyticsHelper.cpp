/*
 * Forwards analytics calls to one process-wide client and turns level names and scores into event
 * names and star counts. The client and the level lookups sit behind a single mutex; each call
 * copies what it needs under the lock and uses the copy after releasing it. The shorter logEvent
 * forms all end in the full one. The level operations first look up a description or thresholds,
 * then build the event from them, and a timed level event is closed by rebuilding the name it was
 * opened with.
 */
#include "game/services/AnalyticsHelper.h"

#include <mutex>
#include <utility>

#include "engine/platform/Settings.h"
#include "game/services/AnalyticsEvent.h"
#include "game/storage/StorageInterface.h"

namespace bsk {

using engine::Ptr;
using engine::ServiceParameters;

namespace {

// The lookups start with the storage-backed pair, so level operations work without a call to
// setLevelInfo(); the client starts null, which turns sending into a no-op.
struct Shared {
  std::mutex mutex;
  Ptr<engine::Analytics> client;
  AnalyticsHelper::LevelInfo levels = AnalyticsHelper::storageLevelInfo();
};

// Built on first use, so it is ready however early a caller arrives; C++ makes that first
// construction thread-safe.
Shared& shared() {
  static Shared instance;
  return instance;
}

// Returns a copy so that the lookups run unlocked. The mutex is not recursive: a lookup that
// logged an event while it was held would deadlock.
AnalyticsHelper::LevelInfo levelInfo() {
  std::lock_guard<std::mutex> guard(shared().mutex);
  return shared().levels;
}

}  // namespace

void AnalyticsHelper::setClient(Ptr<engine::Analytics> client) {
  std::lock_guard<std::mutex> guard(shared().mutex);
  shared().client = std::move(client);
}

AnalyticsHelper::LevelInfo AnalyticsHelper::storageLevelInfo() {
  return {[](std::string_view levelName) {
            return StorageInterface::levelDescriptionWithLevelName(std::string(levelName));
          },
          [](std::string_view levelName) {
            const std::vector<int> thresholds =
                StorageInterface::possibleStarsWithLevelName(std::string(levelName));
            // Widens the stored int thresholds to the 64-bit type scores are compared in.
            return std::vector<int64_t>(thresholds.begin(), thresholds.end());
          }};
}

void AnalyticsHelper::setLevelInfo(LevelInfo info) {
  std::lock_guard<std::mutex> guard(shared().mutex);
  shared().levels = std::move(info);
}

Ptr<engine::Analytics> AnalyticsHelper::client() {
  std::lock_guard<std::mutex> guard(shared().mutex);
  return shared().client;
}

void AnalyticsHelper::startAnalytics() {
  // The key is read only when a client is set, so setClient() has to come first.
  if (auto c = client()) c->start(engine::Settings::shared().string(kKeySetting));
}

std::string AnalyticsHelper::clientVersion() {
  auto c = client();
  return c ? c->version() : std::string();
}

void AnalyticsHelper::logEvent(std::string_view name) {
  logEvent(name, ServiceParameters{}, false);
}

void AnalyticsHelper::logEvent(std::string_view name, bool timed) {
  logEvent(name, ServiceParameters{}, timed);
}

void AnalyticsHelper::logEvent(std::string_view name, const ServiceParameters& parameters) {
  logEvent(name, parameters, false);
}

void AnalyticsHelper::logEvent(std::string_view name, const ServiceParameters& parameters,
                               bool timed) {
  if (auto c = client()) c->logEvent(name, parameters, timed);
}

void AnalyticsHelper::logError(std::string_view name, std::string_view message,
                               const engine::CrashReport& exception) {
  if (auto c = client()) c->logError(name, message, exception);
}

void AnalyticsHelper::endTimedEvent(std::string_view name, const ServiceParameters& parameters) {
  if (auto c = client()) c->endTimedEvent(name, parameters);
}

// Level operations ---------------------------------------------------------------------------

std::string AnalyticsHelper::levelDescription(std::string_view levelName) {
  // Calling an empty std::function throws, so an unset lookup gives an empty description instead;
  // the event name is then just its prefix.
  const LevelInfo info = levelInfo();
  return info.levelDescriptionWithLevelName ? info.levelDescriptionWithLevelName(levelName)
                                            : std::string();
}

// With thresholds 100, 200, 300 and a score of 250 this gives "2 stars"; without a threshold
// lookup, "0 stars".
ServiceParameters AnalyticsHelper::levelResult(int64_t score, std::string_view levelName) {
  const LevelInfo info = levelInfo();
  const std::vector<int64_t> thresholds = info.possibleStarsWithLevelName
                                              ? info.possibleStarsWithLevelName(levelName)
                                              : std::vector<int64_t>{};
  return scoreOfFinish(starsForScore(score, thresholds));
}

void AnalyticsHelper::logStartLevel(std::string_view levelName) {
  logEvent(launchLevelEvent(levelDescription(levelName)), true);
}

void AnalyticsHelper::logPlayAgainCurrentLevelWithScore(int64_t score, std::string_view levelName) {
  logEvent(playAgainLevelEvent(levelDescription(levelName)), levelResult(score, levelName));
}

void AnalyticsHelper::logFinishCurrentLevelWithScore(int64_t score, std::string_view levelName) {
  // The name must equal the one logStartLevel() opened, so the description of a level must not
  // change while it is being played.
  endTimedEvent(launchLevelEvent(levelDescription(levelName)), levelResult(score, levelName));
}

// Names and values ---------------------------------------------------------------------------

std::string AnalyticsHelper::applicationLaunchedEvent(std::string_view clientVersion) {
  return "Application Launched " + std::string(clientVersion);
}

std::string AnalyticsHelper::launchLevelEvent(std::string_view description) {
  return "Launch Level: " + std::string(description);
}

std::string AnalyticsHelper::playAgainLevelEvent(std::string_view description) {
  return "Play Again Level: " + std::string(description);
}

// Stops at the first threshold above the score, so the order matters: 250 against 100, 300, 200
// gives 1, not 2. A score equal to a threshold earns its star, and an empty list gives 0.
int AnalyticsHelper::starsForScore(int64_t score, const std::vector<int64_t>& thresholds) {
  int stars = 0;
  for (int64_t threshold : thresholds) {
    if (score < threshold) break;
    ++stars;
  }
  return stars;
}

ServiceParameters AnalyticsHelper::scoreOfFinish(int stars) {
  return {{std::string(AnalyticsEvent::kScoreOfFinishParameter), std::to_string(stars) + " stars"}};
}

}  // namespace bsk
