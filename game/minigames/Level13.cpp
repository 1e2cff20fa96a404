/*
 * Runs a mini-game in which candies fly in from the left, hop off the left shore and must be
 * bounced off a sliding platform into the frog's mouth on the right. init builds the scene and
 * resets the counters, then update drives each frame: platform, next throw, candies, frog, falling
 * clocks, and last the removal of whatever leave() queued. A candy's position is computed from its
 * step count n by flightPoint, and aimedLaunch inverts that formula to hit a chosen point. The
 * stage number currentLevel_ is shared by throwing, flight and bonus code, so a stage change also
 * affects candies already in the air.
 */
#include "game/minigames/Level13.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Animate.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/level/AKCCSoundEffect.h"
#include "game/level/DevicePoint.h"
#include "game/minigames/TimeBonus.h"
#include "game/storage/ResourceManager.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {

// The stages, in play order: candies, interval (s), rate (steps/s), bonus (s), picture, clock.
constexpr std::array<CandyStage, Level13::kStageCount> kCandyStageTable = {{
    {3, 2, 50, 5, 1, 1},     {1, 0.3f, 50, 5, 1, 0},  {2, 1, 50, 5, 1, 0},     {3, 1, 50, 5, 1, 1},
    {2, 0.7f, 50, 5, 1, 0},  {2, 0.6f, 50, 5, 1, 1},  {4, 1.8f, 50, 5, 1, 1},  {5, 1.5f, 50, 5, 1, 1},
    {7, 1, 50, 5, 1, 1},     {10, 0.8f, 50, 5, 1, 1}, {8, 0.7f, 55, 5, 2, 1},  {3, 1, 55, 5, 2, 1},
    {5, 0.5f, 55, 5, 2, 1},  {8, 0.8f, 55, 5, 2, 1},  {5, 0.6f, 55, 5, 2, 1},  {8, 0.8f, 55, 5, 2, 1},
    {6, 0.6f, 55, 5, 2, 1},  {5, 0.4f, 55, 5, 2, 1},  {4, 0.6f, 55, 5, 2, 0},  {5, 0.3f, 55, 5, 2, 1},
    {2, 2, 55, 5, 2, 1},     {8, 0.6f, 55, 5, 2, 1},  {5, 0.3f, 60, 5, 3, 0},  {3, 1.5f, 60, 5, 3, 1},
    {5, 1, 60, 5, 3, 0},     {4, 1.6f, 60, 5, 3, 1},  {8, 0.5f, 60, 5, 3, 1},  {10, 0.7f, 60, 5, 3, 1},
    {7, 0.4f, 60, 5, 3, 1},  {6, 0.8f, 60, 5, 3, 1},  {2, 0.3f, 60, 5, 3, 0},  {5, 0.5f, 60, 5, 3, 1},
    {10, 0.6f, 60, 5, 3, 1}, {3, 0.8f, 55, 5, 3, 0},  {7, 0.4f, 55, 5, 4, 1},  {8, 0.5f, 55, 5, 4, 0},
    {8, 0.7f, 60, 5, 4, 1},  {4, 0.4f, 60, 5, 4, 1},  {2, 0.6f, 60, 5, 4, 0},  {6, 0.3f, 60, 5, 4, 1},
    {3, 0.8f, 60, 5, 4, 0},  {2, 0.4f, 60, 5, 4, 0},  {5, 0.7f, 60, 5, 4, 1},  {2, 0.8f, 60, 5, 4, 0},
    {5, 0.3f, 60, 5, 4, 1},  {5, 0.8f, 60, 5, 4, 1},  {8, 0.2f, 60, 4, 5, 1},  {10, 0.4f, 60, 4, 5, 1},
    {5, 0.2f, 60, 4, 5, 0},  {3, 1.5f, 60, 4, 5, 0},  {10, 0.2f, 60, 4, 5, 1}, {5, 0.6f, 65, 3, 5, 1},
    {1, 1, 30, 3, 1, 0},     {1, 1, 40, 3, 2, 0},     {1, 1, 50, 3, 3, 0},     {1, 1, 55, 3, 4, 0},
    {1, 1, 65, 5, 3, 1},     {10, 0.3f, 60, 3, 5, 1}, {5, 0.5f, 65, 3, 5, 1},  {15, 0.3f, 65, 3, 5, 0},
    {10, 0.5f, 65, 3, 5, 1}, {5, 0.7f, 50, 2, 5, 1},  {8, 0.4f, 60, 1, 5, 1},
}};

constexpr float kFrameDelay = 1.0f / 30.0f;
constexpr float kWavesDelay = 0.02f;
constexpr float kFlyingClockDelay = 0.03f;
constexpr int kStreakFadeFrames = 26;
// The frog's opening ribbits: a rest, a ribbit, a rest, a ribbit, a rest, a ribbit.
constexpr float kFirstRibbitDelay = 3.93f, kSecondRibbitDelay = 2.5f, kThirdRibbitDelay = 3.0f;
// The raft's dip when a candy bounces: 0.1 s down, then an elastic second back up.
constexpr float kDipSeconds = 0.1f, kRiseSeconds = 1.0f, kDipFraction = 0.15f;
constexpr float kCatchSeconds = 0.1f;
// Seconds that the faded copies made by loseCandy and stepClock take to sink out of view.
constexpr float kCandySinkSeconds = 5.0f, kClockSinkSeconds = 2.0f;
constexpr uint8_t kSinkingOpacity = 100;
constexpr float kCandySpinSeconds = 1.0f, kCandySpinDegrees = 180;
// The first big cloud covers one cloud width and later ones two, so twice the time gives them all
// the same speed.
constexpr float kBigCloudFirstSeconds = 50, kBigCloudSeconds = 100;
constexpr int kSmallClouds = 5;
constexpr double kRandScale = 2147483647.0;  // rand()'s largest value
constexpr double kTwoTo31 = 2147483648.0;

constexpr const char* kBackground = "level_13_background.png";
constexpr const char* kHitSound = "hit.caf";
constexpr const char* kSplashSound = "splash2.caf";
constexpr const char* kLickSound = "lick.caf";

// Gives null when the animation cache has no such name. Callers test for that and skip the
// animation or drop the sprite at once.
engine::Ptr<engine::Animate> animateOnce(const char* name) {
  engine::Ptr<engine::Animation> animation = engine::AnimationCache::instance().animationByName(name);
  return animation ? engine::Animate::create(animation, false) : nullptr;
}

// Gives null for an unknown animation, for one without frames, or when its first entry is not a
// SpriteFrame.
engine::Ptr<engine::SpriteFrame> firstFrameOf(const char* animation) {
  engine::Ptr<engine::Animation> a = engine::AnimationCache::instance().animationByName(animation);
  if (!a || a->frames().empty()) return nullptr;
  return engine::Ptr<engine::SpriteFrame>(dynamic_cast<engine::SpriteFrame*>(a->frames().front().get()));
}

// Takes a node off its parent without stopping its actions (they have ended).
engine::Ptr<engine::CallFuncN> removal() {
  // Because the node's actions are not stopped, removal() can stand in the middle of a sequence:
  // the cloud code puts a callback after it that still has to run.
  return engine::CallFuncN::create([](engine::Node* node) {
    if (node) node->removeFromParent(false);
  });
}

void playEffect(const char* file) {
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) audio->playEffect(file);
}

// The test for zero avoids a modulo by zero; addClock passes 0 when the window is too narrow to
// leave any spread.
uint32_t randomBelow(uint32_t n) { return n == 0 ? 0 : engine::rng::arc4random() % n; }

}  // namespace

// ---- Rules --------------------------------------------------------------------------------------

const CandyStage& Level13::candyStage(int stage) {
  // Stages count from 1 and the table from 0. Clamping keeps an out-of-range stage on the first or
  // last row instead of reading outside the array.
  return kCandyStageTable[static_cast<size_t>(std::clamp(stage, 1, kStageCount) - 1)];
}

// For a whole n the height term is the sum (v - 1) + (v - 2) + ... + (v - n), an arc that slows,
// peaks and falls. With v = 10 and n = 4 it is 40 - 10 = 30, which is 9 + 8 + 7 + 6, then scaled
// by yk and k. The x part grows evenly with n, and n may be fractional.
engine::Vec2 Level13::flightPoint(float x0, float y0, float v, float yk, float n, float k) {
  return {x0 + kStepWidth * n * k, y0 + (n * v - (n + n * n) / 2) * yk * k};
}

// Solves flightPoint for v: the x distance fixes the number of steps, and v follows from the
// height to gain in them. With yk * k = 1, a target 4 steps away and 30 higher gives (30 + 10) / 4
// = 10. A target straight above or below has no steps to divide by, so it returns 0.
float Level13::aimedLaunch(engine::Vec2 from, engine::Vec2 target, float yk, float k) {
  const float steps = (target.x - from.x) / (kStepWidth * k);
  if (steps == 0) return 0;
  return ((target.y - from.y) / (yk * k) + (steps * steps + steps) / 2) / steps;
}

// Moves the launch value one step up or down from the previous one, so successive candies land
// near each other. A step that would cross a limit is turned round: at exactly kHighestLaunch an
// upward draw still goes one step down. The lower check comes second and sees the already
// corrected d.
float Level13::nextLaunch(float previousV, bool up) {
  float d = up ? kLaunchStep : -kLaunchStep;
  if (previousV + d > kHighestLaunch) d = -kLaunchStep;
  if (previousV + d < kLowestLaunch) d = kLaunchStep;
  return previousV + d;
}

// The limits are fractions of the window width and apply to the platform's centre. A step that
// would overshoot stops exactly on the limit.
float Level13::platformStep(float x, float delta, float width) {
  double next = static_cast<double>(x + delta);
  if (next < width * kPlatformLeftLimit) next = width * kPlatformLeftLimit;
  if (next > width * kPlatformRightLimit) next = width * kPlatformRightLimit;
  return static_cast<float>(next);
}

// ---- Device points --------------------------------------------------------------------------------

bool Level13::isTablet() const { return engine::Director::instance().device().isTablet(); }
// Scale from phone points to tablet points. The device points below are written in phone values
// and multiplied by it.
float Level13::k() const { return isTablet() ? 2.0f : 1.0f; }
engine::Vec2 Level13::throwStart() const { return engine::Vec2{-30, 238} * k(); }
engine::Vec2 Level13::leftShorePoint() const { return engine::Vec2{30, 188} * k(); }
// Measured from the right edge, so the mouth keeps its distance from that edge whatever the window
// width.
engine::Vec2 Level13::frogMouthPoint() const { return {ws().width - 50 * k(), 229 * k()}; }
float Level13::platformLine() const { return 114 * k(); }
float Level13::clockWaterLine() const { return 95 * k(); }
float Level13::platformHalfWidth() const { return 50 * k(); }
float Level13::splashHeight() const { return 89 * k(); }
float Level13::mouthRadius() const { return 100 * k(); }

// ---- Set-up ---------------------------------------------------------------------------------------

Level13::~Level13() = default;

bool Level13::init() {
  if (!LevelLayer::initWithBackground(ResourceManager::resouceNameTo568h(kBackground))) return false;
  setTouchEnabled(true);
  // Puts the background back at z 1, below the big clouds at 2, the island at 3 and the small
  // clouds at 4. The local Ptr holds the sprite while it has no parent.
  if (engine::Ptr<engine::Sprite> background{this->background()}) {
    background->removeFromParent(false);
    addChild(background, 1);
  }

  addSpritesheet("platform_items");
  for (const char* sheet : {"clouds", "clouds_big", "fruit-frog-1", "fruit-frog-2", "fruit-frog-3", "fruit-frog-4",
                            "splash", TimeBonus::kSheetName, "stick_broken", "13-flying-clock", "level-13-waves"})
    addSpritesheetPvrCcz(sheet);

  // These names are the keys by which animateOnce and firstFrameOf find the animations later, so a
  // name changed here must change there too. They have to be registered before startFrog, which
  // already plays fruit-frog3.
  addAnimationWithName("waves", 1, 29, "waves%.4i.png", kWavesDelay);
  addAnimationWithName("flying-clock", 1, 3, "flying-clock%.4i.png", kFlyingClockDelay);
  addAnimationWithName("fruit-frog3", 80, 400, "fruit-frog0%03d.png", kFrameDelay);
  addAnimationWithName("fruit-frog4", 1, 9, "fruit-frog0%03d.png", kFrameDelay);
  addAnimationWithName("fruit-frog5", 10, 400, "fruit-frog0%03d.png", kFrameDelay);
  addAnimationWithName("splash", 1, 25, "splash00%02d.png", kFrameDelay);
  addAnimationWithName(TimeBonus::kAnimationName, 1, TimeBonus::kFrameCount, TimeBonus::kFrameFormat,
                       TimeBonus::kFrameDelay);

  // placeScene comes first because startFrog runs its actions on the frog_ sprite created there.
  placeScene();
  startFrog();

  frogStatus_ = 0;
  currentLevel_ = 1;
  candyCount_ = 0;
  candyTime_ = candyStage(1).interval;  // the first candy comes in the first running frame
  bonusTime_ = candyStage(1).bonus;
  // nextLaunch steps from this value, so the first hop off the shore is one step away from
  // kFirstLaunch, not equal to it.
  previousV_ = kFirstLaunch;
  trickScoreCount_ = 0;
  leftObjects_.clear();
  selectedItem_.reset();
  candyLose_ = false;

  generateBigCloud(true);
  for (int i = 0; i < kSmallClouds; ++i) generateSmallCloud();
  return true;
}

// Draw order comes from the z values: the frog and the platform's streak at 6, the platform at 7,
// candies and clocks at 8, the arrows at 9, the front water objects at 10.
void Level13::placeScene() {
  const float w = ws().width, h = ws().height, kk = k();
  auto frameSprite = [this](const char* frame, engine::Vec2 at, int z) {
    engine::Ptr<engine::Sprite> s = engine::Sprite::createWithSpriteFrameName(frame);
    s->setPosition(at);
    addChild(s, z);
    return s;
  };
  auto fileSprite = [this](const char* file, engine::Vec2 at, int z) {
    engine::Ptr<engine::Sprite> s = engine::Sprite::createWithFile(file);
    s->setPosition(at);
    addChild(s, z);
    return s;
  };
  auto fraction = [](double f, float of) { return static_cast<float>(f * of); };

  frameSprite("island.png", {fraction(0.5, w), fraction(0.6, h)}, 3);
  fileSprite("land_left.png", engine::Vec2{50, 109} * kk, 5);
  fileSprite("land_right.png", {w - 50 * kk, 109 * kk}, 5);

  frog_ = engine::Sprite::createWithSpriteFrameName("fruit-frog0001.png");
  frog_->setPosition(w - 40 * kk, 218 * kk);
  frog_->setScaleX(-1);  // the art faces right; the frog looks across the pond
  addChild(frog_, 6);

  // The platform is a sprite inside a node so that two movements stay apart: the arrows slide the
  // node, while a bounce dips only the sprite. With the anchor in the middle, the node's x is the
  // centre that the catch tests measure from.
  platformNode_ = engine::create<engine::Node>();
  platform_ = engine::Sprite::createWithFile("platform.png");
  platformNode_->setContentSize(platform_->contentSize());
  platformNode_->setAnchorPoint({0.5f, 0.5f});
  platformNode_->setPosition(fraction(0.5, w), 89 * kk);
  platform_->setPosition(platform_->contentSize().width / 2, platform_->contentSize().height / 2);
  platformNode_->addChild(platform_);
  addChild(platformNode_, 7);

  platformMoveEffectSprite_ = engine::Sprite::createWithSpriteFrameName("platform_move_effect.png");
  platformMoveEffectSprite_->setOpacity(0);
  addChild(platformMoveEffectSprite_, 6);

  // Both holders are left at the origin, so the position of a candy or clock can be compared
  // directly with layer points such as frogMouthPoint().
  candyNode_ = engine::create<engine::Node>();
  addChild(candyNode_, 8);
  clocks_ = engine::create<engine::Node>();
  addChild(clocks_, 8);

  placeArrows();

  frameSprite("water_object_02.png", {fraction(0.28, w), fraction(0.1, h)}, 10);
  frameSprite("water_object_03.png", {fraction(0.5, w), fraction(0.1, h)}, 10);
  frameSprite("water_object_04.png", {fraction(0.25, w), fraction(0.3, h)}, 6);
  frameSprite("water_object_05.png", {fraction(0.7, w), fraction(0.1, h)}, 10);
  frameSprite("water_object_01.png", {fraction(0.75, w), fraction(0.35, h)}, 6);

  clockBackground_ = engine::create<engine::Node>();
  addChild(clockBackground_, 9);
}

void Level13::placeArrows() {
  // These points go through scalePointForDevice below, so the tablet value 420 is a point before
  // scaling. On the phone the arrow stands 60 points in from the right edge.
  const float rightX = isTablet() ? 420.0f : static_cast<float>(static_cast<int>(ws().width) - 60);
  // Each row points at the member that receives its button, so that one loop can set up both
  // arrows alike. The tag is what pressedButton later tells them apart by.
  struct Arrow {
    engine::Ptr<MultiLayerButton>* button;
    const char* frame;
    engine::Vec2 at;
    int tag;
  };
  const Arrow arrows[] = {{&leftArrow_, "left_arrow.png", {60, 35}, kLeftArrowTag},
                          {&rightArrow_, "right_arrow.png", {rightX, 35}, kRightArrowTag}};
  for (const Arrow& a : arrows) {
    engine::Ptr<MultiLayerButton> button = engine::create<MultiLayerButton>();
    button->setMoveTaped(true);
    button->setBounceScale(2.0f);
    button->setSoundClick(false);
    button->setEnableMultiTouchLocked(false);
    button->setShineTaped(false);
    button->addLayer(engine::Sprite::createWithSpriteFrameName(a.frame), true);
    button->setButtonDelegate(this);
    button->setPosition(scalePointForDevice(a.at));
    button->setTag(a.tag);
    addChild(button, 9);
    *a.button = button;
  }
}

// Plays the opening animation and, beside it, one randomly chosen ribbit sound, numbered 1 to 4,
// up to three times. If the sound action can't be made, only the rests remain in the sequence. Any
// of this still running ends when checkCandy first opens the mouth, since that stops all the
// frog's actions.
void Level13::startFrog() {
  if (engine::Ptr<engine::Animate> opening = animateOnce("fruit-frog3")) frog_->runAction(opening);
  const int ribbit = static_cast<int>(engine::rng::arc4random() & 3) + 1;
  const std::string sound = TextFormat::frameName("ribbit%d.caf", ribbit);
  std::vector<engine::Ptr<engine::FiniteTimeAction>> steps;
  for (float rest : {kFirstRibbitDelay, kSecondRibbitDelay, kThirdRibbitDelay}) {
    steps.push_back(engine::DelayTime::create(rest));
    if (engine::Ptr<AKCCSoundEffect> croak = AKCCSoundEffect::actionWithEffectName(sound)) steps.push_back(croak);
  }
  frog_->runAction(engine::Sequence::create(std::move(steps)));
}

void Level13::registerWithTouchDispatcher() {
  engine::Director::instance().touchDispatcher().addTargetedDelegate(this, 0, false);
}

// Claims each touch it is given and calls onStart(). Moving the platform is not done here but by
// the arrow buttons through pressedButton.
bool Level13::touchBegan(engine::Touch& /*touch*/) {
  onStart();
  return true;
}

// ---- Throws ---------------------------------------------------------------------------------------

void Level13::addCandy() {
  ++candyCount_;
  if (static_cast<float>(candyCount_) >= candyStage(currentLevel_).candies) {
    // Reads the flag of the stage just finished, so it must come before currentLevel_ changes.
    if (candyStage(currentLevel_).clock == 1) addClock();
    currentLevel_ = std::min(currentLevel_ + 1, kStageCount);
    bonusTime_ = candyStage(currentLevel_).bonus;
    candyCount_ = 0;
  }
  const int picture = static_cast<int>(candyStage(currentLevel_).image);
  engine::Ptr<Candy> candy = Candy::spriteWithSpriteFrameName(TextFormat::frameName("candy_0%d.png", picture));
  candy->setScale(kCandyScale);
  candy->setPosition(engine::Vec2{-30, 109} * k());
  // A first arc from beyond the left edge to the shore point. Its start, target and scale all grow
  // with k, so v comes out the same on phone and tablet.
  candy->n = 0;
  candy->x0 = throwStart().x;
  candy->y0 = throwStart().y;
  candy->yk = kSegmentScale;
  candy->v = aimedLaunch(throwStart(), leftShorePoint(), kSegmentScale, k());
  // enable means the candy is still stepped and counted by checkCandy; platformEnable means it can
  // still be bounced, lost or eaten. State 0 is the arc to the shore, 1 everything after it.
  candy->enable = true;
  candy->platformEnable = true;
  candy->state = 0;
  candy->runAction(
      engine::RepeatForever::create(engine::RotateBy::create(kCandySpinSeconds, kCandySpinDegrees)));
  candyNode_->addChild(candy);
}

// Drops a clock from just above the window at a random x that keeps clear of both sides. On a
// phone window 480 wide, m is 180 and x runs from 150 to 329. The max with 0 keeps a narrow window
// from turning a negative float into an unsigned number.
void Level13::addClock() {
  const bool tablet = isTablet();
  const float w = ws().width, h = ws().height;
  const uint32_t m = static_cast<uint32_t>(std::max(0.0f, tablet ? w - 600 : w - 300));
  const float x = (tablet ? 300.0f : 150.0f) + static_cast<float>(randomBelow(m));
  engine::Ptr<Clock> clock = Clock::spriteWithSpriteFrame(firstFrameOf("flying-clock"));
  clock->setPosition(x, h + (tablet ? 78.0f : 39.0f));
  clock->v = 0;
  clock->platformEnable = true;
  if (engine::Ptr<engine::Animation> spin = engine::AnimationCache::instance().animationByName("flying-clock"))
    clock->runAction(engine::RepeatForever::create(engine::Animate::create(spin, false)));
  clocks_->addChild(clock);
}

// ---- The frame step -------------------------------------------------------------------------------

void Level13::update(float dt) {
  LevelLayer::update(dt);
  if (timedOut()) return;
  stepPlatform();

  if (startFlag()) {
    candyTime_ += dt;
    // candyTime_ goes back to 0 rather than down by the interval, so at most one candy is thrown
    // per frame and any excess time is dropped.
    if (candyTime_ >= candyStage(currentLevel_).interval) {
      addCandy();
      candyTime_ = 0;
    }
  }

  // The lists are copied: a bounce or a loss adds nodes elsewhere, never to these.
  const std::vector<engine::Ptr<engine::Node>> candies = candyNode_->children();
  for (const engine::Ptr<engine::Node>& node : candies)
    if (auto* candy = dynamic_cast<Candy*>(node.get()); candy && candy->enable) stepCandy(*candy, dt);
  // Runs after the candies have moved, so one eaten or lost in this frame is already disabled and
  // no longer holds the mouth open.
  checkCandy();
  const std::vector<engine::Ptr<engine::Node>> flying = clocks_->children();
  for (const engine::Ptr<engine::Node>& node : flying)
    if (auto* clock = dynamic_cast<Clock*>(node.get())) stepClock(*clock, dt);

  // Nodes are taken out only here, after the loops, so a candy or clock that has left stays valid
  // for the rest of its own step.
  for (const engine::Ptr<engine::Node>& node : leftObjects_) node->removeFromParent(true);
  leftObjects_.clear();
}

// Moves the platform by platformDeltaX_ per frame, not per second, while the last pressed arrow is
// still held. The weak pointer yields nothing if the button is gone. Each moving frame puts the
// streak back at full strength behind the platform; after release it grows and fades out frame by
// frame.
void Level13::stepPlatform() {
  if (engine::Ptr<MultiLayerButton> pressed = selectedItem_.lock(); pressed && pressed->isSelected()) {
    const float x = platformStep(platformNode_->position().x, platformDeltaX_, ws().width);
    platformNode_->setPosition(x, platformNode_->position().y);
    platformMoveEffectSprite_->setFlipX(platformDeltaX_ <= 0);
    platformEffectOpacity_ = 255;
    platformMoveEffectSprite_->setScale(kStreakScale);
    platformMoveEffectSprite_->setPosition(platformNode_->position());
  }
  platformEffectOpacity_ -= kStreakFade;
  platformMoveEffectSprite_->setScale(platformMoveEffectSprite_->scale() + kStreakGrowth);
  // A negative value would not survive the cast to uint8_t below, so it stops at 0.
  if (platformEffectOpacity_ <= 0) platformEffectOpacity_ = 0;
  platformMoveEffectSprite_->setOpacity(static_cast<uint8_t>(platformEffectOpacity_));
}

// Advances one candy along its current arc. At 50 steps a second, a frame of 1/30 s adds about
// 1.67 to n. The rate is that of the current stage, not of the stage the candy was thrown in.
void Level13::stepCandy(Candy& candy, float dt) {
  const float kk = k();
  candy.n += candyStage(currentLevel_).rate * dt;
  const engine::Vec2 at = flightPoint(candy.x0, candy.y0, candy.v, candy.yk, candy.n, kk);
  const float x = at.x, y = at.y;

  // At the shore the candy starts its second arc from the exact shore point with a launch value
  // one step from the previous candy's. x and y still hold the old arc's point, so the new arc
  // shows from the next frame.
  if (candy.state == 0 && x >= leftShorePoint().x) {
    candy.n = 0;
    candy.x0 = leftShorePoint().x;
    candy.y0 = leftShorePoint().y;
    candy.yk = kSegmentScale;
    candy.state = 1;
    candy.v = nextLaunch(previousV_, (engine::rng::arc4random() & 1) != 0);
    previousV_ = candy.v;
  }

  // The first frame at or below the platform line decides: within half a platform width of its
  // centre, edges included, the candy bounces, otherwise it is lost. After a bounce a new arc
  // starts where the candy is, aimed so that it passes through the frog's mouth.
  if (y <= platformLine() && candy.platformEnable) {
    const float px = platformNode_->position().x;
    if (px - platformHalfWidth() <= x && x <= px + platformHalfWidth()) {
      playEffect(kHitSound);
      bouncePlatform();
      candy.n = 0;
      candy.x0 = x;
      candy.y0 = y;
      candy.v = aimedLaunch({x, y}, frogMouthPoint(), candy.yk, kk);
    } else {
      loseCandy(candy, x, y);
    }
  }

  // Testing x is enough because the arc after a bounce is aimed at the mouth point. A candy lost
  // just above has platformEnable off, so it can't be eaten in the same frame.
  if (x >= frogMouthPoint().x && candy.platformEnable) eatCandy(candy);
  candy.setPosition(x, y);
}

// Shows a ripple behind the platform, which removes itself when its animation ends, and dips the
// platform sprite.
void Level13::bouncePlatform() {
  engine::Ptr<engine::Sprite> waves = engine::Sprite::createWithSpriteFrame(firstFrameOf("waves"));
  waves->setScale(1.2f);
  waves->setAnchorPoint({0.5f, 0.15f});
  waves->setPosition(platformNode_->position());
  addChild(waves, 6);
  if (engine::Ptr<engine::Animate> ripple = animateOnce("waves"))
    waves->runAction(engine::Sequence::create(ripple, removal()));
  else
    waves->removeFromParent(false);

  // The dip is relative: a platform 40 high goes down 6 and comes back up 6. Stopping the old
  // actions and centring the sprite first matters, because a bounce in the middle of a dip would
  // otherwise leave it permanently off centre.
  const float dip = kDipFraction * platform_->contentSize().height;
  platform_->stopAllActions();
  platform_->setPosition(platformNode_->contentSize().width / 2, platformNode_->contentSize().height / 2);
  platform_->runAction(engine::Sequence::create(
      engine::MoveBy::create(kDipSeconds, {0, -dip}),
      engine::EaseElasticOut::create(engine::MoveBy::create(kRiseSeconds, {0, dip}))));
}

// The splash removes itself after its last frame, or at once if the animation is missing. Here the
// node's actions may be stopped as well, since the removal is the last step of the sequence.
void Level13::splashAt(engine::Vec2 at, int z) {
  engine::Ptr<engine::Sprite> splash = engine::Sprite::createWithSpriteFrameName("splash0001.png");
  splash->setPosition(at);
  addChild(splash, z);
  engine::Ptr<engine::Animate> drops = animateOnce("splash");
  engine::Ptr<engine::CallFuncN> gone = engine::CallFuncN::create([](engine::Node* node) {
    if (node) node->removeFromParent(true);
  });
  if (drops)
    splash->runAction(engine::Sequence::create(drops, gone));
  else
    splash->removeFromParent(true);
}

void Level13::loseCandy(Candy& candy, float x, float /*y*/) {
  const float kk = k();
  playEffect(kSplashSound);
  // Only init sets candyLose_ back to false, so a single lost candy rules out the trick badge in
  // eatCandy from then on.
  candyLose_ = true;
  trickScoreCount_ = 0;
  candy.platformEnable = false;
  candy.enable = false;
  // The splash is shifted along the flight by half the launch value: with v = 10 on a phone it
  // appears 5 points to the right of x.
  splashAt({x + 0.5f * candy.v * kk, splashHeight()}, 9);

  // A half-transparent copy does the sinking, so the real candy can leave the list at once. The
  // copy hangs on the layer, outside candyNode_, where stepCandy and checkCandy don't reach it.
  engine::Ptr<Candy> sinking = Candy::spriteWithSpriteFrame(candy.displayFrame());
  sinking->setScale(candy.scale());
  sinking->enable = false;
  const engine::Vec2 was = candy.position();  // where the last frame left it
  const engine::Size size = candy.contentSize();
  sinking->setPosition(was.x + 0.15f * size.width, was.y - 0.7f * size.height);
  sinking->setOpacity(kSinkingOpacity);
  addChild(sinking, 8);
  const engine::Size own = sinking->contentSize();
  sinking->runAction(engine::Sequence::create(
      engine::EaseExponentialOut::create(
          engine::MoveTo::create(kCandySinkSeconds, {sinking->position().x + own.width, -own.height})),
      removal()));
  leave(candy);
}

// Scores a point. The trick badge needs three things: a badge still to be won (a non-null trick),
// no candy lost so far, and at least scoreValue() candies eaten.
void Level13::eatCandy(Candy& candy) {
  ++trickScoreCount_;
  if (Notification* trick = notAvailableTrickBadgeProperties();
      trick && !candyLose_ && trickScoreCount_ >= trick->scoreValue())
    showTrickBadge();
  playEffect(kLickSound);
  setScore(score() + 1);
  candy.enable = false;
  leave(candy);
}

// Lets a clock fall at a constant speed. Unlike a candy it is not decided at the platform line:
// until it reaches the water line, 19 points lower on a phone, the platform can still slide under
// it.
void Level13::stepClock(Clock& clock, float dt) {
  const float kk = k();
  clock.v = kClockFallSpeed * kk;
  const float x = clock.position().x;
  const float y = clock.position().y - clock.v * dt;
  clock.setPosition(x, y);

  const float px = platformNode_->position().x;
  if (y <= platformLine() && clock.platformEnable && px - platformHalfWidth() <= x &&
      x <= px + platformHalfWidth()) {
    clockOnTap(TimeBonus::bonusPoint());
    // With the flag off the clock can't pay twice, nor splash in the test below, while it shrinks
    // and fades over the next frames.
    clock.platformEnable = false;
    clock.runAction(engine::ScaleTo::create(kCatchSeconds, 0));
    clock.runAction(engine::Sequence::create(engine::FadeTo::create(kCatchSeconds, 0), removal()));
  }

  if (y <= clockWaterLine() && clock.platformEnable) {
    playEffect(kSplashSound);
    clock.platformEnable = false;
    splashAt({x, splashHeight()}, 11);
    engine::Ptr<Clock> sinking = Clock::spriteWithSpriteFrame(clock.displayFrame());
    sinking->setPosition(clock.position());
    sinking->setOpacity(kSinkingOpacity);
    addChild(sinking, 10);
    sinking->runAction(engine::Sequence::create(
        engine::MoveTo::create(kClockSinkSeconds, {sinking->position().x, -sinking->contentSize().height}),
        removal()));
    leave(clock);
  }
}

// Only queues the node, and the Ptr in the list holds it until update removes it at the end of the
// frame.
void Level13::leave(engine::Node& node) { leftObjects_.push_back(engine::Ptr<engine::Node>(&node)); }

// Opens the frog's mouth when the first candy comes within mouthRadius() and closes it when the
// last one has gone. frogStatus_ (0 closed, 1 open) limits each animation to the change itself;
// without it the animation would restart every frame. With two candies near, the mouth stays open
// until both have left or been eaten.
void Level13::checkCandy() {
  int near = 0;
  const engine::Vec2 mouth = frogMouthPoint();
  for (const engine::Ptr<engine::Node>& node : candyNode_->children()) {
    auto* candy = dynamic_cast<Candy*>(node.get());
    if (!candy || !candy->enable) continue;
    const engine::Vec2 d = candy->position() - mouth;
    if (std::sqrt(d.x * d.x + d.y * d.y) <= mouthRadius()) ++near;
  }
  auto play = [this](const char* animation) {
    frog_->stopAllActions();
    if (engine::Ptr<engine::Animate> a = animateOnce(animation)) frog_->runAction(engine::Sequence::create(a));
  };
  if (near > 0 && frogStatus_ == 0) {
    play("fruit-frog4");
    frogStatus_ = 1;
  } else if (near == 0 && frogStatus_ == 1) {
    play("fruit-frog5");
    frogStatus_ = 0;
  }
}

// ---- Buttons, bonus, clouds -----------------------------------------------------------------------

void Level13::pressedButton(MultiLayerButton& button) {
  selectedItem_ = engine::Weak<MultiLayerButton>(&button);
  if (button.tag() == kLeftArrowTag) platformDeltaX_ = -5 * k();
  if (button.tag() == kRightArrowTag) platformDeltaX_ = 5 * k();
}

// The seconds granted are those of the stage current at the catch. As addCandy moves to the next
// stage right after dropping a clock, that is not the stage that earned it.
void Level13::clockOnTap(engine::Vec2 point) {
  TimeBonus::grant(*this, *clockBackground_, static_cast<int>(bonusTime_), point);
}

void Level13::itemRemoveFromParent(engine::Node* node) {
  if (node) node->removeFromParent(false);
}

// Keeps an unbroken band of big clouds moving. The first cloud's right edge starts at the window's
// right edge, and a second joins it just outside. After 50 s the first has moved one width and
// calls for a new cloud, which appears exactly where the second one's right edge has arrived.
// Later clouds move two widths in 100 s, so there are two at a time and no gap.
void Level13::generateBigCloud(bool first) {
  const float w = ws().width, h = ws().height;
  engine::Ptr<engine::Sprite> cloud = engine::Sprite::createWithSpriteFrameName("clouds.png");
  cloud->setPosition(w, static_cast<float>(0.8 * h));
  addChild(cloud, 2);
  const float width = cloud->contentSize().width;
  engine::Ptr<engine::MoveBy> move;
  if (first) {
    cloud->setAnchorPoint({1, 0.5f});
    generateBigCloud(false);
    move = engine::MoveBy::create(kBigCloudFirstSeconds, {-width, 0});
  } else {
    cloud->setAnchorPoint({0, 0.5f});
    move = engine::MoveBy::create(kBigCloudSeconds, {-2 * width, 0});
  }
  // The level may be gone before a cloud's long trip ends, so the callback holds it weakly and
  // does nothing then.
  engine::Weak<Level13> weak(this);
  cloud->runAction(engine::Sequence::create(move, removal(), engine::CallFunc::create([weak] {
                                              if (engine::Ptr<Level13> level = weak.lock()) level->generateBigCloud(false);
                                            })));
}

// Sends one of five cloud pictures from just beyond the right edge until it is fully past the left
// one, then starts a replacement, so the number of small clouds stays at kSmallClouds. Its height
// is between 0.6 and 1.0 of the window.
void Level13::generateSmallCloud() {
  const float w = ws().width, h = ws().height;
  const int picture = static_cast<int>(engine::rng::rand() % 5) + 1;
  engine::Ptr<engine::Sprite> cloud =
      engine::Sprite::createWithSpriteFrameName(TextFormat::frameName("cloud_0%i.png", picture));
  cloud->setAnchorPoint({0, 0.5f});
  const double lift = 0.6 + 0.4 * static_cast<double>(engine::rng::rand()) / kRandScale;
  cloud->setPosition(w, static_cast<float>(h * lift));
  addChild(cloud, 4);
  // Whole seconds from 70 to 99 plus a fraction below 1: a draw of 44 gives 44 % 30 = 14, so 84
  // and a bit. The differing times spread out the clouds that init starts together.
  const double seconds =
      70 + static_cast<double>(engine::rng::rand() % 30) + static_cast<double>(engine::rng::rand()) / kTwoTo31;
  engine::Weak<Level13> weak(this);
  cloud->runAction(engine::Sequence::create(
      engine::MoveTo::create(static_cast<float>(seconds), {-cloud->contentSize().width, cloud->position().y}),
      removal(), engine::CallFunc::create([weak] {
        if (engine::Ptr<Level13> level = weak.lock()) level->generateSmallCloud();
      })));
}

}  // namespace bsk
