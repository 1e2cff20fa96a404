// The main of every test binary: Google Test, and a check after each test that the shared
// state the binary's probes describe (SharedState.h) is left as it was before the first test.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/SharedState.h"

namespace bsk::test {
namespace {

struct Probe {
  std::string name;
  StateProbe describe;
  std::string pristine;  // before the first test
  std::string atStart;   // before the current one
};

std::vector<Probe>& probes() {
  static std::vector<Probe> all;
  return all;
}

// A test fails that changes a piece and does not leave it as it was before the first test;
// one that only inherits another's leftovers, or clears them, does not.
class SharedStateCheck : public ::testing::EmptyTestEventListener {
  void OnTestProgramStart(const ::testing::UnitTest&) override {
    for (Probe& probe : probes()) probe.pristine = probe.describe();
  }
  void OnTestStart(const ::testing::TestInfo&) override {
    for (Probe& probe : probes()) probe.atStart = probe.describe();
  }
  // Runs before the result printer's own end (end events go to listeners in reverse), so a
  // failure here shows under the test that caused it.
  void OnTestEnd(const ::testing::TestInfo&) override {
    for (const Probe& probe : probes()) {
      const std::string now = probe.describe();
      if (now != probe.pristine && now != probe.atStart) {
        ADD_FAILURE() << "the test leaves " << probe.name << " changed: \"" << probe.pristine << "\" became \""
                      << now << "\"";
      }
    }
  }
};

}  // namespace

StateProbes::StateProbes(std::initializer_list<std::pair<const char*, StateProbe>> list) {
  for (const auto& [name, describe] : list) probes().push_back({name, describe, {}, {}});
}

}  // namespace bsk::test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new bsk::test::SharedStateCheck);
  return RUN_ALL_TESTS();
}
