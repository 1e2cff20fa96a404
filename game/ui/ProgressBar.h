#pragma once
// The rank-experience bar of the main and results screens: a holder frame with a fill strip
// and its shadow that slide sideways inside a clip window, so the visible part of the fill
// grows from the left as the progress rises from 0 to 1.
//
// Layers, bottom first: "exp_bar_holder_back.png" (multiplied), the fill's shadow
// "exp_bar_shadow.png" (multiplied), the fill "exp_bar.png", "exp_bar_holder.png". The
// frames come from the "exp_bar" sheet, which the screen using the bar loads; a missing
// frame gives an empty layer.
//
// Clip window: from the bar's lower-left corner, in world points, moved 5 points right, as
// large as the bar. It is computed by setPosition, setContentSize and onEnter only: moving
// an ancestor later, or moving the bar through engine::Node (an action), leaves it where it
// was; call setPosition(position()) to compute it again.

#include <string>

#include "engine/render/ClippedSprite.h"
#include "game/ui/MultiLayerItem.h"

namespace bsk {

class ProgressBar : public MultiLayerItem {
 public:
  static constexpr float kDefaultAnimationDuration = 0.3f;  // seconds
  static constexpr float kClipInset = 5;                    // points right of the bar's left edge
  static constexpr engine::BlendFunc kMultiplyBlend{engine::blend::kDstColor, engine::blend::kOneMinusSrcAlpha};

  bool init() override;
  std::string className() const override { return "ProgressBar"; }

  // Progress is normally 0..1 and is not clamped: 0 puts the fill one whole fill width left
  // of its full place (outside the window), 1 centres it in the bar. Animated, the fill and
  // its shadow move there over `duration` seconds, replacing a move still running.
  void setProgress(float progress, bool animated, float duration = kDefaultAnimationDuration);
  float progress() const { return progress_; }

  // The node's setter, then the clip window anew and the progress placed again at once.
  void setPosition(engine::Vec2 position);
  void setPosition(float x, float y) { setPosition({x, y}); }
  void setContentSize(engine::Size size) override;
  void onEnter() override;

  // The clip window in world points.
  engine::Rect clipWindow() const { return clipWindow_; }

  engine::ClippedSprite* progressSprite() const { return progressSprite_.get(); }
  engine::ClippedSprite* progressShadow() const { return progressShadow_.get(); }

 private:
  void placeFill(bool animated, float duration);
  void updateClipWindow();

  engine::Ptr<engine::ClippedSprite> progressSprite_;
  engine::Ptr<engine::ClippedSprite> progressShadow_;
  float progress_ = 0;
  engine::Rect clipWindow_;
};

}  // namespace bsk
