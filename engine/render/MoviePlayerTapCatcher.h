#pragma once
// A transparent node over a playing movie, with the GL view's bounds: a touch going down
// inside it runs its action (the player's stop, unless the owner sets another) and is
// swallowed, so nothing under the movie sees it. It takes touches ahead of every menu
// (priority kMoviePlayerTapPriority) while it is in a running scene. Main thread.

#include <functional>

#include "engine/core/Node.h"
#include "engine/touch/TouchDelegate.h"

namespace engine {

// Ahead of the menus (-128) and the game's handlers (0, 1).
inline constexpr int kMoviePlayerTapPriority = -1024;

class MoviePlayerTapCatcher : public Node, public TargetedTouchDelegate {
 public:
  bool init() override;
  std::string className() const override { return "MoviePlayerTapCatcher"; }

  void setAction(std::function<void()> action) { action_ = std::move(action); }

  void onEnter() override;
  void onExit() override;
  bool touchBegan(Touch& touch) override;

 private:
  std::function<void()> action_;
};

}  // namespace engine
