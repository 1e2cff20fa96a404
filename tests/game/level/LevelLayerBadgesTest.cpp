// The in-play badges as the level drives them: records at entry, checks on a score change,
// the trick window, the trick badge by hand, and the progress reported at exit.

#include <gtest/gtest.h>

#include "engine/services/fake/FakeGameCenter.h"
#include "game/level/LevelResultDictionary.h"
#include "game/services/GameCenterManager.h"
#include "game/level/TestMiniGame.h"
#include "game/text/TextFormat.h"

namespace leveltest {
namespace {

using bsk::GameCenterManager;
using bsk::StorageInterface;
using engine::FakeGameCenter;
using engine::Ptr;
using Ids = std::vector<std::string>;

// Puts a fake Game Center behind the static GameCenterManager, so that what a level reports can be
// read back. The manager outlives each test, which is why TearDown undoes the setup in reverse
// order, finishing the manager before its centre is taken away and before the base fixture goes.
class LevelLayerBadgesTest : public LevelContractTest {
 protected:
  void SetUp() override {
    LevelContractTest::SetUp();
    GameCenterManager::setGameCenter(gameCenter);
    GameCenterManager::startGameCenter();
  }
  void TearDown() override {
    GameCenterManager::finishGameCenter();
    GameCenterManager::setGameCenter(nullptr);
    LevelContractTest::TearDown();
  }
  // The achievement reports made so far: identifier and percent.
  std::vector<std::pair<std::string, double>> reports() const {
    std::vector<std::pair<std::string, double>> made;
    // Keeps the order of the calls and drops those of other kinds, so tests can compare the list
    // as a whole.
    for (const FakeGameCenter::Call& call : gameCenter->calls())
      if (call.kind == FakeGameCenter::Kind::ReportAchievement) made.emplace_back(call.identifier, call.percent);
    return made;
  }

  // A test may replace this with a new fake midway; reports() then sees just the calls made since.
  Ptr<FakeGameCenter> gameCenter = engine::make<FakeGameCenter>();
};

struct ScoreCase {
  const char* name;
  int earlierPlays;  // the stored accumulated score
  int score;         // set once, after the start
  // In the order of unlocking, which the comparison checks as well.
  Ids unlocked;
};

TEST_F(LevelLayerBadgesTest, AScoreChangeUnlocksWhatItReachesInThatFrame) {
  // The first accumulative badge needs 500 points counted with earlier plays, and the high score
  // needs 30 in this play alone. So 480 + 20 = 500 unlocks acc-a, while 490 + 30 = 520 reaches
  // both accumulative badges and the high score.
  const std::vector<ScoreCase> cases = {
      {"nothing reached", 0, 29, {}},
      {"480 + 20 reaches the first", 480, 20, {"acc-a"}},
      {"past two thresholds at once", 0, 520, {"acc-a", "acc-b", "high"}},
      {"high score and accumulative: accumulative first", 490, 30, {"acc-a", "acc-b", "high"}},
      {"high score alone", 0, 30, {"high"}},
  };
  for (const ScoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The count of unseen badges below must cover this case alone, so every case starts over
    // before its earlier plays are stored.
    start(engine::DeviceProfile::tablet());
    // Has to be stored before enter(), since the level sets up its badge records at entry.
    StorageInterface::setForLevelName(TestMiniGame::kName, c.earlierPlays);
    Ptr<TestMiniGame> level = enter();
    startPlay(*level);
    level->setScore(c.score);
    EXPECT_TRUE(level->unlockedBadgedID().empty());  // not before the next running frame
    frames(1);
    EXPECT_EQ(level->unlockedBadgedID(), c.unlocked);
    // The previous score catches up once the check has run, leaving no pending change for the next
    // frame.
    EXPECT_EQ(level->prevScore(), c.score);
    EXPECT_EQ(StorageInterface::notVisibleBadgesCount(), static_cast<int>(c.unlocked.size()));
    for (const std::string& id : c.unlocked) EXPECT_TRUE(StorageInterface::badgeIsAvailableWithID(id)) << id;
    // The score screen hands the result over, and the unlocked badges travel in it in the same
    // order.
    level->showScoreScreen();
    ASSERT_FALSE(handOvers.empty());
    EXPECT_EQ(bsk::LevelResultDictionary::unlockedBadgesID(handOvers.back().result), c.unlocked);
  }
}

TEST_F(LevelLayerBadgesTest, TwoBannersDueAtOnceShowOneAfterTheOther) {
  Ptr<TestMiniGame> level = enter();
  startPlay(*level);
  // 520 points pass both accumulative thresholds and the high score in one check, so three banners
  // fall due together.
  level->setScore(520);
  frames(1);
  ASSERT_EQ(level->unlockedBadgedID().size(), 3u);
  std::vector<bsk::NotificationSprite*> banners;
  for (const Ptr<engine::Node>& child : level->children())
    if (auto* banner = dynamic_cast<bsk::NotificationSprite*>(child.get())) banners.push_back(banner);
  // The indices below rely on this count. The pointers are not owning; the level keeps its
  // children alive.
  ASSERT_EQ(banners.size(), 3u);
  EXPECT_EQ(banners[0]->zOrder(), 50);
  EXPECT_TRUE(banners[0]->isVisible());
  EXPECT_FALSE(banners[1]->isVisible());  // waiting behind the first
  // The banners form a chain: each waiting one is linked from the one before it.
  EXPECT_EQ(banners[0]->nextSprite().get(), banners[1]);
}

TEST_F(LevelLayerBadgesTest, TheTrickWindowCountsRunningTimeOnly) {
  struct TrickCase {
    int reachedAtFrame;  // of running time; 294 frames is 4.9 s, 306 is 5.1 s
    bool earned;
  };
  for (const TrickCase& c : {TrickCase{294, true}, TrickCase{306, false}}) {
    SCOPED_TRACE(c.reachedAtFrame);
    start(engine::DeviceProfile::tablet());
    Ptr<TestMiniGame> level = enter();
    // Far longer than the frames run here, so the level's own timer cannot end the play first.
    level->setTimerTime(60000);
    // The window is in milliseconds: 5000 is 300 running frames, with one case 6 frames before its
    // end and the other 6 after.
    level->setAchievementTimer(5000);
    level->setAchievementTimerEnable(true);
    level->onStart();
    frames(c.reachedAtFrame);
    // 10 points are what the trick asks for and stay below the high score's 30, so no other badge
    // can get into the result. The menu opens before another frame runs.
    level->setScore(10);
    // A pause in between does not count.
    level->onMenu();
    // These 200 frames are 3.3 s. If they counted, 4.9 s of play would become 8.2 s and the first
    // case would lose its badge.
    frames(200);
    level->pauseMenu()->selectorResume();
    // Reaching the score early does not unlock the trick at once; the verdict falls when the
    // window closes. In the late case it has closed before the score was set.
    while (level->achievementTimerEnable()) {
      EXPECT_TRUE(level->unlockedBadgedID().empty());
      frames(1);
    }
    EXPECT_EQ(level->unlockedBadgedID(), c.earned ? Ids{"trick"} : Ids{});
    EXPECT_EQ(level->notAvailableTrickBadgeProperties() == nullptr, c.earned);
    // Another second of play must neither unlock the badge a second time nor grant it late.
    frames(60);
    EXPECT_EQ(level->unlockedBadgedID().size(), c.earned ? 1u : 0u);
  }
}

TEST_F(LevelLayerBadgesTest, AnEarnedBadgeHasNoRecordAndCannotBeEarnedAgain) {
  // Both are marked as earned before enter(), so the level makes no records for them.
  StorageInterface::availabledBadgeWithID("trick");
  StorageInterface::availabledBadgeWithID("acc-a");
  Ptr<TestMiniGame> level = enter();
  EXPECT_EQ(level->notAvailableTrickBadgeProperties(), nullptr);
  ASSERT_NE(level->notAvailableHSBadgeProperties(), nullptr);
  EXPECT_EQ(level->notAvailableHSBadgeProperties()->scoreValue(), 30);
  ASSERT_EQ(level->notAvailableAccumBadgesProperties().size(), 1u);
  EXPECT_EQ(level->notAvailableAccumBadgesProperties()[0]->badgeID(), "acc-b");
  // Without a record the call has nothing to unlock.
  level->showTrickBadge();
  startPlay(*level);
  // 510 passes acc-a's threshold, but that badge is already earned, and falls short of acc-b's,
  // which leaves the high score.
  level->setScore(510);
  frames(1);
  EXPECT_EQ(level->unlockedBadgedID(), (Ids{"high"}));
}

// Creating the level loads what the banners of its badges still locked will show, so that the
// entry, which makes the banners, finds it ready; with every badge earned nothing is loaded.
TEST_F(LevelLayerBadgesTest, CreationLoadsTheBannersPicturesAheadOfTheEntry) {
  const std::string shine = bsk::TextFormat::frameName(bsk::NotificationSprite::kEffectFramePattern, 1);
  for (const bool earned : {false, true}) {
    SCOPED_TRACE(earned);
    start(engine::DeviceProfile::tablet());
    // The caches are shared by the whole process; pictures left from an earlier level would look
    // as if this creation had loaded them.
    engine::TextureCache::instance().removeAllTextures();
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    if (earned)
      for (const char* id : {"acc-a", "acc-b", "high", "trick"}) StorageInterface::availabledBadgeWithID(id);
    // The level is let go at once, so the pictures have to stay in the caches on their own.
    ASSERT_TRUE(bsk::LevelRegistry::instance().create(TestMiniGame::kName));
    EXPECT_EQ(engine::TextureCache::instance().textureForKey(bsk::NotificationSprite::kPictureFile) != nullptr, !earned);
    EXPECT_EQ(engine::SpriteFrameCache::instance().spriteFrameByName(shine) != nullptr, !earned);
  }
}

TEST_F(LevelLayerBadgesTest, TheTrickBadgeByHandUnlocksOnce) {
  Ptr<TestMiniGame> level = enter();
  ASSERT_NE(level->notAvailableTrickBadgeProperties(), nullptr);
  EXPECT_EQ(level->notAvailableTrickBadgeProperties()->scoreValue(), 10);
  level->showTrickBadge();
  // The first call cleared the record, so the second finds none and sends no further report.
  level->showTrickBadge();
  EXPECT_EQ(level->unlockedBadgedID(), (Ids{"trick"}));
  EXPECT_EQ(level->notAvailableTrickBadgeProperties(), nullptr);
  EXPECT_EQ(reports(), (std::vector<std::pair<std::string, double>>{{"gc.trick", 100.0}}));
}

TEST_F(LevelLayerBadgesTest, ExitReportsTheProgressOfEveryLockedAccumulativeBadge) {
  struct ProgressCase {
    const char* name;
    int earlierPlays;
    int score;
    bool setAfterTheLastCheck;
    std::vector<std::pair<std::string, double>> expected;
  };
  // Progress is stored plus new points over the badge's count, in whole percent: (400 + 80) / 500
  // gives 96 for acc-a.
  const std::vector<ProgressCase> cases = {
      {"480 of 500 gives 96", 400, 80, false, {{"gc.acc-a", 96}, {"gc.acc-b", 92}}},
      {"nothing played", 0, 0, false, {{"gc.acc-a", 0}, {"gc.acc-b", 0}}},
      // Points after the last frame pass a threshold without an unlock: never past 100 %.
      {"past the count", 0, 600, true, {{"gc.acc-a", 100}, {"gc.acc-b", 100}}},
  };
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(c.name);
    start(engine::DeviceProfile::tablet());
    // A new fake for each case keeps the reports of the case before out of the comparison. The
    // manager is finished before its centre is exchanged and started again afterwards.
    GameCenterManager::finishGameCenter();
    gameCenter = engine::make<FakeGameCenter>();
    GameCenterManager::setGameCenter(gameCenter);
    GameCenterManager::startGameCenter();
    StorageInterface::setForLevelName(TestMiniGame::kName, c.earlierPlays);
    Ptr<TestMiniGame> level = enter();
    startPlay(*level);
    if (c.setAfterTheLastCheck) {
      level->showScoreScreen();  // the clock stops: no more checks
      level->setScore(c.score);
    } else {
      level->setScore(c.score);
      frames(1);
      level->showScoreScreen();
    }
    // Gives the exit time to run, since the progress reports and the stored counter are written on
    // the way out.
    frames(40);
    EXPECT_EQ(storedCounter(), c.earlierPlays + c.score);
    std::vector<std::pair<std::string, double>> progress;
    // A score of 80 also earns the high score badge, whose report is not progress. rfind with
    // position 0 tests for the prefix.
    for (const auto& report : reports())
      if (report.first.rfind("gc.acc", 0) == 0) progress.push_back(report);
    EXPECT_EQ(progress, c.expected);
  }
}

TEST_F(LevelLayerBadgesTest, AThresholdOfZeroUnlocksAtTheFirstPointAndReportsNoMoreThanAll) {
  using engine::plist::Array;
  using engine::plist::Dictionary;
  // Replaces the configuration with one level and one badge, so that the report compared below is
  // the only one to expect.
  bsk::DefaultProperties::beginPropertiesWith(Dictionary{
      {"Levels", Dictionary{{TestMiniGame::kName, Dictionary{{"AccumCountBadges", Array{badgeProperties("zero", 0)}}}}}},
      {"Badges", Array{Dictionary{{"ID", "zero"}, {"GameCenterID", "gc.zero"}}}}});
  Ptr<TestMiniGame> level = enter();
  // Zero points already equal the threshold, yet entering does not unlock the badge: its record is
  // still there.
  ASSERT_EQ(level->notAvailableAccumBadgesProperties().size(), 1u);
  // Leaves the level without playing, so the progress is zero of zero, which must come out as 100
  // and not as an undefined quotient. The step of zero length carries out the scene change without
  // letting time pass.
  director.replaceScene(engine::create<engine::Scene>());
  director.step(0);
  EXPECT_EQ(reports(), (std::vector<std::pair<std::string, double>>{{"gc.zero", 100}}));
}

}  // namespace
}  // namespace leveltest
