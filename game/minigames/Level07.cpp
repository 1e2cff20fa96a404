/*
 * Runs a stacking game as a loop of swing, drop and landing. initFloor hangs a new floor and sets
 * it swinging, a touch makes dropFloor send it down, and onLanding sorts its boxes, updates the
 * tower and calls initFloor again. The landing range, landingY_ and boxCount_ carry the result of
 * one landing into the next floor. keyEnable_ is true only while a floor swings in play, which
 * keeps drops from overlapping.
 */
#include "game/minigames/Level07.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/minigames/TimeBonus.h"
#include "game/storage/ResourceManager.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {

using Steps = std::vector<engine::Ptr<engine::FiniteTimeAction>>;

constexpr float kFrameDelay = 1.0f / 30.0f;
constexpr const char* kDustAnimation = "dust";
constexpr float kBackgroundTileScaleY = 400;

// Without an audio engine the effect is skipped and play goes on.
void playEffect(const std::string& file) {
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) audio->playEffect(file);
}

}  // namespace

Level07::~Level07() = default;

bool Level07::isTablet() const { return engine::Director::instance().device().isTablet(); }
float Level07::swingY() const { return ws().height - 80 * k(); }

// The base counts as a floor, so the first swing takes 2 x 0.95 = 1.9 s. At 20 floors the formula
// gives about 0.717 s; from 21 on it falls below the limit and 0.7 s is used.
float Level07::swingSeconds(int floorsCount) {
  const float t = static_cast<float>(kFirstSwingSeconds * std::pow(kSwingFactor, floorsCount));
  return std::max(t, kFastestSwingSeconds);
}

bool Level07::init() {
  if (!initWithBackground(ResourceManager::resouceNameTo568h(kBackground))) return false;
  setTouchEnabled(true);
  for (const char* sheet : {"build", "build1", TimeBonus::kSheetName}) addSpritesheetPvrCcz(sheet);
  // Loaded before the foreground sprite is made, whose frame name frameNameTo568h may change.
  if (engine::Director::instance().device().isTallPhone()) addSpritesheetPvrCcz("build-568h");
  addAnimationWithName(kDustAnimation, 1, 17, "dust00%02d.png", kFrameDelay);
  TimeBonus::addAnimation();

  const float w = ws().width, h = ws().height;
  background3_ = engine::Sprite::createWithFile(ResourceManager::resouceNameTo568h(kBackgroundTile));
  // Stretched vertically and left out of scrollView, so it stays in place behind background1_
  // while that one sinks.
  background3_->setScaleY(kBackgroundTileScaleY);
  background3_->setPosition(w / 2, h / 2);
  addChild(background3_);
  background1_ = engine::Sprite::createWithFile(ResourceManager::resouceNameTo568h(kBackground));
  background1_->setPosition(w / 2, h / 2);
  addChild(background1_);
  background2_ = engine::Sprite::createWithSpriteFrameName(ResourceManager::frameNameTo568h(kForegroundFrame));
  background2_->setAnchorPoint({0.5f, 0});
  background2_->setPosition(w / 2, 0);
  addChild(background2_);

  clouds_ = engine::create<engine::Node>();
  addChild(clouds_);
  // The lower bound of 1 keeps the remainder below from dividing by zero in a very narrow window.
  const uint32_t spread = static_cast<uint32_t>(std::max(1, static_cast<int>(w / 2 - 50)));
  for (int i = 0; i < kClouds; ++i) {
    engine::Ptr<engine::Sprite> cloud =
        engine::Sprite::createWithSpriteFrameName(TextFormat::frameName(kCloudFrameFormat, i % 4 + 1));
    // Even clouds fall in the left half and odd ones in the right: for a width of 480 the ranges
    // are 50 to 239 and 290 to 479. Heights rise by a quarter window from the middle, so clouds
    // after the third begin above the top edge and come into view as the tower scrolls.
    const float x = static_cast<float>(i % 2) * w / 2 + static_cast<float>(engine::rng::arc4random() % spread) + 50;
    cloud->setPosition(x, h / 2 + static_cast<float>(i) * h / 4);
    clouds_->addChild(cloud);
  }

  hook_ = engine::Sprite::createWithSpriteFrameName(kHookFrame);
  hook_->setPosition(w, swingY());
  addChild(hook_);

  floors_ = engine::create<engine::Node>();
  addChild(floors_);
  currentFloor_ = engine::create<engine::Node>();
  floors_->addChild(currentFloor_);
  dustNode_ = engine::create<engine::Node>();
  addChild(dustNode_);
  for (int i = 0; i < kBaseBoxes; ++i) {
    engine::Ptr<engine::Sprite> box = makeBox();
    // The base node stays at the origin, so these are screen positions: on a 480 point wide phone
    // the centres run from 100 to 380.
    box->setPosition(w / 2 + (static_cast<float>(i) - 3.5f) * 40 * k(), 50 * k());
    currentFloor_->addChild(box);
  }
  clockBackground_ = engine::create<engine::Node>();
  addChild(clockBackground_);

  floorsCount_ = 1;
  // One box height above the base row: 50 + 40 on a phone.
  landingY_ = static_cast<int>(90 * k());
  // One box spacing beyond the outer base centres, the same rule onLanding applies later: 100 - 40
  // = 60 and 380 + 40 = 420 in a 480 point window.
  leftX_ = static_cast<int>(w / 2 - 180 * k());
  rightX_ = static_cast<int>(w / 2 + 180 * k());
  boxCount_ = kBaseBoxes;
  // Needs floorsCount_ for the speed and boxCount_ for the boxes. It replaces currentFloor_, while
  // the base lives on as a child of floors_.
  initFloor();
  setTimerTime(kStartTime);
  keyEnable_ = true;
  return true;
}

engine::Ptr<engine::Sprite> Level07::makeBox() const {
  const int picture = static_cast<int>(engine::rng::arc4random() % kBoxPictures) + 1;
  return engine::Sprite::createWithSpriteFrameName(TextFormat::frameName(kBoxFrameFormat, picture));
}

void Level07::initFloor() {
  const float w = ws().width;
  currentFloor_ = engine::create<engine::Node>();
  floors_->addChild(currentFloor_);
  const float s = (engine::rng::arc4random() & 1u) ? 1.0f : -1.0f;
  // The boxes are laid out around w / 2 inside the node, so an offset of -w / 2 or w / 2 puts the
  // middle of the floor on a screen edge. The hook starts at that edge and gets equal moves, which
  // keeps it above the middle.
  currentFloor_->setPosition(-s * w / 2, swingY());
  hook_->stopAllActions();
  hook_->setPosition(s > 0 ? 0 : w, swingY());

  const float t = swingSeconds(floorsCount_);
  for (engine::Node* swinger : {static_cast<engine::Node*>(currentFloor_.get()), static_cast<engine::Node*>(hook_.get())})
    swinger->runAction(engine::RepeatForever::create(engine::Sequence::create(
        Steps{engine::MoveBy::create(t, {s * w, 0}), engine::MoveBy::create(t, {-s * w, 0})})));

  for (int i = 0; i < boxCount_; ++i) {
    engine::Ptr<engine::Sprite> box = makeBox();
    // Centres the row for odd and even counts: three boxes get -1, 0, 1 and eight get -3.5 to 3.5.
    const double offset = static_cast<double>(i) - static_cast<double>(boxCount_ - 1) / 2.0;
    box->setPosition(static_cast<float>(w / 2 + offset * 40 * k()), 0);
    currentFloor_->addChild(box);
  }
}

void Level07::registerWithTouchDispatcher() {
  // The last argument leaves touches unswallowed, so other delegates can still receive them.
  engine::Director::instance().touchDispatcher().addTargetedDelegate(this, 0, false);
}

bool Level07::touchBegan(engine::Touch& /*touch*/) {
  if (keyEnable_) dropFloor();
  return true;
}

void Level07::dropFloor() {
  if (!keyEnable_) return;
  // Closed until onLanding reopens it, so a floor is judged once.
  keyEnable_ = false;
  onStart();
  // Freezes the floor at its current x, which the drop below uses as its target x. A swing left
  // running would go on shifting it sideways.
  currentFloor_->stopAllActions();
  hook_->stopAllActions();
  // The landing is judged when the fall ends: one sequence, so the floor stands exactly at
  // landingY before onLanding reads it and before any scroll moves it.
  currentFloor_->runAction(engine::Sequence::create(Steps{
      engine::EaseIn::create(
          engine::MoveTo::create(kDropSeconds, {currentFloor_->position().x, static_cast<float>(landingY_)}), kEaseRate),
      engine::CallFunc::create(this, &Level07::onLanding)}));
  // Lifts the hook from swingY to the top edge of the window; initFloor brings it back.
  hook_->runAction(engine::MoveBy::create(kDropSeconds, {0, 80 * k()}));
}

void Level07::onLanding() {
  engine::Node* floor = currentFloor_.get();
  int landed = 0, maxX = 0, minX = static_cast<int>(ws().width);
  for (const engine::Ptr<engine::Node>& box : floor->children()) {
    // floors_ stays at the origin, so node x plus box x is the screen x. With the range 60 to 420
    // and a full floor at x = 55, the centres are 155 to 435: the last box falls, seven stay, and
    // the next range is 115 to 435.
    const int e = static_cast<int>(floor->position().x + box->position().x);
    if (e < leftX_ || e > rightX_) {
      // The box drops out of view but stays a child of its floor, so later counts must come from
      // landed, not from the number of children.
      box->runAction(engine::MoveBy::create(kDropSeconds, {0, -150 * k()}));
      continue;
    }
    engine::Ptr<engine::Sprite> dust = engine::Sprite::createWithSpriteFrameName(kDustFrame);
    dust->setPosition(static_cast<float>(e), floor->position().y);
    dustNode_->addChild(dust);
    Steps puff;
    // If the clip is missing, the sequence holds only the removal and the dust goes at once.
    if (engine::Ptr<engine::Animation> clip = animationByName(kDustAnimation); clip && !clip->frames().empty())
      puff.push_back(engine::Animate::create(clip, false));
    puff.push_back(engine::CallFuncN::create(this, &Level07::itemRemoveFromParent));
    dust->runAction(engine::Sequence::create(puff));
    maxX = std::max(maxX, e);
    minX = std::min(minX, e);
    ++landed;
  }

  if (landed > 0) {
    playEffect(TextFormat::frameName("level_%d.caf", static_cast<int>(engine::rng::arc4random() % 3) + 1));
    boxCount_ = landed;
    leftX_ = minX - static_cast<int>(40 * k());
    rightX_ = maxX + static_cast<int>(40 * k());
    ++floorsCount_;
    setScore(score() + boxCount_);
    // The base is not counted, hence the minus one. boxCount_ cannot grow from floor to floor, so
    // a value of eight now proves that no box was lost earlier.
    if (Notification* trick = notAvailableTrickBadgeProperties();
        trick && floorsCount_ - 1 >= trick->scoreValue() && boxCount_ == kBaseBoxes)
      showTrickBadge();
    // The first landing raises landingY_ from 90 to 130 on a phone. Later ones keep 130 and lower
    // the tower by 40 instead, so its top is back at 90 for the next floor.
    if (floorsCount_ > 2)
      scrollView();
    else
      landingY_ = static_cast<int>(floor->position().y + 40 * k());
    // Odd counts are 3, 5, 7, that is, the second, fourth and sixth floors built on the base.
    if (floorsCount_ % 2 == 1) clockOnTap(TimeBonus::bonusPoint());
  } else {
    // A complete miss changes neither the range, the count nor the speed: the same number of boxes
    // swings again, and only time is lost.
    playEffect(kMissSound);
  }
  if (boxCount_ == 0) boxCount_ = 1;
  // Must follow scrollView, which moves the children floors_ has at that moment; a floor hung
  // earlier would be pulled down with the tower.
  initFloor();
  keyEnable_ = true;
}

void Level07::scrollView() {
  const float kk = k();
  // Moves the children and not the parent, because new floors and dust are placed in screen
  // coordinates and need a parent at the origin. The scroll lasts as long as a drop, so the tower
  // has settled when the next floor arrives.
  auto moveAll = [](engine::Node& parent, engine::Vec2 by) {
    for (const engine::Ptr<engine::Node>& child : parent.children())
      child->runAction(engine::MoveBy::create(kDropSeconds, by));
  };
  moveAll(*floors_, {0, -40 * kk});
  moveAll(*dustNode_, {0, -40 * kk});
  // Clouds and background1_ move less than the tower, which makes them look farther away.
  moveAll(*clouds_, {0, -10 * kk});
  background1_->runAction(engine::MoveBy::create(kDropSeconds, {0, -5 * kk}));
  background2_->runAction(engine::MoveBy::create(kDropSeconds, {0, -40 * kk}));
}

void Level07::stop() {
  LevelLayer::stop();
  // Stopping a floor in mid-fall also cancels its onLanding call, so that floor is not scored and
  // keyEnable_ stays false. The null tests allow a stop before init has made the nodes.
  if (currentFloor_) currentFloor_->stopAllActions();
  if (hook_) hook_->stopAllActions();
}

void Level07::clockOnTap(engine::Vec2 point) { TimeBonus::grant(*this, *clockBackground_, kBonusSeconds, point); }

void Level07::itemRemoveFromParent(engine::Node* node) {
  // The last step of a dust sprite's sequence, which keeps dustNode_ from filling up.
  if (node) node->removeFromParent(false);
}

}  // namespace bsk
