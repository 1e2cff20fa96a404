#pragma once
// The game service played on this machine: one local player, state kept in
// "game_center.json" in the data folder (scores per leaderboard, achievement percentages),
// no network. The login lasts for the run of the instance, as a real session would.
//
// Main thread, apart from the const queries, which may be asked from anywhere.

#include <filesystem>
#include <memory>
#include <mutex>

#include <nlohmann/json_fwd.hpp>

#include "engine/services/GameCenter.h"

namespace engine {

struct LocalGameCenterConfig {
  bool available = true;
  bool loginFails = false;
  bool reportsFail = false;  // score and achievement reports
  bool loadsFail = false;    // achievement and score loads
  bool resetFails = false;
  std::string playerAlias = "Player";
};

class LocalGameCenter : public GameCenter {
 public:
  // The scores kept per leaderboard (the best ones).
  static constexpr size_t kKeptScores = 50;

  LocalGameCenter(std::filesystem::path dataFolder, LocalGameCenterConfig config = {});
  ~LocalGameCenter() override;

  void setConfig(LocalGameCenterConfig config);

  bool isAvailable() const override;
  bool isAuthenticated() const override;
  std::string localPlayerAlias() const override;

  void authenticate(Completion done) override;
  void reportScore(int64_t value, std::string leaderboard, Completion done) override;
  void reportAchievement(std::string identifier, double percent, Completion done) override;
  void loadAchievements(AchievementsCompletion done) override;
  void resetAchievements(Completion done) override;
  void loadScores(std::string leaderboard, size_t count, ScoresCompletion done) override;

  std::vector<GameCenterScore> localScores(std::string_view leaderboard) const override;

 private:
  // Why a call of this kind cannot go through now, if it cannot.
  ServiceResult refusal(bool needsLogin, bool configuredToFail) const;
  void answer(Completion done, ServiceResult result);
  std::vector<GameCenterScore> scoresLocked(std::string_view leaderboard) const;
  void save() const;

  std::filesystem::path file_;
  mutable std::mutex mutex_;
  LocalGameCenterConfig config_;
  bool authenticated_ = false;
  // Held by pointer so that this header needs only the JSON library's declarations.
  const std::unique_ptr<nlohmann::json> state_;  // {"leaderboards": {id: [{"value", "time"}]}, "achievements": {id: percent}}
};

}  // namespace engine
