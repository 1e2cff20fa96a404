/*
 * Runs a jumping game in which the frog keeps its place on screen and the layers slide beneath it.
 * init fixes which cells hold pads and clocks, builds the nodes for each cell from those flags,
 * then starts the idle loop. A button press goes to onJump, which locks input and moves
 * lilysIndex_ at once, while sounds, dips and unlocking follow as delayed actions. A landing
 * unlocks through an action on the frog; a fall waits for onBack to step one cell back and unlock.
 * The flag vectors and the node lookups all use the cell number, so flags must be final before the
 * nodes are built.
 */
#include "game/minigames/Level05.h"

#include <algorithm>

#include "engine/actions/Animate.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/RunLoop.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/MenuItemSprite.h"
#include "game/level/AKCCSoundEffect.h"
#include "game/level/DevicePoint.h"
#include "game/minigames/LilyPadRiver.h"
#include "game/minigames/TimeBonus.h"
#include "game/text/LanguageManager.h"
#include "game/text/LocalizedLabel.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {

using namespace lilypads;

constexpr const char* kIdleAnimation = "frog_log_idle";
constexpr const char* kSoundsAhead[] = {"splash.caf", "step1.caf",  "step2.caf",  "step3.caf",  "step4.caf",  "step5.caf",
                                        "step11.caf", "step21.caf", "step31.caf", "step41.caf", "step51.caf", "time-pick.caf"};
// The idle ribbits: 0.1 s in, again 2.1666667 s later, then a 4.4 s rest.
constexpr float kIdleFirstRibbit = 0.1f, kIdleSecondRibbit = 2.1666667f, kIdleRest = 4.4f;
// The clock bonus display.
constexpr float kClockFadeSeconds = 0.3f;
constexpr float kClockGrowScale = 1.5f;
constexpr float kLabelFadeSeconds = 0.1f, kLabelHoldSeconds = 0.5f;

// Lets a caller pass the result of animateOnce straight in: an empty pointer means there is no
// such animation, and the node is left as it is.
void runIf(engine::Node& node, engine::Ptr<engine::Action> action) {
  if (action) node.runAction(std::move(action));
}

}  // namespace

// ---- The river ----------------------------------------------------------------------------------

std::vector<bool> Level05::generateRow(int count) {
  // Four pads in a row force water, and water forces a pad, so chance decides only after one to
  // three pads. A zero or negative count returns an empty row.
  std::vector<bool> pads;
  pads.reserve(static_cast<size_t>(std::max(count, 0)));
  int run = 0;
  // Starting as if water came before makes cell 0 a pad, which the frog needs to stand on at the
  // start.
  bool lastWasPad = false;
  for (int i = 0; i < count; ++i) {
    bool pad;
    if (run >= 4)
      pad = false;
    else if (!lastWasPad)
      pad = true;
    else
      pad = engine::rng::arc4random() % 3 != 0;
    // The run length restarts at 0 on water. After pads at 0 to 3, run is 4, so cell 4 is water
    // and cell 5 must be a pad. One of the next two cells is therefore always a pad, and one of
    // the two buttons can land.
    run = pad ? run + 1 : 0;
    lastWasPad = pad;
    pads.push_back(pad);
  }
  return pads;
}

std::vector<int> Level05::clockCells() {
  std::vector<int> cells = zoneClockCells(kZoneLengths);
  // The zone lengths add up to 240, so the loop below adds 280, 320 and so on to 600, nine cells.
  // Every result must stay below kCellCount, because init uses it as an index into both flag
  // vectors.
  int b = 0;
  for (int length : kZoneLengths) b += length;
  for (int cell = b + 40; cell <= 600; cell += 40) cells.push_back(cell);
  return cells;
}

int Level05::zoneBoundariesAtOrBelow(int cell) { return lilypads::zoneBoundariesAtOrBelow(kZoneLengths, cell); }

int Level05::padPictureNumber(int cell) { return lilypads::padPictureNumber(kZoneLengths, cell); }

// ---- Set-up ---------------------------------------------------------------------------------------

bool Level05::isTablet() const { return engine::Director::instance().device().isTablet(); }
// On a tablet the centre is the fixed point 240, 160, which xf and yf scale up: 240 * 2.1333334 is
// 512. On a phone the factors are 1 and the real size is halved in whole numbers, so a width of
// 375 gives 187.
float Level05::x0() const { return isTablet() ? 240.0f : static_cast<float>(static_cast<int>(ws().width) / 2); }
float Level05::y0() const { return isTablet() ? 160.0f : static_cast<float>(static_cast<int>(ws().height) / 2); }
float Level05::xf() const { return isTablet() ? kTabletX : 1.0f; }
float Level05::yf() const { return isTablet() ? kTabletY : 1.0f; }

Level05::~Level05() = default;

bool Level05::init() {
  if (!LevelLayer::init()) return false;
  // All these layers get the same z-order, so only their place in this list tells their stacking
  // apart.
  for (engine::Ptr<engine::Node>* node : {&background1_, &background2_, &background21_, &background3_, &background31_,
                                          &background32_, &background4_, &background5_, &background7_}) {
    *node = engine::create<engine::Node>();
    addChild(*node, 0);
  }
  for (const char* sheet : {"bgtile", "jumper1", "jumper2", TimeBonus::kSheetName}) addSpritesheetPvrCcz(sheet);
  addSpritesheet("frog-jump-ribbit");
  // Must be registered before frogIdle runs below, since that looks the animation up by name.
  addAnimationWithName(kIdleAnimation, 1, 200, "frog-jump-ribbit0%03d.png", kFrameDelay);

  placeSkyAndShore();
  placeButtons();

  lilysFlags_ = generateRow(kCellCount);
  timeFlags_.assign(kCellCount, false);
  // A clock needs a pad under it, so water drawn at a clock cell is turned into a pad. This can
  // join two runs into one longer than four, but never creates two water cells in a row.
  for (int cell : clockCells()) {
    timeFlags_[static_cast<size_t>(cell)] = true;
    lilysFlags_[static_cast<size_t>(cell)] = true;
  }
  // Cells are added in rising order, after both flag vectors are complete, because addObjects
  // reads the flags and numbers the clocks by the order in which they arrive.
  for (int i = 0; i < kCellCount; ++i) addObjects(i);
  placeBubbles(*background31_, *background32_, {x0(), y0()}, {xf(), yf()}, isTablet(), 45);

  const bool tablet = isTablet();
  frog_ = engine::Sprite::createWithSpriteFrameName("frog-jump0001.png");
  frog_->setPosition(x0() * xf(), y0() * yf() - (tablet ? 60.0f : 30.0f));
  background4_->addChild(frog_);

  storeAnimations(*this);
  TimeBonus::addAnimation();

  frogIdle();
  lilysIndex_ = 0;
  keyEnable_ = true;
  setTimerTime(kStartTime);

  // Holding these sources is optional: without an audio engine, or for a file that yields no
  // source, the list is just shorter and set-up goes on.
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine())
    for (const char* file : kSoundsAhead)
      if (engine::Ptr<engine::SoundSource> source = audio->soundSourceForFile(file)) soundsAhead_.push_back(source);
  effectNameFlag_ = false;
  trickJumpsCount_ = 0;
  return true;
}

void Level05::placeSkyAndShore() {
  const bool tablet = isTablet();
  const int w = static_cast<int>(ws().width), h = static_cast<int>(ws().height);
  addSprite(*background1_, "bgtile.png", scalePointForDevice({x0(), y0()}))->setScaleX(960);
  addSprite(*background1_, "cloud1.png", scalePointForDevice({x0(), tablet ? 290.0f : static_cast<float>(h - 30)}));
  addSprite(*background1_, "cloud2.png", scalePointForDevice({70, tablet ? 270.0f : static_cast<float>(h - 50)}));
  addSprite(*background1_, "cloud3.png",
      scalePointForDevice({tablet ? 410.0f : static_cast<float>(w - 70), tablet ? 270.0f : static_cast<float>(h - 50)}));
  // The shore coordinates are already in device points, with separate phone and tablet values, so
  // they do not go through scalePointForDevice as the sky does.
  const float shoreY = y0() * yf() + (tablet ? 130.0f : 65.0f);
  const std::pair<const char*, float> shores[] = {
      {"bgbig2.png", tablet ? -20.0f : -10.0f}, {"bgbig3.png", tablet ? 2230.0f : 1115.0f}, {"bigbg5.png", tablet ? 3830.0f : 1915.0f}};
  for (const auto& [frame, x] : shores) {
    engine::Ptr<engine::Sprite> shore = addSprite(*background2_, frame, {x, shoreY});
    // With the anchor at the left edge, the x values above are where each piece begins, not its
    // middle.
    shore->setAnchorPoint({0, 0.5f});
  }
}

void Level05::placeButtons() {
  struct Button {
    const char* normal;
    const char* pressed;
    void (Level05::*action)(engine::MenuItem*);
    float x;
  };
  // Positions are fractions of the screen, so both buttons keep the same margin: at a width of 480
  // they sit at 57.6 and 422.4.
  const Button buttons[] = {{"jumpbutton10.png", "jumpbutton11.png", &Level05::onButton1, 0.12f},
                            {"jumpbutton20.png", "jumpbutton21.png", &Level05::onButton2, 0.88f}};
  for (const Button& b : buttons) {
    engine::Ptr<engine::MenuItemSprite> item = engine::MenuItemSprite::create(
        engine::Sprite::createWithSpriteFrameName(b.normal), engine::Sprite::createWithSpriteFrameName(b.pressed));
    item->setTarget(this, b.action);
    item->setPosition(ws().width * b.x, ws().height * 0.1f);
    currentMenu()->addChild(item);
  }
}

void Level05::addObjects(int cell) {
  const size_t at = static_cast<size_t>(cell);
  // The offset is added before scaling. With x0 at 240, cell 3 lies at 240 + 210 = 450 on a phone
  // and at about 960 on a tablet.
  const float x = (x0() + static_cast<float>(kCell * cell)) * xf();
  const AddedCell added = addCell({*background21_, *background3_, *background5_}, x, y0() * yf(), isTablet(),
                                  lilysFlags_[at], timeFlags_[at], padPictureNumber(cell), cell < kVisibleBehind);
  // The pad names its clock by the clock's place among the clocks.
  if (added.clock) added.pad->setTag(static_cast<int>(background5_->childrenCount()) - 1);
}

// ---- Buttons and jumps ---------------------------------------------------------------------------

void Level05::onButton1(engine::MenuItem* /*sender*/) {
  onStart();
  if (keyEnable_) onJump(1);
}

void Level05::onButton2(engine::MenuItem* /*sender*/) {
  onStart();
  if (keyEnable_) onJump(2);
}

engine::Node* Level05::rippleAt(int cell) const { return cellNode(*background21_, cell); }

engine::Node* Level05::padAt(int cell) const { return cellNode(*background3_, cell); }

void Level05::showCell(int cell, bool visible) {
  if (engine::Node* ripple = rippleAt(cell)) ripple->setVisible(visible);
  if (engine::Node* pad = padAt(cell)) pad->setVisible(visible);
}

// A positive count moves the layers left, a negative one right. Ripples, pads, clocks and bonus
// labels share one rate and must keep it, or they would drift apart; shore and bubbles have their
// own rates for depth. The sky and the frog's layer are left out and stand still.
void Level05::slideRiver(int cells, float seconds) {
  const std::pair<engine::Node*, float> layers[] = {
      {background2_.get(), kShoreRate},       {background21_.get(), kRiverRate}, {background3_.get(), kRiverRate},
      {background31_.get(), kNearBubblesRate}, {background32_.get(), kFarBubblesRate},
      {background5_.get(), kRiverRate},        {background7_.get(), kRiverRate}};
  for (const auto& [layer, rate] : layers) {
    const engine::Vec2 by = scalePointForDevice({-rate * static_cast<float>(cells), 0});
    layer->runAction(engine::EaseOut::create(engine::MoveBy::create(seconds, by), kEaseRate));
  }
}

// The moves down and up are equal and opposite, so a completed dip ends where it began, 1/6 s
// after the delay. The lambda builds a new sequence per call so that pad and frog each run their
// own. The sound name is chosen now, not when it plays, so lilysIndex_ must already be the landing
// cell.
void Level05::landingDip(int cell, float delay) {
  const engine::Vec2 down = scalePointForDevice({0, -kDipDepth});
  const engine::Vec2 up = scalePointForDevice({0, kDipDepth});
  auto dip = [&] {
    return engine::Sequence::create(std::vector<engine::Ptr<engine::FiniteTimeAction>>{
        engine::DelayTime::create(delay), easedMove(kDipSeconds, down), easedMove(kDipSeconds, up)});
  };
  if (engine::Node* pad = padAt(cell)) {
    pad->runAction(dip());
    pad->runAction(after(delay, AKCCSoundEffect::actionWithEffectName(getEffectName())));
  }
  frog_->runAction(dip());
}

void Level05::onJump(int cells) {
  const int from = lilysIndex_;
  keyEnable_ = false;
  slideRiver(cells, kJumpSeconds);
  // Rolls the visible window along with the jump. From cell 10 with two cells, 15 and 16 appear
  // and 5 and 6 vanish, leaving 7 to 16 around the new cell 12. Near the start the cells to hide
  // would be negative and are skipped.
  for (int k = 0; k < cells; ++k) {
    showCell(from + kVisibleBehind + k, true);
    if (from - kVisibleBehind + k >= 0) showCell(from - kVisibleBehind + k, false);
  }
  // The clamp keeps the index valid for the flag vectors: two cells from 1122 end on 1123.
  lilysIndex_ = std::min(from + cells, kCellCount - 1);
  setScore(lilysIndex_);

  // Counts cells, not jumps, and is compared before the water branch below can reset it.
  trickJumpsCount_ += cells;
  if (Notification* trick = notAvailableTrickBadgeProperties(); trick && trickJumpsCount_ >= trick->scoreValue())
    showTrickBadge();

  // Input returns at 1/6 s but the landing dip lasts until 1/3 s, so a quick second jump can catch
  // the frog partway down. Resetting the height and stopping its actions prevents a lasting offset
  // and also ends the idle loops. Everything this jump schedules on the frog must come after the
  // stop, or it would be cancelled.
  frogOnLanding();
  frog_->stopAllActions();
  if (lilysFlags_[static_cast<size_t>(lilysIndex_)]) {
    frog_->runAction(after(kJumpSeconds, engine::CallFunc::create(this, &Level05::onKeyEnable)));
    runIf(*frog_, animateOnce("frog-jump"));
    if (engine::Node* ripple = rippleAt(lilysIndex_)) runIf(*ripple, animateOnce("waves"));
    landingDip(lilysIndex_, kJumpSeconds);
    // The delay counts from the start of the jump, so idling begins one second after the slide
    // ends, unless another jump cancels it first.
    frog_->runAction(after(kIdleDelay, engine::CallFunc::create(this, &Level05::frogIdle)));
  } else {
    // keyEnable_ stays false on this path; only onBack, a second later, schedules its return.
    trickJumpsCount_ = 0;
    engine::RunLoop::main().performAfterDelayWeak(kFallReturnDelay, engine::Weak<engine::Ref>(this),
                                                  [this] { onBack(); });
    runIf(*frog_, animateOnce("frog-jump2"));
    frog_->runAction(after(kJumpSeconds, AKCCSoundEffect::actionWithEffectName("splash.caf")));
  }
  checkAddTime(kJumpSeconds);
}

// Steps back one cell whatever the jump's length. As water never comes twice in a row, that cell
// is a pad: a two-cell jump from 10 into water at 12 returns to 11.
void Level05::onBack() {
  if (lilysIndex_ <= 0) return;
  slideRiver(-1, kBackSeconds);
  // The frog vanishes while the river slides for 0.3 s, then fades in until 0.6 s, when input
  // returns. The hop starts at 0.3 s and the dip at about 0.467 s, one jump time later.
  frog_->setOpacity(0);
  frog_->runAction(after(kBackSeconds, engine::FadeTo::create(kBackSeconds, 255)));
  if (engine::Ptr<engine::Animate> hop = animateOnce("frog-jump")) frog_->runAction(after(kBackSeconds, hop));
  --lilysIndex_;
  setScore(lilysIndex_);
  if (engine::Node* ripple = rippleAt(lilysIndex_))
    if (engine::Ptr<engine::Animate> waves = animateOnce("waves")) ripple->runAction(after(kBackLandingDelay, waves));
  landingDip(lilysIndex_, kBackLandingDelay);
  frog_->runAction(after(kBackKeyDelay, engine::CallFunc::create(this, &Level05::onKeyEnable)));
  frog_->runAction(after(kBackIdleDelay, engine::CallFunc::create(this, &Level05::frogIdle)));
  // The pad returned to may hold a clock that a two-cell jump passed over, so it is collected
  // here.
  checkAddTime(kBackLandingDelay);
}

// Despite its name this runs as a jump begins. The height must match the one set in init.
void Level05::frogOnLanding() {
  frog_->setPosition(frog_->position().x, y0() * yf() - (isTablet() ? 60.0f : 30.0f));
}

void Level05::onKeyEnable() { keyEnable_ = true; }

// Starts two endless actions that only the stopAllActions in onJump ends. The ribbits repeat every
// 6.6666667 s and play even if the animation is absent or empty.
void Level05::frogIdle() {
  if (engine::Ptr<engine::Animation> idle = animationByName(kIdleAnimation); idle && !idle->frames().empty())
    frog_->runAction(engine::RepeatForever::create(engine::Animate::create(idle, false)));
  auto ribbit = [] {
    if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) audio->playEffect("ribbit2.caf");
  };
  frog_->runAction(engine::RepeatForever::create(engine::Sequence::create(std::vector<engine::Ptr<engine::FiniteTimeAction>>{
      engine::DelayTime::create(kIdleFirstRibbit), engine::CallFunc::create(ribbit),
      engine::DelayTime::create(kIdleSecondRibbit), engine::CallFunc::create(ribbit),
      engine::DelayTime::create(kIdleRest)})));
}

// Each call flips the flag, so call it once per landing. At cell 45 one boundary has been passed,
// giving zone 2: "step2.caf", then "step21.caf" on the next call in that zone.
std::string Level05::getEffectName() {
  const int zone = 1 + zoneBoundariesAtOrBelow(lilysIndex_);
  std::string name = TextFormat::frameName("step%d", zone);
  if (effectNameFlag_) name += "1";
  name += ".caf";
  effectNameFlag_ = !effectNameFlag_;
  return name;
}

// ---- Clocks -----------------------------------------------------------------------------------------

void Level05::checkAddTime(float delay) {
  if (lilysIndex_ < 0 || static_cast<size_t>(lilysIndex_) >= timeFlags_.size()) return;
  if (!timeFlags_[static_cast<size_t>(lilysIndex_)]) return;
  engine::Node* pad = padAt(lilysIndex_);
  // The tag is the clock's position among the children of background5_; a negative or too large
  // one means there is no clock to collect.
  if (!pad || pad->tag() < 0 || static_cast<size_t>(pad->tag()) >= background5_->childrenCount()) return;
  engine::Node* clock = background5_->children()[static_cast<size_t>(pad->tag())].get();
  // Cleared only after the clock was found, and before the delayed reward, so each clock pays
  // once.
  timeFlags_[static_cast<size_t>(lilysIndex_)] = false;
  frog_->runAction(after(delay, engine::CallFunc::create(this, &Level05::addTime)));
  // The clock is faded out but not removed: removing it would shift the children after it, and the
  // tags of later pads would point to the wrong clocks.
  clock->runAction(after(delay, engine::FadeTo::create(kClockFadeSeconds, 0)));
  clock->runAction(after(delay, engine::ScaleTo::create(kClockFadeSeconds, kClockGrowScale)));
  clock->runAction(after(delay, AKCCSoundEffect::actionWithEffectName(TimeBonus::kSound)));
  showBonus(clock->position(), delay);
}

// The position comes from the clock's layer but is used in background7_; this fits because
// slideRiver moves both layers equally.
void Level05::showBonus(engine::Vec2 at, float delay) {
  const bool tablet = isTablet();
  engine::Ptr<engine::Sprite> ring = engine::Sprite::createWithSpriteFrameName(TimeBonus::kFirstFrame);
  ring->setBlendFunc({engine::blend::kSrcAlpha, engine::blend::kDstAlpha});
  ring->setPosition(at - (tablet ? engine::Vec2{4, 2} : engine::Vec2{2, 1}));
  ring->setOpacity(0);
  background7_->addChild(ring);
  ring->runAction(after(delay, engine::FadeTo::create(kLabelFadeSeconds, 255)));
  // If the ring animation is absent, the ring is simply removed once the delay is over.
  std::vector<engine::Ptr<engine::FiniteTimeAction>> ringSteps{engine::DelayTime::create(delay)};
  if (engine::Ptr<engine::Animate> ringing = animateOnce(TimeBonus::kAnimationName)) ringSteps.push_back(ringing);
  ringSteps.push_back(engine::CallFuncN::create(this, &Level05::itemRemoveFromParent));
  ring->runAction(engine::Sequence::create(ringSteps));

  // Without a language manager the label shows the key itself.
  engine::Ptr<LanguageManager> language = LanguageManager::sharedManager();
  const std::string seconds =
      language ? language->localizedStringWithKey(TimeBonus::kSecondsKey, language->variantForNumber(kBonusSeconds))
               : std::string(TimeBonus::kSecondsKey);
  const std::pair<std::string, engine::Vec2> labels[] = {
      {TimeBonus::plusText(kBonusSeconds), at + (tablet ? engine::Vec2{0, 50} : engine::Vec2{0, 25})},
      {seconds, at},
  };
  for (const auto& [text, point] : labels) {
    engine::Ptr<LocalizedLabel> label = LocalizedLabel::labelWithString(text, TimeBonus::kFont);
    if (!label) continue;
    label->setPosition(point);
    label->setOpacity(0);
    background7_->addChild(label);
    // The label rises 70 units in 0.6 s, ever more slowly, while the fade below takes 0.7 s before
    // removing it, so the rise is finished first.
    label->runAction(after(delay, engine::Sequence::create(std::vector<engine::Ptr<engine::FiniteTimeAction>>{
                                      engine::MoveBy::create(0.1f, scalePointForDevice({0, 40})),
                                      engine::MoveBy::create(0.3f, scalePointForDevice({0, 20})),
                                      engine::MoveBy::create(0.2f, scalePointForDevice({0, 10}))})));
    label->runAction(after(delay, engine::Sequence::create(std::vector<engine::Ptr<engine::FiniteTimeAction>>{
                                      engine::FadeTo::create(kLabelFadeSeconds, 255),
                                      engine::DelayTime::create(kLabelHoldSeconds),
                                      engine::FadeTo::create(kLabelFadeSeconds, 0),
                                      engine::CallFuncN::create(this, &Level05::itemRemoveFromParent)})));
  }
}

// Reads the timer when the delayed action runs, so time that passed during the jump still counts.
void Level05::addTime() { setTimer(timer() + TimeBonus::milliseconds(kBonusSeconds)); }

// Last step of a bonus node's own sequence, which passes that node in.
void Level05::itemRemoveFromParent(engine::Node* node) {
  if (node) node->removeFromParent(false);
}

}  // namespace bsk
