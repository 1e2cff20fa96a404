/*
 * Parses argument lists with parseLaunchOptions and checks the resulting options or the refusal. A
 * result holds options or, when refused, an error text. Some settings follow from others: --hidpi
 * shows up in effectiveDevice(), and --monkey makes the run headless and rules out several other
 * options.
 */
#include "engine/app/LaunchOptions.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

LaunchOptionsResult parse(std::vector<std::string> args) { return parseLaunchOptions(args); }

TEST(LaunchOptions, DefaultsAreATabletInAWindow) {
  const LaunchOptionsResult r = parse({});
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->device.name, "tablet");
  EXPECT_FALSE(r.options->headless);
  // Without --frames the count stays unset rather than 0.
  EXPECT_FALSE(r.options->frames);
  EXPECT_EQ(r.options->effectiveDevice().contentScale, 1.0f);
}

TEST(LaunchOptions, ReadsEveryOption) {
  const LaunchOptionsResult r =
      parse({"--device", "phone-tall", "--hidpi", "--fullscreen", "--data-dir", "/tmp/d", "--resources", "/r",
             "--offscreen", "--frames", "120", "--script", "s.txt", "--screenshot", "10:a.png",
             "--screenshot", "20:b.png", "--dump", "0:d.json", "--launch-level", "7", "--dev", "test-layer",
             "--frame-times", "t.tsv", "--real-time", "--seed", "4294967295"});
  ASSERT_TRUE(r.options) << r.error;
  const LaunchOptions& o = *r.options;
  EXPECT_EQ(o.device.screenPoints, Size(568, 320));
  // --hidpi appears in the effective device as a content scale of 2; the default is 1.
  EXPECT_EQ(o.effectiveDevice().contentScale, 2.0f);
  EXPECT_TRUE(o.fullscreen && o.offscreen);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.resourcesDir, "/r");
  EXPECT_EQ(*o.frames, 120);
  EXPECT_EQ(o.script, "s.txt");
  // A repeated --screenshot adds to the list in the order given.
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_EQ(o.screenshots[1].frame, 20);
  EXPECT_EQ(o.screenshots[1].file, "b.png");
  ASSERT_EQ(o.dumps.size(), 1u);
  EXPECT_EQ(*o.launchLevel, 7);
  EXPECT_EQ(o.developerScreens, std::vector<std::string>{"test-layer"});
  EXPECT_EQ(o.frameTimes, "t.tsv");
  EXPECT_TRUE(o.realTime);
  // This is 2^32 - 1, the largest seed accepted; 4294967296 is among the refusals below.
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_FALSE(parse({}).options->seed) << "no seed unless asked";
}

TEST(LaunchOptions, AMonkeyRunIsHeadless) {
  const LaunchOptionsResult r =
      parse({"--monkey", "18446744073709551615", "--data-dir", "d", "--events", "250", "--watchdog", "5"});
  ASSERT_TRUE(r.options) << r.error;
  // The monkey seed has 64 bits: this is 2^64 - 1, far above the limit of --seed.
  EXPECT_EQ(*r.options->monkeySeed, 18446744073709551615ull);
  EXPECT_EQ(r.options->monkeyEvents, 250);
  EXPECT_EQ(r.options->watchdogSeconds, 5);
  // No --headless was passed; --monkey turns it on.
  EXPECT_TRUE(r.options->headless);
  EXPECT_FALSE(r.options->frames);  // it ends after its events
  EXPECT_NE(launchOptionsUsage().find("--monkey SEED"), std::string::npos);
}

TEST(LaunchOptions, RefusesBadInputWithAMessage) {
  // Covers unknown names, missing values, numbers that are negative, out of range or followed by
  // other characters (`12x`), FRAME:FILE pairs lacking a part, and options that exclude each
  // other. A headless run refuses --offscreen and --screenshot.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"--device"},
      {"--device", "watch"},
      {"--frames", "-1"},
      {"--frames", "12x"},
      {"--screenshot", "abc"},
      {"--screenshot", "10:"},
      {"--dump", "-3:x.json"},
      {"--launch-level", "seven"},
      {"--seed"},
      {"--seed", "-1"},
      {"--seed", "4294967296"},
      {"--seed", "one"},
      {"--headless", "--offscreen"},
      {"--headless", "--screenshot", "1:a.png"},
      {"--monkey", "seven", "--data-dir", "d"},
      {"--monkey", "-1", "--data-dir", "d"},
      {"--monkey", "7"},  // a monkey needs a folder of its own
      {"--monkey", "7", "--data-dir", "d", "--offscreen"},
      {"--monkey", "7", "--data-dir", "d", "--script", "s.txt"},
      {"--monkey", "7", "--data-dir", "d", "--events", "0"},
      {"--monkey", "7", "--data-dir", "d", "--watchdog", "0"},
      {"--events", "100"},  // only a monkey run takes these
      {"--watchdog", "5"},
  };
  for (const auto& args : bad) {
    const LaunchOptionsResult r = parseLaunchOptions(args);
    // A refusal must both withhold the options and say why.
    EXPECT_FALSE(r.options) << args[0];
    EXPECT_FALSE(r.error.empty()) << args[0];
  }
}

}  // namespace
}  // namespace engine
