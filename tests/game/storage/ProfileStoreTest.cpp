/*
 * Checks what StorageInterface keeps in the player's profile: which reads write defaults, what
 * each setter stores and how damaged values are read. The profile lies in the store under
 * ManagerProfile and then the profile name Default. Tests compare the getters with
 * writtenProfile(), which shows what reached the store, and with the store's write count. Calling
 * useStore() with prepared contents plays the part of a new launch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <thread>

#include "StorageFixture.h"

namespace bsk::testing {
namespace {

using ProfileStoreTest = StorageTest;

// Nothing in the body calls a getter or setter before the check, so starting up alone must have
// written the empty dictionary.
TEST_F(ProfileStoreTest, FirstStartWritesAnEmptyManagerProfileAtOnce) {
  const Value stored = store_->written().get("ManagerProfile");
  EXPECT_TRUE(stored.isDictionary());
  EXPECT_TRUE(stored.asDictionary().empty());
  EXPECT_EQ(ProfileManager::sharedManager()->currentProfileName(), "Default");
}

// These getters are not pure reads: asking for a missing key stores its default. Most defaults
// here are 0 or true, while BannerNumber starts at 1.
TEST_F(ProfileStoreTest, GettersWriteTheirDefaultBackWithItsType) {
  struct Case {
    const char* key;
    std::function<Value()> get;
    Value expected;
  };
  // The rank status is a float and is widened to double, the form in which it is compared with the
  // stored value.
  const Case cases[] = {
      {"NotVisibleBadgesCount", [] { return Value(StorageInterface::notVisibleBadgesCount()); },
       Value(0)},
      {"SelectedLevelNumber", [] { return Value(StorageInterface::selectedLevelNumber()); },
       Value(0)},
      {"RankStatus", [] { return Value(double{StorageInterface::rankStatus()}); }, Value(0.0)},
      {"FirstLaunch", [] { return Value(StorageInterface::firstLaunchStatus()); }, Value(true)},
      {"SoundStatus", [] { return Value(StorageInterface::soundStatus()); }, Value(true)},
      {"MusicStatus", [] { return Value(StorageInterface::musicStatus()); }, Value(true)},
      {"WinterThemeStatus", [] { return Value(StorageInterface::winterTheme()); }, Value(true)},
      {"BannerCounter", [] { return Value(StorageInterface::bannerCounter()); }, Value(0)},
      {"BannerNumber", [] { return Value(StorageInterface::bannerNumber()); }, Value(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Has to run before the getter, since the getter itself creates the key.
    EXPECT_FALSE(writtenProfile().contains(c.key));
    EXPECT_EQ(c.get(), c.expected);
    // Written through to the store, and as the same kind of value (booleans stay booleans).
    const Value stored = writtenProfile().get(c.key);
    EXPECT_EQ(stored, c.expected);
    EXPECT_EQ(stored.type(), c.expected.type());
  }
}

TEST_F(ProfileStoreTest, ReadsThatLeaveTheProfileAlone) {
  // Taken after start-up, which writes by itself, so only writes caused by the reads below are
  // counted.
  const int writesBefore = store_->writeCount();
  EXPECT_EQ(StorageInterface::currentLanguage(), "");
  EXPECT_EQ(StorageInterface::bestScoreWithLevel("Level01"), 0);
  EXPECT_EQ(StorageInterface::starsWithLevel("Level01"), 0);
  EXPECT_EQ(StorageInterface::totalStarsCount(), 0);
  EXPECT_TRUE(StorageInterface::isFirstLaunchForLevel("Level01"));
  EXPECT_FALSE(StorageInterface::badgeIsAvailableWithID("b1"));
  EXPECT_EQ(StorageInterface::accessToken(), "");
  EXPECT_FALSE(StorageInterface::expirationDate().has_value());
  EXPECT_EQ(store_->writeCount(), writesBefore);
  EXPECT_TRUE(writtenProfile().empty());
}

// The values differ from what a fresh profile answers, such as false for settings that default to
// true, so a lost write cannot pass as a default. The one exception is the status of tag 5, which
// needs a second check.
TEST_F(ProfileStoreTest, EverySetterSurvivesARelaunch) {
  StorageInterface::setNotVisibleBadgesCount(3);
  StorageInterface::setSelectedLevelNumber(7);
  StorageInterface::setRankStatus(123.5f);
  StorageInterface::setCurrentLanguage("ru");
  StorageInterface::setFirstLaunchStatus(false);
  StorageInterface::setSoundStatus(false);
  StorageInterface::setMusicStatus(false);
  StorageInterface::setWinterTheme(false);
  StorageInterface::setForLevelName("Level02", 450, 2);
  StorageInterface::availabledBadgeWithID("b7");
  StorageInterface::setTurnLevelTag(5, false);
  StorageInterface::setExpirationDate({1'700'000'000});

  // A new launch reads only what reached the store.
  useStore(engine::make<engine::MemoryUserDefaults>(store_->written()));

  EXPECT_EQ(StorageInterface::notVisibleBadgesCount(), 3);
  EXPECT_EQ(StorageInterface::selectedLevelNumber(), 7);
  EXPECT_FLOAT_EQ(StorageInterface::rankStatus(), 123.5f);
  EXPECT_EQ(StorageInterface::currentLanguage(), "ru");
  EXPECT_FALSE(StorageInterface::firstLaunchStatus());
  EXPECT_FALSE(StorageInterface::soundStatus());
  EXPECT_FALSE(StorageInterface::musicStatus());
  EXPECT_FALSE(StorageInterface::winterTheme());
  EXPECT_EQ(StorageInterface::bestScoreWithLevel("Level02"), 450);
  EXPECT_EQ(StorageInterface::starsWithLevel("Level02"), 2);
  EXPECT_TRUE(StorageInterface::badgeIsAvailableWithID("b7"));
  EXPECT_FALSE(StorageInterface::turnLevelStatusWithTag(5));
  // False is also the answer for an unknown tag, so the key itself proves that the status was
  // stored.
  EXPECT_TRUE(StorageInterface::unlockedTurn().contains("5"));
  // Stops the test here if the date is missing, because the next line dereferences the optional.
  ASSERT_TRUE(StorageInterface::expirationDate().has_value());
  EXPECT_EQ(StorageInterface::expirationDate()->secondsSince1970, 1'700'000'000);
}

TEST_F(ProfileStoreTest, StoredFormatUsesTheKnownKeysAndTypes) {
  // The call with stars writes BestScore and Stars, the one without writes ScoreCounter, and both
  // land in the same level record. That is why 900 and 1200 stand side by side in the expected
  // dictionary.
  StorageInterface::setForLevelName("Level03", 900, 3);
  StorageInterface::setForLevelName("Level03", 1200);
  StorageInterface::availabledBadgeWithID("trick03");
  StorageInterface::setSoundStatus(false);

  const Dictionary expected{
      {"Levels",
       Dictionary{
           {"Level03", Dictionary{{"BestScore", 900}, {"Stars", 3}, {"ScoreCounter", 1200}}}}},
      {"Badges", Dictionary{{"trick03", true}}},
      {"SoundStatus", false},
  };
  EXPECT_EQ(writtenProfile(), expected);
}

TEST_F(ProfileStoreTest, EachChangeRewritesAndFlushesTheWholeProfile) {
  StorageInterface::setSelectedLevelNumber(2);
  // Counted after the first setter, so the difference of one belongs to the music change alone.
  // The level number set earlier must still be there after that write.
  const int before = store_->writeCount();
  StorageInterface::setMusicStatus(false);
  EXPECT_EQ(store_->writeCount(), before + 1);
  EXPECT_EQ(writtenProfile().get("SelectedLevelNumber").asInt(), 2);
  // The fallback is true, so a missing key fails this check just as a stored true would.
  EXPECT_FALSE(writtenProfile().get("MusicStatus").asBool(true));
}

// Results and accumulated score are written by separate calls and must not erase each other. The
// counter stays 300 when 120 points and one star are stored, and the best score stays 150 when the
// counter moves to 450.
TEST_F(ProfileStoreTest, LevelProgressKeepsTheOtherKeyOfItsRecord) {
  StorageInterface::setForLevelName("Level01", 300);
  StorageInterface::setForLevelName("Level01", 120, 1);
  EXPECT_EQ(StorageInterface::scoreCounterWithLevel("Level01"), 300);
  StorageInterface::setForLevelName("Level01", 150, 2);
  StorageInterface::setForLevelName("Level01", 450);
  EXPECT_EQ(StorageInterface::bestScoreWithLevel("Level01"), 150);
  EXPECT_EQ(StorageInterface::starsWithLevel("Level01"), 2);
  EXPECT_EQ(StorageInterface::scoreCounterWithLevel("Level01"), 450);
}

TEST_F(ProfileStoreTest, AccumulatedScoreGetterCreatesTheRecord) {
  EXPECT_TRUE(StorageInterface::isFirstLaunchForLevel("Level04"));
  // Reading the counter stores a 0 and so creates the level record. From then on the level no
  // longer counts as launched for the first time, so code that needs that answer must ask before
  // it reads the counter.
  EXPECT_EQ(StorageInterface::scoreCounterWithLevel("Level04"), 0);
  EXPECT_FALSE(StorageInterface::isFirstLaunchForLevel("Level04"));
  const Dictionary record = writtenProfile().get("Levels")["Level04"].asDictionary();
  EXPECT_EQ(record, (Dictionary{{"ScoreCounter", 0}}));
}

TEST_F(ProfileStoreTest, TotalStarsCountsEveryStoredRecord) {
  StorageInterface::setForLevelName("Level01", 100, 1);
  StorageInterface::setForLevelName("Level02", 100, 3);
  // No game data offers Level99 any more; its stars still count.
  StorageInterface::setForLevelName("Level99", 100, 2);
  StorageInterface::setForLevelName("Level05", 700);  // no stars key
  // The sum is 1 + 3 + 2 = 6; the Level05 record has only a counter and adds nothing.
  EXPECT_EQ(StorageInterface::totalStarsCount(), 6);
}

TEST_F(ProfileStoreTest, BadgeEarnedOnceWritesOnce) {
  StorageInterface::availabledBadgeWithID("b1");
  // Taken after the first award, so a repeated award must leave the count unchanged.
  const int writes = store_->writeCount();
  StorageInterface::availabledBadgeWithID("b1");
  EXPECT_EQ(store_->writeCount(), writes);
  StorageInterface::availabledBadgeWithID("b2");
  EXPECT_EQ(writtenProfile().get("Badges").asDictionary(),
            (Dictionary{{"b1", true}, {"b2", true}}));
  // Earning badges does not touch the unseen counter; the caller counts.
  EXPECT_FALSE(writtenProfile().contains("NotVisibleBadgesCount"));
}

// The counter belongs to one build version. The first read starts it at 1 and stores the version,
// two increments make 3, and stopping sets it to 0. A new version starts it at 1 again, even after
// it was stopped.
TEST_F(ProfileStoreTest, RateCounterFollowsTheBuildVersion) {
  EXPECT_EQ(StorageInterface::rateCounterStatus(), 1);
  EXPECT_EQ(writtenProfile().get("RateVersion").asString(), "1.0");
  StorageInterface::incRateCounter();
  StorageInterface::incRateCounter();
  EXPECT_EQ(StorageInterface::rateCounterStatus(), 3);
  StorageInterface::stopRateCounter();
  EXPECT_EQ(StorageInterface::rateCounterStatus(), 0);

  StorageInterface::overrideBuildVersion("1.1");
  EXPECT_EQ(StorageInterface::rateCounterStatus(), 1);
  EXPECT_EQ(writtenProfile().get("RateVersion").asString(), "1.1");
  StorageInterface::incRateCounter();
  StorageInterface::resetRateCounter();
  EXPECT_EQ(StorageInterface::rateCounterStatus(), 1);
}

// With no read beforehand the increment starts from nothing and gives 1. After a read, which
// already starts the counter at 1, the same call would give 2.
TEST_F(ProfileStoreTest, IncrementWithoutCounterStartsAtOne) {
  StorageInterface::incRateCounter();
  EXPECT_EQ(writtenProfile().get("RateCounter").asInt(), 1);
}

// Language, sound, music, theme, the first launch flag and the rate counter survive. Levels,
// badges, rank, selected level, unlock queue and unseen badge count go. The whole profile is
// compared, so a new key that outlives the reset fails here until it is added to the expected
// dictionary.
TEST_F(ProfileStoreTest, ResetKeepsSettingsAndDropsProgress) {
  StorageInterface::setCurrentLanguage("uk");
  StorageInterface::setSoundStatus(false);
  StorageInterface::setMusicStatus(false);
  StorageInterface::setWinterTheme(false);
  StorageInterface::setFirstLaunchStatus(false);
  StorageInterface::incRateCounter();
  StorageInterface::setNotVisibleBadgesCount(2);
  StorageInterface::setSelectedLevelNumber(4);
  StorageInterface::setRankStatus(50);
  StorageInterface::setForLevelName("Level01", 10, 1);
  StorageInterface::availabledBadgeWithID("b1");
  StorageInterface::setTurnLevelTag(1, true);
  int resets = 0;
  StorageInterface::setProgressResetHandler([&] { ++resets; });

  StorageInterface::resetGameProgress();

  // The handler has to run exactly once for each reset.
  EXPECT_EQ(resets, 1);
  const Dictionary expected{{"Language", "uk"},     {"SoundStatus", false},
                            {"MusicStatus", false}, {"WinterThemeStatus", false},
                            {"FirstLaunch", false}, {"RateCounter", 1}};
  EXPECT_EQ(writtenProfile(), expected);
}

TEST_F(ProfileStoreTest, FacebookLogoutRemovesTokenAndExpiry) {
  StorageInterface::setAccessToken("token");
  StorageInterface::setExpirationDate({42});
  StorageInterface::fbLogout();
  // The keys must be gone altogether and not just hold empty values.
  EXPECT_FALSE(writtenProfile().contains("FBAccesTokenKey"));
  EXPECT_FALSE(writtenProfile().contains("FBExpirationDateKey"));
}

TEST_F(ProfileStoreTest, ValuesOfAnotherTypeReadThroughNumberConversions) {
  // A profile written by hand or by an older build: numbers where booleans are expected.
  Dictionary profile{{"SoundStatus", 0},
                     {"SelectedLevelNumber", 3.0},
                     {"Levels", Dictionary{{"Level01", "junk"}}}};
  Dictionary all{{"ManagerProfile", Dictionary{{"Default", profile}}}};
  useStore(engine::make<engine::MemoryUserDefaults>(all));
  // A stored 0 reads as false, and below 3.0 reads as 3. The text in place of the Level01 record
  // counts as no record at all, so the level has no score and is still a first launch.
  EXPECT_FALSE(StorageInterface::soundStatus());
  EXPECT_EQ(StorageInterface::selectedLevelNumber(), 3);
  EXPECT_EQ(StorageInterface::bestScoreWithLevel("Level01"), 0);
  EXPECT_TRUE(StorageInterface::isFirstLaunchForLevel("Level01"));
  // A level record that is not a dictionary is replaced by a proper one on the next write.
  StorageInterface::setForLevelName("Level01", 5, 1);
  EXPECT_EQ(StorageInterface::starsWithLevel("Level01"), 1);
}

// A profile edited by hand: every number reads within what the game can have written (two
// billion stars made the level select build a sprite per star).
TEST_F(ProfileStoreTest, StoredNumbersReadWithinTheRangeTheGameProduces) {
  const Dictionary levels{
      {"Level01", Dictionary{{"Stars", 2147483647}, {"BestScore", -5}, {"ScoreCounter", -9}}},
      {"Level02", Dictionary{{"Stars", -3}, {"BestScore", int64_t{1} << 40}, {"ScoreCounter", int64_t{1} << 40}}},
      {"Level03", Dictionary{{"Stars", 2.0}, {"BestScore", 1e300}, {"ScoreCounter", "12"}}},
  };
  // RateVersion matches the build version the tests run with; otherwise the counter would restart
  // at 1 and the stored -1 would never be read.
  const Dictionary profile{{"Levels", levels},          {"NotVisibleBadgesCount", -4},
                           {"SelectedLevelNumber", -2}, {"RateCounter", -1},
                           {"RateVersion", "1.0"},      {"BannerCounter", int64_t{-1} << 40}};
  useStore(engine::make<engine::MemoryUserDefaults>(Dictionary{{"ManagerProfile", Dictionary{{"Default", profile}}}}));
  // Stars are held between 0 and 3, so the huge number reads as 3 and -3 as 0. The total adds the
  // limited values, 3 + 0 + 2 = 5, not the stored ones.
  EXPECT_EQ(StorageInterface::starsWithLevel("Level01"), 3);
  EXPECT_EQ(StorageInterface::starsWithLevel("Level02"), 0);
  EXPECT_EQ(StorageInterface::starsWithLevel("Level03"), 2);
  EXPECT_EQ(StorageInterface::totalStarsCount(), 5);
  EXPECT_EQ(StorageInterface::bestScoreWithLevel("Level01"), 0);
  // 2 to the power of 40 does not fit an int, so it reads as the largest int instead of a wrapped
  // number.
  EXPECT_EQ(StorageInterface::bestScoreWithLevel("Level02"), std::numeric_limits<int>::max());
  EXPECT_EQ(StorageInterface::scoreCounterWithLevel("Level01"), 0);
  EXPECT_EQ(StorageInterface::scoreCounterWithLevel("Level02"), std::numeric_limits<int>::max());
  EXPECT_EQ(StorageInterface::scoreCounterWithLevel("Level03"), 0);  // a text: missing
  EXPECT_EQ(StorageInterface::notVisibleBadgesCount(), 0);
  EXPECT_EQ(StorageInterface::selectedLevelNumber(), 0);
  EXPECT_EQ(StorageInterface::rateCounterStatus(), 0);
  EXPECT_EQ(StorageInterface::bannerCounter(), 0);
}

// NaN stayed for good (every later sum is NaN) and put the progress bar at NaN.
TEST_F(ProfileStoreTest, ARankStatusThatIsNotFiniteOrOutOfRangeReadsAsTheDefault) {
  // Unlike the counts above, a bad rank status is not moved to the nearest limit: 1e300 reads as 0
  // just as -1 does.
  const double cases[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -1e300, -1, 1e300};
  for (double stored : cases) {
    SCOPED_TRACE(stored);
    useStore(engine::make<engine::MemoryUserDefaults>(
        Dictionary{{"ManagerProfile", Dictionary{{"Default", Dictionary{{"RankStatus", stored}}}}}}));
    EXPECT_EQ(StorageInterface::rankStatus(), 0.0f);
    // The read also repairs the profile by storing the default over the bad value.
    EXPECT_EQ(writtenProfile().get("RankStatus"), Value(0.0));
    EXPECT_EQ(StorageInterface::currentRankProgerss(), 0.0f);
  }
  // An ordinary value must still be stored and read back once the bad one has been replaced.
  StorageInterface::setRankStatus(12.5f);
  EXPECT_EQ(StorageInterface::rankStatus(), 12.5f);
}

TEST_F(ProfileStoreTest, AManagerProfileOfTheWrongTypeStartsEmpty) {
  // A text where a dictionary belongs is replaced during start-up, and settings then answer with
  // their defaults.
  useStore(engine::make<engine::MemoryUserDefaults>(Dictionary{{"ManagerProfile", "broken"}}));
  EXPECT_TRUE(store_->written().get("ManagerProfile").isDictionary());
  EXPECT_TRUE(StorageInterface::soundStatus());
}

// Both threads change the Level01 record, each writing different keys of it. If reading, changing
// and writing back were not one guarded step, a thread could put back an old copy and undo the
// other's last value.
TEST_F(ProfileStoreTest, ConcurrentUpdatesOfOneRecordAreNotLost) {
  // The worker thread stores an accumulated score while the main thread stores results.
  constexpr int kRounds = 200;
  std::thread worker([] {
    for (int i = 1; i <= kRounds; ++i) StorageInterface::setForLevelName("Level01", i);
  });
  for (int i = 1; i <= kRounds; ++i) StorageInterface::setForLevelName("Level01", i, 1);
  // The worker must be finished before the checks. Each key has a single writer that counts
  // upwards, so both end at 200 however the threads interleave.
  worker.join();
  EXPECT_EQ(StorageInterface::scoreCounterWithLevel("Level01"), kRounds);
  EXPECT_EQ(StorageInterface::bestScoreWithLevel("Level01"), kRounds);
}

}  // namespace
}  // namespace bsk::testing
