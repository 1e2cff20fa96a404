#pragma once
// What the leaderboard overlay tells its delegate; no-op default. Main thread.

namespace engine {

class LeaderboardOverlay;

class LeaderboardOverlayDelegate {
 public:
  virtual ~LeaderboardOverlayDelegate() = default;
  // "Done" was pressed; the overlay is already down.
  virtual void leaderboardOverlayDidFinish(LeaderboardOverlay& /*overlay*/) {}
};

}  // namespace engine
