#include "game/level/FrogWithHelmet.h"

#include <vector>

#include "engine/actions/ColorActions.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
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

namespace {
// The cached animation's frames, each shown for its delay, the last one kept. Built from
// instant frame changes rather than a frame-animation action: the engine's frame-animation
// type and the cache's animation type share one name, and using both in one program breaks
// their destruction (see CachedFrames.h).
std::vector<engine::Ptr<engine::FiniteTimeAction>> framesShownInTurn(engine::Sprite& sprite,
                                                                     const CachedFrames& cached) {
  std::vector<engine::Ptr<engine::FiniteTimeAction>> steps;
  engine::Weak<engine::Sprite> weakSprite(&sprite);
  for (const engine::Ptr<engine::SpriteFrame>& frame : cached.frames) {
    steps.push_back(engine::CallFunc::create([weakSprite, frame] {
      if (engine::Ptr<engine::Sprite> shown = weakSprite.lock()) shown->setDisplayFrame(frame);
    }));
    steps.push_back(engine::DelayTime::create(cached.delayPerFrame));
  }
  return steps;
}
}  // namespace

void FrogWithHelmet::knockHelmetOff(engine::Sprite& helmet, FrogSound& sound) {
  std::vector<engine::Ptr<engine::FiniteTimeAction>> steps =
      framesShownInTurn(helmet, cachedAnimationFrames(kOffAnimation));
  // Without its animation the helmet still goes.
  steps.push_back(engine::FadeTo::create(kOffFadeSeconds, 0));
  helmet.runAction(engine::Sequence::create(std::move(steps)));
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
