/*
 * Runs a ball that the player keeps in the air with taps and steers into one bubble at a time. A
 * tap sets the ball's speed; update() then moves it through stepBall(), copies the result to the
 * sprites and measures the distance to the bubble. On contact bubbleReached() counts the bubble,
 * moves the stage on and calls addClock(), which reuses clockSprite_ for the next one. clockFlag_
 * links the two: addClock() sets it when it places a clock bubble, and bubbleReached() reads it to
 * choose between seconds and a point.
 */
#include "game/minigames/Level14.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Animate.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/minigames/Level14StageTable.h"
#include "game/minigames/TimeBonus.h"
#include "game/storage/ResourceManager.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {

constexpr float kKickSquash = 0.1f;
constexpr float kBubbleGrowSeconds = 0.3f;
constexpr double kRandScale = 1.0 / 2147483648.0;  // rand() x 2^-31 is in [0, 1)
constexpr const char* kClockBubble = "level_14_clock.png";

void playEffect(const std::string& file) {
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) audio->playEffect(file);
}

// Damping factors are applied in double precision and kept as floats.
float damped(float v, double by) { return static_cast<float>(by * static_cast<double>(v)); }

}  // namespace

bool Level14::isTablet() const { return engine::Director::instance().device().isTablet(); }

Level14::~Level14() { unloadEffects(); }


// ---- Set-up -------------------------------------------------------------------------------------

bool Level14::init() {
  if (!initWithBackground(ResourceManager::resouceNameTo568h(kBackground))) return false;
  setTouchEnabled(true);
  const bool tablet = isTablet();
  const float w = ws().width, h = ws().height;
  // The sheets come before the sprites and animations below, which look their pictures up by frame
  // name.
  addSpritesheetPvrCcz(TimeBonus::kSheetName);
  addSpritesheetPvrCcz("bubble-level14");
  addSpritesheet("bubble");
  addAnimationWithName("bubble", 1, 15, "zorb_bubble%04i.png", 0.05f);
  TimeBonus::addAnimation();

  clockSprite_ = engine::Sprite::createWithSpriteFrameName("bubble.png");
  clockSprite_->setPosition(w / 2, h / 2);
  addChild(clockSprite_);
  clockFlag_ = false;
  currentLevel_ = 1;
  candyCount_ = 0;
  // Needs clockSprite_ and the stage set above. leftRightBuble_ starts false and is flipped first,
  // so the opening bubble comes up on the right half.
  addClock();

  frog_ = engine::Sprite::createWithFile(kBallFile);
  frog_->setPosition(w / 2, h * kStartHeight[tablet]);
  addChild(frog_, kBallZ);
  frogShadow_ = engine::Sprite::createWithSpriteFrameName("zorb_shadow.png");
  frogShadow_->setPosition(frog_->position().x, 0.05f * h);
  addChild(frogShadow_, kBallZ - 1);
  clockBackground_ = engine::create<engine::Node>();
  addChild(clockBackground_);

  vx_ = 6;
  vy_ = 2;
  trickScoreCount_ = 0;
  loseBall_ = false;
  // The number ranges match the random picks made during play (3 kicks, 2 bounces, 4 pops); widen
  // both together.
  for (int i = 1; i <= 3; ++i) preloadEffect(TextFormat::frameName("kick%d.caf", i));
  for (int i = 1; i <= 2; ++i) preloadEffect(TextFormat::frameName("zorb%d.caf", i));
  for (int i = 1; i <= 4; ++i) preloadEffect(TextFormat::frameName("level14-eat%d.caf", i));
  preloadEffect(TimeBonus::kSound);
  return true;
}

void Level14::registerWithTouchDispatcher() {
  engine::Director::instance().touchDispatcher().addTargetedDelegate(this, 0, false);
}

// ---- Rules ------------------------------------------------------------------------------------------

bool Level14::kicks(engine::Vec2 ball, engine::Vec2 touch, bool tablet) {
  return std::hypot(ball.x - touch.x, ball.y - touch.y) < kKickRadius[tablet];
}

// Gravity goes into vy first, then x and y move by a third of the speeds. A phone ball kicked at
// 30 has vy 28.4 after one frame and rises about 9.5 points. Rotation is taken from vx before a
// wall turns it, so on the frame of impact the ball still rolls the way it came.
Level14::Ball Level14::stepBall(float x, float y, float vx, float vy, bool tablet, float w) {
  const float m = kMargin[tablet], floor = kMargin[tablet] + kFloorOffset[tablet];
  Ball b{x, y, vx, vy - kGravity[tablet], vx / 3};
  b.x += b.vx / 3;
  // The ball is put back on the limit because, left outside, it could be turned round again on the
  // next frame. A vx of 30 becomes -24 here and -23.28 after the drag below.
  if (b.x > w - m) {
    b.vx = damped(b.vx, -0.8);
    b.wall = 1;
    b.x = w - m;
  }
  if (b.x < m) {
    b.vx = damped(b.vx, -0.8);
    b.wall = -1;
    b.x = m;
  }
  b.vx = damped(b.vx, 0.97);
  b.y += b.vy / 3;
  if (b.y < floor) {
    b.vy = damped(b.vy, -0.8);
    b.floor = true;
    b.y = floor;
  }
  return b;
}

// A rebound of 8 gives 3 / 5 / 20 = 0.03, and from 10 up the cap holds. At 5 or less the result
// would be zero or negative, hence the caller's test.
float Level14::squashDepth(float vy) { return std::min(0.05f, (vy - 5) / 5 / 20); }

// ---- Touches ------------------------------------------------------------------------------------------

bool Level14::touchBegan(engine::Touch& touch) {
  onStart();
  const engine::Vec2 at = engine::Director::instance().convertToGL(touch.locationInView());
  const bool tablet = isTablet();
  if (kicks(frog_->position(), at, tablet)) {
    playEffect(TextFormat::frameName("kick%d.caf", engine::rng::arc4random() % 3 + 1));
    // The kick replaces vy instead of adding to it, so a falling ball rises as fast as a resting
    // one. The sideways speed is the offset from the finger: a touch 20 points left of the centre
    // sets vx to 20.
    vy_ = kKickSpeed[tablet];
    vx_ = frog_->position().x - at.x;
    squash(kKickSquash);
  }
  return true;
}

// Stopping the running actions lets a new squash replace an unfinished one. With k = 0.1 the ball
// goes to 0.9 by 1.1, then 1.1 by 0.9, and ends at 1, so the deformation does not add up.
void Level14::squash(float k) {
  frog_->stopAllActions();
  frog_->runAction(engine::Sequence::create(engine::ScaleTo::create(kSquashSeconds, 1 - k, 1 + k),
                                            engine::ScaleTo::create(kSquashSeconds, 1 + k, 1 - k),
                                            engine::ScaleTo::create(kSquashSeconds, 1, 1)));
}

// ---- Frames --------------------------------------------------------------------------------------------

void Level14::update(float dt) {
  LevelLayer::update(dt);
  if (timedOut() || !startFlag()) return;
  const bool tablet = isTablet();
  const float h = ws().height;
  const Ball b = stepBall(frog_->position().x, frog_->position().y, vx_, vy_, tablet, ws().width);
  vx_ = b.vx;
  vy_ = b.vy;
  frog_->setRotation(frog_->rotation() + b.rotation);
  if (b.wall != 0) {
    playEffect(TextFormat::frameName("zorb%d.caf", (engine::rng::arc4random() & 1) + 1));
    squash(kKickSquash);
  }
  if (b.floor) {
    // A ball at rest touches the floor frame after frame, with rebounds of at most 0.8 times
    // gravity: 1.28 on a phone, 2.56 on a tablet. The threshold of 3 keeps it silent.
    if (vy_ > 3) playEffect(TextFormat::frameName("zorb%d.caf", (engine::rng::arc4random() & 1) + 1));
    if (vy_ > 5) squash(squashDepth(vy_));
    // Not cleared again during play, so one contact ends the chance of the trick. It is set before
    // the bubble test below, so a floor touch in the same frame counts first.
    loseBall_ = true;
    trickScoreCount_ = 0;
  }
  frog_->setPosition(b.x, b.y);
  frogShadow_->setPosition(b.x, frogShadow_->position().y);
  // The shadow shrinks as the ball rises: full size at a tenth of the window height, half size at
  // six tenths.
  frogShadow_->setScale(1.1f - b.y / h);
  const engine::Vec2 bubble = clockSprite_->position();
  // The reach is 60 points on a phone and 120 on a tablet, centre to centre, however far the
  // bubble has grown.
  if (std::hypot(b.x - bubble.x, b.y - bubble.y) < kMargin[tablet] + kFloorOffset[tablet]) bubbleReached();
}

// The order matters: the stage advances before addClock(), so the next bubble shows the new
// stage's picture, and clockFlag_ and the bubble's position are used before addClock() overwrites
// them. Clock bubbles count towards the trick and the stage too.
void Level14::bubbleReached() {
  ++trickScoreCount_;
  if (Notification* trick = notAvailableTrickBadgeProperties())
    if (!loseBall_ && trickScoreCount_ >= trick->scoreValue()) showTrickBadge();
  // Stage 1 holds 3 bubbles: the third brings the count to 3, moves on to stage 2 and restarts the
  // count at 0.
  if (++candyCount_ >= Level14StageTable::stage(currentLevel_).bubbles) {
    currentLevel_ = Level14StageTable::nextStage(currentLevel_);
    candyCount_ = 0;
  }
  if (clockFlag_) {
    clockOnTap(TimeBonus::bonusPoint());
  } else {
    playEffect(TextFormat::frameName("level14-eat%d.caf", engine::rng::rand() % 4 + 1));
    setScore(score() + 1);
  }
  const bool tablet = isTablet();
  engine::Ptr<engine::Sprite> pop = engine::Sprite::createWithSpriteFrameName(TimeBonus::kFirstFrame);
  pop->setBlendFunc({engine::blend::kSrcAlpha, engine::blend::kDstAlpha});
  pop->setPosition(clockSprite_->position() - (tablet ? engine::Vec2{4, 2} : engine::Vec2{2, 1}));
  clockBackground_->addChild(pop);
  // The pop removes itself after its last frame; without the animation it is taken off at once, or
  // it would stay on the screen.
  if (engine::Ptr<engine::Animation> a = BaseLayer::animationByName("bubble"))
    pop->runAction(engine::Sequence::create(engine::Animate::create(a, false),
                                            engine::CallFuncN::create(this, &Level14::itemRemoveFromParent)));
  else
    pop->removeFromParent(false);
  addClock();
}

void Level14::addClock() {
  const float w = ws().width, h = ws().height;
  const double r1 = engine::rng::rand() * kRandScale;
  leftRightBuble_ = !leftRightBuble_;
  clockFlag_ = false;
  const double r2 = engine::rng::rand() * kRandScale;
  const int picture = Level14StageTable::stage(currentLevel_).picture;
  std::string frame = TextFormat::frameName("bubble_%.2i.png", picture);
  if (picture == 0) {
    frame = kClockBubble;
    clockFlag_ = true;
  }
  // y falls between 0.4 and 0.7 of the height; x between 0.1 and 0.5 of the width on the left, 0.5
  // and 0.9 on the right. With r1 = 0.5 and a height of 320, y is 48 + 128 = 176.
  const float y = static_cast<float>(r1 * 0.3 * h + 0.4 * h);
  const float x = static_cast<float>(r2 * 0.4 * w + (leftRightBuble_ ? 0.5 : 0.1) * w);
  // An unfinished grow-in would otherwise go on changing the scale of the newly placed bubble.
  clockSprite_->stopAllActions();
  if (engine::Ptr<engine::SpriteFrame> f = engine::SpriteFrameCache::instance().spriteFrameByName(frame))
    clockSprite_->setDisplayFrame(f);
  clockSprite_->setPosition(x, y);
  clockSprite_->setScale(0);
  clockSprite_->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kBubbleGrowSeconds, 1.0f)));
}

void Level14::clockOnTap(engine::Vec2 point) { TimeBonus::grant(*this, *clockBackground_, kBonusSeconds, point); }

void Level14::itemRemoveFromParent(engine::Node* node) {
  if (node) node->removeFromParent(false);
}

}  // namespace bsk
