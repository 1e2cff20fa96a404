#pragma once
// Process-wide state a test must leave as it found it. Each piece is described as text by a
// probe; the test main takes every description before the first test and compares after each
// test, so the test that leaves something behind fails by name, whatever order the tests run in.

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace bsk::test {

using StateProbe = std::function<std::string()>;

// Registers probes; a file of them declares one static StateProbes.
struct StateProbes {
  StateProbes(std::initializer_list<std::pair<const char*, StateProbe>> probes);
};

}  // namespace bsk::test
