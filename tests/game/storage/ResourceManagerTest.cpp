/*
 * Feeds fixed inputs to ResourceManager's static helpers and compares the answers: tall-screen
 * names, grids read from text, the shuffle, and dates with their countdown texts. The answers
 * depend on process-wide state, namely the Director's device profile, the sprite frame cache, the
 * random source and the resource folder. The fixture puts the first three back after a test, and
 * ScratchResources swaps the folder in and out by scope. Cases mostly sit in tables, so a new edge
 * case is one more row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <numeric>

#include "ScratchResources.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "game/storage/ResourceManager.h"

namespace bsk::testing {
namespace {

using engine::DeviceProfile;
using Clock = ResourceManager::Clock;

class ResourceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Director::instance().reset(); }
  void TearDown() override {
    engine::Director::instance().reset();
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    // The shuffle test installs a lambda that captures its locals by reference. Those locals are
    // gone once the body ends, so the source is replaced here before anything else can draw from
    // it.
    engine::rng::setRandomSource({});
  }
};

// ---- Tall-screen names --------------------------------------------------------------------

TEST_F(ResourceManagerTest, TallVariantGoesBeforeTheLastExtension) {
  // A dot starts an extension only after the last slash, so "art.v2/bg" gets its suffix at the
  // very end. Of two extensions the last is split off: "sheet.pvr.ccz" becomes "sheet.pvr" +
  // "-568h" + ".ccz".
  const struct {
    const char* name;
    const char* variant;
  } cases[] = {{"bg.png", "bg-568h.png"},
               {"bg", "bg-568h"},
               {"sheet.pvr.ccz", "sheet.pvr-568h.ccz"},
               {"art.v2/bg", "art.v2/bg-568h"},
               {"art/bg.jpg", "art/bg-568h.jpg"}};
  for (const auto& c : cases)
    EXPECT_EQ(ResourceManager::tallScreenVariant(c.name), c.variant) << c.name;
}

TEST_F(ResourceManagerTest, ResourceNameTakesTheTallVariantOnlyOnTheTallPhoneWhenItExists) {
  ScratchResources resources;
  resources.write("bg.png", "x");
  resources.write("bg-568h.png", "x");
  resources.write("menu.png", "x");
  const struct {
    DeviceProfile device;
    const char* name;
    const char* expected;
  } cases[] = {
      {DeviceProfile::phoneTall(), "bg.png", "bg-568h.png"},
      {DeviceProfile::phoneTall(), "menu.png", "menu.png"},  // no variant file
      {DeviceProfile::phone(), "bg.png", "bg.png"},
      {DeviceProfile::tablet(), "bg.png", "bg.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.device.name) + " " + c.name);
    engine::Director::instance().reset(c.device);
    EXPECT_EQ(ResourceManager::resouceNameTo568h(c.name), c.expected);
  }
}

TEST_F(ResourceManagerTest, FrameNameTakesTheTallVariantOnceItsFrameIsLoaded) {
  engine::Director::instance().reset(DeviceProfile::phoneTall());
  EXPECT_EQ(ResourceManager::frameNameTo568h("sky.png"), "sky.png");
  auto texture = engine::make<engine::Texture2D>(engine::Image(4, 4), true);
  // Here the variant is looked up among the loaded frames, not among files: no resource is
  // written, and adding a frame under the tall name is enough to change the answer.
  engine::SpriteFrameCache::instance().addSpriteFrame(
      engine::make<engine::SpriteFrame>(texture, engine::Rect{0, 0, 4, 4}), "sky-568h.png");
  EXPECT_EQ(ResourceManager::frameNameTo568h("sky.png"), "sky-568h.png");
  engine::Director::instance().reset(DeviceProfile::phone());
  EXPECT_EQ(ResourceManager::frameNameTo568h("sky.png"), "sky.png");
}

// ---- Grid text files ------------------------------------------------------------------------

TEST_F(ResourceManagerTest, GridsSplitIntoGridsRowsAndCells) {
  // A cell without a leading integer is dropped, not read as 0: "4  x \t5" gives {4, 5}, and "7b"
  // gives 7 while "b7", "-" and "+" give nothing. Only a line that is exactly "---" starts a new
  // grid, so "---\r" becomes an empty row and "1---" is the cell 1. Rows of one grid may differ in
  // length.
  const struct {
    const char* label;
    std::string_view text;
    std::vector<Grid> grids;
  } cases[] = {
      {"two grids, blank lines kept as rows",
       "1 2 3\n4  x \t5\n\n---\n7",
       {{{1, 2, 3}, {4, 5}, {}}, {{7}}}},
      {"final line feed gives an empty last row", "1\n2\n", {{{1}, {2}, {}}}},
      {"signs and leading integers", "-3 +4 7b b7 - +", {{{-3, 4, 7}}}},
      {"values beyond 32 bits clamp",
       "99999999999 -99999999999 2147483647",
       {{{2147483647, -2147483648, 2147483647}}}},
      {"carriage returns separate cells, not grids", "1\r\n---\r\n2\r\n", {{{1}, {}, {2}, {}}}},
      {"empty text is one grid of one empty row", "", {{{}}}},
      {"separator needs its own line", "1---\n2", {{{1}, {2}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(ResourceManager::parseGrids(c.text), c.grids);
  }
}

TEST_F(ResourceManagerTest, GridFilesThatCannotBeReadGiveNoGrids) {
  ScratchResources resources;
  EXPECT_TRUE(ResourceManager::loadGrids(resources.path() / "missing.txt").empty());
  // The byte E9 followed by a space is not valid UTF-8, and it rejects the whole file, including
  // the readable first row. The well-formed letter in utf8.txt below is merely dropped as a cell
  // without a number.
  EXPECT_TRUE(ResourceManager::loadGrids(resources.write("latin1.txt", "1 2\n\xE9 3")).empty());
  EXPECT_TRUE(ResourceManager::loadGrids(resources.path()).empty());  // a folder
  EXPECT_EQ(ResourceManager::loadGrids(resources.write("ok.txt", "5 6\n---\n7\n")),
            (std::vector<Grid>{{{5, 6}}, {{7}, {}}}));
  EXPECT_EQ(ResourceManager::loadGrids(resources.write("utf8.txt", "\xC3\xA9 1")),
            (std::vector<Grid>{{{1}}}));
}

// ---- Shuffle ------------------------------------------------------------------------------------

TEST_F(ResourceManagerTest, ShuffleIsAPermutationDrawnFromRandom) {
  std::vector<int> items(50);
  std::iota(items.begin(), items.end(), 0);
  std::vector<int> shuffled = items;
  ResourceManager::shuffleArray(shuffled);
  EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), items.begin()));
  EXPECT_NE(shuffled, items);

  // Position i swaps with i + r % (n - i).
  std::vector<uint32_t> draws{2, 0, 5, 9};
  size_t next = 0;
  // The index wraps round the four draws, so a surplus draw would not read past the vector, and it
  // also counts the calls. The count of 4 below shows one draw per position, even for the last
  // one, where a remainder by 1 can only be 0.
  engine::rng::setRandomSource([&] { return draws[next++ % draws.size()]; });
  std::vector<char> letters{'a', 'b', 'c', 'd'};
  ResourceManager::shuffleArray(letters);
  // i=0: 2%4=2 -> c b a d; i=1: 0 -> c b a d; i=2: 5%2=1 -> c b d a; i=3: 9%1=0.
  EXPECT_EQ(letters, (std::vector<char>{'c', 'b', 'd', 'a'}));
  EXPECT_EQ(next, 4u);

  std::vector<int> empty;
  ResourceManager::shuffleArray(empty);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(next, 4u);
}

// ---- Dates and countdowns
// ------------------------------------------------------------------------

TEST_F(ResourceManagerTest, DatesParseOnlyInTheirExactFormat) {
  // Widths, separators and length must match exactly, and the numbers must form a real date. 31
  // February is refused rather than carried over into March, while 29.02.2028 passes because 2028
  // is a leap year.
  const struct {
    const char* text;
    bool parses;
  } cases[] = {
      {"01.02.2030, 10:00:00", true},
      {"29.02.2028, 23:59:59", true},
      {"31.02.2030, 10:00:00", false},
      {"1.02.2030, 10:00:00", false},
      {"01.02.2030 10:00:00", false},
      {"01.13.2030, 10:00:00", false},
      {"01.02.2030, 24:00:00", false},
      {"01.02.2030, 10:60:00", false},
      {"", false},
      {"01.02.2030, 10:00:00 ", false},
      {"aa.02.2030, 10:00:00", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ResourceManager::dateWithString(c.text).has_value(), c.parses) << c.text;
}

TEST_F(ResourceManagerTest, DatesReadInLocalTimeAndRoundTrip) {
  const auto date = ResourceManager::dateWithString("15.06.2031, 08:30:05");
  ASSERT_TRUE(date.has_value());
  EXPECT_EQ(ResourceManager::dateString(*date), "15.06.2031, 08:30:05");
  const auto later = ResourceManager::dateWithString("16.06.2031, 08:30:06");
  ASSERT_TRUE(later.has_value());
  // One day and one second: 86400 + 1. Both texts are read in the local zone, so the figure holds
  // where the clocks do not change between these two dates.
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(*later - *date).count(), 86401);
}

TEST_F(ResourceManagerTest, IntervalIncludesBothEnds) {
  // The moment to test is passed in as the third argument, so the table can hit the exact boundary
  // seconds without depending on the wall clock.
  const auto begin = *ResourceManager::dateWithString("01.01.2030, 00:00:00");
  const auto end = *ResourceManager::dateWithString("31.01.2030, 12:00:00");
  const struct {
    const char* label;
    Clock::time_point now;
    bool inside;
  } cases[] = {
      {"at begin", begin, true},
      {"within the begin second", begin + std::chrono::milliseconds(500), true},
      {"before", begin - std::chrono::seconds(1), false},
      {"at end", end, true},
      {"after", end + std::chrono::seconds(1), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        ResourceManager::isDateIntervalBegin("01.01.2030, 00:00:00", "31.01.2030, 12:00:00", c.now),
        c.inside)
        << c.label;
  }
  EXPECT_FALSE(ResourceManager::isDateIntervalBegin("junk", "31.01.2030, 12:00:00", begin));
  EXPECT_FALSE(ResourceManager::isDateIntervalBegin("01.01.2030, 00:00:00", "", begin));
  // The wall-clock form: an interval beginning this second is open.
  EXPECT_TRUE(ResourceManager::isDateIntervalBegin(
      ResourceManager::dateString(Clock::now()),
      ResourceManager::dateString(Clock::now() + std::chrono::hours(1))));
}

TEST_F(ResourceManagerTest, CountdownTextOfDaysHoursMinutesSeconds) {
  // 90061.9 is 86400 + 3600 + 60 + 1 with the fraction cut off, not rounded. Negative and NaN
  // input count as zero. 1e12 is held at 4294967295, which is 49710 days with 23295 seconds left:
  // 6 hours, 28 minutes and 15 seconds.
  const struct {
    double seconds;
    const char* text;
  } cases[] = {
      {90061.9, "01:01:01:01"}, {100 * 86400.0, "100:00:00:00"}, {-5, "00:00:00:00"},
      {59.99, "00:00:00:59"},   {3600, "00:01:00:00"},           {std::nan(""), "00:00:00:00"},
      {1e12, "49710:06:28:15"},  // beyond 32 bits: the largest count
  };
  for (const auto& c : cases)
    EXPECT_EQ(ResourceManager::formatedDateStringWithTimeInterval(c.seconds), c.text) << c.seconds;

  const auto parts = ResourceManager::dictionaryDateStringWithTimeInterval(90061.9);
  EXPECT_EQ(parts.get("days").asInt(), 1);
  EXPECT_EQ(parts.get("hours").asInt(), 1);
  EXPECT_EQ(parts.get("minutes").asInt(), 1);
  EXPECT_EQ(parts.get("seconds").asInt(), 1);
}

}  // namespace
}  // namespace bsk::testing
