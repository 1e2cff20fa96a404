/*
 * Runs a tapping game on a grid of frogs. init loads the sheets and sounds and deals the first
 * grid; from then on touches drive the play. touchBegan counts the finger, tapAt passes the tap to
 * the frogs it hits and pop scores them; once no frog is enabled, the bonus is granted and
 * nextLevel deals again or shows the score. Between taps, update adds random ribbits. The children
 * of frogs_ are the grid itself, so code walking them must allow for their being replaced.
 */
#include "game/minigames/Level01.h"

#include <algorithm>

#include "engine/actions/Animate.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/render/AnimationCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/level/Frog.h"
#include "game/level/FrogWithHelmet.h"
#include "game/level/FrogWithHelmet3.h"
#include "game/minigames/TimeBonus.h"
#include "game/storage/ResourceManager.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {

// The frog sprite and, for the helmet kinds, the helmet: what grows in and what pops.
engine::Sprite* helmetOf(Frog& frog) {
  if (auto* helmet = dynamic_cast<FrogWithHelmet*>(&frog)) return helmet->helmetSprite().get();
  if (auto* light = dynamic_cast<FrogWithHelmet3*>(&frog)) return light->helmetSprite().get();
  return nullptr;
}

void growSprite(engine::Sprite* sprite, float from) {
  // helmetOf gives null for a plain frog, so a missing sprite is simply skipped.
  if (!sprite) return;
  sprite->setScale(from);
  sprite->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(Level01::kGrowSeconds, 1.0f)));
}

}  // namespace

// ---- Tables and layout -------------------------------------------------------------------------

const Level01::Stage& Level01::stage(int number) {
  return kStages[static_cast<size_t>(std::clamp(number, 1, kStageCount) - 1)];
}

std::vector<Level01::FrogKind> Level01::dealKinds(int number) {
  const Stage& row = stage(number);
  std::vector<FrogKind> kinds(static_cast<size_t>(row.columns * row.rows), FrogKind::Plain);
  int count = 0;
  FrogKind kind = FrogKind::Plain;
  // Stages 1 to 4 match neither range and keep a count of 0. Stage 5 gets one light helmet among
  // its 10 frogs, stage 9 two full helmets among 8.
  if (number >= kFirstHelmetStage) {
    count = row.helmets;
    kind = FrogKind::Helmet;
  } else if (number >= kFirstLightHelmetStage && number <= kLastLightHelmetStage) {
    count = row.lightHelmets;
    kind = FrogKind::LightHelmet;
  }
  std::vector<size_t> free(kinds.size());
  for (size_t i = 0; i < free.size(); ++i) free[i] = i;
  for (int i = 0; i < count && !free.empty(); ++i) {
    const size_t pick = engine::rng::arc4random() % free.size();
    kinds[free[pick]] = kind;
    // Taking the used place out of the list keeps it from being drawn twice, which would leave
    // fewer helmets than the table asks for.
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  return kinds;
}

engine::Vec2 Level01::gridSteps(engine::Size window) {
  const bool tall = engine::Director::instance().device().isTallPhone();
  return {tall ? kTallPhoneColumnStep : kColumnStepOfWidth * window.width, kRowStepOfHeight * window.height};
}

engine::Vec2 Level01::frogPosition(engine::Size window, engine::Vec2 steps, int columns, int rows, int c, int r) {
  // The first column lies half the grid's span left of the middle. With 4 columns, a step of 57.6
  // and a window 480 wide, c = 0 gives 240 - 86.4 = 153.6 and c = 3 gives 326.4.
  return {window.width / 2 - steps.x * static_cast<float>(columns - 1) / 2 + steps.x * static_cast<float>(c),
          window.height / 2 - steps.y * static_cast<float>(rows - 1) / 2 + steps.y * static_cast<float>(r)};
}

// ---- Life ------------------------------------------------------------------------------------------

bool Level01::init() {
  if (!initWithBackground(ResourceManager::resouceNameTo568h(kBackground))) return false;
  setTouchEnabled(true);
  // Has to exist before initLevel, which empties this node and fills it with the first grid.
  frogs_ = engine::create<engine::Node>();
  addChild(frogs_, 0);
  clockBackground_ = engine::create<engine::Node>();
  addChild(clockBackground_, kClockBackgroundZ);
  loadResources();
  currentLevel_ = 1;
  currentSublevel_ = 1;
  initLevel();
  setTimerTime(kStartTimeMs);
  touchCount_ = 0;
  ribbitTimer_ = 0;
  setAchievementTimer(kTrickWindowMs);
  setAchievementTimerEnable(true);
  return true;
}

Level01::~Level01() {
  engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine();
  // This is the list loadResources preloads from, so an effect added to it is also unloaded here.
  for (const char* effect : kPreloadedEffects) audio->unloadEffect(effect);
}

void Level01::loadResources() {
  addSpritesheetPvrCcz(TimeBonus::kSheetName);
  addSpritesheet("helmet");
  addSpritesheet("helmet_animation");
  addSpritesheetPvrCcz("frog-pop");
  addSpritesheetPvrCcz("frog-ribbit");

  engine::AnimationCache& cache = engine::AnimationCache::instance();
  // pop finds this animation by name in the cache; if it could not be built, frogs still score and
  // sound but show no pop.
  if (engine::Ptr<engine::Animation> pop = animationWithTemplate(kPopFrames, kFrameDelay, 1, 17)) {
    cache.addAnimation(pop, kPopAnimation);
  }
  animationRibbit_ = animationWithTemplate(kRibbitFrames, kFrameDelay, 1, 28);
  TimeBonus::addAnimation();
  if (engine::Ptr<engine::Animation> helmet = animationWithTemplate(kHelmetFrames, kFrameDelay, 1, 15)) {
    cache.addAnimation(helmet, kHelmetAnimation);
  }

  engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine();
  for (const char* effect : kPreloadedEffects) audio->preloadEffect(effect);
}

// ---- Grids -----------------------------------------------------------------------------------------

engine::Ptr<Frog> Level01::makeFrog(FrogKind kind) const {
  switch (kind) {
    case FrogKind::Helmet: return engine::create<FrogWithHelmet>();
    case FrogKind::LightHelmet: return engine::create<FrogWithHelmet3>();
    case FrogKind::Plain: break;
  }
  return engine::create<Frog>();
}

// Frog and helmet share one duration and ease, so they reach full size together.
void Level01::growIn(Frog& frog, FrogKind kind) {
  if (kind == FrogKind::Plain) {
    growSprite(frog.frogSprite().get(), kPlainStartScale);
    return;
  }
  growSprite(frog.frogSprite().get(), 0);
  growSprite(helmetOf(frog), 0);
}

void Level01::initLevel() {
  frogs_->removeAllChildren(true);
  const Stage& row = stage(currentLevel_);
  const std::vector<FrogKind> kinds = dealKinds(currentLevel_);
  const engine::Size window = ws();
  const engine::Vec2 steps = gridSteps(window);
  size_t k = 0;
  for (int r = 0; r < row.rows; ++r) {
    // k runs through the grid in the order dealKinds uses, so kinds[k] belongs to column c of row
    // r. It advances in the loop header, so skipping a frog does not shift the kinds of those
    // after it.
    for (int c = 0; c < row.columns; ++c, ++k) {
      const FrogKind kind = kinds[k];
      engine::Ptr<Frog> frog = makeFrog(kind);
      if (!frog) continue;
      frog->setPosition(frogPosition(window, steps, row.columns, row.rows, c, r));
      frogs_->addChild(frog);
      growIn(*frog, kind);
    }
  }
}

void Level01::nextLevel() {
  ++currentSublevel_;
  // Stage 1 has one grid, so the first call makes the count 2, resets it to 1 and moves on to
  // stage 2. Stage 24 stays for 999 grids.
  if (currentSublevel_ > stage(currentLevel_).grids) {
    currentSublevel_ = 1;
    ++currentLevel_;
  }
  // Must be tested before initLevel: stage() clamps its number, so stage 25 would quietly deal
  // stage 24 again.
  if (currentLevel_ > kStageCount) {
    // From here on tapAt ignores taps on the finished grid.
    finished_ = true;
    showScoreScreen();
    return;
  }
  initLevel();
}

// ---- Touches ---------------------------------------------------------------------------------------

void Level01::registerWithTouchDispatcher() {
  engine::Director::instance().touchDispatcher().addTargetedDelegate(this, kTouchPriority, false);
}

bool Level01::touchBegan(engine::Touch& touch) {
  ++touchCount_;
  // A finger over the limit does nothing, but it is still claimed and counted, so that its end
  // lowers the count again.
  if (touchCount_ > kMaxFingers) return true;
  onStart();
  tapAt(engine::Director::instance().convertToGL(touch.locationInView()));
  return true;
}

void Level01::touchMoved(engine::Touch& /*touch*/) {}

// The floor of 0 matters after resumed has cleared the count: an end arriving later would make it
// negative and let an extra finger play.
void Level01::touchEnded(engine::Touch& /*touch*/) { touchCount_ = std::max(0, touchCount_ - 1); }

void Level01::touchCancelled(engine::Touch& /*touch*/) { touchCount_ = std::max(0, touchCount_ - 1); }

void Level01::tapAt(engine::Vec2 point) {
  if (finished_ || timedOut() || handedOver()) return;
  const engine::Vec2 local = frogs_->convertToNodeSpace(point);
  // A snapshot: a pop never changes the grid, but the bonus below deals a new one.
  const std::vector<engine::Ptr<engine::Node>> grid = frogs_->children();
  // The loop does not stop at the first hit, so one tap can reach several frogs whose borders
  // overlap.
  for (const engine::Ptr<engine::Node>& node : grid) {
    auto* frog = dynamic_cast<Frog*>(node.get());
    if (!frog || !frog->inBorder(local.x, local.y)) continue;
    frog->onTap();
    // onTap can leave the frog enabled, as when it just loses its helmet. The point and the pop
    // wait until it is disabled.
    if (!frog->enable()) pop(*frog);
  }
  if (!anyFrogEnabled()) {
    // Granted before nextLevel, so the bonus of the very last grid is added before the score
    // screen is asked for.
    clockOnTap2(TimeBonus::bonusPoint());
    nextLevel();
  }
}

void Level01::pop(Frog& frog) {
  setScore(score() + 1);
  engine::Sprite* sprite = frog.frogSprite().get();
  if (sprite) {
    // Ends a ribbit still running, which would otherwise go on changing the picture during the
    // pop.
    sprite->stopAllActions();
    engine::Ptr<engine::Animation> animation = engine::AnimationCache::instance().animationByName(kPopAnimation);
    if (animation && !animation->frames().empty()) sprite->runAction(engine::Animate::create(animation, false));
  }
  playThroughSource(kPopSound);
}

bool Level01::anyFrogEnabled() const {
  for (const engine::Ptr<engine::Node>& node : frogs_->children()) {
    if (auto* frog = dynamic_cast<Frog*>(node.get()); frog && frog->enable()) return true;
  }
  return false;
}

// ---- Frames and hooks ------------------------------------------------------------------------------

void Level01::update(float dt) {
  LevelLayer::update(dt);
  if (timedOut() || handedOver()) return;
  ribbitStep(dt);
}

void Level01::ribbitStep(float dt) {
  ribbitTimer_ -= dt;
  if (ribbitTimer_ > 0) return;
  // Adds 0.1 to 1.0 seconds in steps of 0.1. Adding instead of assigning keeps the time already
  // overrun: from -0.02, a draw of 4 gives 0.48.
  ribbitTimer_ += 0.1 + static_cast<double>(engine::rng::arc4random() % 10) / 10.0;
  const std::vector<engine::Ptr<engine::Node>>& grid = frogs_->children();
  if (grid.empty()) return;
  auto* frog = dynamic_cast<Frog*>(grid[engine::rng::arc4random() % grid.size()].get());
  // A popped frog can be drawn too; that turn stays silent, so ribbits grow rarer as the grid
  // empties.
  if (!frog || !frog->enable()) return;
  if (engine::Sprite* sprite = frog->frogSprite().get(); sprite && animationRibbit_ &&
                                                          !animationRibbit_->frames().empty()) {
    // One ribbit at a time on a frog: a new one starts over.
    sprite->stopActionByTag(kRibbitActionTag);
    engine::Ptr<engine::Animate> ribbit = engine::Animate::create(animationRibbit_, false);
    ribbit->setTag(kRibbitActionTag);
    sprite->runAction(ribbit);
  }
  const int file = 1 + static_cast<int>(engine::rng::arc4random() % 4);
  playThroughSource(TextFormat::format(kRibbitSounds, file));
}

void Level01::playThroughSource(const std::string& file) {
  // Finished sources are dropped when the next sound is asked for, so the list does not grow over
  // a long game.
  std::erase_if(playing_, [](const engine::Ptr<engine::SoundSource>& s) { return !s->isPlaying(); });
  engine::Ptr<engine::SoundSource> source = AudioFacade::sharedEngine()->soundSourceForFile(file);
  if (!source) return;
  source->play();
  playing_.push_back(std::move(source));
}

void Level01::paused(engine::Node* overlay) { LevelLayer::paused(overlay); }

void Level01::resumed(engine::Node* overlay) {
  LevelLayer::resumed(overlay);
  // Fingers that were down when the level paused never report their end.
  touchCount_ = 0;
}

void Level01::clockOnTap2(engine::Vec2 point) { TimeBonus::grant(*this, *clockBackground_, kBonusSeconds, point); }

void Level01::itemRemoveFromParent(engine::Node* node) {
  if (node) node->removeFromParent(false);
}

}  // namespace bsk
