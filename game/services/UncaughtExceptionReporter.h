#pragma once
// The uncaught-exception reporter: a crash goes to analytics as the error "Exception",
// before the program ends as it would have anyway.
//
// Runs on whichever thread raised the exception; it only reads the report and hands it
// to AnalyticsHelper (itself thread-safe).

#include <string>
#include <string_view>

#include "engine/platform/CrashHandler.h"

namespace bsk {

// Our own module: the first call-stack line naming it says where the game went wrong.
constexpr std::string_view kGameModuleName = "bsk";

// The message of the report: the first call-stack line that contains kGameModuleName
// (case-sensitive), else the exception's name.
std::string uncaughtExceptionMessage(const engine::CrashReport& exception);

// Reports the error "Exception" with that message and the exception.
void reportUncaughtException(const engine::CrashReport& exception);

// Puts reportUncaughtException in place as the crash handler's callback (first thing at
// launch, before other threads start).
void installUncaughtExceptionReporter();

}  // namespace bsk
