#pragma once
// The three process-wide random generators the game draws from, each replaceable in tests:
//   arc4random(): 32-bit, never seeded by the game (seeded from the system at start);
//   rand():       0..kRandMax, seeded with the time at start-up by the application;
//   random():     0..kRandMax, from its default seed unless srandom() is called.
// A reproducible run (the launcher's development option --seed N) fixes all three with
// fixSeeds(N) before the game starts; from then on timeSeed(), which the game seeds from
// where it would take the time, answers N as well, so every draw of the run repeats.
// Thread-safe.

#include <cstdint>
#include <functional>

namespace engine::rng {

inline constexpr uint32_t kRandMax = 0x7fffffff;

uint32_t arc4random();
// Uniform in [0, bound) without modulo bias; 0 when bound is 0 or 1. With a replaced
// source that keeps answering values the bias check refuses, the last one's remainder.
uint32_t arc4randomUniform(uint32_t bound);
uint32_t rand();
void srand(uint32_t seed);
uint32_t random();
void srandom(uint32_t seed);

// Seeds the three generators from `seed` (each its own stream) and makes timeSeed() answer it.
void fixSeeds(uint32_t seed);
// Back to seeds from the time (tests that fixed them).
void unfixSeeds();
// The seed a generator takes "from the time": the current time in seconds, or the fixed
// seed of a reproducible run.
uint32_t timeSeed();

// Replaces a generator (tests); an empty function restores the real one.
void setArc4Source(std::function<uint32_t()> source);
void setRandSource(std::function<uint32_t()> source);
void setRandomSource(std::function<uint32_t()> source);

}  // namespace engine::rng
