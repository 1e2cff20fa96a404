#pragma once
// The conversion report the game could send to the conversion-tracking client. Nothing
// calls it: the game has no purchase to report. Kept so the figures live in one place.

#include "engine/services/ConversionTracking.h"
#include "engine/services/ServiceParameters.h"

namespace bsk {

// {"amount": "0.99", "currency": "USD", "units": "1", "bounce": "false"}.
engine::ServiceParameters conversionReportExtra();

// Submits the report with conversionReportExtra().
void doConversionReport(engine::ConversionTracking& tracker);

}  // namespace bsk
