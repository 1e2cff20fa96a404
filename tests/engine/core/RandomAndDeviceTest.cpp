/*
 * Checks the replaceable random generators and the table of device profiles. The generators'
 * sources and seeds are shared by the whole process, so a test that installs a source or fixes the
 * seeds puts the normal state back before it ends. Fixed sequences make single draws predictable;
 * the built-in sources are checked only for range, spread and repetition.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/DeviceProfile.h"
#include "engine/core/Random.h"

namespace rng = engine::rng;
using engine::DeviceProfile;

namespace {

// Answers the values in turn, then repeats the last.
std::function<uint32_t()> sequence(std::vector<uint32_t> values) {
  // Shared, because std::function may copy the closure and the copies must go on from one
  // position. The list must not be empty, since size() - 1 would wrap around.
  auto index = std::make_shared<size_t>(0);
  return [values, index] {
    const size_t i = std::min(*index, values.size() - 1);
    ++*index;
    return values[i];
  };
}

}  // namespace

TEST(Random, SourcesCanBeReplacedAndRestored) {
  struct Generator {
    const char* name;
    void (*replace)(std::function<uint32_t()>);
    uint32_t (*draw)();
    uint32_t mask;
  };
  const Generator generators[] = {
      {"arc4random", rng::setArc4Source, rng::arc4random, 0xffffffffu},
      {"rand", rng::setRandSource, rng::rand, rng::kRandMax},
      {"random", rng::setRandomSource, rng::random, rng::kRandMax},
  };
  for (const Generator& g : generators) {
    SCOPED_TRACE(g.name);
    g.replace(sequence({7, 0xffffffffu, 3}));
    EXPECT_EQ(g.draw(), 7u);
    // A source value with all bits set shows the mask at work: arc4random passes it whole, while
    // the other two cut it to kRandMax.
    EXPECT_EQ(g.draw(), 0xffffffffu & g.mask);
    EXPECT_EQ(g.draw(), 3u);
    g.replace(nullptr);
    std::set<uint32_t> seen;
    for (int i = 0; i < 20; ++i) {
      const uint32_t v = g.draw();
      EXPECT_LE(v, g.mask);
      seen.insert(v);
    }
    // Leaves room for a few repeats among the 20 draws while still catching a source that is
    // stuck.
    EXPECT_GT(seen.size(), 15u);
  }
}

TEST(Random, SeededGeneratorsRepeatTheirSequence) {
  using Seed = void (*)(uint32_t);
  using Draw = uint32_t (*)();
  const std::pair<Seed, Draw> generators[] = {{rng::srand, rng::rand}, {rng::srandom, rng::random}};
  for (auto [seed, draw] : generators) {
    seed(1234);
    const uint32_t a = draw(), b = draw();
    seed(1234);
    EXPECT_EQ(draw(), a);
    EXPECT_EQ(draw(), b);
  }
}

TEST(Random, AFixedSeedRepeatsEveryGeneratorAndStandsInForTheTime) {
  using Draw = uint32_t (*)();
  const Draw draws[] = {rng::arc4random, rng::rand, rng::random};
  auto run = [&](uint32_t seed) {
    // Fixing the seeds again restarts the generators, which is why two runs with 5 match.
    rng::fixSeeds(seed);
    std::vector<uint32_t> values;
    for (Draw draw : draws)
      for (int i = 0; i < 4; ++i) values.push_back(draw());
    return values;
  };
  const std::vector<uint32_t> first = run(5);
  EXPECT_EQ(run(5), first);
  EXPECT_NE(run(6), first);
  // The three are different streams, not one sequence three times.
  EXPECT_NE(std::vector<uint32_t>(first.begin(), first.begin() + 4), std::vector<uint32_t>(first.begin() + 4, first.begin() + 8));
  // The last run fixed the seed at 6, and that number now replaces the clock.
  EXPECT_EQ(rng::timeSeed(), 6u);

  rng::unfixSeeds();
  const auto now = static_cast<int64_t>(std::time(nullptr));
  // The clock is read twice, so the second may change in between.
  EXPECT_NEAR(static_cast<int64_t>(rng::timeSeed()), now, 2);
}

TEST(Random, UniformDrawStaysInRange) {
  for (uint32_t bound : {0u, 1u, 2u, 3u, 7u, 100u, 0x80000001u, 0xffffffffu}) {
    SCOPED_TRACE(bound);
    for (int i = 0; i < 200; ++i) {
      const uint32_t v = rng::arc4randomUniform(bound);
      // Below 2 the only possible answer is 0, and for bound 0 "less than the bound" could not
      // hold.
      if (bound < 2) {
        EXPECT_EQ(v, 0u);
      } else {
        EXPECT_LT(v, bound);
      }
    }
  }
}

TEST(Random, UniformDrawFromAFixedSourceAnswersAndStaysInRange) {
  // A test source that only ever gives a value the bias rejection refuses must not hang.
  for (uint32_t value : {0u, 1u, 5u, 0xffffffffu}) {
    rng::setArc4Source([value] { return value; });
    // None of these bounds divides 2^32 evenly (3 leaves 1, 6 leaves 4), so a plain remainder
    // would favour some results.
    for (uint32_t bound : {3u, 6u, 0x80000001u}) {
      SCOPED_TRACE(testing::Message() << value << " % " << bound);
      EXPECT_LT(rng::arc4randomUniform(bound), bound);
    }
  }
  // 4 divides 2^32 evenly, so the results are plain remainders: 10 gives 2 and 11 gives 3.
  rng::setArc4Source(sequence({10, 11}));
  EXPECT_EQ(rng::arc4randomUniform(4), 2u);
  EXPECT_EQ(rng::arc4randomUniform(4), 3u);
  rng::setArc4Source(nullptr);
}

TEST(DeviceProfile, TheThreeDevices) {
  struct Case {
    DeviceProfile device;
    const char* name;
    engine::Size points;
    bool tablet, tall;
    int k;
  };
  const Case cases[] = {
      {DeviceProfile::phone(), "phone", {480, 320}, false, false, 2},
      {DeviceProfile::phoneTall(), "phone-tall", {568, 320}, false, true, 2},
      {DeviceProfile::tablet(), "tablet", {1024, 768}, true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.device.name, c.name);
    EXPECT_EQ(c.device.screenPoints, c.points);
    EXPECT_EQ(c.device.isTablet(), c.tablet);
    EXPECT_EQ(c.device.isTallPhone(), c.tall);
    EXPECT_EQ(c.device.k(), c.k);
    // At content scale 2, a 480 x 320 point screen has 960 x 640 pixels.
    EXPECT_EQ(c.device.withContentScale(2).screenPixels(), c.points * 2);
    DeviceProfile found;
    ASSERT_TRUE(DeviceProfile::byName(c.name, found));
    EXPECT_EQ(found.screenPoints, c.points);
  }
  EXPECT_EQ(55 / DeviceProfile::phone().k(), 27);  // whole-number offsets drop the fraction
  // Starts as a real profile, so the failed lookup can be seen to leave its output argument alone.
  DeviceProfile untouched = DeviceProfile::tablet();
  EXPECT_FALSE(DeviceProfile::byName("watch", untouched));
  EXPECT_EQ(untouched.name, "tablet");
}
