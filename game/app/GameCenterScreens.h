#pragma once
// The standard Game Center screens over the running game, behind the manager's screen hooks
// (GameCenterManager::ScreenHooks). The leaderboards are the engine's leaderboard overlay,
// one board for each mini-game the level select offers that has a leaderboard (its
// "GameCenterID"), in the level select's order and titled with the mini-game's name in the
// current language; the game service's kept scores fill them. "Done" takes the overlay down
// and tells the manager (leaderboardViewControllerDidFinish), whose dismiss hook forgets it.
// The engine has no standard achievements screen (the game's own achievements screen shows
// the badges, and nothing asks for the standard one): presenting it shows nothing.
//
// Made and connected at launch, disconnected at teardown (AppDelegate). The hooks hold this
// object weakly. Main thread.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/GameCenter.h"
#include "engine/ui/LeaderboardOverlay.h"
#include "game/services/GameCenterManager.h"

namespace bsk {

class GameCenterScreens : public engine::Ref, public engine::LeaderboardOverlayDelegate {
 public:
  // `service` may be null: the boards are then empty.
  explicit GameCenterScreens(engine::Ptr<engine::GameCenter> service);

  // present and dismiss below, for GameCenterManager::setScreenHooks.
  GameCenterManager::ScreenHooks hooks();

  // Puts the leaderboards up over the running scene, unless they are up already.
  void present(GameCenterManager::Screen screen);
  // Takes the screen shown down.
  void dismiss();
  // The leaderboard overlay while it is up; null otherwise.
  engine::LeaderboardOverlay* shownLeaderboards() const { return leaderboards_.get(); }

  // The boards, as the overlay shows them now.
  static std::vector<engine::LeaderboardBoard> leaderboardBoards();

  void leaderboardOverlayDidFinish(engine::LeaderboardOverlay& overlay) override;

 private:
  engine::Ptr<engine::GameCenter> service_;
  engine::Ptr<engine::LeaderboardOverlay> leaderboards_;
};

}  // namespace bsk
