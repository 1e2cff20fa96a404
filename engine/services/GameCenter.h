#pragma once
// The game service for the player's login, leaderboards and achievements.
//
// Every answer arrives later on the main thread (through RunLoop::main().post), never
// inside the call. A call while the service is unavailable answers ServiceErrorCode::
// Unavailable; reports and loads before a successful login answer NotAuthenticated.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/ServiceError.h"

namespace engine {

struct GameCenterAchievement {
  std::string identifier;
  double percent = 0;  // 0 to 100
};

struct GameCenterScore {
  std::string leaderboard;
  std::string playerAlias;
  int64_t value = 0;
  int rank = 0;                 // 1 for the best
  double secondsSince1970 = 0;  // when it was reported
};

class GameCenter : public Ref {
 public:
  using Completion = std::function<void(const ServiceResult&)>;
  using AchievementsCompletion =
      std::function<void(const std::vector<GameCenterAchievement>&, const ServiceResult&)>;
  using ScoresCompletion = std::function<void(const std::vector<GameCenterScore>&, const ServiceResult&)>;

  virtual bool isAvailable() const = 0;
  virtual bool isAuthenticated() const = 0;
  virtual std::string localPlayerAlias() const = 0;

  // Logs the local player in; answers at once (still later) when already logged in.
  virtual void authenticate(Completion done) = 0;
  virtual void reportScore(int64_t value, std::string leaderboard, Completion done) = 0;
  // The service keeps the highest percentage it was told.
  virtual void reportAchievement(std::string identifier, double percent, Completion done) = 0;
  virtual void loadAchievements(AchievementsCompletion done) = 0;
  virtual void resetAchievements(Completion done) = 0;
  // The best `count` scores of all time, best first (ranks 1 to count).
  virtual void loadScores(std::string leaderboard, size_t count, ScoresCompletion done) = 0;

  // At once, for the leaderboard screen: every kept score of `leaderboard`, best first.
  virtual std::vector<GameCenterScore> localScores(std::string_view leaderboard) const = 0;
};

}  // namespace engine
