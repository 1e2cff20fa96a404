#pragma once
// The uncaught-exception reporter's hook.
//
// install() puts a terminate handler in place that describes the exception in flight and
// the call stack, hands that to the registered callback once, and then ends the program the
// way the previous handler would have (by default: message to stderr and abort). The
// callback runs on whichever thread raised the exception: keep it short and do not throw.

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CrashReport {
  std::string name;                    // the exception's type, demangled ("std::out_of_range")
  std::string reason;                  // what() for standard exceptions; empty otherwise
  std::vector<std::string> callStack;  // one symbol line per frame, innermost first

  // The first call-stack line that contains `text` (case-sensitive), if any.
  std::optional<std::string> firstLineContaining(std::string_view text) const;
};

class CrashHandler {
 public:
  using Callback = std::function<void(const CrashReport&)>;

  // Replaces any earlier callback. Call at start-up, before other threads exist.
  static void install(Callback callback);
  // Puts the previous terminate handler back.
  static void uninstall();

  // What the handler hands over for `exception` (null: terminate without an exception).
  static CrashReport describe(std::exception_ptr exception, std::vector<std::string> callStack);
  // The current thread's call stack as symbol lines, without the innermost `skip` frames.
  static std::vector<std::string> currentCallStack(int skip = 0);
};

}  // namespace engine
