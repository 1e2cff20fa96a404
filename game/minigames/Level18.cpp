/*
 * Runs a two-player pumping race on one screen, from building the scene to handing over to the
 * result screen. init builds both sides locked; onEnter starts the clouds and the count-down, and
 * stopGoAnim unlocks the sides. From then on touchesBegan claims a handle, touchesMoved turns
 * finger moves into strokes through pump and the node-free rule pumpMove, and checkFull launches a
 * frog whose balloon is full. The flight ends in finishLevel, where win_ lets only the first
 * arrival decide the result. A side's finish flag and its handle's isTouched are the gates between
 * these steps.
 */
#include "game/minigames/Level18.h"

#include <cmath>
#include <cstdio>
#include <limits>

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
#include "engine/platform/NotificationCenter.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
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
constexpr double kRandRange = 2147483647.0;
constexpr uint32_t kCloudHeightSpread = 858993458;  // of rand(): 0.4 of the range

// Without a language manager the key itself is shown, so the result screen still gets a text.
std::string localized(const char* key) {
  engine::Ptr<LanguageManager> texts = LanguageManager::sharedManager();
  return texts ? texts->localizedStringWithKey(key) : std::string(key);
}

// Falls back to an empty sprite when the frame is missing, so callers can position and add the
// result without a null check.
engine::Ptr<engine::Sprite> spriteOf(const std::string& frame) {
  engine::Ptr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName(frame);
  return sprite ? sprite : engine::create<engine::Sprite>();
}

// The PVR textures of the duel's sheets carry premultiplied alpha; the class-wide switch is
// put back as it was.
class PremultipliedPvr {
 public:
  PremultipliedPvr() : previous_(engine::Texture2D::pvrImagesHavePremultipliedAlpha()) {
    engine::Texture2D::setPvrImagesHavePremultipliedAlpha(true);
  }
  ~PremultipliedPvr() { engine::Texture2D::setPvrImagesHavePremultipliedAlpha(previous_); }
  // Not copyable: a second object would restore the switch a second time, at the end of its own
  // life.
  PremultipliedPvr(const PremultipliedPvr&) = delete;
  PremultipliedPvr& operator=(const PremultipliedPvr&) = delete;

 private:
  bool previous_;
};

// Each side's layout, fractions of the content size.
struct SideLayout {
  // 0 for red, 1 for blue; it travels on the frog sprite to finishLevel, which takes any value but
  // 0 as blue.
  int colorType;
  const char* frogFrame;
  const char* balloonFrame;
  engine::Vec2 eyes;  // of the frog's size
  bool eyesFlipped;
  bool eyesWait;  // the red frog blinks after a second's pause
  engine::Vec2 ropeTop, ropeMid, balloon;  // of the node's size (the balloon's y: of the frog's height)
  bool ropeFlipped;
  engine::Vec2 phone, tablet;  // the node's position
  // Also the point the node turns about when checkFull sets it rocking.
  engine::Vec2 anchor;
  engine::Vec2 boom;
};
constexpr SideLayout kRed{0,
                          "red_sumo_frog.png",
                          "red_bubble.png",
                          {0.45f, 0.5f},
                          false,
                          true,
                          {0.95f, 0.3f},
                          {0.92f, 0.1f},
                          {0.94f, 0.75f},
                          true,
                          {0.357f, 0.92f},
                          {0.342f, 0.78f},
                          {0.7f, 0.8f},
                          {0.41f, 0.15f}};
// Mostly kRed mirrored about the middle, where x values add up to 1 (0.357 and 0.643 on a phone).
// The tablet positions (0.342 and 0.649) and the boom (0.41 and 0.58) do not, so one table cannot
// be computed from the other.
constexpr SideLayout kBlue{1,
                           "blue_sumo_frog.png",
                           "blue_bubble.png",
                           {0.55f, 0.5f},
                           true,
                           false,
                           {0.05f, 0.3f},
                           {0.08f, 0.1f},
                           {0.06f, 0.75f},
                           false,
                           {0.643f, 0.92f},
                           {0.649f, 0.78f},
                           {0.3f, 0.8f},
                           {0.58f, 0.15f}};

}  // namespace

// ---- Rules ---------------------------------------------------------------------------------------

Level18::PumpMove Level18::pumpMove(float y, bool onTop, float dy, float top, float bottom) {
  // Summed in double so that the comparisons with the two ends are not blurred by rounding a float
  // sum.
  const double moved = static_cast<double>(y) + dy;
  // Inside the travel the flag just follows the direction: a downward move sets it, so the bottom
  // is the next end to count, and an upward move clears it, so the top is. The ends are inclusive,
  // so landing exactly on one is no stroke yet; the finger has to push past it.
  if (moved >= bottom && moved <= top) return {y + dy, dy < 0, Stroke::None};
  PumpMove out{y, onTop, Stroke::None};
  if (moved >= top && !out.onTop) {
    out.onTop = true;
    out.y = top;
    out.stroke = Stroke::Out;
  }
  // With top 100, bottom 40, y 45 and the flag set, dy -10 gives 35: the handle stops at 40, the
  // flag clears and the stroke is In. A further -5 finds the flag cleared and changes nothing, so
  // pressing on against the bottom does not pump again. The handle must move up first, and then
  // down to set the flag anew.
  if (static_cast<double>(out.y) + dy <= bottom && out.onTop) {
    out.onTop = false;
    out.y = bottom;
    out.stroke = out.stroke == Stroke::Out ? Stroke::OutAndIn : Stroke::In;
  }
  return out;
}

// ---- Life ----------------------------------------------------------------------------------------

bool Level18::init() {
  if (!LevelLayer::init()) return false;
  if (timerLabelBase()) timerLabelBase()->setVisible(false);
  if (timerBox()) timerBox()->setVisible(false);
  {
    // The block limits the switch to these two sheets; the background below loads with the
    // previous setting.
    PremultipliedPvr premultiplied;
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    cache.addSpriteFramesWithFile(kSheet);
    cache.addSpriteFramesWithFile(kEyesSheet);
  }
  engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
  // Missing frames are skipped, so the list may hold fewer than kCloudFrameCount or none, which
  // generateCloud allows for.
  for (int i = 1; i <= kCloudFrameCount; ++i) {
    if (engine::Ptr<engine::SpriteFrame> frame = cache.spriteFrameByName(TextFormat::format(kCloudFrames, i)))
      cloudFrames_.push_back(frame);
  }
  bloomFrame_ = cache.spriteFrameByName(kBoomFrame);

  const engine::Size window = ws();
  engine::Ptr<engine::Sprite> background = engine::Sprite::createWithFile(ResourceManager::resouceNameTo568h(kBackground));
  if (!background) background = engine::create<engine::Sprite>();
  background->setPosition(window.width / 2, window.height / 2);
  addChild(background, 0);

  // Has to exist, with its size, before makeFrogNode and placePumps: both measure against it and
  // add their nodes to it.
  contentNode_ = engine::create<engine::Node>();
  contentNode_->setAnchorPoint({0.5f, 0.5f});
  contentNode_->setContentSize(contentSizeForDevice());
  contentNode_->setPosition(window.width / 2, window.height / 2);
  addChild(contentNode_, kContentZOrder);

  // One animation serves both frogs; each eye gets its own Animate action over it.
  engine::Ptr<engine::Animation> eyes = animationWithTemplate(kEyeFrames, kEyeFrameDelay);
  const engine::Size cn = contentNode_->contentSize();
  redSumo_ = makeFrogNode(Side::Red, eyes);
  leftShadow_ = spriteOf(kShadowFrame);
  leftShadow_->setPosition(0.29f * cn.width, 0.11f * cn.height);
  contentNode_->addChild(leftShadow_, 1);
  blueSumo_ = makeFrogNode(Side::Blue, eyes);
  rightShadow_ = spriteOf(kShadowFrame);
  rightShadow_->setPosition(0.71f * cn.width, 0.11f * cn.height);
  contentNode_->addChild(rightShadow_, 1);
  placePumps();

  // The handles start at the upper end of their travel, so the first stroke that counts is a push
  // down.
  leftPumpOnTop_ = rightPumpOnTop_ = true;
  // Set to true to keep both sides locked: touchesBegan refuses a finished side, and stopGoAnim
  // clears the flags when the count-down is over.
  leftFinish_ = rightFinish_ = true;
  win_ = false;

  // Only darkens the scene; the finish flags above are what hold the players back. The label is
  // its child, so removing the layer takes both away.
  lockedLayer_ = engine::LayerColor::create({0, 0, 0, kLockedOpacity}, window.width, window.height);
  addChild(lockedLayer_, kLockedZOrder);
  countDown_ = kCountDownStart;
  countDownLabel_ = DuelCountDown::makeLabel(countDown_, kFont, window);
  if (countDownLabel_) lockedLayer_->addChild(countDownLabel_);
  setTouchEnabled(true);
  engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine();
  audio->preloadEffect(kPumpOutSound);
  audio->preloadEffect(kPumpInSound);
  return true;
}

// Covers a level destroyed without onExit: the observer's lambda holds a bare this and must not
// outlive it.
Level18::~Level18() {
  if (observing_) engine::NotificationCenter::main().removeObserver(this, kStatusBarOrientationWillChangeNotification);
}

bool Level18::isTablet() const { return engine::Director::instance().device().isTablet(); }

// A 568-point phone gets a 480-point content area, which init centres, leaving 44 points free on
// each side. The epsilon test amounts to exact equality, so any other width uses the full window.
engine::Size Level18::contentSizeForDevice() const {
  const engine::Size window = ws();
  const bool tall = !isTablet() &&
                    std::fabs(static_cast<double>(engine::Director::instance().device().screenPoints.width) - 568.0) <
                        std::numeric_limits<double>::epsilon();
  return {tall ? kTallPhoneContentWidth : window.width, window.height};
}

// Builds one side's frog, eyes, ropes and balloon as a single node, so that checkFull can rock and
// lift them with actions on that node alone. The side's table supplies each difference between red
// and blue.
engine::Ptr<SumoFrogNode> Level18::makeFrogNode(Side side, engine::Ptr<engine::Animation> eyes) {
  const SideLayout& layout = side == Side::Red ? kRed : kBlue;
  engine::Ptr<SumoFrogNode> node = engine::create<SumoFrogNode>();
  engine::Ptr<SumoFrogSprite> frog = SumoFrogSprite::spriteWithSpriteFrameName(layout.frogFrame);
  engine::Ptr<engine::Sprite> balloon = spriteOf(layout.balloonFrame);
  const engine::Size frogSize = frog->contentSize();
  // Uses the balloon's size before scaling, so the fractions below are of a box that is the same
  // at every inflation.
  const engine::Size size{frogSize.width, frogSize.height + balloon->contentSize().height};
  node->setContentSize(size);

  frog->setColorType(layout.colorType);
  frog->setAnchorPoint({0.5f, 0});
  frog->setPosition(size.width / 2, 0);
  node->setFrogSprite(frog);
  node->addChild(frog);

  const bool blinks = eyes && !eyes->frames().empty();
  engine::Ptr<engine::Sprite> eye;
  if (blinks) {
    // The eye rests on the animation's last frame until its first blink starts; for the red frog
    // that is a full second.
    auto* last = dynamic_cast<engine::SpriteFrame*>(eyes->frames().back().get());
    if (last) eye = engine::Sprite::createWithSpriteFrame(engine::Ptr<engine::SpriteFrame>(last));
  }
  if (!eye) eye = engine::create<engine::Sprite>();
  eye->setPosition(layout.eyes.x * frogSize.width, layout.eyes.y * frogSize.height);
  eye->setScale(kEyeScale);
  eye->setFlipX(layout.eyesFlipped);
  frog->addChild(eye);
  if (blinks) {
    engine::Ptr<engine::Animate> blink = engine::Animate::create(eyes, true);
    // The pause is inside the repeated sequence, so it comes before every blink and not just the
    // first.
    if (layout.eyesWait) {
      eye->runAction(engine::RepeatForever::create(engine::Sequence::create(
          engine::Ptr<engine::DelayTime>(engine::DelayTime::create(1.0f)), engine::Ptr<engine::Animate>(blink))));
    } else {
      eye->runAction(engine::RepeatForever::create(blink));
    }
  }

  engine::Ptr<engine::Sprite> ropeTop = spriteOf(kRopeTopFrame);
  ropeTop->setPosition(layout.ropeTop.x * size.width, layout.ropeTop.y * size.height);
  ropeTop->setFlipX(layout.ropeFlipped);
  node->addChild(ropeTop);
  engine::Ptr<engine::Sprite> ropeMid = spriteOf(kRopeMidFrame);
  ropeMid->setPosition(layout.ropeMid.x * size.width, layout.ropeMid.y * size.height);
  ropeMid->setFlipX(layout.ropeFlipped);
  node->addChild(ropeMid);

  balloon->setAnchorPoint({0.5f, 0});
  balloon->setPosition(layout.balloon.x * size.width, layout.balloon.y * frogSize.height);
  balloon->setScale(kStartBalloonScale);
  node->setBalloonSprite(balloon);
  node->addChild(balloon);
  // The node keeps the scale the balloon is heading for, while the sprite's own scale trails
  // behind during each 0.1 s growth. pump adds to the former and checkFull tests the latter.
  node->setBalloonScale(balloon->scale());

  const engine::Size cn = contentNode_->contentSize();
  const engine::Vec2 at = isTablet() ? layout.tablet : layout.phone;
  node->setPosition(at.x * cn.width, at.y * cn.height);
  contentNode_->addChild(node, 2);
  node->setAnchorPoint(layout.anchor);
  return node;
}

// Places the pump bodies first, since each handle takes its start position from its body. Handles
// are at z order 2 and bodies at 3, so a body covers the rod sliding into it.
void Level18::placePumps() {
  const engine::Size cn = contentNode_->contentSize();
  const engine::Size window = ws();
  leftPumpBase_ = spriteOf(kPumpBottomFrame);
  leftPumpBase_->setAnchorPoint({0.5f, 0});
  leftPumpBase_->setPosition(0.1f * cn.width, 0.05f * cn.height);
  contentNode_->addChild(leftPumpBase_, 3);
  rightPumpBase_ = spriteOf(kPumpBottomFrame);
  rightPumpBase_->setAnchorPoint({0.5f, 0});
  rightPumpBase_->setPosition(0.87f * cn.width, 0.05f * cn.height);
  contentNode_->addChild(rightPumpBase_, 3);

  for (bool left : {true, false}) {
    engine::Ptr<PompSprite> handle = PompSprite::spriteWithSpriteFrameName(kPumpTopFrame);
    // Nothing of a handle shows below a fifth of the screen: its rod stays in the body.
    handle->setScissor({0, 0.2f * window.height, window.width, window.height});
    handle->setIsTouched(false);
    handle->setAnchorPoint({0.4f, 0.2f});
    // This is also the top of the travel that pump works out from the body's position, which
    // matches the flags init sets.
    handle->setPosition((left ? leftPumpBase_ : rightPumpBase_)->position());
    handle->setFlipX(left);
    contentNode_->addChild(handle, 2);
    (left ? leftPump_ : rightPump_) = handle;
  }

  engine::Ptr<engine::Sprite> leftEnd = spriteOf(kRopeBottomFrame);
  leftEnd->setFlipX(true);
  leftEnd->setPosition((isTablet() ? 0.26f : 0.27f) * cn.width, 0.09f * cn.height);
  contentNode_->addChild(leftEnd);
  engine::Ptr<engine::Sprite> rightEnd = spriteOf(kRopeBottomFrame);
  rightEnd->setPosition(0.73f * cn.width, 0.09f * cn.height);
  contentNode_->addChild(rightEnd);
}

void Level18::onEnter() {
  const engine::Size window = ws();
  // The first clouds are spread at random over the width so that the sky is filled from the start;
  // only their height is kept from generateCloud, which puts them at the right edge.
  for (int i = 0; i < kCloudCount; ++i) {
    engine::Ptr<engine::Sprite> cloud = generateCloud();
    cloud->setPosition(static_cast<float>(window.width * engine::rng::rand() / kRandRange), cloud->position().y);
    launchCloud(cloud.get());
  }
  // Called once directly, because the schedule below first fires only after a full interval.
  selectorCountDown();
  schedule(&Level18::selectorCountDown, kCountDownInterval);
  LevelLayer::onEnter();
  // Observed while on stage (init may run on the level-building worker).
  if (!observing_) {
    // The flag keeps a repeated onEnter from registering twice and tells onExit and the destructor
    // whether there is anything to remove.
    observing_ = true;
    engine::NotificationCenter::main().addObserver(kStatusBarOrientationWillChangeNotification, this,
                                                   [this](const engine::Notification&) { rotate(); });
  }
}

void Level18::onExit() {
  if (observing_) {
    observing_ = false;
    engine::NotificationCenter::main().removeObserver(this, kStatusBarOrientationWillChangeNotification);
  }
  LevelLayer::onExit();
}

void Level18::resumed(engine::Node* overlay) {
  LevelLayer::resumed(overlay);
  // A finger may have been lifted while the overlay was up, so both handles are let go and have to
  // be grabbed again.
  rotate();
}

// ---- Clouds --------------------------------------------------------------------------------------

engine::Ptr<engine::Sprite> Level18::generateCloud() {
  engine::Ptr<engine::Sprite> cloud;
  if (!cloudFrames_.empty()) {
    const size_t pick = engine::rng::rand() % cloudFrames_.size();
    cloud = engine::Sprite::createWithSpriteFrame(cloudFrames_[pick]);
  }
  if (!cloud) cloud = engine::create<engine::Sprite>();
  // Anchored at its left edge: at x equal to the window's width the cloud is just out of sight on
  // the right.
  cloud->setAnchorPoint({0, 0.5f});
  const engine::Size window = ws();
  // Gives 0.6 up to just under 1.0 of the window's height; in a window 320 points high, clouds fly
  // between 192 and 320.
  const double height = 0.6 + static_cast<double>(engine::rng::rand() % kCloudHeightSpread) / kRandRange;
  cloud->setPosition(window.width, static_cast<float>(window.height * height));
  return cloud;
}

void Level18::launchCloud(engine::Sprite* cloud) {
  if (!cloud) return;
  addChild(engine::Ptr<engine::Node>(cloud), kCloudZOrder);
  // Between 20 and 59 seconds whatever the distance, so a cloud that starts in mid-screen drifts
  // more slowly than one crossing the whole width in the same time.
  const float seconds = static_cast<float>(engine::rng::rand() % 40 + 20);
  // The target is minus the cloud's own width, where its right edge has just left the screen; then
  // nextCloud takes over.
  cloud->runAction(engine::Sequence::create(
      engine::Ptr<engine::MoveTo>(engine::MoveTo::create(seconds, {-cloud->contentSize().width, cloud->position().y})),
      engine::Ptr<engine::CallFuncN>(engine::CallFuncN::create(this, &Level18::nextCloud))));
}

// Swaps a cloud that has crossed for a fresh one at the right edge, so the number in the sky stays
// as onEnter left it.
void Level18::nextCloud(engine::Node* cloud) {
  if (cloud) cloud->removeFromParent(true);
  engine::Ptr<engine::Sprite> next = generateCloud();
  launchCloud(next.get());
}

// ---- Count-down ----------------------------------------------------------------------------------

void Level18::selectorCountDown(float /*dt*/) {
  DuelCountDown::tick(countDown_, countDownLabel_.get(), ws().width, kCountDownFadeSeconds,
                      engine::CallFunc::create(this, &Level18::stopGoAnim));
}

void Level18::stopGoAnim() {
  // Counts other than 0 are passed over, so the players are released only at the end of the
  // count-down.
  if (countDown_ != 0) return;
  leftFinish_ = false;
  rightFinish_ = false;
  unschedule(&Level18::selectorCountDown);
  // The member still refers to the layer after it has left the scene, so it is no test of whether
  // the count-down is running.
  if (lockedLayer_) lockedLayer_->removeFromParent(true);
}

// ---- Touches -------------------------------------------------------------------------------------

void Level18::registerWithTouchDispatcher() {
  // A standard delegate receives whole sets of touches, which lets the two players' fingers be
  // handled together.
  engine::Director::instance().touchDispatcher().addStandardDelegate(this, kTouchPriority);
}

void Level18::touchesBegan(const engine::TouchSet& touches) {
  engine::Director& director = engine::Director::instance();
  const engine::Size window = ws();
  for (engine::Touch* touch : touches) {
    const engine::Vec2 p = director.convertToGL(touch->locationInView());
    if (p.y < 0 || p.y >= window.height) continue;
    // The middle belongs to the right half: in a window 480 points wide, x 239.9 is left and x 240
    // is right. Outside the window neither half matches and the touch is skipped.
    const bool left = p.x >= 0 && p.x < window.width / 2;
    const bool right = p.x >= window.width / 2 && p.x < window.width;
    PompSprite* handle = left ? leftPump_.get() : right ? rightPump_.get() : nullptr;
    const bool blocked = left ? leftFinish_ : rightFinish_;
    // A held handle ignores further fingers, so a second one in the same half cannot steal it.
    if (!handle || blocked || handle->isTouched()) continue;
    handle->setPrevTouchPoint(p);
    handle->setIsTouched(true);
  }
}

// Applies one touch to one handle and does nothing unless the touch is the one holding it.
// touchesMoved offers every touch to both pumps, so the finger may wander into the other half
// without losing its handle.
void Level18::pump(PompSprite& handle, engine::Sprite& base, bool& onTop, SumoFrogNode& frog, engine::Vec2 previous,
                   engine::Vec2 current) {
  // Exact comparison of floats works because both points come from the same conversion of the same
  // touch location.
  if (!handle.isTouched() || handle.prevTouchPoint() != previous) return;
  const float dy = current.y - previous.y;
  const float top = base.position().y;
  // With a body 100 points high at y 16, the handle travels from 16 down to -44.
  const float bottom = top - kPumpTravel * base.contentSize().height;
  const PumpMove move = pumpMove(handle.position().y, onTop, dy, top, bottom);
  onTop = move.onTop;
  handle.setPosition(handle.position().x, move.y);
  if (move.stroke == Stroke::Out || move.stroke == Stroke::OutAndIn) AudioFacade::sharedEngine()->playEffect(kPumpOutSound);
  if (move.stroke == Stroke::In || move.stroke == Stroke::OutAndIn) {
    // Grows from the node's scale and not the sprite's, so a stroke made while the last growth is
    // still running is not partly lost. About 30 strokes lead from 0.4 to 1.0.
    frog.setBalloonScale(grownScale(frog.balloonScale()));
    if (frog.balloonSprite()) frog.balloonSprite()->runAction(engine::ScaleTo::create(kGrowSeconds, frog.balloonScale()));
    AudioFacade::sharedEngine()->playEffect(kPumpInSound);
  }
  // Must follow every move, stroke or not, since the next event is matched against this point.
  handle.setPrevTouchPoint(current);
}

void Level18::touchesMoved(const engine::TouchSet& touches) {
  engine::Director& director = engine::Director::instance();
  for (engine::Touch* touch : touches) {
    const engine::Vec2 previous = director.convertToGL(touch->previousLocationInView());
    const engine::Vec2 current = director.convertToGL(touch->locationInView());
    pump(*leftPump_, *leftPumpBase_, leftPumpOnTop_, *redSumo_, previous, current);
    pump(*rightPump_, *rightPumpBase_, rightPumpOnTop_, *blueSumo_, previous, current);
  }
  // Runs after the whole set is applied. As fullness is only tested here, a balloon whose growth
  // ends between two events is noticed at the next move of any finger.
  checkFull(Side::Red);
  checkFull(Side::Blue);
}

// Launches a side once its balloon is drawn at full size. The other side may still pump and fly as
// well; finishLevel settles which one counts.
void Level18::checkFull(Side side) {
  const bool red = side == Side::Red;
  SumoFrogNode& frog = red ? *redSumo_ : *blueSumo_;
  PompSprite& handle = red ? *leftPump_ : *rightPump_;
  engine::Sprite* balloon = frog.balloonSprite().get();
  // Asking for a held handle also makes this happen once: the handle is let go below, and the
  // finish flag keeps touchesBegan from taking it again.
  if (!balloon || balloon->scale() < 1.0f || !handle.isTouched()) return;
  bool& finish = red ? leftFinish_ : rightFinish_;
  const bool otherFinished = red ? rightFinish_ : leftFinish_;
  // Only the first side to fill sounds the stop, as the second finds the other flag already set.
  if (!otherFinished) AudioFacade::sharedEngine()->playEffect(kTimerStopSound);
  balloon->setScale(1.0f);
  handle.setIsTouched(false);
  finish = true;

  const engine::Size cn = contentNode_->contentSize();
  const engine::Vec2 boomAt = red ? kRed.boom : kBlue.boom;
  engine::Ptr<engine::Sprite> boom =
      bloomFrame_ ? engine::Sprite::createWithSpriteFrame(bloomFrame_) : engine::create<engine::Sprite>();
  if (!boom) boom = engine::create<engine::Sprite>();
  boom->setPosition(boomAt.x * cn.width, boomAt.y * cn.height);
  // One above the frog's node, so the burst is drawn over it; it is gone after 0.4 s.
  contentNode_->addChild(boom, frog.zOrder() + 1);
  boom->runAction(engine::Sequence::create(
      engine::Ptr<engine::DelayTime>(engine::DelayTime::create(kBoomDelay)),
      engine::Ptr<engine::FadeTo>(engine::FadeTo::create(kBoomFadeSeconds, 0)),
      engine::Ptr<engine::CallFuncN>(engine::CallFuncN::create(this, &Level18::removeNode))));

  // Rocks on as a separate action beside the flight, because an endless action inside a sequence
  // would never let the next step begin. finishLevel stops it.
  frog.runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::Ptr<engine::RotateTo>(engine::RotateTo::create(kRockSeconds, -kRockAngle)),
      engine::Ptr<engine::RotateTo>(engine::RotateTo::create(kRockSeconds, kRockAngle)))));
  // In a content area 320 points high the node rises to y 608, keeping its x, and then waits
  // before reporting in.
  frog.runAction(engine::Sequence::create(
      engine::Ptr<engine::MoveTo>(engine::MoveTo::create(kFlySeconds, {frog.position().x, kFlyHeight * cn.height})),
      engine::Ptr<engine::DelayTime>(engine::DelayTime::create(kFlyWaitSeconds)),
      engine::Ptr<engine::CallFuncN>(engine::CallFuncN::create(this, &Level18::finishLevel))));
  engine::Sprite* shadow = red ? leftShadow_.get() : rightShadow_.get();
  // Shrinks away over the same 5 seconds as the climb.
  if (shadow) shadow->runAction(engine::ScaleTo::create(kFlySeconds, 0));
}

void Level18::letGo(PompSprite& handle, engine::Vec2 previous, engine::Vec2 current) {
  // Both points are tried because the ending touch may or may not have moved since the last move
  // event: without a new move the stored point is its current location, otherwise its previous
  // one.
  if (handle.prevTouchPoint() == previous || handle.prevTouchPoint() == current) handle.setIsTouched(false);
}

void Level18::touchesEnded(const engine::TouchSet& touches) {
  engine::Director& director = engine::Director::instance();
  for (engine::Touch* touch : touches) {
    const engine::Vec2 previous = director.convertToGL(touch->previousLocationInView());
    const engine::Vec2 current = director.convertToGL(touch->locationInView());
    letGo(*leftPump_, previous, current);
    letGo(*rightPump_, previous, current);
  }
}

// Lets go of both handles, whichever finger was cancelled.
void Level18::touchesCancelled(const engine::TouchSet& /*touches*/) { rotate(); }

// Clears only the hold. Handle position and stroke flag stay, so after a new touch pumping goes on
// from where it was.
void Level18::rotate() {
  if (leftPump_) leftPump_->setIsTouched(false);
  if (rightPump_) rightPump_->setIsTouched(false);
}

// ---- The end -------------------------------------------------------------------------------------

void Level18::removeNode(engine::Node* node) {
  if (node) node->removeFromParent(true);
}

void Level18::finishLevel(engine::Node* node) {
  // Comes before the win_ test so that the second frog to arrive also stops rocking.
  if (node) node->stopAllActions();
  // Both frogs can be in the air; the first to get here is the winner and the later one ends at
  // this line.
  if (win_) return;
  win_ = true;
  if (!claimHandOver()) return;
  std::fprintf(stderr, "bsk: %s ends with %d points\n", levelName().c_str(), score());
  // Loaded before the winner's sprite is created below from a frame name.
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kResultSheet);
  auto* frogNode = dynamic_cast<SumoFrogNode*>(node);
  // Without a frog sprite on the node the result falls back to 0, red.
  const int colour = frogNode && frogNode->frogSprite() ? frogNode->frogSprite()->colorType() : 0;
  const bool blue = colour != 0;
  engine::Ptr<SumoFrogSprite> winner = SumoFrogSprite::spriteWithSpriteFrameName(blue ? "sumo-blue.png" : "sumo-red.png");
  if (winner) winner->setColorType(colour);
  ScoreScreenSumo::showWithTag(tag(), winner.get(), nullptr, localized(blue ? kBlueWonKey : kRedWonKey), kBackground);
}

}  // namespace bsk
