#pragma once
// The game's one way to the usage-analytics client: plain forwards of events, timed events
// and errors, and the three level operations that name a mini-game by its "Description"
// and its result in stars.
//
// Class methods only. Thread-safe: the main thread sends most events, the level-building
// worker the start of a level, and the crash reporter whichever thread raised. Without a
// client every call does nothing; the client drops events sent before startAnalytics().

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/platform/CrashHandler.h"
#include "engine/services/Analytics.h"
#include "engine/services/ServiceParameters.h"

namespace bsk {

class AnalyticsHelper {
 public:
  // The setting that holds the client's application key (a secret: never logged).
  static constexpr std::string_view kKeySetting = "AnalyticsKey";

  // What the level operations read from the game data.
  struct LevelInfo {
    // The level's "Description"; empty when the level has none.
    std::function<std::string(std::string_view levelName)> levelDescriptionWithLevelName;
    // The level's "StarsScores" thresholds, in their order; empty when it has none.
    std::function<std::vector<int64_t>(std::string_view levelName)> possibleStarsWithLevelName;
  };

  // At launch, before startAnalytics(); null: no analytics.
  static void setClient(engine::Ptr<engine::Analytics> client);
  // Replaces the default, which reads the game data through StorageInterface.
  static void setLevelInfo(LevelInfo info);
  static LevelInfo storageLevelInfo();

  // Starts the client with the key from the settings.
  static void startAnalytics();
  // The client's own version ("" without a client), for the launch event's name.
  static std::string clientVersion();

  static void logEvent(std::string_view name);
  static void logEvent(std::string_view name, bool timed);
  static void logEvent(std::string_view name, const engine::ServiceParameters& parameters);
  static void logEvent(std::string_view name, const engine::ServiceParameters& parameters,
                       bool timed);
  static void logError(std::string_view name, std::string_view message,
                       const engine::CrashReport& exception);
  static void endTimedEvent(std::string_view name,
                            const engine::ServiceParameters& parameters = {});

  // Opens the timed "Launch Level: <Description>".
  static void logStartLevel(std::string_view levelName);
  // "Play Again Level: <Description>" with "score of finish" = "<n> stars".
  static void logPlayAgainCurrentLevelWithScore(int64_t score, std::string_view levelName);
  // Ends "Launch Level: <Description>" with "score of finish" = "<n> stars".
  static void logFinishCurrentLevelWithScore(int64_t score, std::string_view levelName);

  // --- names and values, also for callers that send directly ------------------------------
  // "Application Launched <version>" (timed, opened at launch).
  static std::string applicationLaunchedEvent(std::string_view clientVersion);
  static std::string launchLevelEvent(std::string_view description);
  static std::string playAgainLevelEvent(std::string_view description);
  // Thresholds counted from the first while the score reaches them.
  static int starsForScore(int64_t score, const std::vector<int64_t>& thresholds);
  // {"score of finish": "<stars> stars"}.
  static engine::ServiceParameters scoreOfFinish(int stars);

 private:
  static engine::Ptr<engine::Analytics> client();
  static engine::ServiceParameters levelResult(int64_t score, std::string_view levelName);
  static std::string levelDescription(std::string_view levelName);
};

}  // namespace bsk
