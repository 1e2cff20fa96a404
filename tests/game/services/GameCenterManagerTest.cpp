/*
 * Checks how GameCenterManager caches failed reports, resends them after a login answer and passes
 * on badges, delegate calls and screen requests. FakeGameCenter records each request by index and
 * holds its answer until the test gives it, so answers can come late, out of order or after the
 * manager is gone. The tests tell the value held in the defaults store from the one last written
 * through, because some cache changes are synchronized and others are not. The facade tests use
 * the static functions instead, whose shared manager and standard defaults must be taken down
 * after each test.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/RunLoop.h"
#include "engine/platform/UserDefaults.h"
#include "engine/services/fake/FakeGameCenter.h"
#include "game/services/GameCenterManager.h"

namespace bsk {
namespace {

using engine::FakeGameCenter;
using engine::MemoryUserDefaults;
using engine::Ptr;
using engine::ServiceError;
using engine::ServiceErrorCode;
using engine::ServiceResult;
using Kind = FakeGameCenter::Kind;
namespace plist = engine::plist;

// A result that holds an error is a failure and an empty one is a success. This one serves where
// the kind of error does not matter.
const ServiceResult kFailed = ServiceError{ServiceErrorCode::Failed, "offline"};

// Both halves are present even when empty, as in the manager's own cache, so whole dictionaries
// can be compared for equality.
plist::Dictionary cacheOf(plist::Dictionary leaderboards, plist::Dictionary achievements) {
  return {{"Leaderboards", std::move(leaderboards)}, {"Achievements", std::move(achievements)}};
}

class GameCenterManagerTest : public ::testing::Test {
 protected:
  // The main run loop is shared by the whole process, so it is reset on both sides of a test to
  // keep leftover work from running in another one.
  void SetUp() override { engine::RunLoop::main().reset(); }
  void TearDown() override { engine::RunLoop::main().reset(); }

  // A manager over a store that already holds `stored` under "GameCenterCache".
  void startWith(plist::Dictionary stored) {
    // The store is replaced before start() because the manager is handed its store when it is
    // made.
    defaults =
        engine::make<MemoryUserDefaults>(plist::Dictionary{{"GameCenterCache", std::move(stored)}});
    start();
  }
  void start() { manager = engine::make<GameCenterManager>(service, defaults, badgeHooks()); }
  // The first hook turns a Game Center identifier into a badge ID, with an empty string for an
  // unknown one. The second notes the badges the manager marks as earned.
  GameCenterManager::BadgeHooks badgeHooks() {
    return {[](std::string_view gcid) {
              return gcid == "gc.frog" ? std::string("badge_frog") : std::string();
            },
            [this](std::string_view id) { earned.emplace_back(id); }};
  }
  // The cache as last written through to the store (not only held in memory).
  plist::Value writtenCache() const { return defaults->written().get("GameCenterCache"); }
  // The bounds-checked at() makes a request that was never sent fail the test with an exception
  // instead of reading past the end.
  const FakeGameCenter::Call& call(size_t i) const { return service->calls().at(i); }

  Ptr<FakeGameCenter> service = engine::make<FakeGameCenter>();
  Ptr<MemoryUserDefaults> defaults = engine::make<MemoryUserDefaults>();
  Ptr<GameCenterManager> manager;
  std::vector<std::string> earned;
};

TEST_F(GameCenterManagerTest, CreationStoresAnEmptyCacheOrKeepsTheStoredOne) {
  start();
  // Making the manager is enough to write the empty cache through; no report is needed first.
  EXPECT_EQ(writtenCache(), plist::Value(cacheOf({}, {})));

  // A stored cache is taken over; a missing half is empty and non-numbers are dropped.
  startWith({{"Leaderboards", plist::Dictionary{{"lb.one", int64_t{1234}}, {"lb.bad", "x"}}}});
  EXPECT_EQ(manager->cache(), cacheOf({{"lb.one", int64_t{1234}}}, {}));
}

// Each row: reports for the same identifier, each answered as given, in order.
struct Report {
  bool score;  // else an achievement
  // One field serves both kinds: a score is cast to a 64-bit integer, an achievement uses it as a
  // percentage.
  double value;
  bool fails;
};
struct CacheRuleCase {
  const char* name;
  std::vector<Report> reports;
  plist::Dictionary expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const CacheRuleCase& c, std::ostream* os) { *os << c.name; }

class GameCenterCacheRules : public GameCenterManagerTest,
                             public ::testing::WithParamInterface<CacheRuleCase> {};

TEST_P(GameCenterCacheRules, FailedReportsAreKeptByTheirRule) {
  start();
  for (const Report& r : GetParam().reports) {
    if (r.score) {
      manager->submitScore(static_cast<int64_t>(r.value), "id");
    } else {
      manager->submitAchievement("id", r.value);
    }
    // The last index is the request just made. Each report is answered before the next one is
    // sent, so these rows cover successive reports, not overlapping ones.
    service->answer(service->calls().size() - 1, r.fails ? kFailed : std::nullopt);
  }
  EXPECT_EQ(manager->cache(), GetParam().expected);
  // Failures are synchronized at once.
  EXPECT_EQ(writtenCache(), plist::Value(GetParam().expected));
}

// The two kinds follow different rules. For scores the latest failure wins, larger or smaller:
// 5000 then 4000 leaves 4000. For percentages the cache only rises: 40 then 30 leaves 40, while 40
// then 60 leaves 60.
INSTANTIATE_TEST_SUITE_P(Cases, GameCenterCacheRules,
                         ::testing::Values(CacheRuleCase{"LowerFailedScoreReplaces",
                                                         {{true, 5000, true}, {true, 4000, true}},
                                                         cacheOf({{"id", int64_t{4000}}}, {})},
                                           CacheRuleCase{"HigherFailedScoreReplaces",
                                                         {{true, 4000, true}, {true, 5000, true}},
                                                         cacheOf({{"id", int64_t{5000}}}, {})},
                                           CacheRuleCase{"LowerFailedPercentIsDropped",
                                                         {{false, 40, true}, {false, 30, true}},
                                                         cacheOf({}, {{"id", 40.0}})},
                                           CacheRuleCase{"HigherFailedPercentReplaces",
                                                         {{false, 40, true}, {false, 60, true}},
                                                         cacheOf({}, {{"id", 60.0}})},
                                           CacheRuleCase{"SuccessesCacheNothing",
                                                         {{true, 10, false}, {false, 10, false}},
                                                         cacheOf({}, {})}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameCenterManagerTest, LoginAnswerResendsScoresThenAchievementsAndRemovesOnlyTheAccepted) {
  startWith(cacheOf({{"lb.a", int64_t{100}}, {"lb.b", int64_t{200}}}, {{"ach.a", 50.0}}));
  // Taken after the manager is made, so that any write during creation does not count against the
  // check below.
  const int writesBefore = defaults->writeCount();

  manager->authenticateLocalUserManager();
  ASSERT_EQ(service->calls().size(), 1u);
  service->answer(0);

  // One login, two scores, one achievement and one load of the achievements make five requests;
  // the four after the login are sent by its answer.
  ASSERT_EQ(service->calls().size(), 5u);
  EXPECT_EQ(call(1).kind, Kind::ReportScore);
  EXPECT_EQ(call(1).identifier, "lb.a");
  EXPECT_EQ(call(1).score, 100);
  EXPECT_EQ(call(2).identifier, "lb.b");
  EXPECT_EQ(call(3).kind, Kind::ReportAchievement);
  EXPECT_EQ(call(3).percent, 50.0);
  EXPECT_EQ(call(4).kind, Kind::LoadAchievements);

  // Answers out of order: lb.b and ach.a go through, lb.a fails and stays.
  service->answer(3);
  service->answer(1, kFailed);
  service->answer(2);
  EXPECT_EQ(manager->cache(), cacheOf({{"lb.a", int64_t{100}}}, {}));
  // Removals are held in the store without a write of their own.
  EXPECT_EQ(defaults->writeCount(), writesBefore);
  // The store already holds the reduced cache, so a later write would save it even though the
  // removals caused none.
  EXPECT_EQ(defaults->get("GameCenterCache"), plist::Value(manager->cache()));
}

TEST_F(GameCenterManagerTest, ResendHappensOncePerRunAndAlsoAfterAFailedLogin) {
  startWith(cacheOf({{"lb.a", int64_t{100}}}, {}));
  manager->authenticateLocalUserManager();
  service->answer(0, kFailed);  // still resends (and the report fails, not logged in)
  // Login, one resent score and the load of the achievements: a failed login triggers the same
  // follow-up as a good one.
  ASSERT_EQ(service->calls().size(), 3u);
  EXPECT_EQ(call(1).kind, Kind::ReportScore);
  service->answer(1, ServiceError{ServiceErrorCode::NotAuthenticated, ""});

  // The first login failed, so this asks again and becomes request 3.
  manager->authenticateLocalUserManager();
  service->answer(3);
  // Counting starts at 3 to leave out the resend of the first login, which is request 1. A second
  // login in the same run must not send the cached score again.
  for (size_t i = 3; i < service->calls().size(); ++i) EXPECT_NE(call(i).kind, Kind::ReportScore);
  EXPECT_EQ(manager->cache(), cacheOf({{"lb.a", int64_t{100}}}, {}));

  // Logged in now: no further login is asked for.
  const size_t callsBefore = service->calls().size();
  // The second login succeeded, so this call returns without a new request.
  manager->authenticateLocalUserManager();
  EXPECT_EQ(service->calls().size(), callsBefore);
}

TEST_F(GameCenterManagerTest, ResentEntryReplacedByANewerFailureSurvivesTheResendsSuccess) {
  startWith(cacheOf({{"lb.a", int64_t{100}}}, {{"ach.a", 50.0}}));
  manager->authenticateLocalUserManager();
  service->answer(0, kFailed);  // resend: 1 score, 2 achievement, 3 load
  manager->submitScore(300, "lb.a");
  manager->submitAchievement("ach.a", 70);
  // Requests 4 and 5 are the newer reports, and their failures replace the cached values: 100
  // becomes 300 and 50 becomes 70.
  service->answer(4, kFailed);
  service->answer(5, kFailed);
  // The resends' successes arrive last: they delivered older values.
  service->answer(1);
  service->answer(2);
  // Removing by identifier alone would lose 300 and 70 here. An entry may go only if it still
  // belongs to the report that got through.
  EXPECT_EQ(manager->cache(), cacheOf({{"lb.a", int64_t{300}}}, {{"ach.a", 70.0}}));
}

TEST_F(GameCenterManagerTest, OfTwoFailedScoresTheLaterReportIsKeptWhateverTheAnswerOrder) {
  start();
  manager->submitScore(5000, "lb.a");
  manager->submitScore(4000, "lb.a");
  // The later report fails first and caches 4000. The failure of the older 5000 then arrives last
  // and must not overwrite it, so the order of submission decides, not the order of the answers.
  service->answer(1, kFailed);
  service->answer(0, kFailed);
  EXPECT_EQ(manager->cache(), cacheOf({{"lb.a", int64_t{4000}}}, {}));
}

TEST_F(GameCenterManagerTest, ResetEmptiesTheCacheWhateverTheServiceAnswers) {
  startWith(cacheOf({{"lb.a", int64_t{100}}}, {{"ach.a", 50.0}}));
  manager->submitScore(500, "lb.b");  // made before the reset, fails after it
  manager->resetManager();
  // The empty cache is written before the service has answered, so the failed answer to the reset
  // below cannot bring the old entries back.
  EXPECT_EQ(writtenCache(), plist::Value(cacheOf({}, {})));
  ASSERT_EQ(service->calls().size(), 2u);
  EXPECT_EQ(call(1).kind, Kind::ResetAchievements);
  service->answer(1, kFailed);
  // This report was made before the reset. Its late failure would normally be cached, but here it
  // must not put lb.b into the emptied cache.
  service->answer(0, kFailed);
  EXPECT_EQ(manager->cache(), cacheOf({}, {}));
}

TEST_F(GameCenterManagerTest, LoadedAchievementsMarkOnlyCompleteKnownBadges) {
  start();
  // Each entry fails one condition: gc.frog is known but stands at 99.5, and gc.unknown is
  // complete but has no badge.
  service->achievementsToLoad = {{"gc.frog", 99.5}, {"gc.unknown", 100}};
  manager->getAchievements();
  service->answer(0);
  EXPECT_TRUE(earned.empty());

  service->achievementsToLoad = {{"gc.frog", 100}};
  manager->getAchievements();
  service->answer(1);
  EXPECT_EQ(earned, std::vector<std::string>{"badge_frog"});
}

// Both callbacks store even an empty result, so a call that brought no score can be told from no
// call at all.
struct RecordingDelegate : engine::Ref, GameCenterManagerDelegate {
  void gameCenterAuthenticated(const ServiceResult& error) override { logins.push_back(error); }
  void gameCenterHighScore(const std::optional<engine::GameCenterScore>& score) override {
    scores.push_back(score);
  }
  std::vector<ServiceResult> logins;
  std::vector<std::optional<engine::GameCenterScore>> scores;
};

TEST_F(GameCenterManagerTest, DelegateHearsTheLoginAndTheTopScoreWhileItLives) {
  start();
  auto delegate = engine::make<RecordingDelegate>();
  // The manager gets a plain pointer and must not keep the delegate alive; the handle in this test
  // is the owner, as the reset further down relies on.
  manager->setGameCenterManagerDelegate(delegate.get());
  manager->authenticateLocalUserManager();
  service->answer(0, kFailed);
  ASSERT_EQ(delegate->logins.size(), 1u);
  EXPECT_EQ(delegate->logins[0]->code, ServiceErrorCode::Failed);

  // The service offers two scores although one is asked for, and the delegate should hear the
  // first, 900.
  service->scoresToLoad.resize(2);
  service->scoresToLoad[0].value = 900;
  service->scoresToLoad[1].value = 5;
  manager->getWorldHightScoreForLeaderboardID("lb.a");
  // The index is worked out because the login answer has already sent a request of its own.
  const size_t load = service->calls().size() - 1;
  EXPECT_EQ(call(load).count, 1u);
  service->answer(load);
  manager->getWorldHightScoreForLeaderboardID("lb.a");
  service->answer(load + 1, kFailed);
  ASSERT_EQ(delegate->scores.size(), 2u);
  EXPECT_EQ(delegate->scores[0]->value, 900);
  // A failed load still reaches the delegate, as an empty score.
  EXPECT_FALSE(delegate->scores[1].has_value());

  delegate.reset();  // gone: not told, not crashed
  manager->getWorldHightScoreForLeaderboardID("lb.a");
  service->answerAll();
}

TEST_F(GameCenterManagerTest, AnswersAfterTheManagerIsGoneChangeNothing) {
  start();
  manager->submitScore(10, "lb.a");
  manager->authenticateLocalUserManager();
  manager.reset();
  service->answerAll(kFailed);
  // The written cache is still the one from creation. Had the late failure been handled, lb.a
  // would stand there with 10.
  EXPECT_EQ(writtenCache(), plist::Value(cacheOf({}, {})));
}

// Runs the static functions over the fixture's own store. The store is made standard before a
// shared manager can be created, and the tear-down ends that manager first, then takes away the
// service and the store, so the next test starts without any of them.
class GameCenterFacadeTest : public GameCenterManagerTest {
 protected:
  void SetUp() override {
    GameCenterManagerTest::SetUp();
    engine::UserDefaults::setStandard(defaults);
  }
  void TearDown() override {
    GameCenterManager::finishGameCenter();
    GameCenterManager::setGameCenter(nullptr);
    engine::UserDefaults::setStandard(engine::make<MemoryUserDefaults>());
    GameCenterManagerTest::TearDown();
  }
};

TEST_F(GameCenterFacadeTest, WithoutAServiceThereIsSilentlyNothing) {
  GameCenterManager::setGameCenter(nullptr);
  GameCenterManager::startGameCenter();
  GameCenterManager::ifAvailableSubmiteScore(10, "lb.a");
  GameCenterManager::authenticateLocalUser();
  GameCenterManager::reset();
  EXPECT_EQ(GameCenterManager::sharedManager(), nullptr);
  EXPECT_FALSE(GameCenterManager::isAuthenticatedLocalUser());

  // A service that is set but not available counts as none.
  service->available = false;
  GameCenterManager::setGameCenter(service);
  GameCenterManager::ifAvailableSubmitAchievement("ach.a");
  EXPECT_TRUE(service->calls().empty());
  // Creation would have stored an empty cache, so the missing key shows that no manager was made.
  EXPECT_FALSE(defaults->contains("GameCenterCache"));

  // Asked again on each call: the service being there later makes the manager.
  service->available = true;
  EXPECT_NE(GameCenterManager::sharedManager(), nullptr);
}

TEST_F(GameCenterFacadeTest, FacadeReachesTheOneManager) {
  GameCenterManager::setGameCenter(service);
  GameCenterManager::startGameCenter();
  EXPECT_EQ(GameCenterManager::sharedManager(), GameCenterManager::sharedManager());
  GameCenterManager::ifAvailableSubmitAchievement("ach.a");
  ASSERT_EQ(service->calls().size(), 1u);
  // The facade call takes no percentage and reports the achievement as complete.
  EXPECT_EQ(call(0).percent, 100.0);
  service->answer(0, kFailed);
  EXPECT_EQ(writtenCache(), plist::Value(cacheOf({}, {{"ach.a", 100.0}})));

  GameCenterManager::authenticateLocalUser();
  // The login answer sends the cached achievement again, and that request has to be answered here
  // too: the empty cache checked at the end depends on it.
  service->answerAll();
  EXPECT_TRUE(GameCenterManager::isAuthenticatedLocalUser());
  EXPECT_EQ(writtenCache(),
            plist::Value(cacheOf({}, {{"ach.a", 100.0}})));  // removal not synchronized
  EXPECT_EQ(GameCenterManager::sharedManager()->cache(), cacheOf({}, {}));
}

// The standard screens go through the hooks set last, also on a manager made before them;
// cleared hooks show nothing.
TEST_F(GameCenterFacadeTest, TheScreenHooksReachTheManagerWhenSetAndStopWhenCleared) {
  std::vector<std::string> shown;
  // The name is copied into each hook because the hooks outlive this call, while the list is taken
  // by reference and must outlive the hooks.
  auto hooks = [&](const char* name) {
    return GameCenterManager::ScreenHooks{
        [&shown, name](GameCenterManager::Screen s) {
          shown.push_back(std::string(name) + (s == GameCenterManager::Screen::Leaderboards ? " boards" : " badges"));
        },
        [&shown, name] { shown.push_back(std::string(name) + " down"); }};
  };
  GameCenterManager::setGameCenter(service);
  GameCenterManager::setScreenHooks(hooks("first"));
  GameCenterManager::startGameCenter();
  GameCenterManager::showLeaderboardViewController();
  GameCenterManager::sharedManager()->leaderboardViewControllerDidFinish();
  GameCenterManager::setScreenHooks(hooks("later"));  // the manager exists already
  GameCenterManager::showAchievementViewController();
  GameCenterManager::sharedManager()->achievementViewControllerDidFinish();
  // Besides testing the cleared state, this removes the hooks that refer to the local list before
  // it goes out of scope.
  GameCenterManager::setScreenHooks({});
  GameCenterManager::showLeaderboardViewController();
  GameCenterManager::sharedManager()->leaderboardViewControllerDidFinish();
  // The four entries come from the first two rounds. The last show and finish add nothing.
  EXPECT_EQ(shown, (std::vector<std::string>{"first boards", "first down", "later badges", "later down"}));
}

}  // namespace
}  // namespace bsk
