/*
 * Turns an uncaught exception into a report with a name, a reason and a call stack, and hands it
 * to one registered callback before the process ends. The handler, the callback and the flags are
 * process-wide. install must come first, because it saves the handler that onTerminate passes
 * control on to.
 */
#include "engine/platform/CrashHandler.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {

namespace {

constexpr int kMaxFrames = 64;
constexpr const char* kNoException = "std::terminate";
constexpr const char* kNoExceptionReason = "terminate called without an active exception";

// Set once at start-up and read by the terminate handler.
CrashHandler::Callback& callback() {
  static CrashHandler::Callback cb;
  return cb;
}
std::terminate_handler previousHandler = nullptr;
std::atomic<bool> installed{false};
std::atomic<bool> reporting{false};

std::string demangle(const char* mangled) {
  if (!mangled) return "unknown exception";
  int status = 0;
  // __cxa_demangle allocates with malloc, so the text is released with free.
  std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

[[noreturn]] void onTerminate() {
  // A second terminate (from the callback, or another thread) goes straight on.
  if (!reporting.exchange(true) && callback()) {
    // An exception from the callback is swallowed here, so the previous handler still gets its
    // turn.
    try {
      // Skip 1 drops onTerminate's own frame; currentCallStack already leaves itself out.
      callback()(CrashHandler::describe(std::current_exception(), CrashHandler::currentCallStack(1)));
    } catch (...) {
    }
  }
  if (previousHandler) previousHandler();
  std::abort();
}

}  // namespace

std::optional<std::string> CrashReport::firstLineContaining(std::string_view text) const {
  for (const std::string& line : callStack) {
    if (line.find(text) != std::string::npos) return line;
  }
  return std::nullopt;
}

void CrashHandler::install(Callback cb) {
  callback() = std::move(cb);
  // Only the first install saves the old handler. A second set_terminate would return onTerminate
  // itself, which would then call itself without end.
  if (!installed.exchange(true)) previousHandler = std::set_terminate(&onTerminate);
}

void CrashHandler::uninstall() {
  if (installed.exchange(false)) std::set_terminate(previousHandler);
  callback() = nullptr;
  reporting = false;
}

CrashReport CrashHandler::describe(std::exception_ptr exception, std::vector<std::string> callStack) {
  CrashReport report;
  report.callStack = std::move(callStack);
  if (!exception) {
    report.name = kNoException;
    report.reason = kNoExceptionReason;
    return report;
  }
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    report.name = demangle(typeid(e).name());
    report.reason = e.what();
  } catch (...) {
    // This answers only while the exception is being handled, so it must stay inside the catch. A
    // thrown int gives the name "int" and an empty reason.
    const std::type_info* type = abi::__cxa_current_exception_type();
    report.name = demangle(type ? type->name() : nullptr);
  }
  return report;
}

std::vector<std::string> CrashHandler::currentCallStack(int skip) {
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  // backtrace_symbols returns a single malloc block holding the pointers and their strings, so one
  // free covers it; the lines are copied out first.
  std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
  std::vector<std::string> lines;
  if (!symbols) return lines;
  // Frame 0 is this function itself.
  for (int i = 1 + std::max(skip, 0); i < count; ++i) lines.emplace_back(symbols.get()[i]);
  return lines;
}

}  // namespace engine
