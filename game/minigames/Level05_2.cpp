/*
 * Plays a simpler round of the river jumping, borrowing the row generator and the timings from
 * Level05, so a change to those alters both games. init draws the flags, forces pads under the
 * clocks and then builds the cells. Buttons lead to onJump, which locks input, scrolls the layers
 * and updates lilysIndex_ at once; a landing unlocks by a delayed action, while a fall waits for
 * onBack. Clocks are tracked through timeFlags_ alone, and their reward goes straight to the timer
 * without a bonus display.
 */
#include "game/minigames/Level05_2.h"

#include <algorithm>

#include "engine/actions/Animate.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/RunLoop.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/MenuItemSprite.h"
#include "game/level/DevicePoint.h"
#include "game/minigames/LilyPadRiver.h"
#include "game/minigames/Level05.h"
#include "game/text/TextFormat.h"

namespace bsk {

namespace {

using namespace lilypads;

}  // namespace

// Clocks lie only inside the zones; unlike Level05, none are added past the last boundary. Each
// cell must be below kCellCount, since init indexes the flags with it.
std::vector<int> Level05_2::clockCells() { return zoneClockCells(kZoneLengths); }

int Level05_2::padPictureNumber(int cell) { return lilypads::padPictureNumber(kZoneLengths, cell); }

bool Level05_2::isTablet() const { return engine::Director::instance().device().isTablet(); }
// Tablets use the fixed centre 240, 160, scaled later by xf and yf. Phones halve the real size in
// whole numbers, so a height of 375 gives 187.
float Level05_2::x0() const { return isTablet() ? 240.0f : static_cast<float>(static_cast<int>(ws().width) / 2); }
float Level05_2::y0() const { return isTablet() ? 160.0f : static_cast<float>(static_cast<int>(ws().height) / 2); }
float Level05_2::xf() const { return isTablet() ? kTabletX : 1.0f; }
float Level05_2::yf() const { return isTablet() ? kTabletY : 1.0f; }

bool Level05_2::init() {
  if (!LevelLayer::init()) return false;
  for (engine::Ptr<engine::Node>* node : {&background1_, &background2_, &background21_, &background3_, &background31_,
                                          &background32_, &background4_, &background5_}) {
    *node = engine::create<engine::Node>();
    addChild(*node, 0);
  }
  // Loaded before placeScenery, which creates sprites by frame name.
  addSpritesheet("jumper");
  placeScenery();

  lilysFlags_ = Level05::generateRow(kCellCount);
  timeFlags_.assign(kCellCount, false);
  // Runs between drawing the row and building the cells: a clock cell that came out as water
  // becomes a pad, and addObjects must see the final flags.
  for (int cell : clockCells()) {
    timeFlags_[static_cast<size_t>(cell)] = true;
    lilysFlags_[static_cast<size_t>(cell)] = true;
  }
  for (int i = 0; i < kCellCount; ++i) addObjects(i);

  const bool tablet = isTablet();
  placeBubbles(*background31_, *background32_, {x0(), y0()}, {xf(), yf()}, tablet, 50);

  frog_ = engine::Sprite::createWithSpriteFrameName("frog-jump0001.png");
  frog_->setPosition(x0() * xf(), y0() * yf() - (tablet ? 60.0f : 30.0f));
  background4_->addChild(frog_);
  lilysIndex_ = 0;
  keyEnable_ = true;
  setTimer(kStartTime);

  storeAnimations(*this);
  return true;
}

void Level05_2::placeScenery() {
  const bool tablet = isTablet();
  const int w = static_cast<int>(ws().width), h = static_cast<int>(ws().height);
  addSprite(*background1_, "bgtile.png", scalePointForDevice({x0(), y0()}))->setScaleX(480);
  addSprite(*background1_, "cloud1.png", scalePointForDevice({x0(), tablet ? 300.0f : static_cast<float>(h - 20)}));
  addSprite(*background1_, "cloud2.png", scalePointForDevice({70, tablet ? 290.0f : static_cast<float>(h - 30)}));
  addSprite(*background1_, "cloud3.png",
      scalePointForDevice({tablet ? 410.0f : static_cast<float>(w - 70), tablet ? 290.0f : static_cast<float>(h - 30)}));
  // The left anchor makes x the shore's starting edge, so it begins 10 units left of the screen
  // and extends to the right.
  addSprite(*background2_, "bgbig2.png", scalePointForDevice({-10, tablet ? 215.0f : static_cast<float>(h / 2 + 55)}))
      ->setAnchorPoint({0, 0.5f});

  struct Button {
    const char* normal;
    const char* pressed;
    void (Level05_2::*action)(engine::MenuItem*);
    engine::Vec2 at;
  };
  // The buttons sit 60 units in from either side: on a phone 480 wide the right one is at 420, the
  // same value the tablet layout uses before scaling.
  const Button buttons[] = {
      {"jumpbutton10.png", "jumpbutton11.png", &Level05_2::onButton1, scalePointForDevice({60, 35})},
      {"jumpbutton20.png", "jumpbutton21.png", &Level05_2::onButton2,
       scalePointForDevice({tablet ? 420.0f : static_cast<float>(w - 60), 35})}};
  for (const Button& b : buttons) {
    engine::Ptr<engine::MenuItemSprite> item = engine::MenuItemSprite::create(
        engine::Sprite::createWithSpriteFrameName(b.normal), engine::Sprite::createWithSpriteFrameName(b.pressed));
    item->setTarget(this, b.action);
    item->setPosition(b.at);
    currentMenu()->addChild(item);
  }
}

// Cells must be added in rising order to match the lookups by cell number. The first five, 0 to 4,
// are built with the last argument true; onJump reveals later ones as the river moves.
void Level05_2::addObjects(int cell) {
  const size_t at = static_cast<size_t>(cell);
  const float x = (x0() + static_cast<float>(kCell * cell)) * xf();
  addCell({*background21_, *background3_, *background5_}, x, y0() * yf(), isTablet(), lilysFlags_[at], timeFlags_[at],
          padPictureNumber(cell), cell < 5);
}

// onStart runs on each press, but the jump is dropped while an earlier jump or fall still holds
// the lock.
void Level05_2::onButton1(engine::MenuItem* /*sender*/) {
  onStart();
  if (keyEnable_) onJump(1);
}

void Level05_2::onButton2(engine::MenuItem* /*sender*/) {
  onStart();
  if (keyEnable_) onJump(2);
}

engine::Node* Level05_2::rippleAt(int cell) const { return cellNode(*background21_, cell); }

engine::Node* Level05_2::padAt(int cell) const { return cellNode(*background3_, cell); }

void Level05_2::showCell(int cell, bool visible) {
  if (engine::Node* ripple = rippleAt(cell)) ripple->setVisible(visible);
  if (engine::Node* pad = padAt(cell)) pad->setVisible(visible);
}

// The minus sign makes forward jumps pull the layers left and the step back push them right.
// Ripples, pads and clocks must share one rate to stay together.
void Level05_2::slideRiver(int cells, float seconds) {
  const std::pair<engine::Node*, float> layers[] = {
      {background2_.get(), kShoreRate},        {background21_.get(), kRiverRate}, {background3_.get(), kRiverRate},
      {background31_.get(), kNearBubblesRate}, {background32_.get(), kFarBubblesRate},
      {background5_.get(), kRiverRate}};
  for (const auto& [layer, rate] : layers)
    layer->runAction(easedMove(seconds, scalePointForDevice({-rate * static_cast<float>(cells), 0})));
}

// Down and up must cancel out exactly. Nothing here resets the frog's height between jumps, and
// input returns as the dip starts, so any difference would add up from jump to jump.
void Level05_2::landingDip(int cell, float delay) {
  const engine::Vec2 down = scalePointForDevice({0, -kDipDepth});
  const engine::Vec2 up = scalePointForDevice({0, kDipDepth});
  auto dip = [&] {
    return engine::Sequence::create(std::vector<engine::Ptr<engine::FiniteTimeAction>>{
        engine::DelayTime::create(delay), easedMove(Level05::kDipSeconds, down), easedMove(Level05::kDipSeconds, up)});
  };
  if (engine::Node* pad = padAt(cell)) pad->runAction(dip());
  frog_->runAction(dip());
}

void Level05_2::onJump(int cells) {
  // Kept because lilysIndex_ changes below, while the cells to show and hide are counted from the
  // old position.
  const int from = lilysIndex_;
  keyEnable_ = false;
  slideRiver(cells, Level05::kJumpSeconds);
  for (int k = 0; k < cells; ++k) {
    showCell(from + kVisibleBehind + k, true);
    if (from - kVisibleBehind + k >= 0) showCell(from - kVisibleBehind + k, false);
  }
  // Stops at the last cell, so the flag lookups here and in checkClock stay in range even when a
  // two-cell jump has only one cell left.
  lilysIndex_ = std::min(from + cells, kCellCount - 1);
  setScore(lilysIndex_);
  if (lilysFlags_[static_cast<size_t>(lilysIndex_)]) {
    frog_->runAction(after(Level05::kJumpSeconds, engine::CallFunc::create(this, &Level05_2::onKeyEnable)));
    if (engine::Ptr<engine::Animate> hop = animateOnce("frog-jump")) frog_->runAction(hop);
    if (engine::Node* ripple = rippleAt(lilysIndex_))
      if (engine::Ptr<engine::Animate> waves = animateOnce("waves")) ripple->runAction(waves);
    landingDip(lilysIndex_, Level05::kJumpSeconds);
  } else {
    // Input stays locked through the fall. onBack runs after 1 s and unlocks 0.6 s later, so a
    // fall costs 1.6 s in all.
    engine::RunLoop::main().performAfterDelayWeak(Level05::kFallReturnDelay, engine::Weak<engine::Ref>(this),
                                                  [this] { onBack(); });
    if (engine::Ptr<engine::Animate> sink = animateOnce("frog-jump2")) frog_->runAction(sink);
  }
  checkClock();
}

// Needs no range check because onJump has just clamped the index. The flag is cleared at once, so
// a clock pays a single time, while the added time waits until the frog lands.
void Level05_2::checkClock() {
  if (!timeFlags_[static_cast<size_t>(lilysIndex_)]) return;
  timeFlags_[static_cast<size_t>(lilysIndex_)] = false;
  frog_->runAction(after(Level05::kJumpSeconds, engine::CallFunc::create(this, &Level05_2::addTime)));
}

// Water is never two cells wide, so one step back always reaches a pad, even after a two-cell
// jump. A fall cannot leave the index at 0, since cell 0 is a pad and each jump moves forward.
void Level05_2::onBack() {
  if (lilysIndex_ <= 0) return;
  slideRiver(-1, Level05::kBackSeconds);
  // Hidden during the 0.3 s slide, the frog fades in by 0.6 s, just as input returns; the dip
  // begins at about 0.467 s.
  frog_->setOpacity(0);
  frog_->runAction(after(Level05::kBackSeconds, engine::FadeTo::create(Level05::kBackSeconds, 255)));
  if (engine::Ptr<engine::Animate> hop = animateOnce("frog-jump")) frog_->runAction(after(Level05::kBackSeconds, hop));
  --lilysIndex_;
  setScore(lilysIndex_);
  if (engine::Node* ripple = rippleAt(lilysIndex_))
    if (engine::Ptr<engine::Animate> waves = animateOnce("waves"))
      ripple->runAction(after(Level05::kBackLandingDelay, waves));
  landingDip(lilysIndex_, Level05::kBackLandingDelay);
  frog_->runAction(after(Level05::kBackKeyDelay, engine::CallFunc::create(this, &Level05_2::onKeyEnable)));
}

void Level05_2::onKeyEnable() { keyEnable_ = true; }

// The timer counts milliseconds, hence the factor of 1000: a bonus of 2 seconds would add 2000.
void Level05_2::addTime() { setTimer(timer() + 1000.0 * kBonusSeconds); }

}  // namespace bsk
