/*
 * Runs the sorting game from text files to solved layouts. init loads the pictures and files, then
 * placeFrogsAtGridNumber fills frogs_ and platforms_ with sprites tied together by weak links. A
 * tap goes through touchBegan to jumpFrog, which moves the links at once and lets the animation
 * catch up; late in that animation checkForNextGrid tests the links. A solved layout goes to
 * nextGrid, which empties both lists and shrinks the sprites, and the last ball's callback lays
 * out the next stage. gotoNextGrid_ stays set from the solving until then.
 */
#include "game/minigames/Level20.h"

#include <algorithm>
#include <cstdlib>

#include "engine/actions/Animate.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/TextFields.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/minigames/TimeBonus.h"
#include "game/storage/ResourceManager.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {

constexpr std::string_view kBlockSeparator = "\n---\n";

// A file that can't be read gives the same empty text as an empty one, and the load functions turn
// both into an empty result.
std::string readText(const std::filesystem::path& path) { return ResourceManager::readFile(path).value_or(""); }

void playEffect(const char* file) {
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) audio->playEffect(file);
}

}  // namespace

// ---- Files ------------------------------------------------------------------------------------

Level20::Layouts Level20::parseLayouts(std::string_view text, int parity) {
  Layouts layouts;
  for (std::string_view block : engine::split(text, kBlockSeparator)) {
    Layout layout;
    for (std::string_view line : engine::splitLines(block)) {
      std::vector<int> row;
      const std::vector<std::string_view> parts = engine::tokens(line);
      // Frog and ball values alternate on a line: "3 1 -1 0 0 5" gives the frogs {3, -1, 0} at
      // parity 0 and the balls {1, 0, 5} at parity 1. A token without a number adds no entry, so
      // later values of that row move one cell left.
      for (size_t k = static_cast<size_t>(parity); k < parts.size(); k += 2)
        if (std::optional<int> value = engine::leadingInteger(parts[k])) row.push_back(*value);
      // A line that yields no numbers still adds an empty row, which keeps its height in the
      // layout.
      layout.push_back(std::move(row));
    }
    layouts.push_back(std::move(layout));
  }
  return layouts;
}

std::vector<int> Level20::parseStageList(std::string_view text) {
  std::vector<int> stages;
  // Kept across blocks, so the blocks "4 2", "x" and "7" give {2, 2, 7}.
  int last = 0;
  for (std::string_view block : engine::split(text, kBlockSeparator)) {
    for (std::string_view token : engine::tokens(block))
      if (std::optional<int> value = engine::leadingInteger(token)) last = *value;
    stages.push_back(last);
  }
  return stages;
}

Level20::Layouts Level20::loadFrogs(const std::filesystem::path& path) {
  const std::string text = readText(path);
  return text.empty() ? Layouts{} : parseLayouts(text, 0);
}

Level20::Layouts Level20::loadPlatforms(const std::filesystem::path& path) {
  const std::string text = readText(path);
  return text.empty() ? Layouts{} : parseLayouts(text, 1);
}

std::vector<int> Level20::loadGrids(const std::filesystem::path& path) {
  const std::string text = readText(path);
  return text.empty() ? std::vector<int>{} : parseStageList(text);
}

void Level20::checkLayouts(const Layouts& frogs, const Layouts& balls, LevelFile& file) {
  const Layout none;
  for (size_t m = 0; m < frogs.size(); ++m) {
    // Balls are paired with frogs by layout and row index. A missing layout or row counts as
    // empty, so the size comparison below reports it and nothing is read past the end.
    const Layout& ballRows = m < balls.size() ? balls[m] : none;
    bool anyFrog = false;
    for (size_t r = 0; r < frogs[m].size(); ++r) {
      const std::string line = "line " + std::to_string(LevelFile::lineOf(frogs, m, r));
      const std::vector<int>& frogRow = frogs[m][r];
      const std::vector<int> noBalls;
      const std::vector<int>& ballRow = r < ballRows.size() ? ballRows[r] : noBalls;
      for (int frog : frogRow) {
        if (frog < -1 || frog > kColourCount) file.problem(line + ": frog " + std::to_string(frog) + " is none of -1 to 8");
        // A value of 0 is a ball without a frog and -1 a gap, so a layout made only of those has
        // nothing that can jump.
        anyFrog = anyFrog || (frog >= 1 && frog <= kColourCount);
      }
      for (int ball : ballRow)
        if (ball < 0 || ball > kColourCount) file.problem(line + ": ball " + std::to_string(ball) + " is none of 0 to 8");
      if (ballRow.size() < frogRow.size()) file.problem(line + " has fewer balls than frogs");
    }
    if (!anyFrog)
      file.problem("the layout at line " + std::to_string(LevelFile::lineOf(frogs, m, 0)) +
                   " holds no frog, so the play stops there");
  }
}

void Level20::checkStageList(const std::vector<int>& stages, int files, LevelFile& file) {
  for (size_t k = 0; k < stages.size(); ++k)
    if (stages[k] < 0 || stages[k] >= files)
      file.problem("stage " + std::to_string(k + 1) + " names layout file " + std::to_string(stages[k]) +
                   ", which is missing");
}

// ---- Rules --------------------------------------------------------------------------------------

int Level20::bonusSeconds(int frogs) {
  if (frogs < 3) return 1;
  if (frogs <= 4) return 2;
  return 4;
}

// Makes a single pass, with the raised value compared against the entries that follow: 2 drawn
// against {2, 3} becomes 3, then 4. Entries already passed are not compared again.
int Level20::croakDelay(int drawn, const std::vector<int>& given) {
  for (int earlier : given)
    if (drawn == earlier) ++drawn;
  return drawn;
}

// Centres the rows in the window and each row on its own cell count, so rows of different lengths
// share a middle. In a 480 by 320 window the steps are 33.6 and 28.8 points: three cells stand at
// x 206.4, 240 and 273.6, and two rows at y 145.6 and 174.4.
engine::Vec2 Level20::standPoint(int row, int cell, int rows, int cells, engine::Size win, bool tallPhone) {
  const float c = tallPhone ? kTallPhoneColumnStep : kColumnStepOfWidth * win.width;
  const float d = kRowStepOfHeight * win.height;
  const float y0 = 0.5f * win.height - d * static_cast<float>(rows - 1) / 2;
  const float x0 = 0.5f * win.width - c * static_cast<float>(cells - 1) / 2;
  return {x0 + static_cast<float>(cell) * c, y0 + static_cast<float>(row) * d};
}

// ---- Building -----------------------------------------------------------------------------------

bool Level20::init() {
  if (!LevelLayer::init()) return false;
  const engine::Size w = ws();
  engine::Ptr<engine::Sprite> background =
      engine::Sprite::createWithFile(ResourceManager::resouceNameTo568h(kBackground));
  // An empty sprite stands in when the picture can't be loaded, so the lines below have a node to
  // place.
  if (!background) background = engine::create<engine::Sprite>();
  background->setPosition({0.5f * w.width, 0.5f * w.height});
  addChild(background, kBackgroundZ);

  // The sheets must be loaded before the animations and ball frames below are looked up by name,
  // and those before the first layout, since placeCell and croak read them.
  for (const char* sheet : kSheets) engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
  addSpritesheetPvrCcz(kWavesSheet);

  waves_ = animationWithTemplate(kWavesFrameFormat, kFrameDelay);
  timeAnimation_ = animationWithTemplate(kTimeFrameFormat, kFrameDelay);
  for (size_t i = 0; i < animations_.size(); ++i)
    animations_[i] = animationWithTemplate(kFrogFrameFormats[i], kFrameDelay);
  for (size_t i = 0; i < ballsFrames_.size(); ++i)
    ballsFrames_[i] = engine::SpriteFrameCache::instance().spriteFrameByName(kBallFrames[i]);

  loadFiles();
  gridCounter_ = 0;
  setScore(0);
  placeFrogsAtGridNumber(0);
  setTouchEnabled(true);
  return true;
}

void Level20::loadFiles() {
  allFiles_.clear();
  // The first number without a file ends the search, so files after a gap in the numbering are not
  // loaded.
  for (int n = 0;; ++n) {
    LevelFile file(TextFormat::frameName(kLayoutFileFormat, n));
    if (!file.exists()) {
      if (n == 0) file.reportMissing("so there is nothing to sort");
      break;
    }
    const std::string text = file.readText().value_or("");
    Layouts frogs = text.empty() ? Layouts{} : parseLayouts(text, 0);
    Layouts balls = text.empty() ? Layouts{} : parseLayouts(text, 1);
    checkLayouts(frogs, balls, file);
    file.report();
    // An empty file still takes its place here, which keeps the index in allFiles_ equal to the
    // number in the file name that the stage list refers to.
    allFiles_.emplace_back(std::move(frogs), std::move(balls));
  }
  LevelFile list(kStageListFile);
  if (list.exists()) {
    const std::string text = list.readText().value_or("");
    controlGrid_ = text.empty() ? std::vector<int>{} : parseStageList(text);
    // This needs the final count of layout files, so the stage list is read after them.
    checkStageList(controlGrid_, static_cast<int>(allFiles_.size()), list);
  } else {
    controlGrid_.clear();
  }
  // Without a stage list every layout file is a stage, in file order.
  if (controlGrid_.empty()) {
    if (!allFiles_.empty()) list.problem(list.exists() ? "holds no stage, so every layout file is one in turn"
                                                       : "missing, so every layout file is a stage in turn");
    for (size_t n = 0; n < allFiles_.size(); ++n) controlGrid_.push_back(static_cast<int>(n));
  }
  list.report();
}

void Level20::registerWithTouchDispatcher() {
  engine::Director::instance().touchDispatcher().addTargetedDelegate(this, 1, false);
}

void Level20::placeFrogsAtGridNumber(int stage) {
  // Only the lists are emptied; sprites of an earlier layout stay children of the layer until
  // their own shrink actions remove them. Croak delays start afresh with each layout. The early
  // returns below therefore leave no frogs and no balls.
  frogs_.clear();
  platforms_.clear();
  croakDelays_.clear();
  if (controlGrid_.empty() || allFiles_.empty()) return;
  // A negative entry counts by its size: -3 with two files gives 3 % 2 = 1. It is negated as a
  // long long because the smallest int has no positive counterpart in int.
  const int entry = controlGrid_[static_cast<size_t>(stage) % controlGrid_.size()];
  // A stage naming a file that does not exist plays the file of that number modulo the files.
  const size_t fileIndex = static_cast<size_t>(entry < 0 ? -static_cast<long long>(entry) : entry) % allFiles_.size();
  const auto& [frogLayouts, ballLayouts] = allFiles_[fileIndex];
  if (frogLayouts.empty()) return;
  const size_t m = engine::rng::random() % frogLayouts.size();
  const Layout& frogRows = frogLayouts[m];
  const Layout empty;
  const Layout& ballRows = m < ballLayouts.size() ? ballLayouts[m] : empty;

  const engine::Size w = ws();
  const bool tall = engine::Director::instance().device().isTallPhone();
  const int rows = static_cast<int>(frogRows.size());
  for (int r = 0; r < rows; ++r) {
    const size_t line = static_cast<size_t>(rows - 1 - r);
    const std::vector<int>& frogRow = frogRows[line];
    const std::vector<int>* ballRow = line < ballRows.size() ? &ballRows[line] : nullptr;
    const int cells = static_cast<int>(frogRow.size());
    for (int i = 0; i < cells; ++i) {
      // A cell without its ball value gets the ball that matches no frog.
      const int ball = ballRow && static_cast<size_t>(i) < ballRow->size() ? (*ballRow)[static_cast<size_t>(i)] : 0;
      placeCell(frogRow[static_cast<size_t>(i)], ball, standPoint(r, i, rows, cells, w, tall));
    }
  }
}

void Level20::placeCell(int frogValue, int ballValue, engine::Vec2 stand) {
  // A gap gets neither ball nor frog, but it was counted in the row's cells, so its neighbours
  // keep their distance.
  if (frogValue == -1) return;
  // Values outside the tables count as a ball that matches no frog and as no frog.
  const int colour = ballValue >= 0 && ballValue < static_cast<int>(ballsFrames_.size()) ? ballValue : 0;
  const int frogColour = frogValue >= 1 && frogValue <= kColourCount ? frogValue : 0;

  engine::Ptr<Level20PlatformSprite> ball = Level20PlatformSprite::createWithSpriteFrame(ballsFrames_[static_cast<size_t>(colour)]);
  // isSorted compares this tag with the frog's tag. Frog tags start at 1, so a ball tagged 0 never
  // matches.
  ball->setTag(colour);
  ball->setFrogPosition(stand);
  const engine::Vec2 rest{stand.x, stand.y - kBallBelowFrog * ball->contentSize().height};
  ball->setRestPosition(rest);
  ball->setPosition(rest);

  if (frogColour > 0) {
    const engine::Ptr<engine::Animation>& animation = animations_[static_cast<size_t>(frogColour - 1)];
    engine::Ptr<engine::SpriteFrame> first;
    // A frog shows the first picture of its animation until it croaks; without one it gets an
    // empty sprite.
    if (animation && !animation->frames().empty())
      first = engine::Ptr<engine::SpriteFrame>(dynamic_cast<engine::SpriteFrame*>(animation->frames().front().get()));
    engine::Ptr<Level20FrogSprite> frog = Level20FrogSprite::createWithSpriteFrame(first);
    frog->setTag(frogColour);
    // Both links are weak and must be set and cleared as a pair. The sprites are kept alive by the
    // lists and by the layer as their parent.
    frog->setPlatformSprite(ball.get());
    ball->setFrogSprite(frog.get());
    frog->setPosition(stand);
    addChild(frog, kFrogZ);
    frog->setScale(0);
    frog->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kGrowSeconds, 1.0f)));
    croak(*frog);
    frogs_.push_back(frog);
  }

  addChild(ball, kBallZ);
  ball->setScale(0);
  ball->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kGrowSeconds, 1.0f)));
  platforms_.push_back(ball);
}

// Gives the frog an endless cycle of four rounds, each a wait, a sound and, if there are frames,
// the animation. With a delay of 3 the waits alone take 12 seconds per cycle. The frog's tag must
// already be 1 to 8, because it indexes animations_.
void Level20::croak(Level20FrogSprite& frog) {
  const int drawn = 1 + static_cast<int>(engine::rng::rand() % 6);
  const int delay = croakDelay(drawn, croakDelays_);
  croakDelays_.push_back(delay);
  const engine::Ptr<engine::Animation>& animation = animations_[static_cast<size_t>(frog.tag() - 1)];
  std::vector<engine::Ptr<engine::FiniteTimeAction>> steps;
  for (const char* sound : kRibbitSounds) {
    steps.push_back(engine::DelayTime::create(static_cast<float>(delay)));
    steps.push_back(engine::CallFunc::create([sound] { playEffect(sound); }));
    if (animation && !animation->frames().empty()) steps.push_back(engine::Animate::create(animation, true));
  }
  frog.runAction(engine::RepeatForever::create(engine::Sequence::create(std::move(steps))));
}

// ---- Touches ------------------------------------------------------------------------------------

bool Level20::touchBegan(engine::Touch& touch) {
  const engine::Vec2 point = convertToNodeSpace(engine::Director::instance().convertToGL(touch.locationInView()));
  if (!startFlag()) onStart();
  const std::vector<engine::Ptr<Level20FrogSprite>> frogs = frogs_;  // a jump may end the layout
  for (const engine::Ptr<Level20FrogSprite>& frog : frogs) {
    // Testing in the frog's own space takes its current scale and position into account, so a
    // crouching or flying frog is hit where it is drawn. The loop goes on after a hit, so
    // overlapping frogs under one touch each get a jump.
    const engine::Vec2 local = frog->convertToNodeSpace(convertToWorldSpace(point));
    const engine::Size size = frog->contentSize();
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) continue;
    jumpFrog(frog.get());
  }
  return true;
}

// The order of platforms_ decides the choice. The pointer is borrowed from that list, so it must
// not be kept beyond the layout.
Level20PlatformSprite* Level20::firstFreePlatform() const {
  for (const engine::Ptr<Level20PlatformSprite>& ball : platforms_)
    if (!ball->frogSprite()) return ball.get();
  return nullptr;
}

// Free balls don't count against the layout, and with no balls at all the result is true, which is
// why checkForNextGrid also asks for at least one frog.
bool Level20::isSorted() const {
  for (const engine::Ptr<Level20PlatformSprite>& ball : platforms_) {
    engine::Ptr<Level20FrogSprite> frog = ball->frogSprite();
    if (frog && frog->tag() != ball->tag()) return false;
  }
  return true;
}

bool Level20::jumpFrog(Level20FrogSprite* frog) {
  // The target is chosen while the frog still occupies its old ball, so it can't pick that one
  // again.
  Level20PlatformSprite* target = frog ? firstFreePlatform() : nullptr;
  if (!target) return false;
  // The links change before the animation starts. A second frog tapped meanwhile sees the target
  // as taken and the old ball as free.
  if (engine::Ptr<Level20PlatformSprite> old = frog->platformSprite()) old->setFrogSprite(nullptr);
  frog->setPlatformSprite(target);
  target->setFrogSprite(frog);

  const float height = frog->contentSize().height;
  const engine::Vec2 stand = target->frogPosition();
  // A tap during a jump replaces it. The dropped sequence may not have reached its check, but the
  // new one carries its own and starts from wherever the frog is now.
  frog->stopActionByTag(kJumpActionTag);
  // The frog lands a tenth of its height too low and springs up to its stand point. The check
  // comes after 0.05 + 0.07 + 0.05 = 0.17 seconds, before that last settling, so a solved layout
  // starts to shrink while the frog still settles.
  engine::Ptr<engine::Sequence> jump = engine::Sequence::create(
      engine::ScaleTo::create(kCrouchSeconds, kCrouchScale),
      engine::JumpTo::create(kJumpSeconds, {stand.x, stand.y - kLandingDrop * height}, kJumpHeight, 1),
      engine::ScaleTo::create(kStandUpSeconds, 1.0f), engine::CallFunc::create(this, &Level20::checkForNextGrid),
      engine::EaseElasticOut::create(engine::MoveTo::create(kSettleSeconds, stand), kElasticPeriod));
  jump->setTag(kJumpActionTag);
  frog->runAction(jump);
  dip(*target, height);
  // The links already show the finished jump, so the jump that solves the layout makes no splash.
  if (!isSorted()) splashAt(*target);
  return true;
}

void Level20::dip(Level20PlatformSprite& ball, float frogHeight) {
  // The dip starts from the ball's rest place, so dips that overlap never sink it for good.
  const engine::Vec2 rest = ball.restPosition();
  ball.stopActionByTag(kDipActionTag);
  // The frog lands after 0.05 + 0.07 = 0.12 seconds and the ball waits 0.14, so it starts to sink
  // just after being hit.
  engine::Ptr<engine::Sequence> dip = engine::Sequence::create(
      engine::DelayTime::create(kDipWaitSeconds),
      engine::MoveTo::create(kDipSeconds, {rest.x, rest.y - kDipDepth * frogHeight}),
      engine::EaseElasticOut::create(engine::MoveTo::create(kSettleSeconds, rest), kElasticPeriod));
  dip->setTag(kDipActionTag);
  ball.runAction(dip);
}

void Level20::splashAt(const Level20PlatformSprite& ball) {
  // The front frame is read below, so an animation without frames must stop here.
  if (!waves_ || waves_->frames().empty()) return;
  engine::Ptr<engine::Sprite> splash = engine::create<engine::Sprite>();
  splash->setDisplayFrame(waves_->frames().front());
  const engine::Vec2 at = ball.restPosition();
  splash->setPosition({at.x, at.y + kWavesAboveBall * ball.contentSize().height});
  addChild(splash, kWavesZ);
  splash->runAction(engine::Sequence::create(engine::Animate::create(waves_, false),
                                             engine::CallFuncN::create(this, &Level20::removeNode)));
}

// ---- Solving ------------------------------------------------------------------------------------

void Level20::checkForNextGrid() {
  // Every jump ends up here, so several frogs in the air can report the same solved layout. The
  // flag lets only the first one score and advance.
  if (!isSorted() || gotoNextGrid_ || frogs_.empty()) return;
  // The points are taken before nextGrid, which empties frogs_.
  setScore(score() + static_cast<int>(frogs_.size()));
  gotoNextGrid_ = true;
  nextGrid();
}

void Level20::nextGrid() {
  ++gridCounter_;
  // After the last stage play starts again at the first.
  if (gridCounter_ >= static_cast<int>(controlGrid_.size())) gridCounter_ = 0;

  // This too has to be read before frogs_ is emptied below.
  const int seconds = bonusSeconds(static_cast<int>(frogs_.size()));
  // Finished sounds are let go at each solved layout, so the list doesn't grow as play goes on.
  std::erase_if(bonusSounds_, [](const engine::Ptr<engine::SoundSource>& s) { return !s->isPlaying(); });
  if (engine::Ptr<engine::SoundSource> sound =
          TimeBonus::grantAtTop(*this, seconds, timeAnimation_, kBonusClockZ, kBonusLabelZ))
    bonusSounds_.push_back(sound);

  for (const engine::Ptr<Level20FrogSprite>& frog : frogs_)
    frog->runAction(engine::Sequence::create(engine::ScaleTo::create(kShrinkSeconds, 0),
                                             engine::CallFuncN::create(this, &Level20::removeNode)));
  // Emptying the list at once means taps during the shrinking find no frog. The sprites live on as
  // children of the layer until removeNode takes them out.
  frogs_.clear();
  // Just one ball may start the next layout, and it is the last in the list. There is one whenever
  // a solved layout comes here, since placeCell adds a ball along with each frog.
  for (size_t i = 0; i < platforms_.size(); ++i) {
    const bool last = i + 1 == platforms_.size();
    platforms_[i]->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kShrinkSeconds, 0),
        engine::CallFuncN::create(this, last ? &Level20::removeLastPlatform : &Level20::removeNode)));
  }
  platforms_.clear();
}

void Level20::placeFrogsAtNextGrid() {
  // Reopens the check for the new layout, whose jumps could otherwise never score.
  gotoNextGrid_ = false;
  placeFrogsAtGridNumber(gridCounter_);
}

void Level20::removeLastPlatform(engine::Node* node) {
  // The next layout first: removing the ball with clean-up ends this very action.
  placeFrogsAtNextGrid();
  removeNode(node);
}

void Level20::removeNode(engine::Node* node) {
  if (node) node->removeFromParent(true);
}

}  // namespace bsk
