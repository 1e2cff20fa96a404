/*
 * Prepares a menu item without pictures, then gives it a label, a starting angle and an endless
 * spin.
 */
#include "game/minigames/Asteroid.h"

#include "engine/actions/ContainerActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/core/Random.h"
#include "game/minigames/Level02.h"

namespace bsk {

bool Asteroid::initWithTarget() {
  if (!initWithFiles({}, {}, {}, {})) return false;
  label_ = LocalizedLabel::labelWithString(kPlaceholder, kFont);
  if (label_) {
    label_->setPosition(kLabelPosition);
    addChild(label_);
  }
  setRotation(static_cast<float>(engine::rng::arc4random() % 360));
  // With base 40 and spread 80, rates run from 40 to -39. The cast matters: an unsigned remainder
  // would wrap instead of going negative.
  const float rate = static_cast<float>(Level02::kSpinBase -
                                        static_cast<int>(engine::rng::arc4random() % Level02::kSpinSpread));
  runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, rate)));
  return true;
}

}  // namespace bsk
