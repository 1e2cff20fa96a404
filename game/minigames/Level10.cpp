/*
 * Runs a shoving match between a red and a blue frog, from the count-down to the result. init
 * builds the frogs, their blinking eyes and a dimming layer that holds the count; onEnter starts
 * the ticks, and stopGoAnim removes that layer and lets the play begin. From then on touchesBegan
 * turns the taps of one event into steps and shoves, and passes a frog found over its line to
 * fall. A fall leads after a short wait to showScoreScreen, which compares the two x positions, so
 * code that moves a frog has to keep its outer edge there.
 */
#include "game/minigames/Level10.h"

#include <cstdio>

#include "engine/actions/Animate.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/minigames/DuelCountDown.h"
#include "game/results/ScoreScreenSumo.h"
#include "game/storage/ResourceManager.h"
#include "game/text/LanguageManager.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {

constexpr int kTouchPriority = 1;

// Without a language manager the key itself is returned, so the result screen still gets a text.
std::string localized(const char* key) {
  engine::Ptr<LanguageManager> texts = LanguageManager::sharedManager();
  return texts ? texts->localizedStringWithKey(key) : std::string(key);
}

}  // namespace

// ---- Rules ---------------------------------------------------------------------------------------

bool Level10::redOverLine(float centerX, float frogWidth, float width) {
  // The slack moves the limit inwards. In a window 480 wide with a frog 100 wide the line is at 48
  // and the slack is 5, so a centre below 53 loses and exactly 53 does not.
  return centerX - kLossSlack * frogWidth < kLossLine * width;
}

bool Level10::blueOverLine(float centerX, float frogWidth, float width) {
  // The mirror of the red rule: with the same 480 and 100, a centre above 427 loses (427 + 5 =
  // 432, nine tenths of the width).
  return centerX + kLossSlack * frogWidth > (1 - kLossLine) * width;
}

// The smaller distance from the middle wins. In a window 480 wide, red at 100 is 140 away and blue
// at 400 is 160 away, so red wins.
Level10::Outcome Level10::outcome(float width, float redX, float blueX) {
  const float middle = width * 0.5f;
  const float red = middle - redX;
  const float blue = blueX - middle;
  if (red < blue) return Outcome::RedWon;
  if (red > blue) return Outcome::BlueWon;
  return Outcome::Draw;
}

// ---- Life ----------------------------------------------------------------------------------------

bool Level10::init() {
  if (!initWithBackground(ResourceManager::resouceNameTo568h(kBackground))) return false;
  levelComplited_ = false;
  // Both sheets must be in the cache before placeFrogs and addEyes look up frames by name, and the
  // frogs must exist before the eyes are hung on them.
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
  frames.addSpriteFramesWithFile(kSumoSheet);
  frames.addSpriteFramesWithFile(kEyesSheet);
  placeFrogs();
  addEyes();

  const engine::Size window = ws();
  // Added after the frogs, so it is drawn over them. The count-down label is its child and goes
  // away with it in stopGoAnim.
  lockedLayer_ = engine::LayerColor::create({0, 0, 0, kLockedOpacity}, window.width, window.height);
  addChild(lockedLayer_);
  countDown_ = kCountDownStart;
  countDownLabel_ = DuelCountDown::makeLabel(countDown_, kFont, window);
  if (countDownLabel_) lockedLayer_->addChild(countDownLabel_);

  setTimerTime(kPlayTime);
  setTouchEnabled(true);
  engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine();
  for (int i = 1; i <= kSumoSoundCount; ++i) audio->preloadEffect(TextFormat::format(kSumoSounds, i));
  return true;
}

Level10::~Level10() {
  engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine();
  for (int i = 1; i <= kSumoSoundCount; ++i) audio->unloadEffect(TextFormat::format(kSumoSounds, i));
}

bool Level10::isTablet() const { return engine::Director::instance().device().isTablet(); }

void Level10::placeFrogs() {
  const engine::Size window = ws();
  const float ground = window.height * (isTablet() ? kGroundTablet : kGroundPhone);

  redSumo_ = SumoFrogSprite::spriteWithSpriteFrameName(kRedFrame);
  redSumo_->setColorType(0);
  redSumo_->setLocked(false);
  redSumo_->setAnchorPoint({0, 0});
  // The anchor is the left corner, so half the frog's width is taken off to bring its centre to a
  // quarter of the window: 480 wide and a frog of 100 give x = 70 and a centre at 120.
  redSumo_->setPosition(0.25f * window.width - redSumo_->contentSize().width / 2, ground);
  addChild(redSumo_);

  blueSumo_ = SumoFrogSprite::spriteWithSpriteFrameName(kBlueFrame);
  blueSumo_->setColorType(1);
  blueSumo_->setLocked(false);
  blueSumo_->setAnchorPoint({1, 0});
  // Here the anchor is the right corner, so the half width is added: x = 410 puts the centre at
  // 360, three quarters of 480.
  blueSumo_->setPosition(0.75f * window.width + blueSumo_->contentSize().width / 2, ground);
  addChild(blueSumo_);
}

void Level10::addEyes() {
  eyesFrames_ = animationWithTemplate(kEyeFrames, kEyeFrameDelay);
  // Without eye frames the frogs keep their painted eyes: no eye sprites at all.
  if (!eyesFrames_ || eyesFrames_->frames().empty()) return;
  // Each eye rests on the animation's last frame. A frame that can't be used gives an empty
  // sprite, so the code below needs no null tests.
  auto lastFrame = [&]() -> engine::Ptr<engine::Sprite> {
    auto* frame = dynamic_cast<engine::SpriteFrame*>(eyesFrames_->frames().back().get());
    engine::Ptr<engine::Sprite> sprite =
        frame ? engine::Sprite::createWithSpriteFrame(engine::Ptr<engine::SpriteFrame>(frame)) : nullptr;
    return sprite ? sprite : engine::create<engine::Sprite>();
  };
  auto centreOf = [](const engine::Sprite& frog) {
    return engine::Vec2{frog.contentSize().width / 2, frog.contentSize().height / 2};
  };

  redSumoEye_ = lastFrame();
  redSumoEye_->setPosition(centreOf(*redSumo_));
  redSumo_->addChild(redSumoEye_);
  blueSumoEye_ = lastFrame();
  blueSumoEye_->setPosition(centreOf(*blueSumo_));
  blueSumoEye_->setFlipX(true);
  blueSumo_->addChild(blueSumoEye_);

  // The red frog blinks rarely: the same frames spread over 15 s.
  engine::Ptr<engine::Animation> slow = eyesFrames_->clone();
  // The delay is changed on a clone because the blue frog plays eyesFrames_ itself and must keep
  // its quick blink. With 30 frames each would last 0.5 s.
  slow->setDelayPerFrame(kRedEyeLoopSeconds / static_cast<float>(slow->frames().size()));
  redSumoEye_->runAction(engine::RepeatForever::create(engine::Animate::create(slow, true)));
  blueSumoEye_->runAction(engine::RepeatForever::create(engine::Animate::create(eyesFrames_, true)));
}

void Level10::onEnter() {
  // The first tick is made by hand; the scheduled one would come a full second later and leave the
  // start value standing.
  selectorCountDown();
  schedule(&Level10::selectorCountDown, kCountDownInterval);
  LevelLayer::onEnter();
}

// ---- Count-down ----------------------------------------------------------------------------------

void Level10::selectorCountDown(float /*dt*/) {
  DuelCountDown::tick(countDown_, countDownLabel_.get(), ws().width, kCountDownFadeSeconds,
                      engine::CallFunc::create(this, &Level10::stopGoAnim));
}

void Level10::stopGoAnim() {
  // This call-back is handed over with each tick, so it does nothing until the count has reached
  // 0.
  if (countDown_ != 0) return;
  unschedule(&Level10::selectorCountDown);
  if (lockedLayer_) lockedLayer_->removeFromParent(true);
  onStart();
}

// ---- Touches -------------------------------------------------------------------------------------

void Level10::registerWithTouchDispatcher() {
  // A standard delegate gets the touches of an event as one set, which touchesBegan needs to weigh
  // both players' taps against each other.
  engine::Director::instance().touchDispatcher().addStandardDelegate(this, kTouchPriority);
}

bool Level10::touches(const SumoFrogSprite& frog, engine::Vec2 point) {
  // The test is made in the frog's own space, so the different anchors of the two frogs don't
  // matter. Points on the border count as hits.
  const engine::Vec2 local = frog.convertToNodeSpace(point);
  const engine::Size size = frog.contentSize();
  return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

void Level10::touchesBegan(const engine::TouchSet& touches) {
  if (!startFlag() || levelComplited_ || timedOut() || handedOver()) return;
  engine::Director& director = engine::Director::instance();
  for (engine::Touch* touch : touches) {
    const engine::Vec2 point = director.convertToGL(touch->locationInView());
    // The locked flag means "tapped in this event". Two fingers on one frog therefore make one
    // step, not two.
    if (Level10::touches(*redSumo_, point)) redSumo_->setLocked(true);
    if (Level10::touches(*blueSumo_, point)) blueSumo_->setLocked(true);
  }
  // The loss lines are judged where the frogs stand now, before this event's moves.
  const float redCentre = redSumo_->positionAtCenter().x;
  const float blueCentre = blueSumo_->positionAtCenter().x;

  const float s = stepSize(isTablet());
  float redStep = s;
  // With a step of 10: red tapped alone moves +10, and if the frogs touch, blue is shoved +10 as
  // well. Both tapped while touching cancel out to 0 and just squash; both tapped apart move +10
  // and -10.
  if (redSumo_->isLocked()) {
    if (redSumo_->collisionWithSprite(*blueSumo_)) {
      if (blueSumo_->isLocked()) {
        redStep = 0;
      } else {
        shove(*blueSumo_, s);
      }
    }
    playPushSound();
    push(*redSumo_, redStep);
  }
  if (blueSumo_->isLocked()) {
    float blueStep = -redStep;
    if (blueSumo_->collisionWithSprite(*redSumo_)) {
      if (redSumo_->isLocked()) {
        blueStep = 0;
      } else {
        shove(*redSumo_, -s);
      }
    }
    playPushSound();
    push(*blueSumo_, blueStep);
  }
  // The flags have to be cleared here, or the next event would move a frog nobody tapped.
  redSumo_->setLocked(false);
  blueSumo_->setLocked(false);

  const float width = ws().width;
  // Since the centres were read before the moves, a shove over the line tells at the next touch
  // event, even if that touch misses both frogs.
  if (redOverLine(redCentre, redSumo_->contentSize().width, width)) fall(*redSumo_, -kFallAngle);
  if (blueOverLine(blueCentre, blueSumo_->contentSize().width, width)) fall(*blueSumo_, kFallAngle);
}

void Level10::shove(SumoFrogSprite& frog, float by) {
  // A move still running is cut off and the new one measured from where the frog is: caught at 76
  // on its way to 80, a shove of 10 takes it to 86.
  frog.stopAllActions();
  const engine::Vec2 p = frog.position();
  frog.runAction(engine::MoveTo::create(kStepSeconds, {p.x + by, p.y}));
}

void Level10::push(SumoFrogSprite& frog, float step) {
  frog.stopAllActions();
  // The squash may just have been cut off halfway, so the scale is put back to 1 before the next
  // one starts.
  frog.setScale(1.0f);
  const engine::Vec2 p = frog.position();
  frog.runAction(engine::Spawn::create(
      engine::Ptr<engine::MoveTo>(engine::MoveTo::create(kStepSeconds, {p.x + step, p.y})),
      engine::Ptr<engine::Sequence>(
          engine::Sequence::create(engine::Ptr<engine::ScaleTo>(engine::ScaleTo::create(kStepSeconds, kSquashX, kSquashY)),
                                   engine::Ptr<engine::ScaleTo>(engine::ScaleTo::create(kStepSeconds, 1.0f))))));
}

void Level10::playPushSound() {
  const int file = static_cast<int>(engine::rng::rand() % kSumoSoundCount) + 1;
  AudioFacade::sharedEngine()->playEffect(TextFormat::format(kSumoSounds, file));
}

void Level10::fall(SumoFrogSprite& frog, float angle) {
  // Set first, so touchesBegan ignores taps while the frog falls.
  levelComplited_ = true;
  AudioFacade::sharedEngine()->playEffect(kTimerStopSound);
  unscheduleAllSelectors();
  frog.stopAllActions();
  const engine::Vec2 before = frog.position();
  // Anchored at its bottom middle the frog turns about its feet without jumping.
  frog.setPosition(frog.positionAtCenter().x, before.y);
  frog.setAnchorPoint({0.5f, 0});
  // The drop ends at the x the frog had before its anchor changed, its former outer edge, which is
  // the value showScoreScreen compares. The turn, drop and wait take 1.1 s together.
  frog.runAction(engine::Sequence::create(
      engine::Ptr<engine::RotateTo>(engine::RotateTo::create(kFallTurnSeconds, angle)),
      engine::Ptr<engine::MoveTo>(engine::MoveTo::create(kFallDropSeconds, {before.x, before.y - ws().height / 2})),
      engine::Ptr<engine::DelayTime>(engine::DelayTime::create(kFallWaitSeconds)),
      engine::Ptr<engine::CallFunc>(engine::CallFunc::create(this, &Level10::showScoreScreen))));
}

// ---- Result --------------------------------------------------------------------------------------

void Level10::showScoreScreen() {
  // The first caller claims the hand-over; a later call returns here, so the result is shown once.
  if (!claimHandOver()) return;
  std::fprintf(stderr, "bsk: %s ends with %d points\n", levelName().c_str(), score());
  const Outcome result = outcome(ws().width, redSumo_->position().x, blueSumo_->position().x);
  const char* key = kDrawKey;
  const engine::Sprite* winner = redSumo_.get();
  const engine::Sprite* draw = nullptr;
  switch (result) {
    case Outcome::RedWon: key = kRedWonKey; break;
    case Outcome::BlueWon:
      key = kBlueWonKey;
      winner = blueSumo_.get();
      break;
    // In a draw red stays in the winner's place and blue is passed as the second frog; otherwise
    // that second pointer is null.
    case Outcome::Draw: draw = blueSumo_.get(); break;
  }
  ScoreScreenSumo::showWithTag(tag(), winner, draw, localized(key), kResultBackground);
}

}  // namespace bsk
