#pragma once
// What an outside service answers when a call did not go through.

#include <optional>
#include <string>

namespace engine {

enum class ServiceErrorCode {
  Unavailable,       // the service is not there (or switched off by its configuration)
  NotAuthenticated,  // needs a logged-in player first
  Failed,            // the call was made and failed (network, server, ...)
  Cancelled,         // the player cancelled
  NoContent,         // nothing to show for the request
};

struct ServiceError {
  ServiceErrorCode code = ServiceErrorCode::Failed;
  std::string message;
};

// Completion handlers get this: empty on success.
using ServiceResult = std::optional<ServiceError>;

}  // namespace engine
