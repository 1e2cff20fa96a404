/*
 * Shows a time bonus as a sound, a clock played once and two labels, either around a given point
 * or at fixed fractions of the window. show() and showAtTop() add the clock themselves and leave
 * the labels to popUp() and popUpAtTop(). Each piece runs its own actions and takes itself off its
 * parent when they end. Nothing here touches the level's timer; the grant templates in the header
 * do that after the call.
 */
#include "game/minigames/TimeBonus.h"

#include <cmath>

#include "engine/actions/Animate.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/core/Director.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/NumberedFrames.h"
#include "engine/render/Sprite.h"
#include "game/text/LanguageManager.h"
#include "game/text/LocalizedLabel.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {

// All three are stored as positive amounts, so the sign is applied in show(). On a phone a point
// of (240, 290) puts the clock at (238, 289), "+N" at (240, 305) and the seconds word at (240,
// 280).
struct Offsets {
  engine::Vec2 clock;    // subtracted from the point
  engine::Vec2 plus;     // added
  engine::Vec2 seconds;  // subtracted
};

// (phone, tablet) by the device idiom.
constexpr Offsets kPhoneOffsets{{2, 1}, {0, 15}, {0, 10}};
constexpr Offsets kTabletOffsets{{4, 2}, {0, 30}, {0, 20}};

const Offsets& offsets() {
  return engine::Director::instance().device().isTablet() ? kTabletOffsets : kPhoneOffsets;
}

// Removes the node from its parent without cleanup, as the last step of a sequence.
engine::Ptr<engine::CallFunc> removeWithoutCleanup(engine::Node& node) {
  // Held weakly because the action runs on this same node: a strong pointer inside it would keep
  // the node alive for as long as the action exists.
  engine::Weak<engine::Node> weak(&node);
  return engine::CallFunc::create([weak] {
    // The locked pointer keeps the node alive through its own removal, even if the parent held the
    // last other reference.
    if (engine::Ptr<engine::Node> shown = weak.lock()) shown->removeFromParent(false);
  });
}

void popUp(engine::Node& parent, engine::Ptr<LocalizedLabel> label, engine::Vec2 at, int tag) {
  // A label that could not be made is skipped, and the other pieces still show.
  if (!label) return;
  label->setPosition(at);
  label->setOpacity(0);
  label->setScale(0);
  parent.addChild(label, 0, tag);
  // Fading takes 0.1 + 0.5 + 0.1 = 0.7 s and scaling 0.2 + 0.4 = 0.6 s, so the label reaches full
  // size just as the fade-out starts. The removal sits on the longer sequence.
  label->runAction(engine::Sequence::create(engine::FadeTo::create(TimeBonus::kFadeInSeconds, 255),
                                            engine::DelayTime::create(TimeBonus::kHoldSeconds),
                                            engine::FadeTo::create(TimeBonus::kFadeOutSeconds, 0),
                                            removeWithoutCleanup(*label)));
  label->runAction(engine::Sequence::create(engine::ScaleTo::create(TimeBonus::kGrowSeconds, TimeBonus::kGrowScale),
                                            engine::ScaleTo::create(TimeBonus::kSettleSeconds, 1.0f)));
}

// The top-of-screen pop: in for 0.3 s while growing, gone 0.6 s after it came.
void popUpAtTop(engine::Node& layer, engine::Ptr<LocalizedLabel> label, double yFraction, int z, int tag) {
  if (!label) return;
  const engine::Size size = engine::Director::instance().winSize();
  label->setPosition({static_cast<float>(TimeBonus::kTopX * size.width), static_cast<float>(yFraction * size.height)});
  label->setOpacity(0);
  label->setScale(0);
  layer.addChild(label, z, tag);
  // Here the scaling is the longer run, 0.6 s against a 0.3 s fade-in, so it carries the removal.
  // On the fade the label would go while still growing.
  label->runAction(engine::Sequence::create(engine::ScaleTo::create(TimeBonus::kGrowSeconds, TimeBonus::kGrowScale),
                                            engine::ScaleTo::create(TimeBonus::kSettleSeconds, 1.0f),
                                            removeWithoutCleanup(*label)));
  label->runAction(engine::FadeTo::create(TimeBonus::kTopFadeInSeconds, 255));
}

}  // namespace

engine::Ptr<engine::SoundSource> TimeBonus::showAtTop(engine::Node& layer, int seconds,
                                                      engine::Ptr<engine::Animation> clockAnimation, int clockZ,
                                                      int labelZ) {
  engine::Ptr<engine::SoundSource> sound = AudioFacade::sharedEngine()->soundSourceForFile(kSound);
  if (sound) sound->play();

  // front() on an empty list is undefined, so an animation without frames counts as none. The
  // labels and the sound do not depend on it.
  const bool animated = clockAnimation && !clockAnimation->frames().empty();
  engine::Ptr<engine::Sprite> clock = animated ? engine::create<engine::Sprite>() : nullptr;
  if (clock) {
    clock->setDisplayFrame(clockAnimation->frames().front());
    // Over an opaque backdrop this blend adds the clock's light to what is already drawn.
    clock->setBlendFunc({engine::blend::kSrcAlpha, engine::blend::kDstAlpha});
    const engine::Size size = engine::Director::instance().winSize();
    clock->setPosition(
        {static_cast<float>(kTopX * size.width), static_cast<float>(kTopClockY * size.height)});
    layer.addChild(clock, clockZ, kClockTag);
    clock->runAction(engine::Sequence::create(engine::Animate::create(clockAnimation, false), removeWithoutCleanup(*clock)));
  }
  showLabelsAtTop(layer, seconds, labelZ, labelZ);
  return sound;
}

void TimeBonus::showLabelsAtTop(engine::Node& layer, int seconds, int plusZ, int secondsZ) {
  popUpAtTop(layer, LocalizedLabel::labelWithString(TextFormat::format(kTopPlusFormat, seconds), kFont), kTopPlusY,
             plusZ, kPlusLabelTag);
  popUpAtTop(layer, LocalizedLabel::labelWithString(secondsText(seconds), kFont), kTopSecondsY, secondsZ,
             kSecondsLabelTag);
}

void TimeBonus::addAnimation() {
  engine::Ptr<engine::Animation> animation = engine::animationFromNumberedFrames(kFrameFormat, kFrameDelay);
  if (animation && !animation->frames().empty()) {
    engine::AnimationCache::instance().addAnimation(animation, kAnimationName);
  }
}

engine::Vec2 TimeBonus::bonusPoint() {
  const engine::Director& director = engine::Director::instance();
  if (director.device().isTablet()) return {kTabletX, kTabletY};
  const engine::Size size = director.winSize();
  // Cut to whole points before the division: 568 x 320 gives (284, 290), and a width of 375 gives
  // 187, not 187.5.
  const int width = static_cast<int>(size.width);
  const int height = static_cast<int>(size.height);
  return {static_cast<float>(width / 2), static_cast<float>(height - kPhoneTopMargin)};
}

std::string TimeBonus::plusText(int seconds) { return TextFormat::format(kPlusFormat, seconds); }

std::string TimeBonus::secondsText(int seconds) {
  engine::Ptr<LanguageManager> language = LanguageManager::sharedManager();
  if (!language) return {};
  // The number picks the plural variant of the word and is not part of the returned text.
  return language->localizedStringWithKey(kSecondsKey, language->variantForNumber(seconds));
}

void TimeBonus::show(engine::Node& parent, int seconds, engine::Vec2 point) {
  AudioFacade::sharedEngine()->playEffect(kSound);
  const Offsets& at = offsets();

  engine::Ptr<engine::Sprite> clock = engine::Sprite::createWithSpriteFrameName(kFirstFrame);
  if (clock) {
    clock->setBlendFunc({engine::blend::kSrcAlpha, engine::blend::kDstAlpha});
    clock->setPosition(point - at.clock);
    parent.addChild(clock, 0, kClockTag);
    engine::Ptr<engine::Animation> ring = engine::AnimationCache::instance().animationByName(kAnimationName);
    engine::Ptr<engine::FiniteTimeAction> play;
    if (ring && !ring->frames().empty()) play = engine::Animate::create(ring, false);
    // Without the cached animation the first frame stands still for as long as the ring would
    // last, 28 / 30 or about 0.93 s, so the removal step still comes at the usual time.
    if (!play) play = engine::DelayTime::create(kFrameDelay * kFrameCount);
    clock->runAction(engine::Sequence::create(play, removeWithoutCleanup(*clock)));
  }

  popUp(parent, LocalizedLabel::labelWithString(plusText(seconds), kFont), point + at.plus, kPlusLabelTag);
  popUp(parent, LocalizedLabel::labelWithString(secondsText(seconds), kFont), point - at.seconds, kSecondsLabelTag);
}

}  // namespace bsk
