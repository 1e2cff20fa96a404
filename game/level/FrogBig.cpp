/*
 * Gives the frog several taps and a box that stands on its feet. Each tap recomputes the scale
 * factor from the tap count; the hit box keeps its size meanwhile.
 */
#include "game/level/FrogBig.h"

#include "engine/core/Director.h"

namespace bsk {

namespace {
constexpr engine::Vec2 kFrogAnchor{0.5f, 0.22f};  // the feet, not the middle, stand on the position
}  // namespace

bool FrogBig::init() { return initWithFile(kPictureFile); }

bool FrogBig::initWithFile(const std::string& file) {
  if (!Frog::initWithFile(file)) return false;
  tapCount_ = 0;
  tapCountMax_ = 5;
  // The picture exists only after Frog::initWithFile, so its anchor is set here.
  if (frogSprite()) frogSprite()->setAnchorPoint(kFrogAnchor);
  originalWidth_ = 120;
  originalHeight_ = 140;
  width_ = originalWidth_;
  height_ = originalHeight_;
  scaleFactorMin_ = 0.6f;
  return true;
}

bool FrogBig::inBorder(float x, float y) const {
  if (!canBeHit()) return false;
  const float f = engine::Director::instance().device().isTablet() ? 1.0f : 2.0f;
  const engine::Vec2 pos = position();
  // On a phone at (100, 50), 120 x 140 gives x from 70 to 130 and y from 50 to 120.
  const float hw = (width_ / 2) / f;
  return pos.x - hw <= x && x <= pos.x + hw && pos.y <= y && y <= pos.y + height_ / f;
}

void FrogBig::onTap() {
  ++tapCount_;
  // Avoids dividing by zero; with a maximum of 0 the first tap still disables the frog below.
  if (tapCountMax_ > 0) {
    scaleFactor_ = scaleFactorMin_ + (1 - scaleFactorMin_) * static_cast<float>(tapCountMax_ - tapCount_) /
                                         static_cast<float>(tapCountMax_);
  }
  if (tapCount_ >= tapCountMax_) setEnable(false);
}

}  // namespace bsk
