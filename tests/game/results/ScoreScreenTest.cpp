/*
 * Plays levels of a small invented data set through the results screen and checks what gets
 * stored, what appears frame by frame and where the buttons lead. The fixture puts fakes and
 * recording factories into the static hooks, so scores sent, levels made and items opened can be
 * read back. Making a screen already scores and stores the play, so a test has to prepare the
 * stored progress first. After that it steps the director through the count-up, the stars and what
 * follows the last star: badges, rank, and the frog's walk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/ScreenTestSupport.h"
#include "engine/core/RunLoop.h"
#include "engine/platform/Folders.h"
#include "engine/platform/UserDefaults.h"
#include "engine/render/FileResolver.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/fake/FakeGameCenter.h"
#include "engine/services/fake/FakeShareSheets.h"
#include "game/level/LevelLayer.h"
#include "game/level/LevelResultDictionary.h"
#include "game/results/ScoreScreen.h"
#include "game/results/TestLayer.h"
#include "game/services/GameCenterManager.h"
#include "game/services/SocialCreditsActions.h"
#include "game/storage/DefaultProperties.h"
#include "game/storage/ProfileManager.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LanguageManager.h"
#include "game/ui/WaitLevelScreen.h"
#include "game/ui/WaitingPopUpLayer.h"

namespace {

using engine::Ptr;
using engine::plist::Array;
using engine::plist::Dictionary;
using engine::plist::Value;
using bsk::ScoreScreen;
using bsk::StorageInterface;

// One step of the director in seconds; helpers and expected times count in it, so 0.1 s is 6
// frames.
constexpr float kFrame = 1.0f / 60;

// What a level says about a badge: its ID and the count it asks for. Title, text and picture stand
// in the separate badge list and are joined by the ID.
Value badgeProperties(const char* id, int count) { return Dictionary{{"BadgeID", id}, {"Count", count}}; }

// Pictures of the built resources, so that slots have their real sizes.
Value badgeEntry(const char* id, const char* picture) {
  // The description has two lines because the tooltip makes one label for each line, and a single
  // line would not show that.
  return Dictionary{{"ID", id},
                    {"Title", std::string("title ") + id},
                    {"Description", "first line\nsecond line"},
                    {"FileName", picture}};
}

// The number of stars is the total over all levels, not the stars of this one.
Value sequenceItem(const char* type, int tag, int starsForUnlock) {
  return Dictionary{{"Type", type}, {"Tag", tag}, {"StarsCountForUnlock", starsForUnlock}};
}

// Level01: thresholds 10, 20, 30 and one badge of each kind (two accumulative). Ranks start
// at 0, 30 and 100 experience, with star weights 10, 5 and 1. Level-select items open at 0,
// 2 and 4 stars, one of them not a level.
Value gameData() {
  // The thresholds also fix the greatest star total: 3 + 1 + 0 + 3 = 7, the second number in the
  // counter test's "3/7". Adding a threshold here changes that text.
  Dictionary levels{
      {"Level01", Dictionary{{"GameCenterID", "gc.level01"},
                             {"Description", "Pop"},
                             {"StarsScores", Array{10, 20, 30}},
                             {"AccumCountBadges", Array{badgeProperties("acc1", 100), badgeProperties("acc2", 500)}},
                             {"HighScoreBadge", badgeProperties("high1", 25)},
                             {"TrickBadge", badgeProperties("trick1", 5)}}},
      {"Level02", Dictionary{{"StarsScores", Array{1}}}},
      {"Level03", Dictionary{}},
      {"Level04", Dictionary{{"StarsScores", Array{10, 30, 20}}}},  // out of order, as the data check forbids
  };
  Array badges{badgeEntry("acc1", "badge_level01_total.png"), badgeEntry("acc2", "badge_level02_trick.png"),
               badgeEntry("high1", "badge_level01_highscore.png"), badgeEntry("trick1", "badge_level01_trick.png")};
  // The numbers are chosen so that one play of Level01 can cross a rank: three stars at weight 10
  // give 30 experience, exactly the start of the second rank, while two stars give 20 and stay
  // below it.
  Array ranks{
      Dictionary{{"Experience", 0.0}, {"Name", "RankName01"}, {"StarWeight", 10.0}, {"RankImageFile", "rank_01.png"}},
      Dictionary{{"Experience", 30.0}, {"Name", "RankName02"}, {"StarWeight", 5.0}, {"RankImageFile", "rank_02.png"}},
      Dictionary{{"Experience", 100.0}, {"Name", "RankName03"}, {"StarWeight", 1.0}, {"RankImageFile", "rank_03.png"}},
  };
  // The item that is not a level opens at 1 star, before level 2 does, so code that forgot to
  // check the type would count or queue it.
  Array sequence{sequenceItem("level", 1, 0), sequenceItem("level", 2, 2), sequenceItem("coming_soon", 98, 1),
                 sequenceItem("level", 3, 4)};
  return Dictionary{{"Levels", levels}, {"Badges", badges}, {"Ranks", ranks}, {"SelectScreenItemsSequence", sequence}};
}

// Each test gets fresh fakes, and the hooks that lead to them are static. Anything set in SetUp
// therefore has to be taken back in TearDown, or the next test would call into a dead fixture.
class ScoreScreenTest : public uitest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    gameCenter = engine::make<engine::FakeGameCenter>();
    bsk::GameCenterManager::setGameCenter(gameCenter);
    shareSheets = engine::make<engine::FakeShareSheets>();
    sharing = engine::make<bsk::SocialCreditsActions>();
    // Only the share sheets are supplied; the two other services are left null, so these tests can
    // use nothing but sharing.
    sharing->init(nullptr, shareSheets, nullptr, {});
    bsk::InterfaceLayer::setSocialCreditsSource([this] { return Ptr<engine::Ref>(sharing); });
    ScoreScreen::setLevelFactory([this](const std::string& name) -> Ptr<engine::Node> {
      // Notes the name and returns a plain layer, so a replay can be followed without any real
      // mini-game.
      levelsMade.push_back(name);
      return engine::create<engine::Layer>();
    });
    ScoreScreen::setSelectLevelSceneFactory([this](int item) {
      selectItems.push_back(item);
      return engine::create<engine::Scene>();
    });
  }
  void TearDown() override {
    // Reset first, while the factories and the sharing source are still in place. The lambdas set
    // in SetUp hold this fixture's address and are cleared right after.
    director.reset();
    ScoreScreen::setLevelFactory({});
    ScoreScreen::setSelectLevelSceneFactory({});
    bsk::InterfaceLayer::setSocialCreditsSource({});
    bsk::GameCenterManager::finishGameCenter();
    bsk::GameCenterManager::setGameCenter(nullptr);
    ScreenTest::TearDown();
    engine::RunLoop::main().reset();
  }
  // Swaps in the data above, on which the expected numbers of this file depend.
  void beginGameData() override { bsk::DefaultProperties::beginPropertiesWith(gameData()); }

  // A results screen of Level01 alone in the running scene, after its first frame.
  Ptr<ScoreScreen> show(int score, std::vector<std::string> badges = {}, int level = 1) {
    // The play is scored and stored during this call. Stepping is left to the caller, and tests
    // that touch the screen run a frame first.
    Ptr<ScoreScreen> screen = ScoreScreen::scoreScreenWithLevelTag(level, bsk::LevelResultDictionary::make(score, badges));
    scene->addChild(screen);
    return screen;
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) director.step(kFrame);
  }
  // The added half rounds to the nearest frame: 0.43 s gives 25.8 + 0.5 = 26.3, cut to 26 frames.
  // Plain truncation would give 25 and run a little short for each wait.
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
  // Frames until the count-up has ended (its update is no longer scheduled).
  void countUp(ScoreScreen& screen) {
    // The limit of 200 keeps a counter that never arrives from hanging the test; a normal count-up
    // takes about 50 frames. With a score of 0 the loop does not run at all, and the single step
    // after it is the whole count-up.
    for (int i = 0; i < 200 && screen.scoreAnimateCounter() < screen.newScore(); ++i) director.step(kFrame);
    director.step(kFrame);
  }
  // Through the stars to 0.1 s after the last one.
  void toLastStar(ScoreScreen& screen) {
    countUp(screen);
    // Three stars at 0.43 s come to 1.29 s, plus 0.1 s, so 83 frames. The extra tenth puts the
    // test just after the last star and before a new-rank pop-up opens.
    seconds(ScoreScreen::kStarInterval * static_cast<float>(screen.gettingStars().size()) + 0.1f);
  }
  // Counts since the last clearCalls, or since the start of the test.
  int played(const std::string& file) const {
    const std::vector<std::string> files = effectsPlayed();
    return static_cast<int>(std::count(files.begin(), files.end(), file));
  }
  // Keeps only score reports, since the fake records other kinds of calls in the same list.
  std::vector<int64_t> reportedScores() const {
    std::vector<int64_t> scores;
    for (const auto& call : gameCenter->calls())
      if (call.kind == engine::FakeGameCenter::Kind::ReportScore) scores.push_back(call.score);
    return scores;
  }
  // Scene point of a node's centre.
  engine::Vec2 centreOf(const engine::Node& node) const {
    // The point is taken in the node's own coordinates and then converted, so the transforms of
    // its parents are included and the result can be used as a touch point.
    return node.convertToWorldSpace({node.contentSize().width / 2, node.contentSize().height / 2});
  }
  void tap(engine::Vec2 p) {
    down(p);
    up(p);
  }
  template <class T>
  int childrenOf(const engine::Node& parent) const {
    return static_cast<int>(std::count_if(parent.children().begin(), parent.children().end(),
                                          [](const Ptr<engine::Node>& c) { return dynamic_cast<T*>(c.get()); }));
  }

  Ptr<engine::FakeGameCenter> gameCenter;
  Ptr<engine::FakeShareSheets> shareSheets;
  Ptr<bsk::SocialCreditsActions> sharing;
  // Names passed to the level factory, in order; a replay that ran twice would show up as two
  // entries.
  std::vector<std::string> levelsMade;
  // Items passed to the level-select factory. It stays empty until the wait screen has done its
  // part.
  std::vector<int> selectItems;
};

// ---- Scoring and storing ---------------------------------------------------------------------

TEST_F(ScoreScreenTest, ScoringTable) {
  struct Case {
    int storedBest, storedStars;
    float experience;
    int score;
    size_t stars;
    int bestAfter, starsAfter;
    // No value means that nothing may be sent for this play.
    std::optional<int64_t> reported;
    float experienceAfter;
    int rankBefore;
  };
  // In the row that starts at 29 experience, a score of 31 passes 10, 20 and 30. Rank 0 is still
  // held, since 29 is below 30, so three stars at weight 10 give 29 + 30 = 59. Using the weight of
  // the rank reached on the way would give less.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0, 0, std::nullopt, 0, 0},     // nothing reached
      {0, 0, 0, 10, 1, 10, 1, 10, 10, 0},            // a score equal to a threshold earns it
      {0, 0, 0, 25, 2, 25, 2, 25, 20, 0},            // stars 1 and 2
      {30, 3, 40, 30, 3, 30, 3, std::nullopt, 55, 1},  // equal to the best: not reported; rank 1 weighs 5
      {50, 3, 0, 12, 1, 50, 3, std::nullopt, 10, 0},   // a weaker replay keeps the record, still earns experience
      {5, 1, 29, 31, 3, 31, 3, 31, 59, 0},           // the weight of the rank held before the play
      {0, 0, 150, 30, 3, 30, 3, 30, 150, 2},         // the last rank earns no experience
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    // Storage lives on between rows, so each one starts from a clean state and then sets its own.
    StorageInterface::resetGameProgress();
    StorageInterface::setForLevelName("Level01", c.storedBest, c.storedStars);
    StorageInterface::setRankStatus(c.experience);
    // The fake's call list is not emptied between rows, so reports are judged by how much the list
    // has grown.
    const size_t reportsBefore = reportedScores().size();

    // The screen is never put into a scene. All values checked below must be there from its
    // creation alone.
    Ptr<ScoreScreen> screen = ScoreScreen::scoreScreenWithLevelTag(1, bsk::LevelResultDictionary::make(c.score, {}));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->gettingStars().size(), c.stars);
    for (size_t i = 0; i < screen->gettingStars().size(); ++i) {
      // Stars are tagged from 1 by the place of their threshold and start hidden; the sequence
      // after the count-up shows them.
      EXPECT_EQ(screen->gettingStars()[i]->tag(), static_cast<int>(i) + 1);
      EXPECT_FALSE(screen->gettingStars()[i]->isVisible());
    }
    EXPECT_EQ(StorageInterface::bestScoreWithLevel("Level01"), c.bestAfter);
    EXPECT_EQ(StorageInterface::starsWithLevel("Level01"), c.starsAfter);
    EXPECT_FLOAT_EQ(StorageInterface::rankStatus(), c.experienceAfter);
    EXPECT_EQ(screen->rankNumber(), c.rankBefore);
    // Index 2 is the last rank, where there is no next one to fill the bar towards.
    EXPECT_EQ(screen->progressBar()->isVisible(), c.rankBefore != 2);
    const std::vector<int64_t> reports = reportedScores();
    if (c.reported) {
      ASSERT_EQ(reports.size(), reportsBefore + 1);
      EXPECT_EQ(reports.back(), *c.reported);
      EXPECT_EQ(gameCenter->calls().back().identifier, "gc.level01");
    } else {
      EXPECT_EQ(reports.size(), reportsBefore);
    }
  }
}

TEST_F(ScoreScreenTest, MissingDataScoresNothingAndStillStores) {
  // Level03 has no thresholds, badges or identifier, and the result dictionary has no score. Both
  // gaps must read as zero or empty.
  Ptr<ScoreScreen> screen = ScoreScreen::scoreScreenWithLevelTag(3, Dictionary{});
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->newScore(), 0);
  EXPECT_TRUE(screen->gettingStars().empty());
  EXPECT_TRUE(screen->badgeSprites().empty());
  EXPECT_FALSE(StorageInterface::isFirstLaunchForLevel("Level03"));  // a record was written

  // A level that the data does not know at all, and the plain initialiser.
  EXPECT_TRUE(ScoreScreen::scoreScreenWithLevelTag(77, bsk::LevelResultDictionary::make(40, {"nope"})));
  EXPECT_TRUE(engine::create<ScoreScreen>());
}

TEST_F(ScoreScreenTest, UnlockQueueMarksReachableLevelsOnly) {
  StorageInterface::setTurnLevelTag(1, true);  // its unlock was shown already
  show(25);                                    // 2 stars in all
  const Dictionary turn = StorageInterface::unlockedTurn();
  EXPECT_TRUE(turn.get("1").asBool());     // YES is never touched
  // Presence is checked apart from the value: a stored NO means that the unlock is waiting to be
  // shown, while no key means that the level is not reachable yet.
  ASSERT_TRUE(turn.contains("2"));         // reachable now: queued with an explicit NO
  EXPECT_FALSE(turn.get("2").asBool());
  EXPECT_FALSE(turn.contains("98"));       // not a level
  EXPECT_FALSE(turn.contains("3"));        // needs 4 stars

  // A play without a new star writes the NO again and never turns it YES.
  show(25);
  EXPECT_FALSE(StorageInterface::unlockedTurn().get("2").asBool());
  EXPECT_TRUE(StorageInterface::unlockedTurn().contains("2"));
}

TEST_F(ScoreScreenTest, StarCounterShowsTheTotalsAfterThePlay) {
  // One star from another level, so the counter must add up over levels: 1 + 2 from this play = 3.
  // Before the play the total was 1, which opens level 1 but not level 2, hence the count of 1
  // below.
  StorageInterface::setForLevelName("Level02", 1, 1);
  Ptr<ScoreScreen> screen = show(20);
  ASSERT_TRUE(screen->starsCountLabel());
  EXPECT_EQ(screen->starsCountLabel()->string(), "3/7");
  EXPECT_EQ(screen->prevUnlockedLevelsCount(), 1);  // taken before the play was stored
}

TEST_F(ScoreScreenTest, BadgeSlotsShowWhatWasEarnedWhen) {
  StorageInterface::availabledBadgeWithID("acc1");   // earlier play
  StorageInterface::availabledBadgeWithID("high1");  // this play
  StorageInterface::availabledBadgeWithID("trick1"); // this play
  // "acc2" is listed but not earned; "other" is not this level's.
  Ptr<ScoreScreen> screen = show(30, {"trick1", "acc2", "high1", "other"});
  ASSERT_EQ(screen->badgeSprites().size(), 4u);
  // Slots follow the level's data: acc1 is 0, acc2 is 1, high1 is 2, trick1 is 3. A badge counts
  // as new when the play lists it and storage says it is earned. That leaves out acc1 (not in the
  // list) and acc2 (not earned).
  EXPECT_EQ(screen->unlockedNowBadgeIndexes(), (std::vector<int>{2, 3}));  // list order, not unlock order
  for (int i = 0; i < 4; ++i) EXPECT_EQ(screen->badgeSprites()[static_cast<size_t>(i)]->tag(), i);
}

// ---- Count-up and stars -------------------------------------------------------------------------

TEST_F(ScoreScreenTest, CountUpTicksOnlyWhenTheNumberChanges) {
  struct Case {
    int score;
    int ticks;
  };
  // The count grows by a fiftieth of the score each frame. A score of 7 adds 0.14, so the whole
  // number changes only 7 times; 100 adds 2 and 1234 adds more than 24, so both change on each of
  // the 50 frames.
  for (const Case& c : {Case{0, 0}, Case{7, 7}, Case{100, 50}, Case{1234, 50}}) {
    SCOPED_TRACE(c.score);
    // Needed for the loop below: it ends when the closing sound has been played, and the one from
    // the row before would end it at once.
    audio->clearCalls();
    Ptr<ScoreScreen> screen = show(c.score);
    int framesRun = 0;
    while (played(ScoreScreen::kCounterLastSound) == 0 && framesRun < 100) {
      director.step(kFrame);
      ++framesRun;
      // The number shown may not run past the score, not even for a frame.
      EXPECT_LE(screen->scoreAnimateCounterInt(), c.score);
    }
    EXPECT_EQ(played(ScoreScreen::kCounterSound), c.ticks);
    EXPECT_EQ(screen->labelScoreMark()->string(), std::to_string(c.score));
    // About 50 frames whatever the score; a score of 0 ends on the first frame.
    if (c.score == 0) {
      EXPECT_EQ(framesRun, 1);
    } else {
      // A few frames of room for rounding in the sum of small steps and for the frame that ends
      // the count.
      EXPECT_GE(framesRun, 50);
      EXPECT_LE(framesRun, 53);
    }
    // Taken out so that this screen's stars and sounds do not run on into the next row.
    screen->removeFromParent();
  }
}

TEST_F(ScoreScreenTest, StarsAppearOneByOneAndTheLastClaps) {
  Ptr<ScoreScreen> screen = show(30);
  countUp(*screen);
  // -1 stands for not seen yet; the loop stores the first frame on which each star is visible.
  std::vector<int> shownAt(3, -1);
  // 90 frames are 1.5 s, enough for the third star at 1.29 s.
  for (int frame = 1; frame <= 90; ++frame) {
    director.step(kFrame);
    for (size_t i = 0; i < 3; ++i)
      if (shownAt[i] < 0 && screen->gettingStars()[i]->isVisible()) shownAt[i] = frame;
  }
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The first star is due at 0.43 s, about frame 26, and may come from frame 24 to 28. Each star
    // is measured from the end of the count-up, so lateness does not add up unnoticed.
    EXPECT_NEAR(shownAt[i] * kFrame, ScoreScreen::kStarInterval * static_cast<float>(i + 1), 2.5f * kFrame);
    EXPECT_TRUE(screen->starShines()[i]->isVisible());
  }
  EXPECT_EQ(played(ScoreScreen::kStarGainSound), 3);
  // The clapping file carries the number of stars and is played once, with the last star.
  EXPECT_EQ(played("claps3.caf"), 1);
}

TEST_F(ScoreScreenTest, NoStarRevealsBadgesAtOnceAndMovesNothing) {
  StorageInterface::availabledBadgeWithID("trick1");
  // A score of 3 is below the first threshold of 10. Without stars there is no last star to start
  // the badges, so the end of the count-up has to do it.
  Ptr<ScoreScreen> screen = show(3, {"trick1"});
  const float progress = screen->progressBar()->progress();
  countUp(*screen);
  frames(2);  // the end of the count-up, then the reveal's first step
  EXPECT_EQ(played(ScoreScreen::kNewBadgeSound), 1);
  seconds(2);
  // No star means no experience, so the bar must stand where it stood when the screen was made.
  EXPECT_FLOAT_EQ(screen->progressBar()->progress(), progress);
  EXPECT_EQ(screen->newLevelUnlockedNode()->numberOfRunningActions(), 0u);
}

TEST_F(ScoreScreenTest, TwoBadgesAreRevealedASecondApart) {
  StorageInterface::availabledBadgeWithID("high1");
  StorageInterface::availabledBadgeWithID("trick1");
  Ptr<ScoreScreen> screen = show(10, {"high1", "trick1"});
  // The first badge sounds within 0.1 s of the last star. At 0.9 s there is still only one sound,
  // and at 1.2 s the second has come.
  toLastStar(*screen);
  EXPECT_EQ(played(ScoreScreen::kNewBadgeSound), 1);
  seconds(0.8f);
  EXPECT_EQ(played(ScoreScreen::kNewBadgeSound), 1);
  seconds(0.3f);
  EXPECT_EQ(played(ScoreScreen::kNewBadgeSound), 2);
}

TEST_F(ScoreScreenTest, LastStarWithoutNewRankMovesTheBarAndWalksTheFrog) {
  Ptr<ScoreScreen> screen = show(20);  // 2 stars: opens level 2, 20 experience stays in rank 0
  toLastStar(*screen);
  EXPECT_EQ(played("claps2.caf"), 1);
  // With no new rank to announce, the walk starts together with the last star and waits for
  // nothing.
  EXPECT_EQ(screen->newLevelUnlockedNode()->numberOfRunningActions(), 1u);
  seconds(0.5f);
  EXPECT_FALSE(screen->newRankLayer());
  EXPECT_NEAR(screen->progressBar()->progress(), StorageInterface::currentRankProgerss(), 1e-5);
  seconds(ScoreScreen::kWalkDuration);
  // The walk ends at the right edge of the window.
  EXPECT_FLOAT_EQ(screen->newLevelUnlockedNode()->position().x, screen->ws().width);
}

TEST_F(ScoreScreenTest, ThresholdsOutOfOrderStillReachTheLastStar) {
  // Each threshold on its own: 25 reaches 10 and 20 but not 30, so two stars, tagged by
  // their thresholds' places (1 and 3). The second is the last one and goes on to the claps
  // and the rest of the sequence, although its tag is not the count.
  Ptr<ScoreScreen> screen = show(25, {}, 4);
  ASSERT_EQ(screen->gettingStars().size(), 2u);
  EXPECT_EQ(screen->gettingStars()[0]->tag(), 1);
  EXPECT_EQ(screen->gettingStars()[1]->tag(), 3);
  // The number stored is how many thresholds were reached, not the highest tag.
  EXPECT_EQ(StorageInterface::starsWithLevel("Level04"), 2);
  toLastStar(*screen);
  EXPECT_EQ(played("claps2.caf"), 1);
  EXPECT_NEAR(screen->progressBar()->progress(), StorageInterface::currentRankProgerss(), 1e-5);
}

TEST_F(ScoreScreenTest, EveryEarnedStarEndsOnItsFullFrame) {
  for (int stars = 1; stars <= 3; ++stars) {
    SCOPED_TRACE(stars);
    StorageInterface::resetGameProgress();
    // Removes the screen of the previous pass, whose actions would otherwise go on in the running
    // scene.
    scene->removeAllChildren();
    Ptr<ScoreScreen> screen = show(10 * stars);
    ASSERT_FALSE(screen->starFrames().empty());
    ASSERT_EQ(screen->gettingStars().size(), static_cast<size_t>(stars));
    toLastStar(*screen);
    seconds(ScoreScreen::kStarInterval);  // the last star's animation is over
    for (const Ptr<engine::Sprite>& star : screen->gettingStars()) {
      EXPECT_TRUE(star->isVisible());
      EXPECT_EQ(star->numberOfRunningActions(), 0u);
      // Compares the frame object itself, so a star stopped on a neighbouring frame fails. The
      // cast brings both sides to the same pointer type.
      EXPECT_EQ(star->displayedFrame().get(), static_cast<engine::DisplayFrame*>(screen->starFrames().back().get()))
          << "star " << star->tag();
    }
  }
}

TEST_F(ScoreScreenTest, NoUnlockNoWalk) {
  // All three stars are stored already, so the total stays at 3. Level 2 was open, level 3 needs
  // 4, and nothing new is left to walk to.
  StorageInterface::setForLevelName("Level01", 30, 3);  // level 2 was open before
  Ptr<ScoreScreen> screen = show(30);
  toLastStar(*screen);
  EXPECT_EQ(screen->newLevelUnlockedNode()->numberOfRunningActions(), 0u);
}

TEST_F(ScoreScreenTest, NewRankOpensThePopUpAndTheFrogWaitsForItsClose) {
  // The order checked here: the caption changes with the last star, the pop-up opens within the
  // next 0.3 s, and the walk begins only when the pop-up has closed.
  Ptr<ScoreScreen> screen = show(30);  // 30 experience: rank 0 -> 1
  const std::string captionBefore = screen->labelRank()->string();
  toLastStar(*screen);
  EXPECT_NE(screen->labelRank()->string(), captionBefore);
  EXPECT_EQ(screen->newLevelUnlockedNode()->numberOfRunningActions(), 0u);
  EXPECT_FALSE(screen->newRankLayer());
  seconds(0.3f);
  ASSERT_TRUE(screen->newRankLayer());
  EXPECT_TRUE(screen->newRankSprite()->isVisible());
  EXPECT_EQ(screen->newRankSprite()->parent(), screen->newRankLayer());
  // The screen's own buttons are off while the pop-up lies over them; closing it must turn them on
  // again.
  EXPECT_FALSE(screen->playAgainButton()->enable());
  EXPECT_FALSE(screen->selectLevelSreenButton()->enable());
  EXPECT_EQ(played(ScoreScreen::kNewRankSound), 1);
  EXPECT_FLOAT_EQ(bsk::AudioFacade::sharedEngine()->backgroundMusicVolume(), ScoreScreen::kNewRankMusicVolume);
  seconds(1.6f);
  // The music is lowered for the rank sound and back at full volume 1.6 s later, while the pop-up
  // is still open.
  EXPECT_FLOAT_EQ(bsk::AudioFacade::sharedEngine()->backgroundMusicVolume(), 1.0f);

  tap({5, 5});  // outside the box
  EXPECT_FALSE(screen->newRankLayer());
  EXPECT_FALSE(screen->newRankSprite()->isVisible());
  EXPECT_TRUE(screen->playAgainButton()->enable());
  EXPECT_EQ(screen->newLevelUnlockedNode()->numberOfRunningActions(), 1u);
}

TEST_F(ScoreScreenTest, ClosingThePopUpEarlyRestoresTheMusic) {
  Ptr<ScoreScreen> screen = show(30);
  toLastStar(*screen);
  // Half a second after the last star the volume is still lowered. Closing now must not cancel the
  // step that raises it again.
  seconds(0.4f);
  ASSERT_TRUE(screen->newRankLayer());
  screen->selectorCloseNewRank();  // the cross, during the entrance
  seconds(2);
  EXPECT_FLOAT_EQ(bsk::AudioFacade::sharedEngine()->backgroundMusicVolume(), 1.0f);
}

TEST_F(ScoreScreenTest, AtTheLastRankNoBarNoPopUpButTheFrogWalks) {
  // 150 is past the last rank's start of 100. Two stars still open level 2, so the walk must start
  // without a rank pop-up to wait for.
  StorageInterface::setRankStatus(150);
  Ptr<ScoreScreen> screen = show(20);
  EXPECT_FALSE(screen->progressBar()->isVisible());
  toLastStar(*screen);
  seconds(0.5f);
  EXPECT_FALSE(screen->newRankLayer());
  EXPECT_EQ(screen->newLevelUnlockedNode()->numberOfRunningActions(), 1u);
}

TEST_F(ScoreScreenTest, TallPhonePutsTheButtonsNearerTheEdges) {
  struct Case {
    engine::DeviceProfile device;
    float left, right;
  };
  for (const Case& c : {Case{engine::DeviceProfile::phoneTall(), 0.08f, 0.92f},
                        Case{engine::DeviceProfile::phone(), 0.1f, 0.9f},
                        Case{engine::DeviceProfile::tablet(), 0.1f, 0.9f}}) {
    SCOPED_TRACE(c.device.name);
    // The director has to take the device before the screen is made, because the buttons get their
    // places during creation. No scene is needed to read them.
    director.reset(c.device);
    Ptr<ScoreScreen> screen = ScoreScreen::scoreScreenWithLevelTag(1, Dictionary{});
    const float w = c.device.screenPoints.width;
    EXPECT_FLOAT_EQ(screen->selectLevelSreenButton()->position().x, c.left * w);
    EXPECT_FLOAT_EQ(screen->playAgainButton()->position().x, c.right * w);
    EXPECT_EQ(screen->selectLevelSreenButton()->tag(), ScoreScreen::kSelectLevelButtonTag);
  }
}

// ---- Ways out -------------------------------------------------------------------------------------

TEST_F(ScoreScreenTest, LevelSelectGoesThroughTheWaitScreenOnce) {
  StorageInterface::setSelectedLevelNumber(2);
  Ptr<ScoreScreen> screen = show(12);
  frames(1);
  screen->selectLevelScreen();
  // The first call marks the screen as leaving, and both later calls must do nothing: one wait
  // screen, one item and no level made.
  screen->selectLevelScreen();  // a second tap
  screen->playAgain();          // and the other way out
  EXPECT_EQ(childrenOf<bsk::WaitLevelScreen>(*screen), 1);
  EXPECT_FALSE(touches().hasDelegate(screen.get()));
  seconds(0.1f);
  EXPECT_TRUE(selectItems.empty());
  seconds(0.2f);
  EXPECT_EQ(selectItems, (std::vector<int>{2}));
  EXPECT_TRUE(levelsMade.empty());
  // The change may still be waiting for the next step or may already be running, depending on the
  // frame on which the wait ended, so either is accepted.
  EXPECT_TRUE(director.isInTransition() || director.isSceneChangePending());
}

TEST_F(ScoreScreenTest, ReplayMakesTheSameLevelOnce) {
  Ptr<ScoreScreen> screen = show(12);
  frames(1);
  screen->playAgain();
  screen->playAgain();
  screen->selectLevelScreen();
  // Checked before any frame has run: the level is made inside the call, without the wait screen
  // that the level select uses.
  EXPECT_EQ(levelsMade, (std::vector<std::string>{"Level01"}));
  EXPECT_EQ(childrenOf<bsk::WaitLevelScreen>(*screen), 0);
  frames(2);
  ASSERT_TRUE(director.isInTransition());
  seconds(0.6f);
  ASSERT_EQ(director.runningScene()->childrenCount(), 1u);
  // The factory returns a plain layer without a tag, so the 1 was set by the results screen. The
  // new level needs it to know which one it is.
  EXPECT_EQ(director.runningScene()->children()[0]->tag(), 1);
  EXPECT_TRUE(selectItems.empty());
}

TEST_F(ScoreScreenTest, ReplayWithoutSuchLevelStays) {
  ScoreScreen::setLevelFactory({});  // the registry, which knows no "Level01" here
  Ptr<ScoreScreen> screen = show(12);
  screen->playAgain();
  // A failed replay must not mark the screen as leaving, or the level-select button would be dead
  // too and the player would be stuck here.
  EXPECT_FALSE(screen->isLeaving());
  screen->selectLevelScreen();
  EXPECT_TRUE(screen->isLeaving());
}

TEST_F(ScoreScreenTest, InstalledAsTheLevelsResultsScreen) {
  ScoreScreen::installAsResultsScreen();
  ASSERT_TRUE(bsk::LevelLayer::hasScoreScreenFactory());
  // The factory is static; cleared so that levels in later tests do not open this screen.
  bsk::LevelLayer::setScoreScreenFactory({});
}

// ---- Microblog post -------------------------------------------------------------------------------

TEST_F(ScoreScreenTest, WithoutComposerTheWaitingPopUpClosesAtOnce) {
  Ptr<ScoreScreen> screen = show(30);
  toLastStar(*screen);
  // Lets the pop-up finish its entrance before the share button is used.
  seconds(2);
  ASSERT_TRUE(screen->newRankLayer());
  screen->selectorShareNewRank();
  ASSERT_TRUE(screen->waitingLayer());
  frames(1);
  EXPECT_FALSE(screen->playAgainButton()->enable());
  // While waiting, the screen takes no touches itself, in addition to its buttons being off.
  EXPECT_FALSE(screen->isTouchEnabled());
  seconds(0.2f);
  EXPECT_FALSE(screen->waitingLayer());
  EXPECT_EQ(childrenOf<bsk::WaitingPopUpLayer>(*screen), 0);
  // The screen's buttons come back even though the new-rank box still shows.
  EXPECT_TRUE(screen->playAgainButton()->enable());
  EXPECT_TRUE(screen->isTouchEnabled());
  ASSERT_TRUE(screen->newRankLayer());
  // The rank box must have stayed usable under the waiting pop-up and still close by a touch
  // outside it.
  tap({5, 5});
  EXPECT_FALSE(screen->newRankLayer());
}

TEST_F(ScoreScreenTest, WithComposerTheWaitingPopUpStaysUntilItReports) {
  shareSheets->tweetsCanBeSent = true;
  Ptr<ScoreScreen> screen = show(30);
  toLastStar(*screen);
  seconds(2);
  screen->selectorShareNewRank();
  screen->selectorShareNewRank();  // a second tap makes no second pop-up
  // Longer than the 0.2 s after which the pop-up has gone when there is no composer, so its
  // presence now means that it is waiting for the report.
  seconds(0.5f);
  EXPECT_EQ(childrenOf<bsk::WaitingPopUpLayer>(*screen), 1);
  tap({5, 5});  // outside the box, but the waiting pop-up is up
  EXPECT_TRUE(screen->newRankLayer());
  // A cancelled post ends the wait just as well, and the pop-up goes during the call, without a
  // further frame.
  ASSERT_TRUE(shareSheets->finishTweet(engine::TweetResult::Cancelled));
  EXPECT_FALSE(screen->waitingLayer());
  EXPECT_EQ(childrenOf<bsk::WaitingPopUpLayer>(*screen), 0);
}

TEST_F(ScoreScreenTest, TeardownUnhooksOnlyItself) {
  Ptr<ScoreScreen> first = ScoreScreen::scoreScreenWithLevelTag(1, Dictionary{});
  // Each screen registers itself when it is made, and the newest one wins. The cast matters
  // because the delegate is one of several bases, so its address may differ from that of the
  // screen.
  EXPECT_EQ(sharing->socialDelegate(), static_cast<bsk::SocialCreditsActionsDelegate*>(first.get()));
  Ptr<ScoreScreen> second = ScoreScreen::scoreScreenWithLevelTag(1, Dictionary{});
  // The last reference, so the screen is destroyed here. It may clear the delegate only if the
  // delegate is still itself; otherwise the second screen would lose its reports.
  first = nullptr;
  EXPECT_EQ(sharing->socialDelegate(), static_cast<bsk::SocialCreditsActionsDelegate*>(second.get()));
  second = nullptr;
  EXPECT_EQ(sharing->socialDelegate(), nullptr);
}

// ---- Badge tooltip ------------------------------------------------------------------------------------

TEST_F(ScoreScreenTest, TooltipShowsTheTouchedBadge) {
  // The 60 expected below is 100 - 40. The 5 points of the play itself are not taken off by the
  // screen.
  StorageInterface::setForLevelName("Level01", 40);  // accumulated score
  StorageInterface::availabledBadgeWithID("acc2");
  Ptr<ScoreScreen> screen = show(5);
  frames(1);
  const auto& slots = screen->badgeSprites();
  ASSERT_EQ(slots.size(), 4u);
  const Ptr<engine::Sprite>& tip = screen->toolTipBadgeSprite();

  struct Case {
    size_t slot;
    bool countLeft;
  };
  // acc1: accumulative, not earned: 100 - 40 = 60 to go. acc2: earned. high1, trick1: other kinds.
  for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, false}, Case{3, false}, Case{0, true}}) {
    SCOPED_TRACE(c.slot);
    audio->clearCalls();
    const engine::Vec2 at = centreOf(*slots[c.slot]);
    down(at);
    // The tap sound and the selection belong to the touch going down; the release has its own
    // sound.
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{ScoreScreen::kTapSound}));
    EXPECT_EQ(screen->selectedBadgeSprite(), slots[c.slot].get());
    up(at);
    EXPECT_EQ(played(ScoreScreen::kTapReleaseSound), 1);
    EXPECT_TRUE(tip->isVisible());
    // Title, one label per description line, and the points still missing when they count.
    const std::string description = bsk::LanguageManager::sharedManager()->localizedStringWithKey(
        StorageInterface::badgeDescriptionWithBadge(StorageInterface::badgeWithID(
            StorageInterface::badgeIDWithBadgeProperties(screen->badgeProperties()[c.slot]))));
    // Counted from the translated text, because the labels are made after translation and may have
    // another number of lines than the key.
    const size_t lines = 1 + static_cast<size_t>(std::count(description.begin(), description.end(), '\n'));
    ASSERT_EQ(tip->childrenCount(), 1 + lines + (c.countLeft ? 1 : 0));
    auto* title = dynamic_cast<bsk::LocalizedLabel*>(tip->children()[0].get());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->string(),
              bsk::LanguageManager::sharedManager()->localizedStringWithKey(StorageInterface::badgeTitleWithBadge(
                  StorageInterface::badgeWithID(StorageInterface::badgeIDWithBadgeProperties(screen->badgeProperties()[c.slot])))));
    if (c.countLeft) {
      auto* left = dynamic_cast<bsk::LocalizedLabel*>(tip->children().back().get());
      ASSERT_TRUE(left);
      // Only the number is compared; the words after it depend on the language.
      EXPECT_EQ(left->string().substr(0, 3), "60 ");
    }
    EXPECT_FLOAT_EQ(tip->position().x, slots[c.slot]->position().x);
    seconds(0.4f);
    EXPECT_EQ(tip->opacity(), 255);
  }

  // A touch beside every slot fades the tooltip out and claims nothing.
  down({5, screen->ws().height - 5});
  // The top left corner has no badge, so the selection is dropped and the tooltip fades within 0.4
  // s.
  EXPECT_EQ(screen->selectedBadgeSprite(), nullptr);
  seconds(0.4f);
  EXPECT_EQ(tip->opacity(), 0);
}

TEST_F(ScoreScreenTest, TooltipFadesAfterTenSeconds) {
  Ptr<ScoreScreen> screen = show(5);
  frames(1);
  tap(centreOf(*screen->badgeSprites()[2]));
  // Checked on both sides of the limit: still opaque at 5 s, gone at 11 s with no further touch.
  seconds(5);
  EXPECT_EQ(screen->toolTipBadgeSprite()->opacity(), 255);
  seconds(6);
  EXPECT_EQ(screen->toolTipBadgeSprite()->opacity(), 0);
}

// ---- The development harness ----------------------------------------------------------------------

TEST_F(ScoreScreenTest, TestLayerStoresAFullPlayAndRebuildsItself) {
  director.replaceScene(bsk::TestLayer::scene());
  frames(1);
  auto* layer = dynamic_cast<bsk::TestLayer*>(director.runningScene()->children().at(0).get());
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->tag(), 1);
  EXPECT_EQ(layer->newScore(), bsk::TestLayer::kScore);
  // The harness score has to reach the top threshold of 30, which gives all three stars.
  EXPECT_EQ(StorageInterface::starsWithLevel("Level01"), 3);
  EXPECT_EQ(StorageInterface::bestScoreWithLevel("Level01"), bsk::TestLayer::kScore);
  // A weak reference does not keep the layer alive, so a failing lock after the rebuild proves
  // that the old one was destroyed. The plain pointer above must not be used from then on.
  const engine::Weak<bsk::TestLayer> first(layer);
  seconds(bsk::TestLayer::kRebuildInterval + 0.1f);
  EXPECT_FALSE(first.lock());
  auto* next = dynamic_cast<bsk::TestLayer*>(director.runningScene()->children().at(0).get());
  ASSERT_TRUE(next);
}

}  // namespace
