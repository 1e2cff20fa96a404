#pragma once
// The conversion-tracking client: it looks at the addresses the game is opened with, and
// could be sent a conversion report. Main thread; nothing is answered back.

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/services/ServiceParameters.h"

namespace engine {

class ConversionTracking : public Ref {
 public:
  // True when the address was one of the tracker's own.
  virtual bool handleOpenUrl(std::string_view url) = 0;
  virtual void reportConversion(const ServiceParameters& extra) = 0;
};

}  // namespace engine
