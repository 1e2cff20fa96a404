/*
 * Builds a fixed set of string parameters and submits them through the tracker the caller passes
 * in.
 */
#include "game/services/ConversionReport.h"

namespace bsk {

engine::ServiceParameters conversionReportExtra() {
  return {{"amount", "0.99"}, {"currency", "USD"}, {"units", "1"}, {"bounce", "false"}};
}

void doConversionReport(engine::ConversionTracking& tracker) {
  tracker.reportConversion(conversionReportExtra());
}

}  // namespace bsk
