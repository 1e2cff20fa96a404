/*
 * Runs an endless skating track in which the frog keeps its x and the scenery, road and obstacles
 * scroll left past it. init builds the layers, reads the barrier grids and places the frog; the
 * first press of a lane button starts the run. From then on update works out one step for the
 * frame from the speed, the burst and the braking, and gives it to the step methods in a fixed
 * order. Hits change the burst and the braking, which then fade over the following frames. The way
 * covered, counted in metres, is the score.
 */
#include "game/minigames/Level11.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Animate.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/render/MenuItemSprite.h"
#include "engine/render/NumberedFrames.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/minigames/TimeBonus.h"
#include "game/text/LocalizedLabel.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {

// init loads these before anything is built, because the builders look up their frames by name.
constexpr const char* kSheets[] = {"skate.plist", "skate-frog.plist", "time.plist", "speedup.plist"};
// One list serves init and the destructor, so what is preloaded is also unloaded.
constexpr const char* kPreloadedEffects[] = {Level11::kTimePickSound, Level11::kConeSound,
                                             Level11::kLaneChangeSound, Level11::kSpeedUpSound};
constexpr const char* kFont = "dragu.fnt";
constexpr const char* kRoadSurface = "skate-middle.png";
constexpr const char* kLineFrame = "line.png";

// Way and speeds, as fractions of a metre (`meterUnit`) per frame.
constexpr double kStartSpeed = 0.03;
constexpr double kSidewalkSpacing = 2.5;     // metres between sidewalk objects
constexpr double kSpeedUpBurst = 0.02;       // extra step of a speed-up
constexpr double kSpeedUpWay = 5.5;          // metres a speed-up lasts
// The burst is at full strength for the first 1.1 of its 5.5 metres and fades over the remaining
// 4.4.
constexpr double kSpeedUpHold = 0.8;         // the fade-out starts with this part of it left
constexpr double kSpeedUpGain = 0.001;       // kept for the rest of the play
constexpr double kBrakedSpeed = 0.0135;      // with -0.03: the step falls to ~0.0165 mu
constexpr double kBrakingWay = 0.1;
constexpr double kBrakingStep = 0.001;       // ~100 frames of braking
constexpr double kGridCellAdvance = 0.5;     // half a row's width, see stepNextGrid

// Frames of the animations (seconds for the whole run of frames).
constexpr float kSkateSeconds = 0.6f;
constexpr float kSpeedUpSeconds = 0.5f;
constexpr float kClockSeconds = 1.0f;
constexpr float kLaneMoveSeconds = 0.1f;
constexpr float kConeFlightSeconds = 1.0f;
constexpr float kConeTurn = -1440;  // degrees: four turns anticlockwise
constexpr float kConeLandingX = -50;
constexpr float kCaptionRise = 80;  // points
constexpr float kCaptionSeconds = 0.5f;

// Stacking on the road plane.
constexpr int kFrogZ = 3;
constexpr int kClockEffectZ = 3;
constexpr int kCaptionZ = 4;
// Lower than the frog's order, so the frog skates over a speed-up.
constexpr int kSpeedUpZ = 1;

bool isTablet() { return engine::Director::instance().device().isTablet(); }

// Numbered frames from 1 up to the first missing one, spread over `seconds` in all.
engine::Ptr<engine::Animation> numberedAnimation(const char* format, float seconds) {
  engine::Ptr<engine::Animation> animation = engine::animationFromNumberedFrames(format, 1);
  // Callers get an empty animation instead of null, so they test frames().empty() and may use the
  // pointer freely.
  if (!animation) animation = engine::Animation::create({}, 1);
  // The test also keeps the division away from zero frames. Twelve frames over 0.6 s get 0.05 s
  // each.
  if (!animation->frames().empty())
    animation->setDelayPerFrame(seconds / static_cast<float>(animation->frames().size()));
  return animation;
}

// Returns null for an empty animation and for a frame that is not a sprite frame; spriteOn and the
// other callers accept that.
engine::Ptr<engine::SpriteFrame> firstFrame(const engine::Animation& animation) {
  if (animation.frames().empty()) return nullptr;
  return engine::Ptr<engine::SpriteFrame>(dynamic_cast<engine::SpriteFrame*>(animation.frames().front().get()));
}

engine::Ptr<engine::SpriteFrame> lastFrame(const engine::Animation& animation) {
  if (animation.frames().empty()) return nullptr;
  return engine::Ptr<engine::SpriteFrame>(dynamic_cast<engine::SpriteFrame*>(animation.frames().back().get()));
}

engine::Ptr<engine::SpriteFrame> frameNamed(const std::string& name) {
  return engine::SpriteFrameCache::instance().spriteFrameByName(name);
}

// A sprite on a frame; an empty sprite when the frame is missing.
engine::Ptr<engine::Sprite> spriteOn(engine::Ptr<engine::SpriteFrame> frame) {
  engine::Ptr<engine::Sprite> sprite = frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
  return sprite ? sprite : engine::create<engine::Sprite>();
}

// An animation played to its end, then the frame the sprite showed before.
engine::Ptr<engine::Animate> playedOnce(const engine::Ptr<engine::Animation>& animation) {
  return engine::Animate::create(animation, true);
}

void playEffect(const char* file) {
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) audio->playEffect(file);
}

}  // namespace

Level11::~Level11() {
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine())
    for (const char* effect : kPreloadedEffects) audio->unloadEffect(effect);
}

// ---- Set-up -------------------------------------------------------------------------------------

bool Level11::init() {
  if (!LevelLayer::init()) return false;
  const engine::DeviceProfile& device = engine::Director::instance().device();
  // Speeds, distances and grid cells are all multiples of this unit, so it is set before anything
  // is built. The tall-phone test comes last and its value replaces an earlier one.
  meterUnit_ = 120;
  if (device.isTablet()) meterUnit_ = 240;
  if (device.isTallPhone()) meterUnit_ = 142;
  for (const char* sheet : kSheets) engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);

  screenFrame_ = {0, 0, ws().width, ws().height};
  crash_ = false;
  acceleration_ = accelWay_ = decceleration_ = deccelWay_ = 0;
  // The middle of lanes 1 to 3. It must agree with the lane buildFrog places the frog in, or hits
  // would be judged in another lane than the one shown.
  currentTrackNumber_ = 2;
  // With no way left, the first grid is laid on the first frame of the run.
  currentBarrierWay_ = 0;
  // With a unit of 120 the scene starts at 3.6 points a frame.
  speed_ = meterUnit_ * kStartSpeed;
  totalWay_ = 0;
  setTimerTime(kStartTime);
  frogAlignPosX_ = -0.1;
  frogAlignPosY_ = device.isTablet() ? 0.2 : 0.07;

  // The order matters: buildRoad empties barrierLevels_, so the files are read after it, and it
  // creates the layer and the road frame that buildFrog needs.
  buildBackground();
  buildRoad();
  loadBarrierFiles();
  buildFrog();
  timeAnimation_ = numberedAnimation("time%.4i.png", kClockSeconds);
  buildBonusLabel();
  speedUpAnimation_ = numberedAnimation("speedup%.4i.png", kSpeedUpSeconds);
  buildButtons();
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine())
    for (const char* effect : kPreloadedEffects) audio->preloadEffect(effect);
  return true;
}

void Level11::buildBackground() {
  bgParallaxLayer_ = engine::create<ParallaxLayer>();
  bgParallaxLayer_->setParallaxRatio(0.5f);
  addChild(bgParallaxLayer_, 1);
  bgNode_ = engine::create<engine::Node>();
  bgParallaxLayer_->addChild(bgNode_);
  // bg1, bg2, bg1, bg2 side by side; the later two overlap by a point so no seam shows. The
  // node is as wide as the first three: the wrap in stepBackground jumps by two pictures.
  float x = 0, width = 0, height = 0;
  const char* pictures[] = {"skate-bg1.png", "skate-bg2.png", "skate-bg1.png", "skate-bg2.png"};
  for (int i = 0; i < 4; ++i) {
    engine::Ptr<engine::Sprite> picture = spriteOn(frameNamed(pictures[i]));
    picture->setAnchorPoint({0, 0});
    picture->setPosition(x, 0);
    bgNode_->addChild(picture);
    const float w = picture->contentSize().width;
    if (i == 0) height = picture->contentSize().height;
    if (i < 3) width += w;
    // If each picture is 500 wide, they stand at 0, 500, 999 and 1498, and the node's width is
    // 1500.
    x += w - (i >= 1 ? 1.0f : 0.0f);
  }
  bgNode_->setContentSize({width, height});
  bgNode_->setAnchorPoint({0, 1});
  // The node hangs from its top edge. On a phone it is raised by 0.35 of its height, so that part
  // of the picture lies above the screen.
  bgNode_->setPosition(0, isTablet() ? ws().height : ws().height + 0.35f * height);

  // The pictures are numbered from 1, and the first missing number ends the list. A gap would hide
  // the pictures after it.
  for (int i = 1;; ++i) {
    engine::Ptr<engine::SpriteFrame> frame = frameNamed(TextFormat::frameName("street%.4i.png", i));
    if (!frame) break;
    sidewalkObject_.push_back(frame);
  }
  sidewalkWay_ = 0;
  sidewalkParallaxLayer_ = engine::create<ParallaxLayer>();
  sidewalkParallaxLayer_->setScreenVisibleFrame(screenFrame_);
  sidewalkParallaxLayer_->setParallaxRatio(1.0f);
  addChild(sidewalkParallaxLayer_, 2);
}

void Level11::buildRoad() {
  engine::Ptr<engine::Sprite> surface = engine::Sprite::createWithFile(kRoadSurface);
  if (!surface) surface = engine::create<engine::Sprite>();
  surface->setAnchorPoint({0, 0});
  const engine::Size size = surface->contentSize();
  surface->setPosition(0, isTablet() ? 0 : -0.06f * size.height);
  // Stretched to the window's width; a missing picture has width 0 and must not be divided by.
  if (size.width > 0) surface->setScaleX(ws().width / size.width);
  addChild(surface, 0);
  // The height is shared by three lanes: 270 gives 90 points each on a tablet, 133 about 44 on a
  // phone.
  roadFrame_ = isTablet() ? engine::Rect{0, 168, ws().width, 270} : engine::Rect{0, 69, ws().width, 133};

  roadStripsLayer_ = engine::create<ParallaxLayer>();
  roadStripsLayer_->setParallaxRatio(2.0f);
  addChild(roadStripsLayer_, 3);
  stripsNode_ = engine::create<engine::Node>();
  stripsNode_->setPosition(roadFrame_.origin);
  engine::Ptr<engine::SpriteFrame> line = frameNamed(kLineFrame);
  const float lineWidth = line ? spriteOn(line)->contentSize().width : 0;
  // The node counts as two lines wide although three are laid in each row. The third fills the
  // right side while the node moves left by one line before stepStrips sets it back.
  stripsNode_->setContentSize({2 * lineWidth, roadFrame_.size.height});
  roadStripsLayer_->addChild(stripsNode_);
  const float w = stripsNode_->contentSize().width, h = stripsNode_->contentSize().height;
  // The two rows of lines lie at a third and two thirds of the road's height, on the borders
  // between the lanes.
  const engine::Vec2 pieces[] = {{0, h / 3}, {w / 2, h / 3}, {w, h / 3}, {0, 2 * h / 3}, {w / 2, 2 * h / 3}, {w, 2 * h / 3}};
  for (engine::Vec2 at : pieces) {
    engine::Ptr<engine::Sprite> piece = spriteOn(line);
    piece->setAnchorPoint({0, 0.5f});
    piece->setPosition(at);
    stripsNode_->addChild(piece);
  }

  barrierLevelsCounter_ = barriersCounter_ = 0;
  roadBarriersLayer_ = engine::create<ParallaxLayer>();
  roadBarriersLayer_->setScreenVisibleFrame(screenFrame_);
  roadBarriersLayer_->setParallaxRatio(2.0f);
  addChild(roadBarriersLayer_, 4);
  barrierLevels_.clear();
  // The speed-up has no entry here; generateBarrierObjectAtPoint takes its picture from the
  // animation.
  for (int code = RoadSprite::kFirstCone; code <= RoadSprite::kLastCone; ++code)
    barriersFrames_[code] = frameNamed(TextFormat::frameName("cone%i.png", code));
  barriersFrames_[RoadSprite::kClock] = frameNamed("skate-clock.png");
}

void Level11::loadBarrierFiles() {
  // Each file is one stage of the track. The stages keep the order of their numbers, while the
  // grids inside each are shuffled. The first missing number ends the search and is reported just
  // when it is number 1.
  for (int i = 1;; ++i) {
    LevelFile file(TextFormat::frameName(kBarrierFileFormat, i));
    if (!file.exists()) {
      if (i == 1) file.reportMissing("so the road has no barriers");
      break;
    }
    std::vector<Grid> grids = file.loadGrids();
    // Checked before the shuffle, because lineOf finds a line of the file from the grid's place in
    // the list.
    checkBarrierGrids(grids, file);
    file.report();
    ResourceManager::shuffleArray(grids);
    barrierLevels_.push_back(std::move(grids));
  }
}

// This reports but removes nothing. A grid with faults is still laid: unknown codes are skipped
// there, and the lanes are counted from the grid's own number of rows.
void Level11::checkBarrierGrids(const std::vector<Grid>& grids, LevelFile& file) {
  for (size_t g = 0; g < grids.size(); ++g) {
    if (grids[g].size() != kLanes)
      file.problem("the grid at line " + std::to_string(LevelFile::lineOf(grids, g, 0)) + " has " +
                   std::to_string(grids[g].size()) + " rows, not one for each of the three lanes");
    for (size_t r = 0; r < grids[g].size(); ++r)
      for (int code : grids[g][r])
        if (code < 0 || code > RoadSprite::kClock)
          file.problem("line " + std::to_string(LevelFile::lineOf(grids, g, r)) + ": " + std::to_string(code) +
                       " is no barrier code (0 to 7) and places nothing");
  }
}

void Level11::buildFrog() {
  frogAnimation_ = numberedAnimation("skate-frog%.4i.png", kSkateSeconds);
  engine::Ptr<engine::SpriteFrame> first = firstFrame(*frogAnimation_);
  frog_ = first ? CollisionSprite::spriteWithSpriteFrame(first) : nullptr;
  if (!frog_) frog_ = engine::create<CollisionSprite>();
  // Hits are judged on a circle much smaller than the picture, with a radius of 15% of its width
  // and its centre right of the middle.
  frog_->setCollisionRadius(0.15f * frog_->contentSize().width);
  frog_->setCollisionAnchor({0.65f, 0.5f});
  frog_->setAnchorPoint({0, 0});
  frog_->setPosition(lanePosition(2));
  // The frog lives in the barriers' layer, so its order counts against the cones' and collisions
  // compare nodes of one layer.
  roadBarriersLayer_->addChild(frog_, kFrogZ, true);
}

void Level11::buildBonusLabel() {
  // Built once and used again by pickUpClock for each clock. The node is as wide as the wider text
  // and as high as both: texts of 60 by 20 and 80 by 20 give 80 by 40, each centred at x = 40.
  bonusTimeLabel_ = engine::create<engine::Node>();
  engine::Ptr<LocalizedLabel> plus =
      LocalizedLabel::labelWithString(TextFormat::format("+%i", kBonusSeconds), kFont);
  engine::Ptr<LocalizedLabel> seconds = LocalizedLabel::labelWithString(TimeBonus::secondsText(kBonusSeconds), kFont);
  const engine::Size a = plus ? plus->contentSize() : engine::Size{};
  const engine::Size b = seconds ? seconds->contentSize() : engine::Size{};
  const float w = std::max(a.width, b.width), h = a.height + b.height;
  bonusTimeLabel_->setContentSize({w, h});
  if (plus) {
    plus->setAnchorPoint({0.5f, 1});
    plus->setPosition(w / 2, h);
    bonusTimeLabel_->addChild(plus);
  }
  if (seconds) {
    seconds->setAnchorPoint({0.5f, 0});
    seconds->setPosition(w / 2, 0);
    bonusTimeLabel_->addChild(seconds);
  }
}

void Level11::buildButtons() {
  struct Button {
    const char* normal;
    const char* pressed;
    void (Level11::*action)();
    float x;
  };
  const Button buttons[] = {{"upbutton.png", "upbutton1.png", &Level11::selectorUp, 0.11f},
                            {"downbutton.png", "downbutton1.png", &Level11::selectorDown, 0.89f}};
  for (const Button& b : buttons) {
    engine::Ptr<engine::MenuItemSprite> item =
        engine::MenuItemSprite::create(spriteOn(frameNamed(b.normal)), spriteOn(frameNamed(b.pressed)));
    item->setTarget(this, b.action);
    item->setPosition(ws().width * b.x, ws().height * 0.09f);
    currentMenu()->addChild(item);
  }
}

engine::Vec2 Level11::lanePosition(int lane) const {
  const engine::Size frog = frog_ ? frog_->contentSize() : engine::Size{};
  // The lane's part of y is a third of the road's height times the lane, without the road's
  // origin; the share of the frog's height is added to it. On a tablet a frog 200 high in lane 2
  // gets 180 + 40 = 220.
  return {static_cast<float>(frogAlignPosX_ * frog.width),
          static_cast<float>(roadFrame_.size.height / 3 * lane + frogAlignPosY_ * frog.height)};
}

// ---- Buttons ------------------------------------------------------------------------------------

void Level11::start() {
  // changeLane calls this at each press, so everything after the first one must stop here, or the
  // skating loop would be started again.
  if (startFlag()) return;
  if (!frogAnimation_->frames().empty())
    frog_->runAction(engine::RepeatForever::create(playedOnce(frogAnimation_)));
  onStart();
}

void Level11::selectorUp() { changeLane(1); }
void Level11::selectorDown() { changeLane(-1); }

void Level11::changeLane(int delta) {
  start();
  const double lane = currentTrackNumber_ + delta;
  // A press towards the outside at lane 1 or 3 ends here, without sound or move.
  if (lane < 1 || lane > kLanes) return;
  playEffect(kLaneChangeSound);
  // The lane changes at once while the picture needs 0.1 s to follow, so collisions are already
  // judged in the new lane during the move.
  currentTrackNumber_ = lane;
  // A move still running goes on; this one, started later, ends later.
  frog_->runAction(engine::MoveTo::create(kLaneMoveSeconds, lanePosition(static_cast<int>(lane))));
}

// ---- Laying the road ----------------------------------------------------------------------------

void Level11::generateBarrierObjectAtPoint(engine::Vec2 point, const Grid& barriers, engine::Size cellSize) {
  const int rows = static_cast<int>(barriers.size());
  for (int r = 0; r < rows; ++r) {
    const GridRow& row = barriers[static_cast<size_t>(r)];
    for (size_t c = 0; c < row.size(); ++c) {
      const int code = row[c];
      // Code 0 is an empty cell. Codes outside the range, which checkBarrierGrids has reported,
      // place nothing either.
      if (code < RoadSprite::kFirstCone || code > RoadSprite::kClock) continue;
      engine::Ptr<engine::SpriteFrame> frame =
          code == RoadSprite::kSpeedUp ? lastFrame(*speedUpAnimation_) : barriersFrames_[code];
      engine::Ptr<RoadSprite> item = frame ? RoadSprite::spriteWithSpriteFrame(frame) : nullptr;
      if (!item) item = engine::create<RoadSprite>();
      // Grids are written from the top lane down, but lanes count from the bottom: of three rows,
      // row 0 becomes lane 3 and row 2 lane 1. stepCollisions compares this number with the frog's
      // lane.
      item->setRowNumber(rows - r);
      item->setCollisionRadius(0.3f * item->contentSize().width);
      item->setType(code);
      // Items sit in the middle of their cell. On a tablet with cells 240 by 90, column 1 of row 0
      // lies 360 right of the point and 225 above it.
      item->setPosition(point.x + cellSize.width * static_cast<float>(c) + cellSize.width / 2,
                        point.y + cellSize.height * static_cast<float>(rows - 1 - r) + cellSize.height / 2);
      if (code == RoadSprite::kSpeedUp) {
        roadBarriersLayer_->addAutoDeletedChild(item, kSpeedUpZ, true);
        if (!speedUpAnimation_->frames().empty())
          item->runAction(engine::RepeatForever::create(playedOnce(speedUpAnimation_)));
      } else {
        // Lower rows get a higher order, so a nearer cone covers one behind it.
        roadBarriersLayer_->addAutoDeletedChild(item, r + 1, true);
      }
    }
    // The barriers' layer has a ratio of 2, so half a grid's length of way moves it by the whole
    // length. Eight columns of 120 give a way of 480, in which the grid travels 960 and makes room
    // for the next. The last row's length counts; a grid without rows leaves the way used up, and
    // the next grid follows on the next frame.
    currentBarrierWay_ = static_cast<double>(row.size()) * meterUnit_ * kGridCellAdvance;
  }
}

void Level11::roadBarriersLayerAnimationComplited(engine::Node* node) { roadBarriersLayer_->deleteNow(node); }

engine::Ptr<engine::CallFuncN> Level11::completion() {
  // The action holds the level weakly, so one that outlives it does nothing and doesn't keep it
  // alive.
  return engine::CallFuncN::create([weak = engine::Weak<Level11>(this)](engine::Node* node) {
    if (engine::Ptr<Level11> level = weak.lock()) level->roadBarriersLayerAnimationComplited(node);
  });
}

// The plain pointers are borrowed from the layer and are good as long as it keeps the items.
std::vector<RoadSprite*> Level11::roadItems() const {
  std::vector<RoadSprite*> items;
  for (const engine::Ptr<engine::Node>& child : roadBarriersLayer_->children())
    if (auto* item = dynamic_cast<RoadSprite*>(child.get())) items.push_back(item);
  return items;
}

// ---- The run ------------------------------------------------------------------------------------

void Level11::update(float dt) {
  LevelLayer::update(dt);
  if (timedOut() || !startFlag()) return;
  // The step is per frame and does not use dt. With a unit of 120 it is 3.6 at the start, 6.0
  // under a fresh speed-up and 1.98 just after a cone.
  const double d = speed_ + acceleration_ - decceleration_;
  totalWay_ += d;
  stepBackground(d);
  stepSidewalk(d);
  stepStrips(d);
  roadBarriersLayer_->moveByStep({static_cast<float>(-d), 0});
  // Hits come before the two decay steps, so a cone that ends a speed-up has its burst cleared
  // within the same frame, before the next step is worked out.
  stepCollisions();
  stepNextGrid(d);
  stepSpeedUpDecay(d);
  stepBrakingDecay();
  setScore(static_cast<int>(totalWay_ / meterUnit_));
  Notification* trick = notAvailableTrickBadgeProperties();
  // The badge needs a run without a cone: once crash_ is set, no distance earns it.
  if (!crash_ && trick && score() >= trick->scoreValue()) showTrickBadge();
}

void Level11::stepBackground(double d) {
  const float width = bgNode_->contentSize().width;
  // Two thirds of the node are two of its pictures, after which the same pair follows, so the jump
  // back is not seen. With a width of 1500 it jumps right by 1000 once x is -1000 or less. That
  // frame makes no ordinary move.
  if (bgNode_->position().x > -(2.0f / 3.0f * width)) {
    bgParallaxLayer_->moveByStep({static_cast<float>(-d), 0});
  } else {
    bgNode_->setPosition(bgNode_->position().x + 2.0f / 3.0f * width, bgNode_->position().y);
  }
}

void Level11::stepSidewalk(double d) {
  // Without pictures nothing is placed, and the random index is never taken modulo 0.
  if (sidewalkWay_ <= 0 && !sidewalkObject_.empty()) {
    const size_t index = engine::rng::rand() % sidewalkObject_.size();
    engine::Ptr<engine::Sprite> object = spriteOn(sidewalkObject_[index]);
    object->setAnchorPoint({0, 0.15f});
    object->setPosition(screenFrame_.size.width, roadFrame_.origin.y + roadFrame_.size.height);
    sidewalkParallaxLayer_->addAutoDeletedChild(object, true);
    // The next object comes after 2.5 metres of way, which is 300 points with a unit of 120.
    sidewalkWay_ = static_cast<float>(meterUnit_ * kSidewalkSpacing);
  }
  sidewalkWay_ -= static_cast<float>(d);
  sidewalkParallaxLayer_->moveByStep({static_cast<float>(-d), 0});
}

void Level11::stepStrips(double d) {
  const float half = stripsNode_->contentSize().width / 2;
  if (stripsNode_->position().x > -half) {
    roadStripsLayer_->moveByStep({static_cast<float>(-d), 0});
  } else {
    stripsNode_->setPosition(stripsNode_->position().x + half - 5, stripsNode_->position().y);
  }
}

void Level11::stepCollisions() {
  const int lane = static_cast<int>(currentTrackNumber_);
  // A snapshot: a clock picked up leaves the plane and its effects join it meanwhile.
  const std::vector<engine::Ptr<engine::Node>> children = roadBarriersLayer_->children();
  for (const engine::Ptr<engine::Node>& child : children) {
    auto* item = dynamic_cast<RoadSprite*>(child.get());
    // The snapshot may still hold nodes that an earlier hit in this loop took off the layer, and
    // the frog must not be tested against itself.
    if (!item || item == frog_.get() || !roadBarriersLayer_->isChild(item)) continue;
    if (item->rowNumber() != lane || !item->collisionWithSprite(*frog_)) continue;
    item->setFirstCollision(true);
    hit(*item);
  }
}

void Level11::hit(RoadSprite& item) {
  if (RoadSprite::isBarrier(item))
    hitCone(item);
  else if (item.type() == RoadSprite::kSpeedUp)
    hitSpeedUp();
  else if (item.type() == RoadSprite::kClock)
    pickUpClock(item);
}

void Level11::hitCone(RoadSprite& cone) {
  playEffect(kConeSound);
  // Taken out of the scrolling, since the layer's steps would otherwise disturb the flight to the
  // corner.
  roadBarriersLayer_->ignoreMove(&cone);
  // RotateBy: the cone starts upright, so it ends at -1440 degrees after four whole turns (a
  // rotation "to" that angle would take the shortest way, which is no turn at all).
  cone.runAction(engine::Sequence::create(
      engine::Spawn::create(engine::RotateBy::create(kConeFlightSeconds, kConeTurn),
                            engine::MoveTo::create(kConeFlightSeconds, {kConeLandingX, screenFrame_.size.height})),
      completion()));
  // The gain from earlier speed-ups is braked away too, so the step falls to the same value at any
  // speed. With a unit of 120 and a speed of 3.6 the braking is 1.62 and leaves 1.98; at 3.84 it
  // is 1.86 and leaves 1.98 again.
  decceleration_ = meterUnit_ * kBrakedSpeed + speed_ + meterUnit_ * (-kStartSpeed);
  deccelWay_ = meterUnit_ * kBrakingWay;
  // Ends a running speed-up: with no way left, stepSpeedUpDecay sets the burst to 0.
  accelWay_ = 0;
  crash_ = true;
}

void Level11::hitSpeedUp() {
  playEffect(kSpeedUpSound);
  // The burst and its way are set, not added, so a second speed-up renews the first instead of
  // doubling it. The small gain in speed_ does add up, 0.12 points a frame each time with a unit
  // of 120.
  acceleration_ = meterUnit_ * kSpeedUpBurst;
  accelWay_ = meterUnit_ * kSpeedUpWay;
  speed_ += meterUnit_ * kSpeedUpGain;
}

void Level11::pickUpClock(RoadSprite& clock) {
  // A copy, because the effect and the caption start from the clock's place and the clock itself
  // is removed at the end.
  const engine::Vec2 p = clock.position();
  playEffect(kTimePickSound);
  engine::Ptr<engine::Sprite> effect = spriteOn(lastFrame(*timeAnimation_));
  effect->setPosition(p);
  effect->setBlendFunc({engine::blend::kSrcAlpha, engine::blend::kDstAlpha});
  roadBarriersLayer_->addChild(effect, kClockEffectZ, true);
  effect->runAction(engine::Sequence::create(playedOnce(timeAnimation_), completion()));

  // There is one caption node. If it is still rising from the last clock, it has to leave the
  // layer before it can be added again.
  if (roadBarriersLayer_->isChild(bonusTimeLabel_.get())) roadBarriersLayer_->deleteNow(bonusTimeLabel_.get());
  bonusTimeLabel_->setPosition(p);
  roadBarriersLayer_->addChild(bonusTimeLabel_, kCaptionZ, true);
  bonusTimeLabel_->runAction(
      engine::Sequence::create(engine::MoveTo::create(kCaptionSeconds, {p.x, p.y + kCaptionRise}), completion()));

  roadBarriersLayer_->deleteNow(&clock);
  // The timer counts in milliseconds, so the bonus seconds are multiplied by 1000.
  setTimerTime(timer() + kBonusSeconds * 1000.0);
}

void Level11::stepNextGrid(double d) {
  currentBarrierWay_ -= d;
  // Waits until the last grid's way is used up. Without any barrier file the road stays empty.
  if (currentBarrierWay_ > 0 || barrierLevels_.empty()) return;
  const std::vector<Grid>& grids = barrierLevels_[static_cast<size_t>(barrierLevelsCounter_)];
  // A file without grids lays nothing, but the counters below still move on to the next file.
  if (!grids.empty())
    generateBarrierObjectAtPoint({roadFrame_.size.width, roadFrame_.origin.y},
                                 grids[static_cast<size_t>(barriersCounter_)],
                                 {static_cast<float>(meterUnit_), roadFrame_.size.height / 3});
  ++barriersCounter_;
  if (barriersCounter_ >= static_cast<int>(grids.size())) {
    barriersCounter_ = 0;
    ++barrierLevelsCounter_;
    // After the last file the counter stays on it, so its grids repeat in the same order and the
    // index remains valid.
    if (barrierLevelsCounter_ >= static_cast<int>(barrierLevels_.size()))
      barrierLevelsCounter_ = static_cast<int>(barrierLevels_.size()) - 1;
  }
}

void Level11::stepSpeedUpDecay(double d) {
  if (accelWay_ > 0) {
    const double fadeWay = meterUnit_ * kSpeedUpWay * kSpeedUpHold;
    // The burst falls in proportion to the way covered. With a unit of 120 the fade covers 528
    // points, so a step of 6 takes 6/528 of 2.4 off, about 0.027.
    if (acceleration_ >= 0 && accelWay_ <= fadeWay) acceleration_ += (meterUnit_ * -kSpeedUpBurst) / (fadeWay / d);
    accelWay_ -= d;
  } else {
    accelWay_ = 0;
    // Rounding and the uneven last step can leave a small rest, which is cleared here.
    acceleration_ = 0;
  }
}

void Level11::stepBrakingDecay() {
  if (deccelWay_ > 0) {
    // The divisor is -100, so each frame takes a hundredth of the full braking away: 0.0162 of
    // 1.62 with a unit of 120. Unlike the speed-up, this fades by frames and not by way.
    decceleration_ += (meterUnit_ * kBrakedSpeed + speed_ + meterUnit_ * -kStartSpeed) /
                      ((meterUnit_ * -kBrakingWay) / (meterUnit_ * kBrakingStep));
    deccelWay_ -= meterUnit_ * kBrakingStep;
  } else {
    deccelWay_ = 0;
    decceleration_ = 0;
  }
}

void Level11::stop() {
  LevelLayer::stop();
  // The skating loop repeats forever and has to be ended by hand; a lane move still running stops
  // with it.
  frog_->stopAllActions();
}

}  // namespace bsk
