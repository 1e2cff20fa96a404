/*
 * Queues game service requests until a test answers them. A request becomes a Call in calls_ and a
 * responder at the same index in responders_; answer() marks the first and runs the second. The
 * two vectors must grow together, which is why requests go through add(). State such as the login
 * or the loaded lists is touched when the answer comes, not when the request is made.
 */
#include "engine/services/fake/FakeGameCenter.h"

#include <algorithm>
#include <utility>

namespace engine {

// The one place that appends, keeping index i of both vectors on the same request. Entries are not
// removed, so indexes stay valid for the whole test.
void FakeGameCenter::add(Call call, std::function<void(const ServiceResult&)> respond) {
  calls_.push_back(std::move(call));
  responders_.push_back(std::move(respond));
}

void FakeGameCenter::authenticate(Completion done) {
  add({.kind = Kind::Authenticate}, [this, done = std::move(done)](const ServiceResult& r) {
    // A ServiceResult holds an error when set, so an empty one means success. The flag changes
    // before `done` runs, and the completion already sees the player logged in.
    if (!r) authenticated = true;
    if (done) done(r);
  });
}

void FakeGameCenter::reportScore(int64_t value, std::string leaderboard, Completion done) {
  // `done` serves as the responder itself; a null one is skipped in answer().
  add({.kind = Kind::ReportScore, .identifier = std::move(leaderboard), .score = value}, std::move(done));
}

void FakeGameCenter::reportAchievement(std::string identifier, double percent, Completion done) {
  add({.kind = Kind::ReportAchievement, .identifier = std::move(identifier), .percent = percent},
      std::move(done));
}

void FakeGameCenter::loadAchievements(AchievementsCompletion done) {
  add({.kind = Kind::LoadAchievements}, [this, done = std::move(done)](const ServiceResult& r) {
    if (done) done(r ? std::vector<GameCenterAchievement>{} : achievementsToLoad, r);
  });
}

void FakeGameCenter::resetAchievements(Completion done) {
  add({.kind = Kind::ResetAchievements}, std::move(done));
}

void FakeGameCenter::loadScores(std::string leaderboard, size_t count, ScoresCompletion done) {
  add({.kind = Kind::LoadScores, .identifier = std::move(leaderboard), .count = count},
      [this, count, done = std::move(done)](const ServiceResult& r) {
        std::vector<GameCenterScore> scores = r ? std::vector<GameCenterScore>{} : scoresToLoad;
        // Cuts to the count asked for: with 5 scores and a count of 3 the first 3 remain, in the
        // order the test gave them.
        if (scores.size() > count) scores.resize(count);
        if (done) done(scores, r);
      });
}

std::vector<GameCenterScore> FakeGameCenter::localScores(std::string_view leaderboard) const {
  std::vector<GameCenterScore> scores;
  for (const GameCenterScore& score : scoresToLoad) {
    if (score.leaderboard == leaderboard) scores.push_back(score);
  }
  return scores;
}

size_t FakeGameCenter::unanswered() const {
  return static_cast<size_t>(
      std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.answered; }));
}

bool FakeGameCenter::answer(size_t index, ServiceResult result) {
  // Leaves a call that was already answered alone, so its completion cannot run twice.
  if (index >= calls_.size() || calls_[index].answered) return false;
  calls_[index].answered = true;
  // Taken out first: the answer may make new calls, which grow the vectors.
  auto respond = std::exchange(responders_[index], nullptr);
  if (respond) respond(result);
  return true;
}

void FakeGameCenter::answerAll(ServiceResult result) {
  // The size is read again on each pass, which is how calls added by an answer get their turn.
  for (size_t i = 0; i < calls_.size(); ++i) answer(i, result);
}

}  // namespace engine
