/*
 * Runs a frog-swimming minigame in which the water, the plants and chunks of map tiles scroll down
 * past a frog that stays at one height and changes lanes. init builds the scene; after that,
 * update does nothing beyond the base's work until the start flag is set, and stops again once
 * time is up. Each frame it moves water, chunks and lanes in turn, then tests contacts against the
 * new positions. Contacts feed back into two shared values, the scroll step and the swim frame
 * time. Fish and bubbles run on their own actions and timers, each one arranging its successor.
 */
#include "game/minigames/Level22.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Animate.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "game/storage/ResourceManager.h"

namespace bsk {

namespace {

constexpr const char* kSheets[] = {"level_22", "level_24"};
constexpr const char* kSwimSheet = "frog_swim";
constexpr const char* kFishSheet = "fish";
constexpr const char* kSwimFrames = "frog_swim%.4i.png";
constexpr const char* kFrogFrames = "level_22_frog_%i.png";
constexpr float kFrogFrameSeconds = 1.0f;
constexpr const char* kFishFrames[] = {"fish_01%.4i.png", "fish_02%.4i.png", "fish_03%.4i.png"};
constexpr float kFishFrameSeconds = 0.05f;
constexpr const char* kLeftButtonFrame = "level_22_left_button.png";
constexpr const char* kRightButtonFrame = "level_22_right_button.png";
constexpr float kLeftButtonX = 0.12f, kRightButtonX = 0.88f, kButtonY = 0.11f;  // of the screen
constexpr const char* kPlantsFile = "plants.png";
constexpr const char* kStripeFile = "white.png";
constexpr uint8_t kStripeOpacity = 25;
constexpr int kStripeLanes[] = {1, 3};  // the lanes the stripes lie under
constexpr const char* kBubbleFile = "bubbleParticle.png";
constexpr float kClockTextShare = 0.8f;  // of the clock box's width

// The water: the first colour below, the second above, ten screens tall.
constexpr engine::Color4B kDeepWater{18, 12, 224, 255};
constexpr engine::Color4B kShallowWater{20, 127, 227, 255};
constexpr float kWaterScreens = 10;
constexpr float kWaterStepShare = 5;   // the water slides a fifth of the scroll step
constexpr float kWaterStopMargin = 50;  // points before its end
constexpr float kPlantsStepShare = 20;  // the plants a twentieth
constexpr float kPlantsDrift = 0.0001f;  // and this much of the height a frame more

// Scroll step: points a frame. Chunks are removed half a screen below the bottom.
constexpr float kChunkRemovalFraction = -0.5f;

// Tiles that bob and rock: points (phone, tablet), seconds, degrees.
constexpr float kObstacleBob[] = {10, 15};
// In the paired arrays index 0 is the phone and index 1 the tablet, chosen through isTablet().
constexpr float kThingBob[] = {5, 10};
constexpr float kBobSeconds = 2.0f, kBobEaseRate = 2.0f;
constexpr float kRockSeconds = 2.0f;
constexpr uint32_t kRockDegreesBase = 3, kRockDegreesSpread = 12;

// A knocked obstacle: three stages that overlap, each a move and a turn.
struct KnockStage {
  // The delay counts from the moment of the knock, not from the end of the stage before.
  float delay, seconds;
  engine::Vec2 move;  // times k in x
  float degrees;      // times k
};
// Traced with their delays, the stages run from 0 to 0.25 s, 0.25 to 0.75 s and 0.75 to 4.25 s.
// Together they move the obstacle 185 times k points sideways and 40 points up, and turn it 350
// times k degrees.
constexpr KnockStage kKnockStages[] = {
    {0, 0.25f, {45, 20}, 45},
    {0.25f, 0.5f, {20, 10}, 45},
    {0.75f, 3.5f, {120, 10}, 260},
};

// The frog's turn while a button is held: degrees (clockwise positive) and seconds.
constexpr float kTurnDegrees = 45, kTurnSeconds = 0.3f, kTurnBackSeconds = 0.7f;
// Separate tags let a turn or a swim cycle be replaced without stopping the other, or a lane move
// in progress.
constexpr int kTurnTag = 22001;
constexpr int kSwimTag = 22002;

// The bubble emitters: (phone, tablet) where they differ.
constexpr unsigned kBubbleParticles[] = {40, 80};
constexpr float kBubbleSize[] = {20, 40};  // start and end, each plus or minus itself
constexpr float kBubbleLife[] = {25, 50};
constexpr float kBubbleLifeVar = 10, kBubbleAngle = 90, kBubbleDuration = 5;
constexpr engine::Vec2 kBubblePosVar{10, 0}, kBubbleGravity{0, 2};
constexpr float kBubbleSpeed = 100, kBubbleSpeedVar = 50, kBubbleStartY = -20;
constexpr uint32_t kBubbleGapBase = 1, kBubbleGapSpread = 7;  // seconds
constexpr const char* kBubbleTimerKey = "startBubblesNext";

// A fish: its band's height, a fraction of fishNode's height, is 0.1 + draw / 2^31.
constexpr uint32_t kFishHeightDraws = 429'496'729;
constexpr double kTwoTo31 = 2147483648.0;
constexpr double kFishLowest = 0.1;
constexpr uint32_t kFishDelayBase = 1, kFishDelaySpread = 3;
constexpr uint32_t kFishCrossingBase = 5, kFishCrossingSpread = 10;

// Gives 0 to n - 1; n must not be 0, as the remainder would be undefined.
uint32_t randomBelow(uint32_t n) { return engine::rng::random() % n; }

// Null when there is no animation, when it has no frames, or when its first frame is not a
// SpriteFrame.
engine::Ptr<engine::SpriteFrame> firstFrameOf(const engine::Ptr<engine::Animation>& animation) {
  if (!animation || animation->frames().empty()) return nullptr;
  return engine::Ptr<engine::SpriteFrame>(dynamic_cast<engine::SpriteFrame*>(animation->frames().front().get()));
}

// Null when there is nothing to play, so callers test the result before running it.
engine::Ptr<engine::Action> forever(const engine::Ptr<engine::Animation>& animation) {
  if (!animation || animation->frames().empty()) return nullptr;
  return engine::RepeatForever::create(engine::Animate::create(animation, false));
}

// A move there and back for ever, after a rest, eased in and out.
engine::Ptr<engine::Action> bobbing(float rest, float height) {
  // The way down is the reverse of the eased way up, so each round ends at the height it began and
  // the tile does not drift however long it bobs.
  engine::Ptr<engine::EaseInOut> up =
      engine::EaseInOut::create(engine::MoveBy::create(kBobSeconds, {0, height}), kBobEaseRate);
  engine::Ptr<engine::FiniteTimeAction> down(dynamic_cast<engine::FiniteTimeAction*>(up->reverse().get()));
  // The rest is inside the repeated sequence, so it comes back in every round: a rest of 1 s gives
  // 1 + 2 + 2 = 5 s a round.
  return engine::RepeatForever::create(engine::Sequence::create(
      engine::Ptr<engine::DelayTime>(engine::DelayTime::create(rest)), engine::Ptr<engine::FiniteTimeAction>(up),
      down));
}

// Turns from the starting angle to one side and back, 2 s each way, with the rest repeated in
// every round as in bobbing.
engine::Ptr<engine::Action> rocking(float rest, float degrees) {
  engine::Ptr<engine::RotateBy> turn = engine::RotateBy::create(kRockSeconds, degrees);
  engine::Ptr<engine::FiniteTimeAction> back(dynamic_cast<engine::FiniteTimeAction*>(turn->reverse().get()));
  return engine::RepeatForever::create(engine::Sequence::create(
      engine::Ptr<engine::DelayTime>(engine::DelayTime::create(rest)), engine::Ptr<engine::FiniteTimeAction>(turn),
      back));
}

// A call-back action that holds the level weakly: a level that has gone is not called.
template <class F>
engine::Ptr<engine::CallFunc> weakCall(Level22* level, F call) {
  // lock() yields an owning pointer, which also keeps the level alive until the call returns.
  return engine::CallFunc::create([weak = engine::Weak<Level22>(level), call] {
    if (engine::Ptr<Level22> self = weak.lock()) call(*self);
  });
}

}  // namespace

// ---- Rules ----------------------------------------------------------------------------------

float Level22::laneCentre(int lane, float width) {
  // Lanes count from 0 at the left, and both fractions are of the width, so the lanes keep their
  // proportions on every screen.
  return width * kFirstLaneFraction + width * kLaneStepFraction * static_cast<float>(lane);
}

// A lane counts only within half a point of its centre. A frog on its way between two lanes
// therefore has no lane, which is how stepLanes knows that a move is still running.
std::optional<int> Level22::laneAt(float x, float width) {
  for (int lane = 0; lane < kLaneCount; ++lane) {
    if (std::abs(x - laneCentre(lane, width)) < 0.5f) return lane;
  }
  return std::nullopt;
}

// The factor that stretches tile x positions over the screen: a map 320 wide on a 480-point screen
// gives 1.5. A map without width gives 1, which avoids dividing by zero.
float Level22::tileSpread(float width, float tilesWidth) { return tilesWidth > 0 ? width / tilesWidth : 1.0f; }

// The floor keeps the scroll moving however many obstacles are hit head-on.
float Level22::slowedStep(float step) { return std::max(kSlowestScrollStep, step - kHeadOnStep); }

// The value is the time a frame is shown, so a smaller one swims faster; the lower limit also
// keeps it from reaching zero or below after many boosts, provided that limit is positive.
float Level22::fasterSwim(float seconds) { return std::max(kFastestSwimFrameSeconds, seconds - kSwimTempoStep); }

// The starting frame time is the upper limit, so head-on knocks can undo boosts but cannot make
// the swim slower than it was at the start.
float Level22::slowerSwim(float seconds) { return std::min(kSwimFrameSeconds, seconds + kSwimTempoStep); }

// The frog must be below the obstacle, and further away in height than sideways. (10, -30) is
// head-on; (30, -10) is a side bump, (10, 30) has the frog above, and a tie such as (10, -10) does
// not count.
bool Level22::isHeadOn(engine::Vec2 toFrog) { return std::abs(toFrog.y) > std::abs(toFrog.x) && toFrog.y < 0; }

// ---- Set-up ---------------------------------------------------------------------------------

Level22::~Level22() = default;

bool Level22::isTablet() const { return engine::Director::instance().device().isTablet(); }

bool Level22::init() {
  if (!LevelLayer::init()) return false;
  for (const char* sheet : kSheets) addSpritesheetPvrCcz(sheet);
  speedTilesNodesMoveDelta_ = kStartScrollStep;
  // Must be set before buildFrog, which starts the swim cycle at this frame time.
  swimFrameSeconds_ = kSwimFrameSeconds;
  buildWater();
  buildStripes();
  fishNode_ = engine::create<engine::Node>();
  // As tall as the water, because generateFish takes its heights as fractions of this node and
  // stepWater moves the two together.
  fishNode_->setContentSize({ws().width, ws().height * kWaterScreens});
  addChild(fishNode_, kFishZOrder);

  // The sheet comes before the animation that names its frames, and the animation before
  // buildFrog: startFrogSwim quietly does nothing while frogSwim_ is null.
  addSpritesheetPvrCcz(kSwimSheet);
  frogSwim_ = animationWithTemplate(kSwimFrames, kSwimFrameSeconds);
  addButton(leftButton_, kLeftButtonFrame, kLeftButtonX);
  addButton(rightButton_, kRightButtonFrame, kRightButtonX);
  buildFrog();
  buildFirstChunk();
  // The clock shows its time from the start: the base's 20 s would read until the first press.
  setTimerTime(kPlayMilliseconds);
  // Has to follow setTimerTime, since the scale is worked out from the width of the text now
  // showing.
  fitClockLabel();

  startBuddles();
  runAction(weakCall(this, [](Level22& level) { level.startBubblesNext(); }));

  addSpritesheetPvrCcz(kFishSheet);
  fishAnimations_.clear();
  for (const char* frames : kFishFrames) fishAnimations_.push_back(animationWithTemplate(frames, kFishFrameSeconds));
  // Sets how many fish there are for the whole level: each one calls generateFish once at the end
  // of its crossing and is then removed, so the number holds.
  for (int i = 0; i < kFishCount; ++i) generateFish();
  return true;
}

// "10000.00" is three digits longer than the text the clock box is drawn for: the label is
// made smaller and centred so that it, and every later (shorter) text, stays in the box.
void Level22::fitClockLabel() {
  engine::LabelBMFont* label = timerLabel();
  engine::Node* base = timerLabelBase();
  // Without a label, a box or any text width there is nothing to fit, and the division below would
  // fail on a zero width.
  if (!label || !base || label->contentSize().width <= 0) return;
  const float room = base->contentSize().width * kClockTextShare;
  // Only ever shrinks. For a box 100 wide the room is 80, so a text 120 wide gets a scale of 2/3.
  const float scale = std::min(1.0f, room / label->contentSize().width);
  label->setScale(scale);
  // contentSize is the unscaled width, hence the factor. In the same example x is 50 - 120 * 2/3 /
  // 2 = 10, which centres a label placed by its left edge.
  label->setPosition(base->contentSize().width / 2 - label->contentSize().width * scale / 2, label->position().y);
}

void Level22::buildWater() {
  const float w = ws().width, h = ws().height;
  engine::Ptr<engine::Node> holder = engine::create<engine::Node>();
  holder->setAnchorPoint({0, 0});
  holder->setPosition(0, 0);
  holder->setContentSize({w, h * kWaterScreens});
  holder->setTag(kGradientHolderTag);
  layerGradient_ = engine::LayerGradient::create(kDeepWater, kShallowWater, {0, 1});
  layerGradient_->setContentSize({w, h * kWaterScreens});
  holder->addChild(layerGradient_);
  addChild(holder);

  plants_ = engine::Sprite::createWithFile(kPlantsFile);
  plants_->setAnchorPoint({0, 0});
  plants_->setPosition(0, 0);
  // Drawn for the 480-point screen: the sea floor spans every width.
  if (plants_->contentSize().width > 0) plants_->setScaleX(w / plants_->contentSize().width);
  plants_->setTag(kPlantsTag);
  addChild(plants_);
}

// A faint light band under the second and the fourth lane.
void Level22::buildStripes() {
  const float w = ws().width, h = ws().height;
  for (int lane : kStripeLanes) {
    engine::Ptr<engine::Sprite> stripe = engine::Sprite::createWithFile(kStripeFile);
    stripe->setAnchorPoint({0, 0});
    stripe->setOpacity(kStripeOpacity);
    // Added light: a premultiplied picture's colour already carries the opacity.
    const bool premultiplied = stripe->texture() && stripe->texture()->hasPremultipliedAlpha();
    stripe->setBlendFunc({premultiplied ? engine::blend::kOne : engine::blend::kSrcAlpha, engine::blend::kDstAlpha});
    // The anchor is the bottom left corner, so half a lane step is taken off the centre; the
    // picture is then stretched to one full lane step.
    stripe->setPosition(laneCentre(lane, w) - w * kLaneStepFraction / 2, 0);
    const engine::Size picture = stripe->contentSize();
    if (picture.width > 0 && picture.height > 0) {
      stripe->setScaleX(w * kLaneStepFraction / picture.width);
      stripe->setScaleY(h / picture.height);
    }
    addChild(stripe, kStripeZOrder);
  }
}

MultiLayerButton* Level22::addButton(engine::Ptr<MultiLayerButton>& slot, const char* frame, float xFraction) {
  // slot is the member itself, not a copy: the button handlers later tell left from right by
  // comparing addresses with it.
  slot = engine::create<MultiLayerButton>();
  slot->setButtonDelegate(this);
  slot->setShineTaped(false);
  slot->setMoveTaped(true);
  slot->setEnableMultiTouchLocked(false);
  slot->addLayer(engine::Sprite::createWithSpriteFrameName(frame), true);
  slot->setPosition(ws().width * xFraction, ws().height * kButtonY);
  addChild(slot, kButtonZOrder);
  return slot.get();
}

void Level22::buildFrog() {
  frogAnimation_ = animationWithTemplate(kFrogFrames, kFrogFrameSeconds);
  frog_ = Level22FrogSprite::spriteWithSpriteFrame(firstFrameOf(frogAnimation_));
  frog_->collisionBox()->setScale(kFrogBoxScale);
  // Integer division picks the middle of an odd number of lanes: 5 / 2 is lane 2, counting from 0.
  // Standing exactly on a centre, the frog is found by laneAt from the first frame on.
  frog_->setPosition(laneCentre(kLaneCount / 2, ws().width), ws().height * kFrogHeightFraction);
  addChild(frog_, kFrogZOrder);
  startFrogSwim();
}

// The swim cycle at the current tempo, from its first frame.
void Level22::startFrogSwim() {
  // Without this the old cycle would keep running beside the new one, and both would set the
  // frog's picture.
  frog_->stopActionByTag(kSwimTag);
  if (!frogSwim_) return;
  // The tempo is set on a clone so that frogSwim_ stays an unchanged template for the next
  // restart.
  engine::Ptr<engine::Animation> swim = frogSwim_->clone();
  swim->setDelayPerFrame(swimFrameSeconds_);
  if (engine::Ptr<engine::Action> action = forever(swim)) {
    action->setTag(kSwimTag);
    frog_->runAction(action);
  }
}

// The running swim follows the tempo: it starts again at the new frame time.
void Level22::setSwimFrameSeconds(float seconds) {
  // At a tempo limit fasterSwim and slowerSwim return the value they were given; restarting then
  // would make the frog jump back to its first frame for nothing.
  if (seconds == swimFrameSeconds_) return;
  swimFrameSeconds_ = seconds;
  startFrogSwim();
}

void Level22::buildFirstChunk() {
  tiles_ = ResourceManager::loadTilesWithFile(kTileMapFile);
  currentTilesGridIndex_ = 0;
  liveTileNodes_.clear();
  // Chunk 0 is placed with its lower edge at the top of the screen, so its tiles scroll in from
  // above.
  if (engine::Ptr<engine::Node> chunk = tilesNodeWithIndex(0)) {
    liveTileNodes_.push_back(chunk);
    addChild(chunk, kChunkZOrder);
  }
}

// Builds a new node from the grid on each call and returns null for an index outside the map. A
// chunk that comes round again after the last one therefore does not depend on the node that was
// removed.
engine::Ptr<engine::Node> Level22::tilesNodeWithIndex(int index) {
  if (index < 0 || static_cast<size_t>(index) >= tiles_.size()) return nullptr;
  const TileGrid& grid = *tiles_[static_cast<size_t>(index)];
  const float w = ws().width;
  // Only x positions are spread; heights and the tile pictures keep their size, so the vertical
  // distance between tiles is the same on every width.
  const float spread = tileSpread(w, grid.tilesWidth);
  engine::Ptr<engine::Node> chunk = engine::create<engine::Node>();
  for (const engine::Ptr<GridTile>& tile : grid.items) {
    engine::Ptr<Level22InteractiveSprite> sprite = Level22InteractiveSprite::tileSpriteWithTile(*tile);
    if (!sprite) continue;
    sprite->setPosition(tile->tilePosition().x * spread, tile->tilePosition().y);
    decorate(*sprite);
    chunk->addChild(sprite);
  }
  chunk->setAnchorPoint({0.5f, 0});
  // The node is tilesWidth * spread wide, which equals the screen width for a map with a width, so
  // centring it makes it cover the screen from edge to edge.
  chunk->setPosition(w / 2, ws().height);
  chunk->setContentSize({grid.tilesWidth * spread, grid.tilesHeight});
  return chunk;
}

void Level22::decorate(Level22InteractiveSprite& tile) {
  const size_t device = isTablet() ? 1 : 0;
  if (tile.collisionType() == kObstacle) {
    tile.collisionBox()->setScaleY(kObstacleBoxHeightScale);
    // The two rests are drawn separately, 0 or 1 s each, so neighbouring obstacles need not move
    // in step, nor one obstacle bob and rock in step.
    const auto bobRest = static_cast<float>(randomBelow(2));
    const auto rockRest = static_cast<float>(randomBelow(2));
    // 3 plus 0 to 11, so 3 to 14 degrees.
    const auto degrees = static_cast<float>(kRockDegreesBase + randomBelow(kRockDegreesSpread));
    tile.runAction(bobbing(bobRest, kObstacleBob[device]));
    tile.runAction(rocking(rockRest, degrees));
  } else if (tile.collisionType() == kBobbingThing) {
    tile.runAction(bobbing(static_cast<float>(randomBelow(2)), kThingBob[device]));
  }
}

// ---- Bubbles and fish ------------------------------------------------------------------------

void Level22::startBuddles() {
  const size_t device = isTablet() ? 1 : 0;
  engine::Ptr<engine::ParticleSystem> bubbles = engine::ParticleSystem::create(kBubbleParticles[device]);
  if (!bubbles) return;
  if (engine::Ptr<engine::Texture2D> texture = engine::TextureCache::instance().addImage(kBubbleFile))
    bubbles->setTexture(texture);
  const engine::Color4F white{1, 1, 1, 1}, none{0, 0, 0, 0};
  bubbles->setStartColor(white);
  bubbles->setStartColorVar(none);
  bubbles->setEndColor(white);
  bubbles->setEndColorVar(none);
  bubbles->setStartSize(kBubbleSize[device]);
  // With a variance equal to the size, a phone bubble is anywhere from 0 to 40 in size and a
  // tablet one from 0 to 80.
  bubbles->setStartSizeVar(kBubbleSize[device]);
  bubbles->setEndSize(kBubbleSize[device]);
  bubbles->setEndSizeVar(kBubbleSize[device]);
  bubbles->setLife(kBubbleLife[device]);
  bubbles->setLifeVar(kBubbleLifeVar);
  bubbles->setAngle(kBubbleAngle);
  bubbles->setAngleVar(0);
  bubbles->setDuration(kBubbleDuration);
  bubbles->setPosVar(kBubblePosVar);
  bubbles->setEmitterMode(engine::ParticleSystem::EmitterMode::Gravity);
  bubbles->setSpeed(kBubbleSpeed);
  bubbles->setSpeedVar(kBubbleSpeedVar);
  bubbles->setGravity(kBubbleGravity);
  // Spreads the particle limit over one lifetime: 40 / 25 on a phone and 80 / 50 on a tablet, both
  // 1.6 bubbles a second, or about 8 in the 5 s an emitter runs.
  bubbles->setEmissionRate(static_cast<float>(bubbles->totalParticles()) / bubbles->life());
  bubbles->setAutoRemoveOnFinish(true);
  // At least 1, because randomBelow divides by it.
  const auto width = static_cast<uint32_t>(std::max(1.0f, ws().width));
  bubbles->setPosition(static_cast<float>(randomBelow(width)), kBubbleStartY);
  addChild(bubbles);
}

void Level22::startBubblesNext() {
  startBuddles();
  // 1 to 7 s. An emitter works for 5 s, so after a short gap the next one starts while it is still
  // going.
  const auto gap = static_cast<float>(kBubbleGapBase + randomBelow(kBubbleGapSpread));
  // Scheduling the key again replaces the interval of the running timer.
  schedule(kBubbleTimerKey, [this](float) { startBubblesNext(); }, gap);
}

void Level22::generateFish() {
  if (fishAnimations_.empty()) return;
  const engine::Ptr<engine::Animation>& animation =
      fishAnimations_[engine::rng::rand() % static_cast<uint32_t>(fishAnimations_.size())];
  // Chooses the lower or the upper band of the water; the upper one mirrors the lower.
  const bool low = (engine::rng::rand() & 1) != 0;
  const bool swimsRight = (engine::rng::rand() & 1) != 0;
  const auto delay = static_cast<float>(kFishDelayBase + engine::rng::rand() % kFishDelaySpread);
  const auto crossing = static_cast<float>(kFishCrossingBase + engine::rng::rand() % kFishCrossingSpread);
  // The draw divided by 2^31 is just under 0.2 at most, so r lies between 0.1 and 0.3. In a field
  // ten screens tall that is one to three screens from its bottom or its top.
  const double r = kFishLowest + static_cast<double>(engine::rng::rand() % kFishHeightDraws) / kTwoTo31;

  engine::Ptr<engine::Sprite> fish = engine::Sprite::createWithSpriteFrame(firstFrameOf(animation));
  const float fieldWidth = fishNode_->contentSize().width, fieldHeight = fishNode_->contentSize().height;
  const auto y0 = static_cast<float>(low ? r * fieldHeight : fieldHeight - r * fieldHeight);
  // y0 - h above the layer's bottom edge, wherever the water has slid to.
  const float layerBottom = fishNode_->convertToNodeSpace(convertToWorldSpace({0, 0})).y;
  // With a screen of 320 the field is 3200: a low fish with r = 0.15 has y0 = 480 and starts 160
  // above the bottom edge, half way up the screen. A high one starts six to eight screens up.
  const float y = y0 - ws().height + layerBottom;
  // Half the fish's width beyond the edge hides it completely, both while it waits at the start
  // and when it is removed at the end.
  const float half = fish->contentSize().width / 2;
  fish->setFlipX(swimsRight);
  fish->setPosition(swimsRight ? -half : fieldWidth + half, y);
  fishNode_->addChild(fish, 2);
  if (engine::Ptr<engine::Action> swim = forever(animation)) fish->runAction(swim);
  // Waits 1 to 3 s, crosses in 5 to 14 s, then makes its successor before removing itself. The
  // swim cycle runs as a separate action because it never ends and would hold up the sequence.
  fish->runAction(engine::Sequence::create(
      engine::Ptr<engine::DelayTime>(engine::DelayTime::create(delay)),
      engine::Ptr<engine::MoveTo>(engine::MoveTo::create(crossing, {swimsRight ? fieldWidth + half : -half, y})),
      weakCall(this, [](Level22& level) { level.generateFish(); }),
      engine::Ptr<engine::CallFuncN>(engine::CallFuncN::create([weak = engine::Weak<Level22>(this)](engine::Node* node) {
        if (engine::Ptr<Level22> self = weak.lock()) self->removeNode(node);
      }))));
}

void Level22::removeNode(engine::Node* node) {
  if (node) node->removeFromParent(true);
}

// ---- Buttons ---------------------------------------------------------------------------------

void Level22::pressedButton(MultiLayerButton& button) {
  // Every press calls this, not just the first. The press only starts the level and leans the
  // frog; the lane change is made by stepLanes, which looks at the buttons each frame.
  onStart();
  // A button that is not the right one counts as the left.
  turnFrog(&button == rightButton_.get() ? kTurnDegrees : -kTurnDegrees, kTurnSeconds, true);
}

void Level22::releasedButton(MultiLayerButton& button) {
  // Clearing the flag allows the next lane move for this button, as stepLanes makes one move per
  // press.
  if (&button == leftButton_.get()) leftButtonFlag_ = false;
  if (&button == rightButton_.get()) rightButtonFlag_ = false;
  turnFrog(0, kTurnBackSeconds, false);
}

// One turn at a time: a release takes over from the press's turn.
void Level22::turnFrog(float angle, float seconds, bool eased) {
  frog_->stopActionByTag(kTurnTag);
  // Turns to an absolute angle, so a turn cut short half way still leads to exactly 45, -45 or 0
  // degrees.
  engine::Ptr<engine::ActionInterval> turn = engine::RotateTo::create(seconds, angle);
  if (eased) turn = engine::EaseExponentialOut::create(turn);
  turn->setTag(kTurnTag);
  frog_->runAction(turn);
}

// ---- The frame step --------------------------------------------------------------------------

void Level22::update(float dt) {
  LevelLayer::update(dt);
  // Tested after the base's update, so anything that changes there already counts in this frame.
  if (timedOut() || !startFlag()) return;
  stepWater();
  stepChunks();
  stepLanes();
  stepContacts();
}

void Level22::stepWater() {
  const float h = ws().height;
  engine::Vec2 water = layerGradient_->position();
  // Stops the water while it still covers the screen. With a screen of 320 the limit is 3200 - 320
  // = 2880, so it slides while its whole-point offset is at most 2830, leaving about 50 points in
  // hand above the top edge.
  if (std::abs(std::trunc(water.y)) + kWaterStopMargin <= layerGradient_->contentSize().height - h) {
    water.y -= speedTilesNodesMoveDelta_ / kWaterStepShare;
    layerGradient_->setPosition(water);
  }
  // The same offset as the water, so the fish drift down with it and stop when it does.
  fishNode_->setPosition(layerGradient_->position());
  // The plants have no stop and sink on out of view. At a step of 5 on a screen of 320 they move
  // 0.25 + 0.032 points a frame.
  plants_->setPosition(0, plants_->position().y - speedTilesNodesMoveDelta_ / kPlantsStepShare - kPlantsDrift * h);
}

void Level22::stepChunks() {
  const float h = ws().height;
  const auto top = [](const engine::Node& chunk) { return chunk.position().y + chunk.contentSize().height; };
  std::vector<engine::Ptr<engine::Node>> gone;
  // A chunk added in this pass moves in it too. One chunk a frame at most: a map whose
  // chunks are lower than the step would otherwise keep adding chunks within one frame.
  bool added = false;
  // Goes by index because push_back below may move the vector's storage, and so that the loop also
  // reaches the chunk just added.
  for (size_t i = 0; i < liveTileNodes_.size(); ++i) {
    const engine::Ptr<engine::Node> chunk = liveTileNodes_[i];
    chunk->setPosition(chunk->position().x, chunk->position().y - speedTilesNodesMoveDelta_);
    // Example with h as the screen height and a step of 5: the last chunk's top goes from h + 3 to
    // h - 2, the next chunk is placed at h and then moved to h - 5 in this same pass, so they
    // overlap by 3 points and leave no gap.
    if (!added && !tiles_.empty() && top(*liveTileNodes_.back()) <= h) {
      // After the last chunk the map begins again at chunk 0.
      currentTilesGridIndex_ = (currentTilesGridIndex_ + 1) % static_cast<int>(tiles_.size());
      if (engine::Ptr<engine::Node> next = tilesNodeWithIndex(currentTilesGridIndex_)) {
        liveTileNodes_.push_back(next);
        addChild(next, kChunkZOrder);
      }
      added = true;
    }
    // Only noted here: erasing inside the loop would shift the indexes and skip a chunk. On a
    // screen of 320 a chunk goes when its top is at -160 or lower.
    if (top(*chunk) <= kChunkRemovalFraction * h) gone.push_back(chunk);
  }
  for (const engine::Ptr<engine::Node>& chunk : gone) {
    // Each noted chunk came from this list and is noted once, so the search finds it.
    liveTileNodes_.erase(std::find(liveTileNodes_.begin(), liveTileNodes_.end(), chunk));
    removeNode(chunk.get());
  }
}

void Level22::stepLanes() {
  const float w = ws().width;
  const std::optional<int> lane = laneAt(frog_->position().x, w);
  if (!lane) return;  // between two lanes
  const float y = frog_->position().y;
  // The flag limits a held button to one lane per press, and covers the first frames of a move,
  // when the frog may still be within half a point of its old lane. A press made between lanes
  // leaves the flag clear, so it takes effect on arrival if the button is still held.
  if (leftButton_->isSelected() && *lane > 0 && !leftButtonFlag_) {
    leftButtonFlag_ = true;
    frog_->runAction(engine::MoveTo::create(kLaneMoveSeconds, {laneCentre(*lane - 1, w), y}));
  }
  // On the outermost lane the press has no effect on the lane and the flag stays clear.
  if (rightButton_->isSelected() && *lane < kLaneCount - 1 && !rightButtonFlag_) {
    rightButtonFlag_ = true;
    frog_->runAction(engine::MoveTo::create(kLaneMoveSeconds, {laneCentre(*lane + 1, w), y}));
  }
}

void Level22::stepContacts() {
  // Copies: a knocked obstacle stays where it is, but the lists must not move under the walk.
  const std::vector<engine::Ptr<engine::Node>> chunks = liveTileNodes_;
  for (const engine::Ptr<engine::Node>& chunk : chunks) {
    const std::vector<engine::Ptr<engine::Node>> tiles = chunk->children();
    for (const engine::Ptr<engine::Node>& node : tiles) {
      auto* tile = dynamic_cast<Level22InteractiveSprite*>(node.get());
      if (!tile) continue;
      // A tile acts once: touchTile either hides it or has it tagged as knocked, and the test
      // below passes over both from then on.
      const unsigned type = tile->collisionType();
      // Types outside 1..5 are scenery too.
      if (type == kScenery || type > kBoost || !tile->isVisible() || tile->tag() == kKnockedTag) continue;
      if (tile->isContactWithSprite(*frog_)) touchTile(*tile);
    }
  }
}

// Obstacles stay visible and are knocked away; everything else that gets here disappears, and only
// a boost also changes the scroll step and the swim tempo.
void Level22::touchTile(Level22InteractiveSprite& tile) {
  switch (tile.collisionType()) {
    case kObstacle: knockAside(tile); break;
    case kBoost:
      tile.setVisible(false);
      speedTilesNodesMoveDelta_ = boostedStep(speedTilesNodesMoveDelta_);
      setSwimFrameSeconds(fasterSwim(swimFrameSeconds_));
      break;
    default: tile.setVisible(false); break;
  }
}

void Level22::knockAside(Level22InteractiveSprite& obstacle) {
  // Tagged at once, since the obstacle may go on overlapping the frog for many frames and each one
  // would otherwise knock it again.
  obstacle.setTag(kKnockedTag);
  const engine::Vec2 toFrog = obstacle.collisionVectorToSprite(*frog_);
  // Ends the endless bobbing and rocking, which would go on moving and turning the obstacle during
  // the knock.
  obstacle.stopAllActions();
  // k scales only the sideways move and the turn; the upward part is the same either way. For k =
  // -1 the first stage goes 45 left and 20 up and turns 45 degrees anticlockwise.
  const float k = knockDirection(toFrog);
  for (const KnockStage& stage : kKnockStages) {
    engine::Ptr<engine::Spawn> knock = engine::Spawn::create(
        engine::Ptr<engine::MoveBy>(engine::MoveBy::create(stage.seconds, {stage.move.x * k, stage.move.y})),
        engine::Ptr<engine::RotateBy>(engine::RotateBy::create(stage.seconds, stage.degrees * k)));
    // All stages are started now as separate actions, each waiting out its own delay. The moves
    // are relative and the obstacle stays a child of its chunk, so it keeps scrolling down
    // meanwhile.
    if (stage.delay > 0) {
      obstacle.runAction(engine::Sequence::create(
          engine::Ptr<engine::DelayTime>(engine::DelayTime::create(stage.delay)), engine::Ptr<engine::Spawn>(knock)));
    } else {
      obstacle.runAction(knock);
    }
  }
  // Only swimming up into an obstacle costs speed; a bump from the side knocks it away and leaves
  // the step and the tempo alone.
  if (isHeadOn(toFrog)) {
    speedTilesNodesMoveDelta_ = slowedStep(speedTilesNodesMoveDelta_);
    setSwimFrameSeconds(slowerSwim(swimFrameSeconds_));
  }
}

}  // namespace bsk
