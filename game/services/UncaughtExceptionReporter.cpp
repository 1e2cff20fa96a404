/*
 * Installing hands the crash handler a plain function, so a crash runs straight through it: the
 * message is worked out from the report, then passed with it to AnalyticsHelper, keeping no state
 * here.
 */
#include "game/services/UncaughtExceptionReporter.h"

#include "game/services/AnalyticsEvent.h"
#include "game/services/AnalyticsHelper.h"

namespace bsk {

std::string uncaughtExceptionMessage(const engine::CrashReport& exception) {
  return exception.firstLineContaining(kGameModuleName).value_or(exception.name);
}

void reportUncaughtException(const engine::CrashReport& exception) {
  AnalyticsHelper::logError(AnalyticsEvent::kException, uncaughtExceptionMessage(exception),
                            exception);
}

void installUncaughtExceptionReporter() { engine::CrashHandler::install(&reportUncaughtException); }

}  // namespace bsk
