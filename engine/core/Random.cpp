#include "engine/core/Random.h"

#include <mutex>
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

void setArc4Source(std::function<uint32_t()> source) { arc4().replace(std::move(source)); }
void setRandSource(std::function<uint32_t()> source) { randGen().replace(std::move(source)); }
void setRandomSource(std::function<uint32_t()> source) { randomGen().replace(std::move(source)); }

}  // namespace engine::rng
