#pragma once
// The count-down of the two-player duels (the sumo push, the balloon duel, the volleyball):
// "3", "2", "1" and the go text in the middle of the screen over a dark overlay. It stands big,
// to be read from both sides of the device; a long go text shrinks to fit the screen.
// Main thread and the level-building worker (a label not yet on stage).

#include <string>

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"
#include "game/text/LocalizedLabel.h"

namespace bsk {

class DuelCountDown {
 public:
  static constexpr const char* kGoKey = "countdown go";
  static constexpr float kScale = 2.5f;     // of the font's size
  static constexpr float kMaxWidth = 0.9f;  // of the window, for the go text

  // "%i" of `countDown` above 0; the go text, as translated, at 0 (it is no format, whatever
  // signs it holds).
  static std::string text(int countDown);
  // Shows step `countDown` on `label`: its actions stopped, full opacity, the text at kScale,
  // or smaller when that would be wider than kMaxWidth of `windowWidth`.
  static void show(LocalizedLabel& label, int countDown, float windowWidth);

  // The label of a count-down that starts at `start`, in the middle of a window of `window`
  // points; it reads "%i" of start - 1 (the first step) until the first tick.
  static engine::Ptr<LocalizedLabel> makeLabel(int start, const std::string& font, engine::Size window);
  // One tick: lowers `countDown`; with a label, shows the new step on it, fades it out over
  // `fadeSeconds` and then runs `then` (where the level checks for the end of the count).
  static void tick(int& countDown, LocalizedLabel* label, float windowWidth, float fadeSeconds,
                   engine::Ptr<engine::FiniteTimeAction> then);
};

}  // namespace bsk
