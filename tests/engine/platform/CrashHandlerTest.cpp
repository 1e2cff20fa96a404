/*
 * Checks how a crash becomes a report with a name, a reason and a call stack, and that the process
 * still dies once the report is out. Most tests stay in the process and build reports from stored
 * exceptions or a hand-made stack. The last one crashes for real in a death-test child, whose
 * handler prints to stderr, where the parent matches the text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

#include "engine/platform/CrashHandler.h"

namespace {

using engine::CrashHandler;
using engine::CrashReport;

struct LevelError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throwing and catching e gives an exception_ptr to an object of type E, which is the type the
// expected names rely on.
template <class E>
std::exception_ptr thrown(E e) {
  try {
    throw e;
  } catch (...) {
    return std::current_exception();
  }
}

TEST(CrashHandler, DescribesTheExceptionInFlight) {
  struct Case {
    std::exception_ptr exception;
    const char* name;
    const char* reason;
  };
  // An int carries no what(), so its reason is empty, and a null pointer stands for a terminate
  // with no exception.
  const Case cases[] = {
      {thrown(std::out_of_range("index 7")), "std::out_of_range", "index 7"},
      {thrown(LevelError("no grid")), "(anonymous namespace)::LevelError", "no grid"},
      {thrown(42), "int", ""},
      {nullptr, "std::terminate", "terminate called without an active exception"},
  };
  for (const Case& c : cases) {
    const CrashReport report = CrashHandler::describe(c.exception, {"frame"});
    EXPECT_EQ(report.name, c.name);
    EXPECT_EQ(report.reason, c.reason);
    EXPECT_EQ(report.callStack, std::vector<std::string>{"frame"});
  }
}

TEST(CrashHandler, FirstLineContainingIsCaseSensitiveAndInOrder) {
  CrashReport report;
  // "1 BSK x" differs in case and is passed over; of the two matches the earlier wins.
  report.callStack = {"0 libc.so abort", "1 BSK x", "2 bsk level start", "3 bsk other"};
  EXPECT_EQ(report.firstLineContaining("bsk"), "2 bsk level start");
  EXPECT_EQ(report.firstLineContaining("volleyball"), std::nullopt);
}

TEST(CrashHandler, CurrentCallStackNamesThisTest) {
  const auto stack = CrashHandler::currentCallStack();
  ASSERT_FALSE(stack.empty());
  bool namesTestBinary = false;
  for (const auto& line : stack)
    namesTestBinary = namesTestBinary || line.find("engine_platform_tests") != std::string::npos;
  EXPECT_TRUE(namesTestBinary);
}

void throwLogicError() { throw std::logic_error("bad state"); }
// The exception leaves a noexcept function, so it reaches the terminate handler uncaught.
void escapeUncaught() noexcept { throwLogicError(); }

void crashWithReport() {
  CrashHandler::install([](const CrashReport& report) {
    std::fprintf(stderr, "reported %s: %s (%zu frames)\n", report.name.c_str(), report.reason.c_str(),
                 report.callStack.size());
  });
  escapeUncaught();
}

TEST(CrashHandlerDeathTest, ReportsThenAbortsAsBefore) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The pattern [1-9][0-9]* refuses a count of 0 frames.
  EXPECT_DEATH(crashWithReport(), "reported std::logic_error: bad state \\([1-9][0-9]* frames\\)");
}

}  // namespace
