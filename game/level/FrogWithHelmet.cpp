#include "game/level/FrogWithHelmet.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/ContainerActions.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/level/CachedFrames.h"

namespace bsk {

bool FrogWithHelmet::init() {
  if (!Frog::init()) return false;
  setHelmetSprite(engine::Sprite::createWithSpriteFrameName(kHelmetFrame));
  tapCount_ = 0;
  return true;
}

void FrogWithHelmet::setHelmetSprite(engine::Ptr<engine::Sprite> sprite) {
  if (helmetSprite_ == sprite) return;
  if (helmetSprite_) removeChild(helmetSprite_.get());
  helmetSprite_ = std::move(sprite);
  place(*this, helmetSprite_, 1);
}

void FrogWithHelmet::crackHelmet(engine::Sprite& helmet, FrogSound& sound) {
  if (engine::Ptr<engine::SpriteFrame> frame = engine::SpriteFrameCache::instance().spriteFrameByName(kCrackedFrame)) {
    helmet.setDisplayFrame(frame);
  }
  sound.play(kCrackSound);
}

void FrogWithHelmet::knockHelmetOff(engine::Sprite& helmet, FrogSound& sound) {
  const CachedFrames cached = cachedAnimationFrames(kOffAnimation);
  engine::Ptr<engine::FadeTo> fade = engine::FadeTo::create(kOffFadeSeconds, 0);
  if (!cached.frames.empty()) {
    const std::vector<engine::Ptr<engine::DisplayFrame>> frames(cached.frames.begin(), cached.frames.end());
    engine::Ptr<engine::Animation> animation = engine::Animation::create(frames, cached.delayPerFrame);
    helmet.runAction(engine::Sequence::create(engine::Animate::create(animation, false), fade));
  } else {
    // Without its animation the helmet still goes.
    helmet.runAction(fade);
  }
  sound.play(kOffSound);
}

void FrogWithHelmet::onTap() {
  ++tapCount_;
  switch (tapCount_) {
    case 1:
      if (helmetSprite_) crackHelmet(*helmetSprite_, sound_);
      break;
    case 2:
      if (helmetSprite_) knockHelmetOff(*helmetSprite_, sound_);
      break;
    case 3:
      setEnable(false);
      break;
    default:
      break;
  }
}

}  // namespace bsk
