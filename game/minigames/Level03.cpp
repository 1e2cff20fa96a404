/*
 * Runs a colour-matching puzzle: a grid of frogs in two colours, where a tap turns one frog to the
 * other colour and the board is cleared once all match. initLevel deals flags_ (true means the
 * first colour) and builds sprites tagged with their cell k, so flags, frogs and splashes share
 * one index. touchBegan finds the tapped frog, frogOnTap flips its flag, changeFrog swaps its
 * picture, and winningPoints then judges the board. A cleared board scores, grants time and goes
 * to nextLevel, which deals again or shows the score screen. Separately, update makes random frogs
 * croak until time runs out.
 */
#include "game/minigames/Level03.h"

#include <cmath>

#include "engine/actions/Animate.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/RunLoop.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/minigames/TimeBonus.h"
#include "game/storage/ResourceManager.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {

constexpr const char* kPreloadedEffects[] = {"ribbit.caf", "splat_1.caf", "splat_2.caf", "time-pick.caf"};
constexpr const char* kRibbitSoundFormat = "ribbit%d.caf";
constexpr const char* kSplatSoundFormat = "splat_%d.caf";
constexpr int kRibbitSounds = 4;
constexpr int kSplatSounds = 2;
// The splash: grows to full size in 0.1 s and on to 1.1 in 0.2 s while it waits 0.1 s and
// fades out in 0.2 s.
constexpr float kSplatGrowSeconds = 0.1f;
constexpr float kSplatSwellSeconds = 0.2f;
constexpr float kSplatSwellScale = 1.1f;
constexpr float kSplatHoldSeconds = 0.1f;
constexpr float kSplatFadeSeconds = 0.2f;

// Answers 0 to n - 1; a bound of 0 answers 0, since a remainder by zero is undefined.
uint32_t randomBelow(uint32_t n) { return n == 0 ? 0 : engine::rng::arc4random() % n; }

void playEffect(const std::string& file) {
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) audio->playEffect(file);
}

}  // namespace

// Walks the same list that init preloads, so a sound added there is covered at both ends. Without
// a shared audio engine nothing is unloaded.
Level03::~Level03() {
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine())
    for (const char* effect : kPreloadedEffects) audio->unloadEffect(effect);
}

std::string Level03::colourName(const char* format, const std::string& colour) {
  return TextFormat::format(format, colour);
}

// The order matters: initLevel at the end needs frogs_ to exist, the sheets and animations to be
// registered under their names, and currentLevel_ to be a valid stage.
bool Level03::init() {
  if (!initWithBackground(ResourceManager::resouceNameTo568h(kBackground))) return false;
  setTouchEnabled(true);
  frogs_ = engine::create<engine::Node>();
  addChild(frogs_, 0);
  clockBackground_ = engine::create<engine::Node>();
  addChild(clockBackground_, 0);
  flags_.clear();

  for (const char* sheet : {"splat", "color-green", "color-orange", "color-blue", "color-red"}) addSpritesheet(sheet);
  addSpritesheetPvrCcz(TimeBonus::kSheetName);
  for (const char* colour : kColours) {
    const std::string name = colourName(kAnimationFormat, colour);
    // "color-green00%02d.png": the colour goes in first, the frame number stays a format.
    const std::string frames = name + "00%02d.png";
    addAnimationWithName(name, 1, kRibbitFrameCount, frames, kFrameDelay);
  }
  TimeBonus::addAnimation();
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine())
    for (const char* effect : kPreloadedEffects) audio->preloadEffect(effect);

  currentLevel_ = 1;
  currentSublevel_ = 1;
  setTimerTime(kStartTime);
  firstColorCount_ = 0;
  secondColorCount_ = 0;
  initLevel();
  setAchievementTimer(kTrickWindow);
  setAchievementTimerEnable(true);
  return true;
}

void Level03::registerWithTouchDispatcher() {
  engine::Director::instance().touchDispatcher().addTargetedDelegate(this, 0, false);
}

// ---- The rules --------------------------------------------------------------------------------

std::vector<bool> Level03::dealFlags(int n) {
  // Starts from one colour and writes the other n / 2 times; draws may repeat a cell, so between 1
  // and n / 2 cells differ. With n = 9, draws of 2, 5, 2 and 7 leave three cells in one colour and
  // six in the other. From n = 2 upwards both colours are present, so a board is never dealt
  // already cleared.
  if (n <= 0) return {};
  const bool b = (engine::rng::arc4random() & 1u) != 0;
  std::vector<bool> flags(static_cast<size_t>(n), b);
  for (int i = 0; i < n / 2; ++i) flags[randomBelow(static_cast<uint32_t>(n))] = !b;
  return flags;
}

// Cells count along a row first, then by rows, and the grid is centred on the window. With a step
// of 100 in a 480 wide window, three columns stand at x = 140, 240 and 340; cell 4 is then column
// 1 of row 1. Zero columns skip the division.
engine::Vec2 Level03::cellPoint(int k, int columns, int rows, engine::Size win, bool tallPhone) {
  const float sx = tallPhone ? kTallPhoneColumnStep : kColumnStepOfWidth * win.width;
  const float sy = kRowStepOfHeight * win.height;
  const int c = columns > 0 ? k % columns : 0;
  const int r = columns > 0 ? k / columns : 0;
  return {win.width / 2 - sx * static_cast<float>(columns - 1) / 2 + sx * static_cast<float>(c),
          win.height / 2 - sy * static_cast<float>(rows - 1) / 2 + sy * static_cast<float>(r)};
}

// Answers 0 while the colours are mixed. The counts are those of the deal, not of the current
// board: if 3 of 9 frogs began in the first colour, finishing in it pays 3 and finishing in the
// second pays 6. touchBegan reads a positive result as a cleared board, which relies on dealFlags
// having dealt both colours.
int Level03::winningPoints(const std::vector<bool>& flags, int firstColorCount, int secondColorCount) {
  if (flags.empty()) return 0;
  for (bool f : flags)
    if (f != flags.front()) return 0;
  return flags.front() ? firstColorCount : secondColorCount;
}

// Answers the index of the closest candidate no farther than startDistance, or -1 if there is
// none. On equal distances the later index wins, because the comparison includes equality.
int Level03::nearestCandidate(const std::vector<engine::Vec2>& centres, const std::vector<bool>& candidates,
                              engine::Vec2 point, float startDistance) {
  int winner = -1;
  float best = startDistance;
  for (size_t i = 0; i < centres.size() && i < candidates.size(); ++i) {
    if (!candidates[i]) continue;
    const float d = std::hypot(centres[i].x - point.x, centres[i].y - point.y);
    if (d <= best) {
      best = d;
      winner = static_cast<int>(i);
    }
  }
  return winner;
}

// ---- Dealing --------------------------------------------------------------------------------------

void Level03::initLevel() {
  const uint32_t first = randomBelow(kColours.size());
  // Draws from one value fewer and steps over the first colour, so the two can't be equal: with
  // first = 1, draws 0, 1 and 2 become 0, 2 and 3.
  uint32_t second = randomBelow(kColours.size() - 1);
  if (second >= first) ++second;  // uniform among the three others
  firstColorName_ = kColours[first];
  secondColorName_ = kColours[second];
  animationGreenFrog_ = animationByName(colourName(kAnimationFormat, firstColorName_));
  animationOrangeFrog_ = animationByName(colourName(kAnimationFormat, secondColorName_));

  frogs_->removeAllChildren();
  // Both containers are still null on the first deal; later deals empty and detach the old ones
  // before replacing them.
  for (engine::Ptr<engine::Node>* splats : {&splatsGreen_, &splatsOrange_}) {
    if (*splats) {
      (*splats)->removeAllChildren();
      (*splats)->removeFromParent();
    }
    *splats = engine::create<engine::Node>();
    addChild(*splats, 0);
  }

  // currentLevel_ counts from 1 and must not exceed kStageCount here; nextLevel returns before
  // dealing once it does.
  const Stage& stage = kStages[static_cast<size_t>(currentLevel_ - 1)];
  const int n = stage.columns * stage.rows;
  flags_ = dealFlags(n);
  // Taken once per deal and left alone by taps, because the score depends on how the board began.
  firstColorCount_ = 0;
  for (bool f : flags_) firstColorCount_ += f ? 1 : 0;
  secondColorCount_ = n - firstColorCount_;

  const bool tall = engine::Director::instance().device().isTallPhone();
  for (int k = 0; k < n; ++k) {
    const engine::Vec2 p = cellPoint(k, stage.columns, stage.rows, ws(), tall);
    // Every cell gets a hidden splash in both colours, as a frog may be flipped either way. They
    // are added in cell order, so the child index equals k, which frogOnTap relies on.
    for (auto [splats, colour] : {std::pair{splatsGreen_.get(), &firstColorName_},
                                  std::pair{splatsOrange_.get(), &secondColorName_}}) {
      engine::Ptr<engine::Sprite> splat =
          engine::Sprite::createWithSpriteFrameName(colourName(kSplatFrameFormat, *colour));
      splat->setPosition(p);
      splat->setVisible(false);
      splat->setOpacity(0);
      splats->addChild(splat, 0, k);
    }
    const std::string& colour = flags_[static_cast<size_t>(k)] ? firstColorName_ : secondColorName_;
    engine::Ptr<engine::Sprite> frog = engine::Sprite::createWithSpriteFrameName(colourName(kStillFrameFormat, colour));
    frog->setPosition(p);
    frog->setScale(0);
    frogs_->addChild(frog, 0, k);
    frog->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kGrowSeconds, 1.0f)));
  }
  // The sequence runs on the container, so stopping a single frog's actions does not cancel it.
  frogs_->runAction(engine::Sequence::create(engine::DelayTime::create(kGrowSeconds),
                                             engine::CallFunc::create(this, &Level03::setFrogsScale)));
}

// Brings every frog to full size once the growth time is over. A frog tapped while growing needs
// this, since changeFrog stops its actions and leaves it at a partial scale.
void Level03::setFrogsScale() {
  for (const engine::Ptr<engine::Node>& frog : frogs_->children()) frog->setScale(1.0f);
}

// A stage with 2 grids moves on when the counter reaches 3, and the counter restarts at 1. After
// the last stage the score screen replaces the deal, as kStages has no further row.
void Level03::nextLevel() {
  ++currentSublevel_;
  if (currentSublevel_ > kStages[static_cast<size_t>(currentLevel_ - 1)].grids) {
    currentSublevel_ = 1;
    ++currentLevel_;
  }
  if (currentLevel_ > kStageCount) {
    showScoreScreen();
    return;
  }
  initLevel();
}

// ---- Touches ------------------------------------------------------------------------------------

bool Level03::touchBegan(engine::Touch& touch) {
  const engine::Vec2 point = engine::Director::instance().convertToGL(touch.locationInView());
  // The copied pointers keep the frogs alive through this call, even when nextLevel empties the
  // container.
  const std::vector<engine::Ptr<engine::Node>> frogs = frogs_->children();  // snapshot
  std::vector<engine::Vec2> centres;
  std::vector<bool> candidates;
  for (const engine::Ptr<engine::Node>& frog : frogs) {
    // A frog at scale 0 collapses space: its node-space point is far outside (a miss).
    const engine::Vec2 local = frog->convertToNodeSpace(point);
    const engine::Size size = frog->contentSize();
    // The test is made in the frog's own space, so its scale is accounted for; the edges count as
    // hits. Where boxes overlap, several frogs qualify and the nearest centre decides.
    candidates.push_back(local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height);
    centres.push_back(frog->parent() ? frog->parent()->convertToWorldSpace(frog->position()) : frog->position());
  }
  const engine::Size win = engine::Director::instance().winSize();
  // No two points inside the window lie farther apart than its diagonal, so this limit rejects no
  // frog whose centre is on screen.
  const float diagonal = std::hypot(win.width, win.height);
  const int winner = nearestCandidate(centres, candidates, point, diagonal);
  if (winner >= 0) frogOnTap(static_cast<engine::Sprite*>(frogs[static_cast<size_t>(winner)].get()));

  // Judged after the flip and before nextLevel, which replaces both flags and counts. A touch that
  // hits no frog gives 0 and can't clear a board.
  const int points = winner >= 0 ? winningPoints(flags_, firstColorCount_, secondColorCount_) : 0;
  if (points > 0) {
    setScore(score() + points);
    clockOnTap2(TimeBonus::bonusPoint());
    nextLevel();
  }
  return true;
}

// The flag is flipped first, because both the splash and the new picture are chosen from the new
// value.
void Level03::frogOnTap(engine::Sprite* frog) {
  if (!frog) return;
  onStart();
  const int k = frog->tag();
  if (k < 0 || static_cast<size_t>(k) >= flags_.size()) return;
  flags_[static_cast<size_t>(k)] = !flags_[static_cast<size_t>(k)];

  engine::Node* splats = flags_[static_cast<size_t>(k)] ? splatsGreen_.get() : splatsOrange_.get();
  if (splats && static_cast<size_t>(k) < splats->childrenCount()) {
    auto* splat = static_cast<engine::Sprite*>(splats->children()[static_cast<size_t>(k)].get());
    // The same splash is reused whenever this cell returns to its colour. A fade left over from an
    // earlier tap would otherwise hide the new splash too soon.
    splat->stopAllActions();
    playEffect(TextFormat::frameName(kSplatSoundFormat, 1 + randomBelow(kSplatSounds)));
    splat->setVisible(true);
    splat->setScale(0);
    splat->setOpacity(255);
    splat->setRotation(static_cast<float>(randomBelow(360)));
    // Growth and fade run side by side as two sequences and end together: 0.1 + 0.2 s of scaling
    // against 0.1 s of waiting and 0.2 s of fading.
    splat->runAction(engine::Sequence::create(engine::ScaleTo::create(kSplatGrowSeconds, 1.0f),
                                              engine::ScaleTo::create(kSplatSwellSeconds, kSplatSwellScale)));
    splat->runAction(engine::Sequence::create(engine::DelayTime::create(kSplatHoldSeconds),
                                              engine::FadeTo::create(kSplatFadeSeconds, 0),
                                              engine::CallFuncN::create(this, &Level03::splatAnimationCompleted)));
  }
  changeFrog(k);
}

void Level03::changeFrog(int index) {
  engine::Node* node = frogs_->getChildByTag(index);
  if (!node || index < 0 || static_cast<size_t>(index) >= flags_.size()) return;
  auto* frog = static_cast<engine::Sprite*>(node);
  // A croak still running would go on setting frames of the old colour over the new still picture.
  // Growth stops as well, and setFrogsScale makes up for it.
  frog->stopAllActions();
  const std::string& colour = flags_[static_cast<size_t>(index)] ? firstColorName_ : secondColorName_;
  if (engine::Ptr<engine::SpriteFrame> frame =
          engine::SpriteFrameCache::instance().spriteFrameByName(colourName(kStillFrameFormat, colour)))
    frog->setDisplayFrame(frame);
}

// Only hides the splash; removing it would shift the child indexes that frogOnTap uses.
void Level03::splatAnimationCompleted(engine::Node* splat) {
  if (splat) splat->setVisible(false);
}

// ---- Frames and the rest -----------------------------------------------------------------------

void Level03::update(float dt) {
  LevelLayer::update(dt);
  // Once time is out no new croak starts.
  if (timedOut()) return;
  ribbitStep(dt);
}

void Level03::ribbitStep(float dt) {
  ribbitTimer_ -= dt;
  if (ribbitTimer_ > 0) return;
  // The next croak comes 0.1 to 1.0 s later, in steps of 0.1. Adding to the timer keeps the
  // overshoot: at -0.01 a draw of 4 gives 0.49, not 0.5.
  ribbitTimer_ += 0.1 + static_cast<double>(randomBelow(10)) / 10.0;
  const size_t count = frogs_->childrenCount();
  if (count == 0) return;
  auto* frog = static_cast<engine::Sprite*>(frogs_->children()[randomBelow(static_cast<uint32_t>(count))].get());
  const int k = frog->tag();
  // The current flag picks the animation, so a flipped frog croaks in its new colour.
  const bool first = k >= 0 && static_cast<size_t>(k) < flags_.size() && flags_[static_cast<size_t>(k)];
  if (engine::Ptr<engine::Animation> animation = first ? animationGreenFrog_ : animationOrangeFrog_)
    frog->runAction(engine::Animate::create(animation, false));
  const std::string sound = TextFormat::frameName(kRibbitSoundFormat, 1 + randomBelow(kRibbitSounds));
  // The sound follows the animation after a delay, and the callback holds its own copy of the file
  // name and uses no member of the level.
  engine::RunLoop::main().performAfterDelayWeak(kRibbitSoundDelay, engine::Weak<engine::Ref>(this),
                                                [sound] { playEffect(sound); });
}

void Level03::onMenu() { LevelLayer::onMenu(); }

// Dereferences clockBackground_, so it may be called only after init has created that node.
void Level03::clockOnTap2(engine::Vec2 point) { TimeBonus::grant(*this, *clockBackground_, kBonusSeconds, point); }

void Level03::itemRemoveFromParent(engine::Node* node) {
  if (node) node->removeFromParent(false);
}

}  // namespace bsk
