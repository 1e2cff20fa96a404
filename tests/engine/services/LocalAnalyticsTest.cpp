/*
 * Runs the file-backed analytics service against a temporary log and reads the lines back as JSON.
 * A start with a key opens the log, and later calls append one line each. Other tests cover the
 * modes that write nothing, restarts and parallel writers. The in-memory recorder is checked at
 * the end.
 */
#include <thread>

#include "ServiceFixture.h"
#include "engine/services/fake/RecordingAnalytics.h"
#include "engine/services/local/LocalAnalytics.h"

namespace {

using engine::LocalAnalytics;
using engine::ServiceConfig;
using engine::ServiceMode;
using nlohmann::json;

constexpr const char* kKey = "ABCDEFGHIJ0123456789";

class LocalAnalyticsTest : public engine::testing::ServiceFixture {
 protected:
  // The lines without their wall-clock time (and the duration of timed events, checked apart).
  std::vector<json> lines() {
    // Times differ between runs, so they are removed to let whole lines be compared. Indexing a
    // missing key yields null, so a line without a time still fails the number check; erasing an
    // absent "seconds" does nothing.
    auto all = logLines("analytics.jsonl");
    for (json& line : all) {
      EXPECT_TRUE(line["time"].is_number());
      line.erase("time");
      line.erase("seconds");
    }
    return all;
  }
};

TEST_F(LocalAnalyticsTest, WritesOneLinePerCall) {
  auto analytics = engine::make<LocalAnalytics>(folder);
  analytics->start(kKey);
  analytics->logEvent("Go To Main Screen");
  analytics->logEvent("Selected Language", {{"language", "de"}});
  analytics->logEvent("Launch Level: Pop", {}, /*timed=*/true);
  analytics->endTimedEvent("Launch Level: Pop", {{"score of finish", "2 stars"}});
  analytics->endTimedEvent("Application turned to tray");  // never opened
  engine::CrashReport crash{"std::out_of_range", "index 7", {"0 bsk start", "1 libc"}};
  analytics->logError("Exception", "0 bsk start", crash);

  // JSON objects compare by content, so the order of keys within a line is free while the order of
  // lines is not.
  const std::vector<json> expected = {
      {{"call", "start"}, {"version", LocalAnalytics::kVersion}},
      {{"call", "event"}, {"name", "Go To Main Screen"}, {"timed", false}},
      {{"call", "event"},
       {"name", "Selected Language"},
       {"timed", false},
       {"parameters", {{"language", "de"}}}},
      {{"call", "event"}, {"name", "Launch Level: Pop"}, {"timed", true}},
      {{"call", "endTimedEvent"},
       {"name", "Launch Level: Pop"},
       {"open", true},
       {"parameters", {{"score of finish", "2 stars"}}}},
      {{"call", "endTimedEvent"}, {"name", "Application turned to tray"}, {"open", false}},
      {{"call", "error"},
       {"name", "Exception"},
       {"message", "0 bsk start"},
       {"exception", "std::out_of_range"},
       {"reason", "index 7"},
       {"callStack", {"0 bsk start", "1 libc"}}},
  };
  EXPECT_EQ(lines(), expected);

  const auto raw = logLines("analytics.jsonl");
  EXPECT_GE(raw[4]["seconds"].get<double>(), 0.0);
  EXPECT_FALSE(raw[5].contains("seconds"));
  EXPECT_EQ(fileText("analytics.jsonl").find(kKey), std::string::npos);
}

TEST_F(LocalAnalyticsTest, NothingIsWrittenBeforeStartOrWhenSwitchedOff) {
  struct Case {
    const char* name;
    ServiceMode mode;
    const char* key;
  };
  for (const Case& c :
       {Case{"not started", ServiceMode::Working, nullptr}, Case{"empty key", ServiceMode::Working, ""},
        Case{"failing", ServiceMode::Failing, kKey}, Case{"unavailable", ServiceMode::Unavailable, kKey}}) {
    auto analytics = engine::make<LocalAnalytics>(folder, ServiceConfig{c.mode});
    // A null key stands for never calling start, which differs from calling it with an empty one.
    // The cases share a folder, so a file written by any of them would also fail those after it.
    if (c.key) analytics->start(c.key);
    analytics->logEvent("Go To Main Screen");
    analytics->endTimedEvent("Go To Main Screen");
    analytics->logError("Exception", "x", {});
    EXPECT_FALSE(std::filesystem::exists(folder / "analytics.jsonl")) << c.name;
  }
}

TEST_F(LocalAnalyticsTest, StartsOnceAndAppendsAcrossInstances) {
  for (int run = 0; run < 2; ++run) {
    auto analytics = engine::make<LocalAnalytics>(folder);
    analytics->start(kKey);
    analytics->start(kKey);
    analytics->logEvent("Go To Main Screen");
  }
  // Each run adds one start line and one event, as the repeated start is ignored: 2 times 2 makes
  // 4. A second instance that truncated the file would leave 2.
  EXPECT_EQ(lines().size(), 4u);
}

TEST_F(LocalAnalyticsTest, LinesFromManyThreadsStayWhole) {
  auto analytics = engine::make<LocalAnalytics>(folder);
  analytics->start(kKey);
  constexpr int kThreads = 4;
  constexpr int kEvents = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is copied because the loop changes it while threads run. The service is
    // captured by reference, so the joins must come before it leaves scope.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEvents; ++i) analytics->logEvent("Launch Level: " + std::to_string(t), {}, true);
    });
  }
  for (auto& thread : threads) thread.join();
  // One start line plus 4 times 50 events makes 201.
  EXPECT_EQ(lines().size(), 1u + kThreads * kEvents);  // every line parsed
}

// The recorder needs no start before it keeps calls. Names are filtered by kind, while calls
// returns all kinds in order.
TEST(RecordingAnalytics, KeepsCallsInOrder) {
  auto analytics = engine::make<engine::RecordingAnalytics>();
  analytics->logEvent("Go To Join");
  analytics->endTimedEvent("Launch Level: Pop", {{"score of finish", "1 stars"}});
  analytics->logError("Exception", "line", {"std::bad_alloc", "", {}});
  using Kind = engine::RecordingAnalytics::Kind;
  EXPECT_EQ(analytics->names(Kind::Event), std::vector<std::string>{"Go To Join"});
  const auto calls = analytics->calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].parameters.at("score of finish"), "1 stars");
  EXPECT_EQ(calls[2].exceptionName, "std::bad_alloc");
}

}  // namespace
