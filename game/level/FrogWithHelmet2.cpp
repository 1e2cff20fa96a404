/*
 * Gives a frog a tinted helmet as a child sprite and lets a running tap count pick each tap's
 * effect. The crack and knock-off effects are borrowed from FrogWithHelmet and applied to this
 * class's own sprite.
 */
#include "game/level/FrogWithHelmet2.h"

#include "game/level/FrogWithHelmet.h"

namespace bsk {

bool FrogWithHelmet2::init() {
  if (!Frog::init()) return false;
  engine::Ptr<engine::Sprite> helmet = engine::Sprite::createWithSpriteFrameName(FrogWithHelmet::kHelmetFrame);
  helmet->setColor(kHelmetTint);
  setHelmetSprite(std::move(helmet));
  tapCount_ = 0;
  return true;
}

void FrogWithHelmet2::setHelmetSprite(engine::Ptr<engine::Sprite> sprite) {
  if (helmetSprite_ == sprite) return;
  // The old sprite leaves the tree while the member still points to it.
  if (helmetSprite_) removeChild(helmetSprite_.get());
  helmetSprite_ = std::move(sprite);
  place(*this, helmetSprite_, 1);
}

void FrogWithHelmet2::onTap() {
  ++tapCount_;
  switch (tapCount_) {
    case 1:
    case 2:
      if (helmetSprite_) FrogWithHelmet::crackHelmet(*helmetSprite_, sound_);
      break;
    case 3:
      if (helmetSprite_) FrogWithHelmet::knockHelmetOff(*helmetSprite_, sound_);
      break;
    case 4:
      setEnable(false);
      break;
    default:
      break;
  }
}

}  // namespace bsk
