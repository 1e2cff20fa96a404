/*
 * Plays a two-finger matching game on frog grids read from a text file. init loads the animations
 * before it lays out the first grid, because a frog takes its picture from its colour's animation.
 * Fingers gather in touches_, the pair test turns the two oldest into touchedFrogs_, and a match
 * removes those frogs from the layer and from frogs_. Once frogs_ is empty the next grid follows
 * with a time bonus. A frog's colour travels as its node tag, from the grid cell to the
 * comparison.
 */
#include "game/minigames/Level17.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/actions/Animate.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/minigames/FrogSprite.h"
#include "game/minigames/TimeBonus.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {

void playEffect(const char* file) {
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) audio->playEffect(file);
}

bool hasFrames(const engine::Ptr<engine::Animation>& animation) {
  return animation && !animation->frames().empty();
}

// Null for a missing or empty animation, or when its first entry is not a SpriteFrame; pop tests
// for that before it makes a burst.
engine::Ptr<engine::SpriteFrame> firstFrame(const engine::Ptr<engine::Animation>& animation) {
  if (!hasFrames(animation)) return nullptr;
  return engine::Ptr<engine::SpriteFrame>(dynamic_cast<engine::SpriteFrame*>(animation->frames().front().get()));
}

}  // namespace

// ---- The rules ------------------------------------------------------------------------------------

int Level17::croakDelay(std::vector<int>& drawn, int delay) {
  // The delay changes during the pass, so order counts: with 2, 3 drawn before, a new 2 becomes 3
  // and then 4, while with 3, 2 it ends at 3. The result can exceed kMaxCroakDelay.
  for (int earlier : drawn)
    if (earlier == delay) ++delay;
  drawn.push_back(delay);
  return delay;
}

engine::Vec2 Level17::gridSteps(engine::Size window, bool tallPhone) {
  return {tallPhone ? kTallPhoneColumnStep : kColumnStepOfWidth * window.width, kRowStepOfHeight * window.height};
}

engine::Vec2 Level17::cellPosition(engine::Size window, engine::Vec2 steps, int rows, int fromBottom, int cells,
                                   int column) {
  // n cells span n - 1 steps, so the first lies half that span before the middle. With 320 points
  // of height, a step of 57.6 and 5 rows, bottom is 160 - 115.2 = 44.8 and the top row is at
  // 275.2. A row with one cell fewer starts half a step further right.
  const float bottom = 0.5f * window.height - steps.y * static_cast<float>(rows - 1) / 2;
  const float left = 0.5f * window.width - steps.x * static_cast<float>(cells - 1) / 2;
  return {left + static_cast<float>(column) * steps.x, bottom + static_cast<float>(fromBottom) * steps.y};
}

FrogSprite* Level17::frogAt(const std::vector<engine::Ptr<FrogSprite>>& frogs, engine::Vec2 point,
                            engine::Size window) {
  FrogSprite* chosen = nullptr;
  float best = std::hypot(window.width, window.height);
  for (const engine::Ptr<FrogSprite>& frog : frogs) {
    if (!frog->touchAreaContains(point)) continue;
    // The finger is in scene points, so the frog's position is brought there through its parent
    // before measuring.
    const engine::Vec2 at = frog->parent() ? frog->parent()->convertToWorldSpace(frog->position()) : frog->position();
    const float distance = std::hypot(point.x - at.x, point.y - at.y);
    if (distance <= best) {
      best = distance;
      chosen = frog.get();
    }
  }
  return chosen;
}

void Level17::checkGrids(const std::vector<Grid>& grids, LevelFile& file) {
  const bool anyFrog = std::any_of(grids.begin(), grids.end(), [](const Grid& grid) {
    return std::any_of(grid.begin(), grid.end(), [](const GridRow& row) {
      return std::any_of(row.begin(), row.end(), [](int cell) { return cell >= 1 && cell <= kColourCount; });
    });
  });
  if (!grids.empty() && !anyFrog) file.problem("holds no frog at all");
  for (size_t g = 0; g < grids.size(); ++g) {
    std::map<int, int> frogs;
    for (size_t r = 0; r < grids[g].size(); ++r)
      for (int cell : grids[g][r]) {
        // A bad cell is noted and left out of the count, just as placement skips it, so the parity
        // below is that of the frogs really laid out.
        if (cell < 0 || cell > kColourCount)
          file.problem("line " + std::to_string(LevelFile::lineOf(grids, g, r)) + ": " + std::to_string(cell) +
                       " is no frog colour (0 to 8)");
        else if (cell > 0)
          ++frogs[cell];
      }
    const std::string grid = "the grid at line " + std::to_string(LevelFile::lineOf(grids, g, 0));
    if (frogs.empty()) file.problem(grid + " holds no frog, so the play stops there");
    // A match takes two frogs of one colour, so 3 of a colour leave 1 that nothing can pair with,
    // and nextGrid waits for an empty list.
    for (const auto& [colour, count] : frogs)
      if (count % 2 != 0)
        file.problem(grid + " has an odd number of colour " + std::to_string(colour) + " frogs, so it is never cleared");
  }
}

// ---- Life ---------------------------------------------------------------------------------------------

bool Level17::init() {
  if (!LevelLayer::init()) return false;
  engine::Ptr<engine::Sprite> background =
      engine::Sprite::createWithFile(ResourceManager::resouceNameTo568h(kBackground));
  background->setPosition({0.5f * ws().width, 0.5f * ws().height});
  addChild(background, kBackgroundZ);

  loadResources();
  LevelFile file(kGridsFile);
  grids_ = file.loadGrids();
  checkGrids(grids_, file);
  file.report();

  frogs_.clear();
  touches_.clear();
  touchedFrogs_.clear();
  gridCounter_ = 0;
  setScore(0);
  placeFrogsAtGridNumber(0);
  setTouchEnabled(true);
  trickTimer_ = 0;
  return true;
}

// Bonus sounds are stopped explicitly, so they end with the level even if something else still
// holds a source.
Level17::~Level17() {
  for (const engine::Ptr<engine::SoundSource>& sound : playing_) sound->stop();
}

void Level17::loadResources() {
  // The colour sheets are PNG pictures; the pop and the clock are shared compressed sheets.
  for (const char* sheet : kSheets) {
    const std::string name = sheet;
    if (name == "frog-pop" || name == TimeBonus::kSheetName)
      addSpritesheetPvrCcz(name);
    else
      addSpritesheet(name);
  }
  popAnim_ = animationWithTemplate(kPopFrames, kFrameDelay);
  timeAnimation_ = animationWithTemplate(kTimeFrames, kFrameDelay);
  // The slot follows kColours, not the loading order of kSheets: cell value v uses slot v - 1, so
  // 1 is green although blue loads first.
  for (size_t i = 0; i < kColours.size(); ++i) animations_[i] = animationWithTemplate(kColours[i].frames, kFrameDelay);
}

// ---- Grids ----------------------------------------------------------------------------------------------

void Level17::placeFrogsAtGridNumber(int index) {
  if (index < 0 || static_cast<size_t>(index) >= grids_.size()) return;
  const Grid& grid = grids_[static_cast<size_t>(index)];
  const int rows = static_cast<int>(grid.size());
  const engine::Size window = ws();
  const engine::Vec2 steps = gridSteps(window, engine::Director::instance().device().isTallPhone());
  std::vector<int> delays;
  for (int i = 0; i < rows; ++i) {
    // Positions count from the bottom while the grid lists its top row first: with 4 rows, i = 0
    // reads row 3.
    const GridRow& row = grid[static_cast<size_t>(rows - 1 - i)];
    const int cells = static_cast<int>(row.size());
    for (int j = 0; j < cells; ++j) {
      const int colour = row[static_cast<size_t>(j)];
      if (colour < 1 || colour > kColourCount) continue;
      const int drawn = static_cast<int>(engine::rng::rand() % kMaxCroakDelay) + 1;
      placeFrog(colour, cellPosition(window, steps, rows, i, cells, j), croakDelay(delays, drawn));
    }
  }
}

void Level17::placeFrog(int colour, engine::Vec2 position, int delay) {
  const engine::Ptr<engine::Animation>& animation = animations_[static_cast<size_t>(colour - 1)];
  engine::Ptr<FrogSprite> frog = FrogSprite::frogWithSpriteFrame(firstFrame(animation));
  frog->setPosition(position);
  addChild(frog, kFrogZ, colour);
  frogs_.push_back(frog);

  frog->setScale(0);
  frog->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kGrowSeconds, 1.0f)));

  // Four croaks a round, each after the frog's own delay, the colour animation with each.
  std::vector<engine::Ptr<engine::FiniteTimeAction>> croaks;
  // The delay precedes every croak, so with a delay of 3 the first is heard 3 seconds after the
  // frog appears. Without frames the frog still croaks, just unanimated.
  for (const char* sound : kRibbitSounds) {
    croaks.push_back(engine::DelayTime::create(static_cast<float>(delay)));
    croaks.push_back(engine::CallFunc::create([sound] { playEffect(sound); }));
    if (hasFrames(animation)) croaks.push_back(engine::Animate::create(animation, true));
  }
  frog->runAction(engine::RepeatForever::create(engine::Sequence::create(std::move(croaks))));
}

void Level17::nextGrid() {
  // Called after each match, so this returns until the last pair is gone.
  if (!frogs_.empty()) return;
  ++gridCounter_;
  if (gridCounter_ >= static_cast<int>(grids_.size())) gridCounter_ = 0;
  grantBonus();
  placeFrogsAtGridNumber(gridCounter_);
}

void Level17::grantBonus() {
  // Drops sources that have finished, or the list would keep growing as grids are cleared.
  std::erase_if(playing_, [](const engine::Ptr<engine::SoundSource>& s) { return !s->isPlaying(); });
  engine::Ptr<engine::SoundSource> sound =
      TimeBonus::grantAtTop(*this, kBonusSeconds, timeAnimation_, kBonusClockZ, kBonusLabelZ);
  if (sound) playing_.push_back(std::move(sound));
  // The clock rings in additive light over the background.
  for (const engine::Ptr<engine::Node>& child : children()) {
    if (child->tag() != TimeBonus::kClockTag) continue;
    if (auto* clock = dynamic_cast<engine::Sprite*>(child.get()))
      clock->setBlendFunc({engine::blend::kSrcAlpha, engine::blend::kDstAlpha});
  }
}

// ---- Touches ----------------------------------------------------------------------------------------------

void Level17::registerWithTouchDispatcher() {
  engine::Director::instance().touchDispatcher().addStandardDelegate(this, kTouchPriority);
}

void Level17::touchesBegan(const engine::TouchSet& touches) {
  if (touches.empty() || timedOut() || handedOver()) return;
  onStart();
  // At most two fingers of one event are kept. A lone first finger waits in the list until another
  // joins it, and then the pair test runs.
  touches_.emplace_back(touches[0]);
  if (touches.size() >= 2) touches_.emplace_back(touches[1]);
  if (touches_.size() < 2) return;
  pairTest();
}

// One lifted finger clears the rest too: a finger still held counts again only after going down
// anew.
void Level17::touchesEnded(const engine::TouchSet& /*touches*/) { touches_.clear(); }

void Level17::touchesCancelled(const engine::TouchSet& /*touches*/) { touches_.clear(); }

void Level17::pairTest() {
  touchedFrogs_.clear();
  const engine::Director& director = engine::Director::instance();
  const engine::Size window = director.winSize();
  for (size_t i = 0; i < 2 && i < touches_.size(); ++i) {
    FrogSprite* frog = frogAt(frogs_, director.convertToGL(touches_[i]->locationInView()), window);
    if (!frog) continue;
    // Two fingers on one frog add it once, so it cannot match itself and the size test below ends
    // the try.
    if (std::find(touchedFrogs_.begin(), touchedFrogs_.end(), frog) == touchedFrogs_.end())
      touchedFrogs_.emplace_back(frog);
  }
  if (touchedFrogs_.size() < 2) return;
  if (touchedFrogs_[0]->tag() != touchedFrogs_[1]->tag()) return;
  pop();
  // Scored before the badge test, so the pair that reaches the badge's score counts, up to and
  // including 5 seconds.
  setScore(score() + kPairPoints);
  Notification* trick = notAvailableTrickBadgeProperties();
  if (trickTimer_ <= kTrickSeconds && trick && score() >= trick->scoreValue()) showTrickBadge();
  nextGrid();
}

void Level17::pop() {
  playEffect(kPopSound);
  // touchedFrogs_ holds its own references, so the frogs outlive their removal from the layer and
  // from frogs_ inside this loop. Without a pop frame they go with no burst.
  for (const engine::Ptr<FrogSprite>& frog : touchedFrogs_) {
    if (engine::Ptr<engine::SpriteFrame> frame = firstFrame(popAnim_)) {
      engine::Ptr<engine::Sprite> burst = engine::Sprite::createWithSpriteFrame(frame);
      burst->setPosition(frog->position());
      addChild(burst, kPopZ);
      burst->runAction(engine::Sequence::create(engine::Animate::create(popAnim_, true),
                                                engine::CallFuncN::create(this, &Level17::removeNode)));
    }
    // The clean-up also ends the frog's endless croak sequence.
    frog->removeFromParent(true);
    std::erase(frogs_, frog);
  }
}

// ---- Frames and hooks ---------------------------------------------------------------------------------------

void Level17::update(float dt) {
  LevelLayer::update(dt);
  if (timedOut() || handedOver()) return;
  // Counts only while startFlag() holds, so time before the start does not use up the badge's 5
  // seconds.
  if (startFlag()) trickTimer_ += dt;
}

void Level17::resumed(engine::Node* overlay) {
  LevelLayer::resumed(overlay);
  // Fingers lifted while the level was paused never report it: start the pair afresh.
  touches_.clear();
}

void Level17::removeNode(engine::Node* node) {
  if (node) node->removeFromParent(true);
}

}  // namespace bsk
