#pragma once
// Test stand-in for the game service: records every call and answers only when the test
// says so, in any order, with the result it chooses (directly, on the caller's thread).
// Loads answer with `achievementsToLoad` / `scoresToLoad` as they are when answered.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/GameCenter.h"

namespace engine {

class FakeGameCenter : public GameCenter {
 public:
  enum class Kind {
    Authenticate,
    ReportScore,
    ReportAchievement,
    LoadAchievements,
    ResetAchievements,
    LoadScores
  };
  struct Call {
    Kind kind;
    std::string identifier = {};  // leaderboard or achievement
    int64_t score = 0;
    double percent = 0;
    size_t count = 0;  // LoadScores
    bool answered = false;
  };

  bool isAvailable() const override { return available; }
  bool isAuthenticated() const override { return authenticated; }
  std::string localPlayerAlias() const override { return authenticated ? "Tester" : ""; }

  void authenticate(Completion done) override;
  void reportScore(int64_t value, std::string leaderboard, Completion done) override;
  void reportAchievement(std::string identifier, double percent, Completion done) override;
  void loadAchievements(AchievementsCompletion done) override;
  void resetAchievements(Completion done) override;
  void loadScores(std::string leaderboard, size_t count, ScoresCompletion done) override;
  // The scores of `scoresToLoad` that belong to `leaderboard`.
  std::vector<GameCenterScore> localScores(std::string_view leaderboard) const override;

  const std::vector<Call>& calls() const { return calls_; }
  size_t unanswered() const;
  // Answers call `index` (of calls()) once; a successful Authenticate logs the player in.
  // False when there is no such call or it was answered already.
  bool answer(size_t index, ServiceResult result = std::nullopt);
  // Answers every open call in the order made, including calls made by the answers.
  void answerAll(ServiceResult result = std::nullopt);

  bool available = true;
  bool authenticated = false;
  std::vector<GameCenterAchievement> achievementsToLoad;
  std::vector<GameCenterScore> scoresToLoad;

 private:
  void add(Call call, std::function<void(const ServiceResult&)> respond);
  std::vector<Call> calls_;
  std::vector<std::function<void(const ServiceResult&)>> responders_;
};

}  // namespace engine
