#pragma once
// The usage-analytics client.
//
// Thread-safe: events come from the main thread, the level-building worker and, for the
// crash report, whichever thread raised the exception. Nothing is answered back: a client
// that fails changes nothing in the game. Events before start() are dropped.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/platform/CrashHandler.h"
#include "engine/services/ServiceParameters.h"

namespace engine {

class Analytics : public Ref {
 public:
  // `apiKey` identifies the game to the service; it is a secret and never logged.
  virtual void start(std::string_view apiKey) = 0;
  virtual void logEvent(std::string_view name, const ServiceParameters& parameters = {},
                        bool timed = false) = 0;
  // Closes the open timed event `name`; the parameters are added to it.
  virtual void endTimedEvent(std::string_view name, const ServiceParameters& parameters = {}) = 0;
  virtual void logError(std::string_view name, std::string_view message, const CrashReport& exception) = 0;
  // The client's own version string (the launch event is named after it).
  virtual std::string version() const = 0;
};

}  // namespace engine
