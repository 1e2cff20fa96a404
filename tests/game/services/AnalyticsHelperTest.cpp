/*
 * Checks what the game's analytics calls turn into, by putting a recording client behind
 * AnalyticsHelper and comparing its whole list of calls with an expected one. Level calls first
 * pass through two lookups, one for the level's description and one for its star thresholds, which
 * the fixture replaces with small fixed tables. The client and the lookups are static state of the
 * helper, so they are set before each fixture test and put back after it. Uncaught exceptions take
 * the same path to the client through their reporter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/fake/RecordingAnalytics.h"
#include "game/services/AnalyticsHelper.h"
#include "game/services/UncaughtExceptionReporter.h"

namespace bsk {
namespace {

using engine::RecordingAnalytics;
using Call = RecordingAnalytics::Call;
using Kind = RecordingAnalytics::Kind;

class AnalyticsHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AnalyticsHelper::setClient(client);
    // Only "Level03" is known. Any other level gets an empty description and no thresholds, which
    // is how a level without data is tried.
    AnalyticsHelper::setLevelInfo({[](std::string_view level) {
                                     return level == "Level03" ? std::string("Colour swap")
                                                               : std::string();
                                   },
                                   [](std::string_view level) {
                                     return level == "Level03"
                                                ? std::vector<int64_t>{500, 1000, 1500}
                                                : std::vector<int64_t>{};
                                   }});
  }
  void TearDown() override {
    AnalyticsHelper::setClient(nullptr);
    // Puts back the lookups that read from storage, so that later tests do not see the table
    // above.
    AnalyticsHelper::setLevelInfo(AnalyticsHelper::storageLevelInfo());
  }

  engine::Ptr<RecordingAnalytics> client = engine::make<RecordingAnalytics>();
};

TEST(AnalyticsStars, CountStopsAtTheFirstThresholdNotReached) {
  struct Case {
    int64_t score;
    std::vector<int64_t> thresholds;
    int stars;
  };
  // A score equal to a threshold reaches it, so 1500 earns all three stars. 950 passes 500 and
  // stops at 1000, for one star. 450 against {500, 400} stops at 500 and never gets to the 400 it
  // would pass, so thresholds have to be in rising order.
  const Case cases[] = {
      {950, {500, 1000, 1500}, 1},
      {1500, {500, 1000, 1500}, 3},
      {100, {500, 1000, 1500}, 0},
      {450, {500, 400}, 0},
      {999, {}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnalyticsHelper::starsForScore(c.score, c.thresholds), c.stars) << c.score;
  }
}

TEST_F(AnalyticsHelperTest, LevelOperationsNameTheLevelByItsDescriptionAndScoreInStars) {
  AnalyticsHelper::logStartLevel("Level03");
  AnalyticsHelper::logFinishCurrentLevelWithScore(950, "Level03");
  AnalyticsHelper::logPlayAgainCurrentLevelWithScore(1500, "Level03");
  AnalyticsHelper::logPlayAgainCurrentLevelWithScore(1500, "Level99");  // no data: 0 stars

  // The start is a timed event, and the finish must end it under exactly the same name, or the two
  // would not pair up. The unknown level keeps the bare prefix with its trailing space, and having
  // no thresholds it scores 0 stars.
  const std::vector<Call> expected = {
      {Kind::Event, "Launch Level: Colour swap", {}, true, {}, {}},
      {Kind::EndTimedEvent,
       "Launch Level: Colour swap",
       {{"score of finish", "1 stars"}},
       false,
       {},
       {}},
      {Kind::Event,
       "Play Again Level: Colour swap",
       {{"score of finish", "3 stars"}},
       false,
       {},
       {}},
      {Kind::Event, "Play Again Level: ", {{"score of finish", "0 stars"}}, false, {}, {}},
  };
  EXPECT_EQ(client->calls(), expected);
}

TEST_F(AnalyticsHelperTest, PlainForwardsPassTheirArgumentsUnchanged) {
  AnalyticsHelper::logEvent("Go To Main Screen");
  AnalyticsHelper::logEvent(AnalyticsHelper::applicationLaunchedEvent(client->version()), true);
  AnalyticsHelper::logEvent("Selected Language", {{"language", "ja"}});
  AnalyticsHelper::endTimedEvent("Application turned to tray");

  const std::vector<Call> expected = {
      {Kind::Event, "Go To Main Screen", {}, false, {}, {}},
      {Kind::Event, "Application Launched 1.0-test", {}, true, {}, {}},
      {Kind::Event, "Selected Language", {{"language", "ja"}}, false, {}, {}},
      {Kind::EndTimedEvent, "Application turned to tray", {}, false, {}, {}},
  };
  EXPECT_EQ(client->calls(), expected);

  // From here on calls have nowhere to go. The recorder must still hold just the four calls from
  // above.
  AnalyticsHelper::setClient(nullptr);  // no client: nothing, no crash
  AnalyticsHelper::logStartLevel("Level03");
  AnalyticsHelper::startAnalytics();
  EXPECT_EQ(client->calls().size(), expected.size());
}

TEST_F(AnalyticsHelperTest, ExceptionIsReportedWithTheFirstLineOfOurModuleElseItsName) {
  struct Case {
    std::vector<std::string> callStack;
    std::string message;
  };
  // The first line of the stack that belongs to the game's module wins, so the later "bsk(main"
  // line is not used. The match minds case: "BSK" does not count, and with no match or an empty
  // stack the exception's name serves as the message.
  const Case cases[] = {
      {{"libc.so.6(abort+0x12)", "bsk(bsk::LevelLayer::update(float)+0x40)", "bsk(main+0x10)"},
       "bsk(bsk::LevelLayer::update(float)+0x40)"},
      {{"libc.so.6(abort+0x12)", "libstdc++.so.6(+0xa1)", "BSK upper case is not ours"},
       "std::out_of_range"},
      {{}, "std::out_of_range"},
  };
  for (const Case& c : cases) {
    // The recorder adds up calls, so without this the second case would also see the first one's
    // report.
    client->clear();
    reportUncaughtException(
        {.name = "std::out_of_range", .reason = "at", .callStack = c.callStack});
    const std::vector<Call> expected = {
        {Kind::Error, "Exception", {}, false, c.message, "std::out_of_range"}};
    EXPECT_EQ(client->calls(), expected);
  }
}

}  // namespace
}  // namespace bsk
