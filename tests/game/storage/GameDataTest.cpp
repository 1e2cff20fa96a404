/*
 * Checks the answers StorageInterface derives from the game data: the visible level sequence,
 * stars, unlocking, ranks and badges. Each test starts from a fixture dictionary handed to
 * DefaultProperties, and some replace it with changed or empty data. Answers about unlocking and
 * rank combine this data with the player's profile, so those tests first store stars or experience
 * and then ask. The last test drops the injected data and lets DefaultProperties load a file
 * chosen by the device.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "ScratchResources.h"
#include "StorageFixture.h"
#include "engine/plist/PropertyList.h"
#include "game/storage/ResourceManager.h"

namespace bsk::testing {
namespace {

using Clock = ResourceManager::Clock;

// Gives a date in the string form the game data uses, relative to the present, so the limited
// levels stay open or expired whenever the tests run.
std::string dateFromNow(std::chrono::seconds offset) {
  return ResourceManager::dateString(Clock::now() + offset);
}

// An entry of the select screen sequence. The tag ties a level entry to its record, as tag 3 to
// Level03, but entries that are not levels may share a tag: two in the fixture use 0.
Value sequenceItem(const char* type, int tag, int starsForUnlock) {
  return Dictionary{{"Type", type},
                    {"Tag", tag},
                    {"StarsCountForUnlock", starsForUnlock},
                    {"IconFileName", "icon.png"}};
}

// A level's own badge entry, with the count that belongs to it. Its BadgeID matches the ID of an
// entry in the separate badge catalogue, where trick01 and high01 are listed but the accumulative
// ones are not.
Value badgeProperties(const char* id, int count) {
  return Dictionary{{"BadgeID", id}, {"Count", count}};
}

// Four levels: 01 plain with all three badge kinds, 02 hidden, 03 limited to an interval
// around now, 04 limited to an interval that has just ended; a two-player level 10; and
// placeholder items.
Value gameDataFixture() {
  // The begin is the moment the fixture is built, so a query in the test runs just after the
  // interval opens, and the end a day later leaves ample time.
  const Value limitedNow = Dictionary{{"begin", dateFromNow(std::chrono::seconds(0))},
                                      {"end", dateFromNow(std::chrono::hours(24))}};
  const Value limitedPast = Dictionary{{"begin", dateFromNow(-std::chrono::hours(48))},
                                       {"end", dateFromNow(-std::chrono::seconds(2))}};
  Dictionary levels{
      {"Level01", Dictionary{{"Title", "title01"},
                             {"Description", "Pop"},
                             {"GameCenterID", "gc.level01"},
                             {"LaunchDate", ""},
                             {"StarsScores", Array{100, 250, 500}},
                             {"TrickBadge", badgeProperties("trick01", 5)},
                             {"HighScoreBadge", badgeProperties("high01", 800)},
                             {"AccumCountBadges", Array{badgeProperties("acc01a", 1000),
                                                        badgeProperties("acc01b", 5000)}}}},
      {"Level02", Dictionary{{"HiddenItem", true}, {"StarsScores", Array{10, 20}}}},
      {"Level03", Dictionary{{"Limited", limitedNow},
                             {"StarsScores", Array{10}},
                             {"LaunchDate", "01.02.2030, 10:00:00"}}},
      {"Level04", Dictionary{{"Limited", limitedPast},
                             {"StarsScores", Array{10, 20}},
                             {"HighScoreBadge", badgeProperties("high04", 50)},
                             {"TrickBadge", badgeProperties("trick04", 3)}}},
      {"Level10", Dictionary{{"StarsScores", Array{}}}},
  };
  Array badges{
      Dictionary{{"ID", "trick01"},
                 {"GameCenterID", "gc.trick01"},
                 {"Title", "t1"},
                 {"FileName", "b1.png"}},
      Dictionary{{"ID", "high01"},
                 {"GameCenterID", "gc.high01"},
                 {"BadgeImageURL", "https://example.invalid/b.png"}},
  };
  // Thresholds rise by unequal steps, 100 and then 200, so progress has to be measured against the
  // step of the current rank.
  Array ranks{
      Dictionary{{"Experience", 0.0},
                 {"Name", "rank0"},
                 {"StarWeight", 10.0},
                 {"RankImageFile", "r0.png"}},
      Dictionary{{"Experience", 100.0}, {"Name", "rank1"}, {"StarWeight", 5.0}},
      Dictionary{{"Experience", 300.0},
                 {"Name", "rank2"},
                 {"StarWeight", 2.5},
                 {"RankImageURL", "https://example.invalid/r2"}},
  };
  // Levels 2 and 4 need no stars, so only being hidden or expired can keep them out of the
  // results. Level 3 and the coming_soon item are the ones that need stars.
  Array sequence{
      sequenceItem("level", 1, 0),        sequenceItem("level", 2, 0),
      sequenceItem("level", 3, 2),        sequenceItem("level", 4, 0),
      sequenceItem("mplevel", 10, 0),     sequenceItem("facebook", 0, 0),
      sequenceItem("coming_soon", 98, 5), sequenceItem("get_original", 0, 0),
  };
  return Dictionary{{"Levels", levels},
                    {"Badges", badges},
                    {"Ranks", ranks},
                    {"SelectScreenItemsSequence", sequence}};
}

class GameDataTest : public StorageTest {
 protected:
  // The game data is rebuilt for each test, which keeps the limited intervals close to the current
  // time and undoes whatever data an earlier test put in place.
  void SetUp() override {
    StorageTest::SetUp();
    DefaultProperties::beginPropertiesWith(gameDataFixture());
  }
};

// Reduces sequence items to their tags in order, so one comparison checks both which items are
// present and how they are sorted.
std::vector<int> tagsOf(const Array& items) {
  std::vector<int> tags;
  for (const Value& item : items) tags.push_back(StorageInterface::tagWithLevelsSequenceItem(item));
  return tags;
}

TEST_F(GameDataTest, SequenceLeavesOutHiddenAndExpiredLevels) {
  // Level02 is hidden, Level04's interval has ended, Level03's begins this second.
  EXPECT_EQ(tagsOf(StorageInterface::levelsSequence()), (std::vector<int>{1, 3, 10, 0, 98, 0}));
}

// Each threshold in StarsScores is one possible star: three for Level01, one for Level03, two for
// the expired Level04 and none for Level10. The two of hidden Level02 are left out, so the sum is
// 6. Expired levels count here although the sequence drops them.
TEST_F(GameDataTest, PossibleStarsCountLimitedButNotHiddenLevels) {
  EXPECT_EQ(StorageInterface::possibleStarsCount(), 3 + 1 + 2 + 0);
}

// A threshold counts as soon as the score equals it: 99 gives no star and 100 gives one, while 499
// has passed 100 and 250 and gives two. Scores far above the last threshold stay at three.
TEST_F(GameDataTest, StarsForAScoreCountTheThresholdsReached) {
  const struct {
    int score;
    int stars;
  } cases[] = {{0, 0}, {99, 0}, {100, 1}, {499, 2}, {500, 3}, {100000, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(StorageInterface::starsForScore("Level01", c.score), c.stars) << c.score;
  }
  // A level without an entry has no thresholds to reach, so even a high score earns nothing.
  EXPECT_EQ(StorageInterface::starsForScore("Level77", 1000), 0);
  EXPECT_EQ(StorageInterface::possibleStarsWithLevelName("Level01"),
            (std::vector<int>{100, 250, 500}));
}

TEST_F(GameDataTest, UnlockedLevelsCountOnlySinglePlayerItemsReached) {
  // Open with 0 stars: Level01 (Level03 needs 2; Level10 is two-player; the rest are not levels).
  EXPECT_EQ(StorageInterface::unlockedLevelsCount(), 1);
  // The two stars stored here bring the total to the 2 that Level03 asks for, so it joins Level01
  // in the count.
  StorageInterface::setForLevelName("Level01", 250, 2);
  EXPECT_EQ(StorageInterface::unlockedLevelsCount(), 2);
}

TEST_F(GameDataTest, UnlockQueueIsBuiltFromTheVisibleSequenceOnFirstUse) {
  // This first query also writes the queue to the profile, which is why the stored dictionary can
  // be compared below.
  EXPECT_TRUE(StorageInterface::turnLevelStatusWithTag(1));
  EXPECT_FALSE(StorageInterface::turnLevelStatusWithTag(3));   // needs stars
  EXPECT_FALSE(StorageInterface::turnLevelStatusWithTag(2));   // hidden
  EXPECT_FALSE(StorageInterface::turnLevelStatusWithTag(55));  // no entry
  // Only visible items that need no stars are entered. The facebook and get_original items both
  // have tag 0 and share one key; tags 3 and 98 need stars and are absent rather than stored as
  // false.
  const Dictionary built{{"1", true}, {"10", true}, {"0", true}};
  EXPECT_EQ(writtenProfile().get("UnlockTurn").asDictionary(), built);

  StorageInterface::setTurnLevelTag(3, false);
  EXPECT_FALSE(StorageInterface::turnLevelStatusWithTag(3));
  // A false status reads the same as a missing one, so only the stored key shows that the call
  // wrote something.
  EXPECT_TRUE(writtenProfile().get("UnlockTurn").asDictionary().contains("3"));
  StorageInterface::setTurnLevelTag(3, true);
  EXPECT_TRUE(StorageInterface::turnLevelStatusWithTag(3));
}

// The rank is the last one whose threshold is reached, and progress is the share of the way to the
// next. At 200 that is (200 - 100) / (300 - 100) = 0.5. The last rank has no next one, so its
// progress stays 0 and it reports being the maximum.
TEST_F(GameDataTest, RankNumberAndProgressFollowTheExperience) {
  const struct {
    float experience;
    int rank;
    float progress;
    bool isMax;
  } cases[] = {
      {0, 0, 0.0f, false},   {50, 0, 0.5f, false}, {100, 1, 0.0f, false},
      {200, 1, 0.5f, false}, {300, 2, 0.0f, true}, {1000, 2, 0.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.experience);
    StorageInterface::setRankStatus(c.experience);
    EXPECT_EQ(StorageInterface::currentRankNumber(), c.rank);
    EXPECT_FLOAT_EQ(StorageInterface::currentRankProgerss(), c.progress);
    EXPECT_EQ(StorageInterface::currentRankIsMax(), c.isMax);
  }
  StorageInterface::setRankStatus(150);
  EXPECT_EQ(StorageInterface::currentRankName(), "rank1");
  EXPECT_FLOAT_EQ(StorageInterface::currentRankStarWeight(), 5.0f);
  EXPECT_EQ(StorageInterface::rankImageURLWithNumber(2), "https://example.invalid/r2");
  EXPECT_EQ(StorageInterface::ranksCount(), 3);
}

// Experience below the first threshold still gives rank 0, and progress is not cut off at zero: (0
// - 50) / (150 - 50) = -0.5.
TEST_F(GameDataTest, ExperienceBelowTheFirstRankGivesNegativeProgress) {
  Value data = gameDataFixture();
  Array ranks{Dictionary{{"Experience", 50.0}}, Dictionary{{"Experience", 150.0}}};
  data.makeDictionary().set("Ranks", ranks);
  DefaultProperties::beginPropertiesWith(data);
  StorageInterface::setRankStatus(0);
  EXPECT_EQ(StorageInterface::currentRankNumber(), 0);
  EXPECT_FLOAT_EQ(StorageInterface::currentRankProgerss(), -0.5f);
}

TEST_F(GameDataTest, RanksOfEqualExperienceDoNotDivideByZero) {
  Value data = gameDataFixture();
  data.makeDictionary().set("Ranks",
                            Array{Dictionary{{"Experience", 0.0}}, Dictionary{{"Experience", 0.0}},
                                  Dictionary{{"Experience", 10.0}}});
  DefaultProperties::beginPropertiesWith(data);
  // Ranks 0 and 1 both start at 0, so the step between them is 0 and the progress is answered as 0
  // instead of being divided out. With equal thresholds the later rank wins, hence rank 1.
  EXPECT_EQ(StorageInterface::progressForRankNumber(0, 0), 0.0f);
  EXPECT_EQ(StorageInterface::currentRankNumber(), 1);
}

// The order is fixed by badge kind and not by the fixture, which lists the trick badge first.
// Accumulative badges keep the order of their array, and a level with no badges gives an empty
// list.
TEST_F(GameDataTest, LevelBadgesInAccumulativeHighScoreTrickOrder) {
  std::vector<std::string> ids;
  for (const Value& badge : StorageInterface::allBadgesWithLevelName("Level01")) {
    ids.push_back(StorageInterface::badgeIDWithBadgeProperties(badge));
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"acc01a", "acc01b", "high01", "trick01"}));
  EXPECT_EQ(StorageInterface::allBadgesWithLevelName("Level04").size(),
            2u);  // no accumulative ones
  EXPECT_TRUE(StorageInterface::allBadgesWithLevelName("Level02").empty());
  EXPECT_EQ(StorageInterface::badgeCountWithBadgeProperties(
                StorageInterface::trickBadgePropertiesForLevelName("Level01")),
            5);
  // The search from badge to level covers every badge kind and also finds Level04, although its
  // interval has ended.
  EXPECT_EQ(StorageInterface::levelNameForBadgeID("high04"), "Level04");
  EXPECT_EQ(StorageInterface::levelNameForBadgeID("acc01b"), "Level01");
  EXPECT_EQ(StorageInterface::levelNameForBadgeID("nobody"), "");
}

TEST_F(GameDataTest, BadgeCatalogueLookups) {
  const BadgeEntry byId = StorageInterface::badgeWithID("trick01");
  EXPECT_EQ(StorageInterface::badgeGCIDWithBadge(byId), "gc.trick01");
  EXPECT_EQ(StorageInterface::badgeFileNameWithBadge(byId), "b1.png");
  const BadgeEntry byGc = StorageInterface::badgeWithGCID("gc.high01");
  EXPECT_EQ(StorageInterface::badgeIDWithBadge(byGc), "high01");
  EXPECT_TRUE(StorageInterface::badgeWithID("missing").isNone());
  // Numbers count from 0, so with two badges 2 is just past the end. Out of range numbers on
  // either side give a none entry.
  EXPECT_TRUE(StorageInterface::badgeWithNumber(2).isNone());
  EXPECT_TRUE(StorageInterface::badgeWithNumber(-1).isNone());
  EXPECT_EQ(StorageInterface::badgeIDWithBadge(StorageInterface::badgeWithNumber(1)), "high01");
}

TEST_F(GameDataTest, LevelPropertiesAndTheirEmptyAnswers) {
  EXPECT_EQ(StorageInterface::levelDescriptionWithLevelName("Level01"), "Pop");
  EXPECT_EQ(StorageInterface::levelGCIDWithLevelName("Level01"), "gc.level01");
  EXPECT_TRUE(StorageInterface::isHiddenLevel("Level02"));
  EXPECT_FALSE(StorageInterface::isHiddenLevel("Level01"));
  // An empty date string and a missing level both give no value, so callers need a single check.
  EXPECT_FALSE(StorageInterface::launchDateForLevel("Level01").has_value());  // ""
  EXPECT_FALSE(StorageInterface::launchDateForLevel("Level77").has_value());  // missing
  EXPECT_EQ(StorageInterface::launchDateForLevel("Level03"), "01.02.2030, 10:00:00");
  EXPECT_TRUE(StorageInterface::limitedIntervalForLevelName("Level01").isNone());
  EXPECT_FALSE(StorageInterface::beginDateStringWithLimited(
                   StorageInterface::limitedIntervalForLevelName("Level03"))
                   .empty());
  EXPECT_TRUE(StorageInterface::trickBadgePropertiesForLevelName("Level77").isNone());
}

TEST_F(GameDataTest, MissingGameDataAnswersEmpty) {
  // A none value stands for game data that could not be loaded. Every query must still answer:
  // with no ranks the current rank number is 0, yet it does not count as the maximum.
  DefaultProperties::beginPropertiesWith(Value());
  EXPECT_TRUE(StorageInterface::levelsSequence().empty());
  EXPECT_EQ(StorageInterface::possibleStarsCount(), 0);
  EXPECT_EQ(StorageInterface::unlockedLevelsCount(), 0);
  EXPECT_EQ(StorageInterface::ranksCount(), 0);
  EXPECT_EQ(StorageInterface::currentRankNumber(), 0);
  EXPECT_FALSE(StorageInterface::currentRankIsMax());
  EXPECT_EQ(StorageInterface::currentRankProgerss(), 0.0f);
  EXPECT_EQ(StorageInterface::currentRankName(), "");
  EXPECT_TRUE(StorageInterface::badges().empty());
  EXPECT_TRUE(StorageInterface::unlockedTurn().empty());
}

TEST_F(GameDataTest, LoadsTheFileOfTheDeviceFromTheResourceFolder) {
  // Both files are present during the loop, so the value read shows which name the device led to.
  ScratchResources resources;
  engine::plist::writeFile(resources.path() / "DefaultProperties.plist",
                           Dictionary{{"Which", "phone"}});
  engine::plist::writeFile(resources.path() / "DefaultPropertiesHD.plist",
                           Dictionary{{"Which", "tablet"}});
  const struct {
    engine::DeviceProfile device;
    const char* which;
  } cases[] = {{engine::DeviceProfile::phone(), "phone"},
               {engine::DeviceProfile::phoneTall(), "phone"},
               {engine::DeviceProfile::tablet(), "tablet"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device.name);
    engine::Director::instance().reset(c.device);
    // Drops the data in use, so the next sharedProperties() call loads again for the device set
    // just before. Without it the fixture data, or that of the previous device, would still
    // answer.
    DefaultProperties::endProperties();
    EXPECT_EQ(DefaultProperties::sharedProperties()->getPropertyWithName("Which").asString(),
              c.which);
  }
  // The tablet is still the current device after the loop. With its file gone the phone file is
  // not used in its place: the properties are none and queries give their empty answers.
  std::filesystem::remove(resources.path() / "DefaultPropertiesHD.plist");
  DefaultProperties::endProperties();
  EXPECT_TRUE(DefaultProperties::sharedProperties()->properties().isNone());
  EXPECT_EQ(StorageInterface::possibleStarsCount(), 0);
}

}  // namespace
}  // namespace bsk::testing
