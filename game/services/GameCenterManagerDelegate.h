#pragma once
// What the Game Center manager tells the screen that is showing; no-op defaults, so a
// screen overrides only what it shows. Main thread.

#include <optional>

#include "engine/services/GameCenter.h"
#include "engine/services/ServiceError.h"

namespace bsk {

class GameCenterManagerDelegate {
 public:
  virtual ~GameCenterManagerDelegate() = default;
  // The login's answer: empty on success, else why it failed.
  virtual void gameCenterAuthenticated(const engine::ServiceResult& /*error*/) {}
  // The top score of a leaderboard; empty on an error or an empty leaderboard.
  virtual void gameCenterHighScore(const std::optional<engine::GameCenterScore>& /*score*/) {}
};

}  // namespace bsk
