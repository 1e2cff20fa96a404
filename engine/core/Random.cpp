#include "engine/core/Random.h"

#include <array>
#include <chrono>
#include <mutex>
#include <optional>
#include <random>

namespace engine::rng {

namespace {

// The generators behind the three calls, with their replaceable sources.
struct Generator {
  std::mutex mutex;
  std::mt19937 engine;
  std::function<uint32_t()> source;

  explicit Generator(uint32_t seed) : engine(seed) {}
  uint32_t next(uint32_t mask) {
    std::lock_guard<std::mutex> guard(mutex);
    if (source) return source() & mask;
    return static_cast<uint32_t>(engine()) & mask;
  }
  void seed(uint32_t s) {
    std::lock_guard<std::mutex> guard(mutex);
    engine.seed(s);
  }
  void replace(std::function<uint32_t()> s) {
    std::lock_guard<std::mutex> guard(mutex);
    source = std::move(s);
  }
};

Generator& arc4() {
  static Generator g(std::random_device{}());
  return g;
}
Generator& randGen() {
  static Generator g(1);
  return g;
}
Generator& randomGen() {
  static Generator g(1);  // the default seed, like the C library's
  return g;
}

struct FixedSeed {
  std::mutex mutex;
  std::optional<uint32_t> seed;
};
FixedSeed& fixedSeed() {
  static FixedSeed f;
  return f;
}

}  // namespace

uint32_t arc4random() { return arc4().next(0xffffffffu); }

uint32_t arc4randomUniform(uint32_t bound) {
  if (bound < 2) return 0;
  // Rejects the low values that would make some remainders more likely. A real draw is
  // rejected with a chance below 1/2, so the cap is never reached by one; it only stops a
  // replaced test source that keeps answering a rejected value, which then gets its remainder.
  constexpr int kMaxRejections = 64;
  const uint32_t min = (0u - bound) % bound;
  uint32_t r = arc4random();
  for (int i = 0; i < kMaxRejections && r < min; ++i) r = arc4random();
  return r % bound;
}

uint32_t rand() { return randGen().next(kRandMax); }
void srand(uint32_t seed) { randGen().seed(seed); }
uint32_t random() { return randomGen().next(kRandMax); }
void srandom(uint32_t seed) { randomGen().seed(seed); }

void fixSeeds(uint32_t seed) {
  {
    std::lock_guard<std::mutex> guard(fixedSeed().mutex);
    fixedSeed().seed = seed;
  }
  // Three different streams from one number, so the generators do not repeat each other.
  std::seed_seq arc4Seeds{seed, 0x61726334u}, randSeeds{seed, 0x72616e64u}, randomSeeds{seed, 0x72616e6fu};
  std::array<uint32_t, 1> arc4Seed{}, randSeed{}, randomSeed{};
  arc4Seeds.generate(arc4Seed.begin(), arc4Seed.end());
  randSeeds.generate(randSeed.begin(), randSeed.end());
  randomSeeds.generate(randomSeed.begin(), randomSeed.end());
  arc4().seed(arc4Seed[0]);
  randGen().seed(randSeed[0]);
  randomGen().seed(randomSeed[0]);
}

void unfixSeeds() {
  std::lock_guard<std::mutex> guard(fixedSeed().mutex);
  fixedSeed().seed.reset();
}

uint32_t timeSeed() {
  {
    std::lock_guard<std::mutex> guard(fixedSeed().mutex);
    if (fixedSeed().seed) return *fixedSeed().seed;
  }
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

void setArc4Source(std::function<uint32_t()> source) { arc4().replace(std::move(source)); }
void setRandSource(std::function<uint32_t()> source) { randGen().replace(std::move(source)); }
void setRandomSource(std::function<uint32_t()> source) { randomGen().replace(std::move(source)); }

}  // namespace engine::rng
