/*
 * Exercises a score and achievement service that keeps its state in a JSON file. Calls answer
 * through completions that run when the test advances the run loop, while localScores reads the
 * stored list directly. Tests build a center on the fixture's folder, usually log in first, and
 * then often build a second one on the same folder to see what was kept. The config switches
 * single operations to failure, and damaged files are planted before a center reads them.
 */
#include <functional>
#include <optional>

#include "ServiceFixture.h"
#include "engine/services/local/LocalGameCenter.h"

namespace {

using engine::GameCenter;
using engine::GameCenterAchievement;
using engine::GameCenterScore;
using engine::LocalGameCenter;
using engine::LocalGameCenterConfig;
using engine::Ptr;
using engine::ServiceErrorCode;
using engine::ServiceResult;

// What one completion handed over, once it has run.
struct Answer {
  bool arrived = false;
  ServiceResult result;
  // The callback keeps a pointer to this object, so an Answer must stay in place and outlive the
  // delivery.
  GameCenter::Completion handler() {
    return [this](const ServiceResult& r) {
      arrived = true;
      result = r;
    };
  }
  // Success carries no error and gives nullopt, but so does an answer that never came. Tests that
  // expect success therefore check arrived as well.
  std::optional<ServiceErrorCode> code() const {
    return result ? std::optional<ServiceErrorCode>(result->code) : std::nullopt;
  }
};

class LocalGameCenterTest : public engine::testing::ServiceFixture {
 protected:
  Ptr<LocalGameCenter> makeCenter(LocalGameCenterConfig config = {}) {
    return engine::make<LocalGameCenter>(folder, config);
  }
  // The local Answer may end here because deliver has already run its callback. Failing reports or
  // loads in the config do not hinder the login, which has its own switch.
  Ptr<LocalGameCenter> loggedIn(LocalGameCenterConfig config = {}) {
    auto center = makeCenter(config);
    Answer login;
    center->authenticate(login.handler());
    deliver();
    EXPECT_TRUE(center->isAuthenticated());
    return center;
  }
  // A failed load also leaves the list empty, so an empty result means something just for a center
  // that is logged in and whose loads work.
  std::vector<GameCenterAchievement> achievements(GameCenter& center) {
    std::vector<GameCenterAchievement> loaded;
    center.loadAchievements(
        [&](const std::vector<GameCenterAchievement>& list, const ServiceResult&) { loaded = list; });
    deliver();
    return loaded;
  }
};

TEST_F(LocalGameCenterTest, LoginAnswersOnlyWhenTheRunLoopAdvances) {
  auto center = makeCenter();
  Answer login;
  center->authenticate(login.handler());
  EXPECT_FALSE(login.arrived);
  EXPECT_FALSE(center->isAuthenticated());

  deliver();
  EXPECT_TRUE(login.arrived);
  EXPECT_EQ(login.code(), std::nullopt);
  EXPECT_TRUE(center->isAuthenticated());
  EXPECT_EQ(center->localPlayerAlias(), "Player");
}

TEST_F(LocalGameCenterTest, CallsAnswerErrorsByState) {
  using Call = std::function<void(GameCenter&, Answer&)>;
  // Wraps five differently shaped calls into one signature, so that every situation can be run
  // against all of them. The two loads pass on their result and drop the list.
  const std::vector<std::pair<const char*, Call>> calls = {
      {"score", [](GameCenter& c, Answer& a) { c.reportScore(10, "board", a.handler()); }},
      {"achievement", [](GameCenter& c, Answer& a) { c.reportAchievement("badge", 50, a.handler()); }},
      {"reset", [](GameCenter& c, Answer& a) { c.resetAchievements(a.handler()); }},
      {"load achievements",
       [](GameCenter& c, Answer& a) {
         c.loadAchievements([&a](const auto&, const ServiceResult& r) { a.handler()(r); });
       }},
      {"load scores",
       [](GameCenter& c, Answer& a) {
         c.loadScores("board", 1, [&a](const auto&, const ServiceResult& r) { a.handler()(r); });
       }},
  };
  struct Situation {
    const char* name;
    LocalGameCenterConfig config;
    bool logIn;
    std::optional<ServiceErrorCode> expected;
  };
  // The unavailable case is not logged in either, yet expects Unavailable, so that error takes
  // precedence over NotAuthenticated.
  const Situation situations[] = {
      {"logged in", {}, true, std::nullopt},
      {"not logged in", {}, false, ServiceErrorCode::NotAuthenticated},
      {"unavailable", {.available = false}, false, ServiceErrorCode::Unavailable},
      {"all failing",
       {.reportsFail = true, .loadsFail = true, .resetFails = true},
       true,
       ServiceErrorCode::Failed},
  };
  for (const Situation& s : situations) {
    auto center = s.logIn ? loggedIn(s.config) : makeCenter(s.config);
    for (const auto& [name, call] : calls) {
      // A fresh Answer for each call, otherwise the arrival of the previous one would hide a
      // missing answer.
      Answer answer;
      call(*center, answer);
      EXPECT_FALSE(answer.arrived) << s.name << ", " << name;
      deliver();
      EXPECT_TRUE(answer.arrived) << s.name << ", " << name;
      EXPECT_EQ(answer.code(), s.expected) << s.name << ", " << name;
    }
  }
}

TEST_F(LocalGameCenterTest, FailedLoginLeavesThePlayerOut) {
  auto center = makeCenter({.loginFails = true});
  Answer login;
  center->authenticate(login.handler());
  deliver();
  EXPECT_EQ(login.code(), ServiceErrorCode::Failed);
  EXPECT_FALSE(center->isAuthenticated());

  // The new config applies to the living center, so a player can log in after a failed attempt
  // without a new instance.
  center->setConfig({});
  center->authenticate(login.handler());
  deliver();
  EXPECT_TRUE(center->isAuthenticated());
}

TEST_F(LocalGameCenterTest, FailedReportsChangeNothing) {
  auto center = loggedIn({.reportsFail = true});
  center->reportScore(100, "board", nullptr);
  center->reportAchievement("badge", 100, nullptr);
  deliver();
  // Stored scores can be read at once, whereas achievements have to be loaded through the run
  // loop.
  EXPECT_TRUE(center->localScores("board").empty());
  center->setConfig({});
  EXPECT_TRUE(achievements(*center).empty());
}

TEST_F(LocalGameCenterTest, StateSurvivesANewInstanceButTheLoginDoesNot) {
  {
    auto center = loggedIn();
    center->reportScore(4000, "board", nullptr);
    center->reportScore(5000, "board", nullptr);
    center->reportScore(4000, "board", nullptr);
    center->reportScore(7, "other", nullptr);
    center->reportAchievement("badge.a", 40, nullptr);
    center->reportAchievement("badge.a", 30, nullptr);   // the service keeps the highest
    center->reportAchievement("badge.b", 250, nullptr);  // clamped
    deliver();
  }
  auto center = makeCenter();
  EXPECT_FALSE(center->isAuthenticated());

  // Scores are readable before any login. The order is 5000, 4000, 4000 with ranks 1 to 3, so
  // equal values do not share a rank, and the score of 7 stays on its own board.
  const auto scores = center->localScores("board");
  ASSERT_EQ(scores.size(), 3u);
  EXPECT_EQ(scores[0].value, 5000);
  EXPECT_EQ(scores[0].rank, 1);
  EXPECT_EQ(scores[1].value, 4000);
  EXPECT_EQ(scores[2].rank, 3);
  EXPECT_LE(scores[1].secondsSince1970, scores[2].secondsSince1970);  // equal values: earlier ranks first
  EXPECT_TRUE(center->localScores("missing").empty());

  Answer login;
  center->authenticate(login.handler());
  deliver();
  const auto loaded = achievements(*center);
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0].identifier, "badge.a");
  // The later report of 40, then 30, leaves 40, and the 250 was stored as 100.
  EXPECT_DOUBLE_EQ(loaded[0].percent, 40);
  EXPECT_DOUBLE_EQ(loaded[1].percent, 100);

  std::vector<GameCenterScore> top;
  center->loadScores("board", 1,
                     [&](const std::vector<GameCenterScore>& s, const ServiceResult&) { top = s; });
  deliver();
  // The limit of 1 cuts the three stored scores down to the best.
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].value, 5000);
}

TEST_F(LocalGameCenterTest, ResetClearsAchievementsOnlyAndPersists) {
  {
    auto center = loggedIn();
    center->reportScore(10, "board", nullptr);
    center->reportAchievement("badge", 100, nullptr);
    // Sent before the earlier reports are delivered, so the reset must also cover an achievement
    // whose answer is still pending.
    center->resetAchievements(nullptr);
    deliver();
  }
  auto center = loggedIn();
  EXPECT_TRUE(achievements(*center).empty());
  EXPECT_EQ(center->localScores("board").size(), 1u);
}

TEST_F(LocalGameCenterTest, KeepsOnlyTheBestScores) {
  auto center = loggedIn();
  // With N scores kept, the values run from 0 to N + 4 and the five lowest, 0 to 4, fall out,
  // which leaves 5 in last place. No delivery is needed, as scores are stored when reported.
  for (int i = 0; i < int(LocalGameCenter::kKeptScores) + 5; ++i) center->reportScore(i, "board", nullptr);
  const auto scores = center->localScores("board");
  ASSERT_EQ(scores.size(), LocalGameCenter::kKeptScores);
  EXPECT_EQ(scores.back().value, 5);
}

TEST_F(LocalGameCenterTest, DamagedStateFileReadsAsEmpty) {
  // Three depths of damage: text that is no JSON, JSON whose top level is no object, and the right
  // outline with entries of the wrong type. None may stop the login.
  for (const char* text : {"not json", "[1,2]",
                           R"({"leaderboards":{"board":[{"value":"x"}, 3]},"achievements":{"a":"full"}})"}) {
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // center reads it.
    std::ofstream(folder / "game_center.json") << text;
    auto center = loggedIn();
    EXPECT_TRUE(center->localScores("board").empty()) << text;
    EXPECT_TRUE(achievements(*center).empty()) << text;
  }
}

TEST_F(LocalGameCenterTest, StoredNumbersOutOfRangeAreDroppedOrClamped) {
  std::filesystem::create_directories(folder);
  // The first value is 2^64 - 1, too large for a signed 64-bit number, so that entry is dropped
  // and its neighbor 7 survives. Percentages are clamped instead: 1e300 becomes 100 and -5 becomes
  // 0.
  std::ofstream(folder / "game_center.json")
      << R"({"leaderboards":{"board":[{"value":18446744073709551615,"time":1},{"value":7,"time":2}]},)"
      << R"("achievements":{"high":1e300,"low":-5}})";
  auto center = loggedIn();
  const auto scores = center->localScores("board");
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores[0].value, 7);
  for (const GameCenterAchievement& a : achievements(*center)) {
    EXPECT_EQ(a.percent, a.identifier == "high" ? 100.0 : 0.0) << a.identifier;
  }
}

TEST_F(LocalGameCenterTest, AnswersKeepTheServiceAliveUntilDelivered) {
  // Declared outside the block because the completion writes to it after the center's handle is
  // gone.
  Answer answer;
  engine::Weak<LocalGameCenter> watch;
  {
    auto center = makeCenter();
    watch = center;
    center->authenticate(answer.handler());
  }
  // The pending answer now holds the last reference. Delivery runs it and then lets go, so the
  // service must be gone afterwards; a reference kept longer would be a leak.
  EXPECT_FALSE(watch.expired());
  deliver();
  EXPECT_TRUE(answer.arrived);
  EXPECT_TRUE(watch.expired());
}

}  // namespace
