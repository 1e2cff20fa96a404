/*
 * Puts a helmet sprite on the frog and counts taps: the first sends the helmet off, the second
 * disables the frog, later ones do nothing.
 */
#include "game/level/FrogWithHelmet3.h"

#include "engine/actions/ColorActions.h"
#include "engine/actions/ScaleActions.h"
#include "game/level/FrogWithHelmet.h"

namespace bsk {

bool FrogWithHelmet3::init() {
  if (!Frog::init()) return false;
  setHelmetSprite(engine::Sprite::createWithSpriteFrameName(kHelmetFrame));
  tapCount_ = 0;
  return true;
}

void FrogWithHelmet3::setHelmetSprite(engine::Ptr<engine::Sprite> sprite) {
  if (helmetSprite_ == sprite) return;
  if (helmetSprite_) removeChild(helmetSprite_.get());
  helmetSprite_ = std::move(sprite);
  place(*this, helmetSprite_, 1);
}

void FrogWithHelmet3::onTap() {
  ++tapCount_;
  if (tapCount_ == 1) {
    if (helmetSprite_) {
      // Two separate actions, not a sequence: growth and fade run together over the same 0.3 s.
      helmetSprite_->runAction(engine::ScaleTo::create(kFlyOffSeconds, kFlyOffScale));
      helmetSprite_->runAction(engine::FadeTo::create(kFlyOffSeconds, 0));
    }
    sound_.play(FrogWithHelmet::kOffSound);
  } else if (tapCount_ == 2) {
    setEnable(false);
  }
}

}  // namespace bsk
