/*
 * Plays the game service on this machine, with scores and achievements in one JSON document that
 * is read at construction and written back after accepted changes. A request locks mutex_, asks
 * refusal() whether it may go on, works on state_, and releases the lock before its answer is
 * posted to the main run loop. Completions therefore run later and outside the lock, and may call
 * back into this object. Posted tasks hold a reference to the object, which keeps it alive until
 * they have run. The login is not part of the saved document.
 */
#include "engine/services/local/LocalGameCenter.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/RunLoop.h"
#include "engine/platform/Json.h"

namespace engine {

namespace {

constexpr const char* kStateFile = "game_center.json";
constexpr const char* kLeaderboards = "leaderboards";
constexpr const char* kAchievements = "achievements";

double secondsSince1970() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

ServiceError error(ServiceErrorCode code, std::string message) { return {code, std::move(message)}; }

// Keeps only values of the expected shape and range, so a hand-edited or damaged file cannot
// trip the queries: scores as {"value": integer, "time": number}, percentages within 0-100.
nlohmann::json sanitized(const nlohmann::json& state) {
  // Both sections exist from here on, even for an empty file; scoresLocked() and
  // loadAchievements() rely on that.
  nlohmann::json clean = {{kLeaderboards, nlohmann::json::object()},
                          {kAchievements, nlohmann::json::object()}};
  const auto boards = state.find(kLeaderboards);
  if (boards != state.end() && boards->is_object()) {
    for (const auto& [id, scores] : boards->items()) {
      if (!scores.is_array()) continue;
      nlohmann::json kept = nlohmann::json::array();
      for (const nlohmann::json& s : scores) {
        const std::optional<int64_t> value = json::integerField(s, "value");
        const std::optional<double> time = json::numberField(s, "time");
        // An entry lacking either field is dropped on its own; the rest of its board stays.
        if (value && time) kept.push_back({{"value", *value}, {"time", *time}});
      }
      clean[kLeaderboards][id] = std::move(kept);
    }
  }
  const auto achievements = state.find(kAchievements);
  if (achievements != state.end() && achievements->is_object()) {
    for (const auto& [id, percent] : achievements->items()) {
      // A stored 150 is read as 100 and -5 as 0, the same range reportAchievement() keeps.
      if (percent.is_number()) clean[kAchievements][id] = std::clamp(percent.get<double>(), 0.0, 100.0);
    }
  }
  return clean;
}

}  // namespace

// state_ is read through file_, so file_ has to be initialised before it.
LocalGameCenter::LocalGameCenter(std::filesystem::path dataFolder, LocalGameCenterConfig config)
    : file_(std::move(dataFolder) / kStateFile),
      config_(std::move(config)),
      state_(std::make_unique<nlohmann::json>(sanitized(json::readObject(file_)))) {}

// Defined in this file because destroying state_ needs the complete nlohmann::json type.
LocalGameCenter::~LocalGameCenter() = default;

void LocalGameCenter::setConfig(LocalGameCenterConfig config) {
  std::lock_guard<std::mutex> guard(mutex_);
  config_ = std::move(config);
}

bool LocalGameCenter::isAvailable() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return config_.available;
}

bool LocalGameCenter::isAuthenticated() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return config_.available && authenticated_;
}

std::string LocalGameCenter::localPlayerAlias() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return authenticated_ ? config_.playerAlias : std::string();
}

// Decides whether a request is refused; nullopt lets it through. The order matters: a logged-out
// player on an unavailable service gets Unavailable, not NotAuthenticated, and a configured
// failure shows up only after both checks pass. It reads config_ and authenticated_ without
// locking, so the caller must hold mutex_.
ServiceResult LocalGameCenter::refusal(bool needsLogin, bool configuredToFail) const {
  if (!config_.available) return error(ServiceErrorCode::Unavailable, "game service unavailable");
  if (needsLogin && !authenticated_)
    return error(ServiceErrorCode::NotAuthenticated, "local player not logged in");
  if (configuredToFail) return error(ServiceErrorCode::Failed, "game service failed");
  return std::nullopt;
}

// Posts the completion instead of calling it, so a caller is never answered from inside its own
// request. A null `done` posts nothing.
void LocalGameCenter::answer(Completion done, ServiceResult result) {
  if (!done) return;
  RunLoop::main().post([keep = Ptr<LocalGameCenter>(this), done = std::move(done),
                        result = std::move(result)] { done(result); });
}

void LocalGameCenter::authenticate(Completion done) {
  ServiceResult result;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    result = refusal(false, config_.loginFails);
  }
  // Success or failure was settled above, but the player counts as logged in only once this task
  // runs; a report made right after authenticate() is still refused if the player was logged out.
  // The task is posted even without a completion, since it also sets the flag.
  RunLoop::main().post([keep = Ptr<LocalGameCenter>(this), done = std::move(done), result] {
    {
      std::lock_guard<std::mutex> guard(keep->mutex_);
      if (!result) keep->authenticated_ = true;
    }
    // Called after the inner block has released the lock, so the completion may use this object at
    // once.
    if (done) done(result);
  });
}

void LocalGameCenter::reportScore(int64_t value, std::string leaderboard, Completion done) {
  ServiceResult result;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    result = refusal(true, config_.reportsFail);
    if (!result) {
      // Indexing with a new leaderboard name creates a null entry, which the next line turns into
      // an empty array.
      nlohmann::json& scores = (*state_)[kLeaderboards][leaderboard];
      if (!scores.is_array()) scores = nlohmann::json::array();
      scores.push_back({{"value", value}, {"time", secondsSince1970()}});
      // Best first; among equal values the earlier report keeps the better rank.
      std::stable_sort(scores.begin(), scores.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return a["value"].get<int64_t>() > b["value"].get<int64_t>();
      });
      // The new score has been sorted in by now, so on a full board one that beats nothing stands
      // last and is dropped again.
      if (scores.size() > kKeptScores) scores.erase(scores.begin() + kKeptScores, scores.end());
      save();
    }
  }
  answer(std::move(done), std::move(result));
}

void LocalGameCenter::reportAchievement(std::string identifier, double percent, Completion done) {
  ServiceResult result;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    result = refusal(true, config_.reportsFail);
    if (!result) {
      const double clamped = std::clamp(percent, 0.0, 100.0);
      nlohmann::json& stored = (*state_)[kAchievements][identifier];
      // Progress never goes down: with 40 stored, a report of 25 changes nothing and skips the
      // write, while 130 is clamped and stored as 100. An identifier seen for the first time is
      // null here and takes any value, even 0.
      if (!stored.is_number() || stored.get<double>() < clamped) {
        stored = clamped;
        save();
      }
    }
  }
  answer(std::move(done), std::move(result));
}

// Copies the list under the lock and posts the copy, so changes made before the answer arrives do
// not show in it. A refused load answers with an empty list and the error.
void LocalGameCenter::loadAchievements(AchievementsCompletion done) {
  ServiceResult result;
  std::vector<GameCenterAchievement> achievements;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    result = refusal(true, config_.loadsFail);
    if (!result) {
      for (auto& [id, percent] : (*state_)[kAchievements].items())
        achievements.push_back({id, percent.get<double>()});
    }
  }
  if (!done) return;
  RunLoop::main().post([keep = Ptr<LocalGameCenter>(this), done = std::move(done),
                        achievements = std::move(achievements),
                        result = std::move(result)] { done(achievements, result); });
}

// Clears achievements alone; leaderboards stay in the document, and the write makes the reset
// outlast this object.
void LocalGameCenter::resetAchievements(Completion done) {
  ServiceResult result;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    result = refusal(true, config_.resetFails);
    if (!result) {
      (*state_)[kAchievements] = nlohmann::json::object();
      save();
    }
  }
  answer(std::move(done), std::move(result));
}

void LocalGameCenter::loadScores(std::string leaderboard, size_t count, ScoresCompletion done) {
  ServiceResult result;
  std::vector<GameCenterScore> scores;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    result = refusal(true, config_.loadsFail);
    if (!result) {
      scores = scoresLocked(leaderboard);
      // Cut after the ranks are given, so the remaining scores keep ranks 1 to `count`.
      if (scores.size() > count) scores.resize(count);
    }
  }
  if (!done) return;
  RunLoop::main().post([keep = Ptr<LocalGameCenter>(this), done = std::move(done), scores = std::move(scores),
                        result = std::move(result)] { done(scores, result); });
}

// Answers directly and without asking refusal(), so it works logged out or with the service
// unavailable.
std::vector<GameCenterScore> LocalGameCenter::localScores(std::string_view leaderboard) const {
  std::lock_guard<std::mutex> guard(mutex_);
  return scoresLocked(leaderboard);
}

// Builds the ranked list of one board, empty when the board is unknown. Ranks follow the stored
// order: reportScore() keeps it best first, while a board loaded from the file stays as written
// there until its next report. The caller must hold mutex_, which is not taken again here.
std::vector<GameCenterScore> LocalGameCenter::scoresLocked(std::string_view leaderboard) const {
  std::vector<GameCenterScore> scores;
  // Const access, because indexing a mutable json would insert missing keys from a query.
  const nlohmann::json& state = *state_;
  const nlohmann::json& boards = state[kLeaderboards];
  auto board = boards.find(std::string(leaderboard));
  if (board == boards.end()) return scores;
  int rank = 1;
  for (const nlohmann::json& s : *board) {
    // The document stores no player name, so older scores too appear under the alias configured
    // now.
    scores.push_back({std::string(leaderboard), config_.playerAlias, s["value"].get<int64_t>(), rank++,
                      s["time"].get<double>()});
  }
  return scores;
}

// Writes the whole document, not just the changed part. Its callers hold mutex_, which keeps
// state_ from changing during the write.
void LocalGameCenter::save() const { json::writeAtomically(file_, *state_); }

}  // namespace engine
