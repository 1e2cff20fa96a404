/*
 * Runs a shooting game in a grid of windows. Stage records from a text file are dealt at random
 * into cells by generateFrogsGrid, and placeWindowsAndFrogs builds the nodes. The first touch only
 * starts play; later ones go to shootAt, which acts on each figure's tag. When touches end,
 * checkNextGrid looks for remaining bandits and, with none left, clears the stage and schedules
 * nextGrid. A figure's index must match its cell in windowsGrid_, and the tag kEmpty marks a
 * window that a jumper or a spawned figure may take.
 */
#include "game/minigames/Level23.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <optional>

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
#include "engine/core/TextFields.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/minigames/TimeBonus.h"
#include "game/storage/ResourceManager.h"
#include "game/text/TextFormat.h"

namespace bsk {

namespace {

constexpr std::string_view kBlockSeparator = "\n---\n";
constexpr int kFieldCount = 5;

// The leading integer of a field, 0 when it has none; never below -INT_MAX, as the stage
// files have always been read.
int fieldValue(std::string_view token) { return std::max(engine::leadingInteger(token).value_or(0), -INT_MAX); }

// A random index from 0 to n - 1; the test for zero avoids a remainder by zero.
uint32_t below(uint32_t n) { return n == 0 ? 0 : engine::rng::arc4random() % n; }

// Tags from kPlain upward hold a stage open in checkNextGrid, so a new kind of figure needs its
// tag on the right side of that value.
bool isBandit(int kind) { return kind >= Level23::kPlain; }

}  // namespace

// ---- Files and rules ----------------------------------------------------------------------------

std::vector<Level23Grids> Level23::parseGrid(std::string_view text, LevelFile* file) {
  // Problems are collected first and passed on at the end, so that the parser also works without a
  // LevelFile and the note about an empty file comes before the notes on lines.
  std::vector<Level23Grids> stages;
  std::vector<std::string> problems;
  int number = 0;  // of the line in the file, from 1; a separator is a line of its own
  auto problem = [&](const std::string& what) { problems.push_back("line " + std::to_string(number) + " " + what); };
  for (std::string_view block : engine::split(text, kBlockSeparator)) {
    for (std::string_view line : engine::splitLines(block)) {
      ++number;
      const std::vector<std::string_view> parts = engine::tokens(line);
      std::array<int, kFieldCount> fields{};
      // Missing fields stay 0 and extra ones are ignored, so a short line still gives a record,
      // which the checks below then judge.
      for (size_t k = 0; k < fields.size() && k < parts.size(); ++k) fields[k] = fieldValue(parts[k]);
      // Counts beyond what a stage can show are cut: a pool of millions would exhaust the
      // machine, and extra figures are dropped from a full grid anyway.
      const Level23Grids stage{fields[0], fields[1], fields[2], std::clamp(fields[3], 0, kMaxFigures),
                               std::clamp(fields[4], 0, kMaxFigures)};
      if (parts.size() < fields.size()) problem("has fewer than five fields");
      if (fields[3] > kMaxFigures || fields[4] > kMaxFigures)
        problem("asks for more than " + std::to_string(kMaxFigures) + " figures of a kind");
      if (stage.rowsCount > kMaxRows || stage.columnsCount > kMaxColumns) {
        // A grid far larger than the screen cannot be played (and lays out thousands of windows).
        problem("has more windows than the screen can show and is left out");
      } else if (stage.rowsCount > 0 && stage.columnsCount > 0) {
        stages.push_back(stage);
        // Types 1 to 4 need a count above zero, while type 5 brings its boss even with a count of
        // 0. A stage without bandits is kept and only reported.
        const bool bandits = (stage.banditosType >= 1 && stage.banditosType <= 4 && stage.banditosCount > 0) ||
                             stage.banditosType == 5;
        if (!bandits) problem("has no bandits to shoot");
      } else {
        problem("has no windows and is left out");
      }
    }
    ++number;
  }
  if (file) {
    if (stages.empty()) file->problem("holds no stage");
    for (std::string& what : problems) file->problem(std::move(what));
  }
  return stages;
}

std::vector<Level23Grids> Level23::loadGrid(const std::filesystem::path& path) {
  const std::optional<std::string> text = ResourceManager::readFile(path);
  // An unreadable file gives an empty list, just as a file without usable stages does, and
  // problems found in the text are not reported on this path.
  return text ? parseGrid(*text) : std::vector<Level23Grids>{};
}

engine::Vec2 Level23::windowPoint(int row, int column, int rows, int columns, engine::Size win, bool tallPhone,
                                  float closedHeight) {
  const float c = tallPhone ? kTallPhoneColumnStep : kColumnStepOfWidth * win.width;
  const float d = kRowStepOfHeight * win.height;
  // Centres the grid on the screen, then lowers it by a share of the closed window's height. With
  // three columns the x offsets from the middle are -c, 0 and +c; with two they are -c/2 and +c/2.
  // Row 0 is the lowest, as y points up.
  return {0.5f * win.width - c * static_cast<float>(columns - 1) / 2 + static_cast<float>(column) * c,
          0.5f * win.height - d * static_cast<float>(rows - 1) / 2 + static_cast<float>(row) * d -
              kWindowDrop * closedHeight};
}

void Level23::shuffleArray(std::vector<engine::Ptr<engine::Sprite>>& items) {
  static std::atomic<bool> seeded{false};
  // exchange returns the old value, so exactly one caller in the process sees false and seeds the
  // generator, even if two threads arrive together.
  if (!seeded.exchange(true)) engine::rng::srandom(engine::rng::timeSeed());
  ResourceManager::shuffleArray(items);
}

// ---- Building -----------------------------------------------------------------------------------

bool Level23::init() {
  if (!LevelLayer::init()) return false;
  setTouchEnabled(true);
  const engine::Size w = ws();
  engine::Ptr<engine::Sprite> background =
      engine::Sprite::createWithFile(ResourceManager::resouceNameTo568h(kBackground));
  if (!background) background = engine::create<engine::Sprite>();
  background->setPosition({0.5f * w.width, 0.5f * w.height});
  addChild(background, kBackgroundZ);

  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
  // The sheets must be in the cache before the lookups by name that follow, here and in the
  // functions that build the windows.
  frames.addSpriteFramesWithFile(kSheet);
  frames.addSpriteFramesWithFile(kPopSheet);
  for (int k = 1; k <= kCivilianKinds; ++k)
    frogsImages_[static_cast<size_t>(k)] = frames.spriteFrameByName(TextFormat::frameName(kCivilianFrameFormat, k));
  for (int k = 1; k <= kBanditKinds; ++k)
    banditosImages_[static_cast<size_t>(k)] = frames.spriteFrameByName(TextFormat::frameName(kBanditFrameFormat, k));
  windowsOpening_ = animationWithTemplate(kWindowFrameFormat, kFrameDelay, 0, INT_MAX);
  // A copy is reversed, so the opening animation keeps its order and closing plays the same frames
  // backwards.
  std::vector<engine::Ptr<engine::DisplayFrame>> reversed = windowsOpening_->frames();
  std::reverse(reversed.begin(), reversed.end());
  windowsClosing_ = engine::Animation::create(std::move(reversed), kFrameDelay);
  popAnim_ = animationWithTemplate(kPopFrameFormat, kFrameDelay);

  gridCounter_ = 0;
  createWindowsAtBackgroud();
  LevelFile file(kStageFile);
  const std::optional<std::string> text = file.readText();
  loadedGridsFromFile_ = text ? parseGrid(*text, &file) : std::vector<Level23Grids>{};
  file.report();
  // The order matters: the records must be loaded before one is dealt, and the deal fills the grid
  // that the placing step reads. Play has not started yet, so the figures stay small and at the
  // hidden z order until the first touch.
  generateFrogsGrid(0);
  placeWindowsAndFrogs();
  setTimer(kDefaultTime);
  return true;
}

engine::Vec2 Level23::cellPoint(int row, int column, int rows, int columns) const {
  engine::Ptr<engine::SpriteFrame> closed = engine::SpriteFrameCache::instance().spriteFrameByName(kWindowClosedFrame);
  const float closedHeight = closed ? closed->originalSize().height : 0;
  return windowPoint(row, column, rows, columns, ws(), engine::Director::instance().device().isTallPhone(),
                     closedHeight);
}

// Covers the front with closed windows that belong to no stage list, so they stay when a stage is
// cleared. Both sprites of a cell share one z order, and the closed window is added second to lie
// over its back.
void Level23::createWindowsAtBackgroud() {
  for (int i = 0; i < kFacadeRows; ++i)
    for (int j = 0; j < kFacadeColumns; ++j) {
      const engine::Vec2 at = cellPoint(i, j, kFacadeRows, kFacadeColumns);
      for (const char* frame : {kWindowBackFrame, kWindowClosedFrame}) {
        engine::Ptr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName(frame);
        if (!sprite) sprite = engine::create<engine::Sprite>();
        sprite->setPosition(at);
        addChild(sprite, kFacadeZ);
      }
    }
}

void Level23::registerWithTouchDispatcher() { engine::Director::instance().touchDispatcher().addStandardDelegate(this, 1); }

void Level23::generateFrogsGrid(int stage) {
  // Reset for each stage, so nextGrid has to read it before it calls this function.
  wasNinja_ = false;
  generatedFrogsGrid_.clear();
  if (loadedGridsFromFile_.empty()) return;
  // The remainder keeps the index within the list: with 3 records, stage 4 uses record 1.
  const Level23Grids& record = loadedGridsFromFile_[static_cast<size_t>(stage) % loadedGridsFromFile_.size()];
  // The pool holds one tag for each figure to deal, topped up with kEmpty to at least one tag a
  // cell. A 2 by 3 grid with 2 bandits of type 3 and 3 civilians gives 300, 300, three civilian
  // tags and one kEmpty, six in all.
  std::vector<int> pool;
  if (record.banditosType >= 1 && record.banditosType <= 4) {
    pool.assign(static_cast<size_t>(std::max(0, record.banditosCount)), record.banditosType * 100);
  } else if (record.banditosType == 5) {
    pool.push_back(kBoss);
    for (int k = 0; k < record.banditosCount; ++k) pool.push_back(kGuard);
  }
  for (int k = 0; k < record.civiliansCount; ++k)
    pool.push_back(1 + static_cast<int>(engine::rng::rand() % kCivilianKinds));
  const size_t cells = static_cast<size_t>(record.rowsCount) * static_cast<size_t>(record.columnsCount);
  while (pool.size() < cells) pool.push_back(kEmpty);

  bool guards = false;
  for (int r = 0; r < record.rowsCount; ++r) {
    std::vector<int> row;
    for (int c = 0; c < record.columnsCount; ++c) {
      // Draws without putting back, so each tag is used at most once. The pool starts with at
      // least as many tags as cells and loses one a cell, so it cannot be empty here. When it
      // holds more tags than cells, chance decides which are left out.
      const size_t k = below(static_cast<uint32_t>(pool.size()));
      row.push_back(pool[k]);
      // Noted from the tags really dealt, not from the count in the record, because a guard may
      // stay behind in the pool.
      guards = guards || pool[k] == kGuard;
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
    }
    generatedFrogsGrid_.push_back(std::move(row));
  }
  // The boss waits for its guards; with none of them in the grid (none asked for, or all
  // left out of a full grid) it can be shot at once rather than never.
  if (record.banditosType == 5) canKickCap_ = !guards;
}

engine::Ptr<engine::SpriteFrame> Level23::figureFrame(int kind) const {
  if (kind >= 1 && kind <= kCivilianKinds) return frogsImages_[static_cast<size_t>(kind)];
  if (kind == kSpawned) return engine::SpriteFrameCache::instance().spriteFrameByName(kSpawnedFrame);
  // Bandit pictures are indexed by the hundreds of the tag: 300 gives picture 3, while 350 has a
  // remainder and gives none.
  const int bandit = kind / 100;
  if (kind % 100 == 0 && bandit >= 1 && bandit <= kBanditKinds) return banditosImages_[static_cast<size_t>(bandit)];
  return nullptr;
}

void Level23::placeWindowsAndFrogs() {
  const int rows = static_cast<int>(generatedFrogsGrid_.size());
  for (int i = 0; i < rows; ++i) {
    // The dealt rows are read from last to first, because row 0 on the stage is the lowest. With
    // three rows, i = 0 takes dealt row 2. From here on the indexes count from the bottom, in
    // windowsGrid_ as well as in the figures.
    const std::vector<int>& line = generatedFrogsGrid_[static_cast<size_t>(rows - 1 - i)];
    const int columns = static_cast<int>(line.size());
    std::vector<engine::Ptr<engine::Sprite>> row;
    for (int j = 0; j < columns; ++j) {
      const int kind = line[static_cast<size_t>(j)];
      const engine::Vec2 at = cellPoint(i, j, rows, columns);
      engine::Ptr<engine::Sprite> back = engine::Sprite::createWithSpriteFrameName(kWindowBackFrame);
      if (!back) back = engine::create<engine::Sprite>();
      back->setPosition(at);
      back->setVisible(false);
      engine::Ptr<engine::SpriteFrame> closed =
          engine::SpriteFrameCache::instance().spriteFrameByName(kWindowClosedFrame);

      // An empty cell gets a plain window without a figure or opening actions. Its tag is what
      // jump and spawnAround search for, and its entry in the row keeps the column numbers right.
      if (kind == kEmpty) {
        engine::Ptr<engine::Sprite> window = closed ? engine::Sprite::createWithSpriteFrame(closed) : nullptr;
        if (!window) window = engine::create<engine::Sprite>();
        window->setPosition(at);
        addChild(window, kWindowZ, kEmpty);
        windowsSprites_.push_back(window);
        row.push_back(window);
        addChild(back, kBackZ);
        backWindowsSprites_.push_back(back);
        continue;
      }

      engine::Ptr<Level23WindowSprite> window = Level23WindowSprite::createWithSpriteFrame(closed);
      engine::Ptr<Level23FrogSprite> figure = Level23FrogSprite::createWithSpriteFrame(figureFrame(kind));
      if (kind == kDynamite) {
        if (engine::Ptr<engine::Sprite> prop = engine::Sprite::createWithSpriteFrameName(kDynamitePropFrame)) {
          // The prop is placed by fractions of the figure's size and is its child, so it moves,
          // scales and disappears with the figure.
          const engine::Size size = figure->contentSize();
          prop->setPosition({kPropAnchorX * size.width, kPropAnchorY * size.height});
          figure->addChild(prop, -1, kJumpedInto);
        }
      }
      // Must equal the window's place in windowsGrid_, because explode and spawnAround find the
      // neighbours from it.
      figure->setFrogIndex(i, j);
      figure->setPosition(at);
      figure->setVisible(false);
      figure->setScale(kHiddenScale);
      addChild(figure, kHiddenFigureZ, kind);
      frogsSprites_.push_back(figure);
      addChild(back, kBackZ);
      backWindowsSprites_.push_back(back);
      window->setPosition(at);
      window->setCurrentFrog(figure.get());
      addChild(window, kWindowZ, kind);
      windowsSprites_.push_back(window);
      row.push_back(window);
      // In later stages this opens the windows and brings the figures out after the delay. In the
      // first stage the opening call does nothing until play has started, and startPlay does that
      // work instead.
      window->runAction(engine::Sequence::create(engine::CallFunc::create(this, &Level23::openWindowsWithFrogs),
                                                 engine::DelayTime::create(kShowDelay),
                                                 engine::CallFunc::create(this, &Level23::showFrogsAndBackWindows)));
    }
    windowsGrid_.push_back(std::move(row));
  }
}

void Level23::openWindowsWithFrogs() {
  if (!levelStarted_) return;
  for (const engine::Ptr<engine::Sprite>& window : windowsSprites_) {
    // Empty windows stay closed, which shows the player where no figure stands.
    if (window->tag() == kEmpty || !windowsOpening_ || windowsOpening_->frames().empty()) continue;
    window->runAction(engine::Animate::create(windowsOpening_, false));
  }
  for (const engine::Ptr<engine::Sprite>& back : backWindowsSprites_) back->setVisible(true);
}

void Level23::showFrogsAndBackWindows() {
  for (const engine::Ptr<Level23FrogSprite>& figure : frogsSprites_) {
    figure->setVisible(true);
    // Before play starts the figures only become visible; their small scale and hidden z order are
    // left for startPlay to change.
    if (!levelStarted_) continue;
    if (figure->parent() == this) reorderChild(figure.get(), kFigureZ);
    figure->setScale(1);
  }
}

// ---- Touches ------------------------------------------------------------------------------------

void Level23::touchesBegan(const engine::TouchSet& touches) {
  if (!levelStarted_) {
    // The touch that starts the game is used up here and shoots nothing.
    startPlay();
    return;
  }
  for (engine::Touch* touch : touches) {
    if (!touch) continue;
    // Touches come in view coordinates, are converted to the engine's screen coordinates and then
    // to the layer's own space, which hits expects.
    shootAt(convertToNodeSpace(engine::Director::instance().convertToGL(touch->locationInView())));
  }
}

// The end of a stage is tested when a finger lifts, not at the shot, so everything one touch sets
// off is done before the stage is cleared.
void Level23::touchesEnded(const engine::TouchSet& /*touches*/) { checkNextGrid(); }

void Level23::startPlay() {
  onStart();
  // Must be set before openWindowsWithFrogs, which returns at once while it is false.
  levelStarted_ = true;
  openWindowsWithFrogs();
  for (const engine::Ptr<Level23FrogSprite>& figure : frogsSprites_) {
    figure->setVisible(true);
    if (figure->parent() == this) reorderChild(figure.get(), kFigureZ);
    figure->setScale(1);
  }
}

bool Level23::hits(const Level23FrogSprite& figure, engine::Vec2 point) const {
  // The point goes through world space into the figure's own space, so its present scale, rotation
  // and place count, even in the middle of a jump. The edges belong to the figure.
  const engine::Vec2 local = figure.convertToNodeSpace(convertToWorldSpace(point));
  const engine::Size size = figure.contentSize();
  return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

void Level23::shootAt(engine::Vec2 point) {
  // Works on a copy, because kills and spawns change frogsSprites_ during the loop. The copy also
  // keeps shot figures alive until the end, and figures spawned by this touch are not in it, so
  // the same touch cannot hit them.
  const std::vector<engine::Ptr<Level23FrogSprite>> figures = frogsSprites_;
  for (const engine::Ptr<Level23FrogSprite>& figure : figures) {
    // Gone with an explosion or a spawner earlier in this touch.
    if (std::find(frogsSprites_.begin(), frogsSprites_.end(), figure) == frogsSprites_.end()) continue;
    if (!hits(*figure, point)) continue;
    const int kind = figure->tag();
    if (kind == kGuard) {
      killWestern(figure.get());
      // Asked after the kill has taken the guard off the list; asked earlier, the last guard would
      // still count itself.
      if (!guardLeft()) canKickCap_ = true;
      return;
    }
    if (kind == kBoss) {
      // While guards remain, the boss lets the touch pass on to figures after it in the list.
      if (!canKickCap_) continue;
      killWestern(figure.get());
      return;
    }
    if (kind == kDynamite) {
      explode(*figure);
      return;
    }
    if (kind == kPlain) {
      killWestern(figure.get());
      return;
    }
    if (kind == kJumper) {
      // A jumper that gets away lets the touch go on to other figures; one with nowhere to go is
      // removed and ends it.
      if (jump(*figure)) continue;
      return;
    }
    if (kind == kSpawner) {
      spawnAround(*figure);
      killWestern(figure.get());
      continue;
    }
    if (kind == kSpawned) killWestern(figure.get());
  }
}

bool Level23::guardLeft() const {
  return std::any_of(frogsSprites_.begin(), frogsSprites_.end(),
                     [](const engine::Ptr<Level23FrogSprite>& f) { return f->tag() == kGuard; });
}

// Gives null for a place outside the grid, so callers can ask for neighbours at an edge without
// testing first. The column is checked against its own row.
engine::Sprite* Level23::windowAt(int row, int column) const {
  if (row < 0 || static_cast<size_t>(row) >= windowsGrid_.size()) return nullptr;
  const std::vector<engine::Ptr<engine::Sprite>>& line = windowsGrid_[static_cast<size_t>(row)];
  if (column < 0 || static_cast<size_t>(column) >= line.size()) return nullptr;
  return line[static_cast<size_t>(column)].get();
}

void Level23::pop(const Level23FrogSprite& figure) {
  if (!popAnim_ || popAnim_->frames().empty()) return;
  // The effect is a separate child of the layer, so it outlives the figure that is removed right
  // after, and it takes itself away when the animation ends.
  engine::Ptr<engine::Sprite> effect = engine::create<engine::Sprite>();
  effect->setDisplayFrame(popAnim_->frames().front());
  effect->setPosition(figure.position());
  addChild(effect, kEffectZ);
  effect->runAction(engine::Sequence::create(engine::Animate::create(popAnim_, false),
                                             engine::CallFuncN::create(this, &Level23::removeNode)));
}

void Level23::removeFigure(Level23FrogSprite* figure) {
  engine::Ptr<Level23FrogSprite> keep(figure);  // the list may hold the last reference
  std::erase(frogsSprites_, keep);
  figure->removeFromParent(true);
}

// One point for each figure removed. Null is accepted because explode passes on a window's figure
// without checking it.
void Level23::killWestern(Level23FrogSprite* figure) {
  if (!figure) return;
  pop(*figure);
  removeFigure(figure);
  setScore(score() + 1);
}

void Level23::explode(Level23FrogSprite& figure) {
  engine::Ptr<Level23FrogSprite> keep(&figure);
  const int i = figure.frogIndex_I(), j = figure.frogIndex_J();
  // Only the four cells beside, above and below are looked at, and their neighbours are not
  // followed. A blast at (1, 1) reaches (1, 0), (1, 2), (2, 1) and (0, 1), but not (2, 2).
  const std::array<std::pair<int, int>, 4> neighbours = {{{i, j - 1}, {i, j + 1}, {i + 1, j}, {i - 1, j}}};
  for (const auto& [r, c] : neighbours) {
    engine::Sprite* window = windowAt(r, c);
    if (!window || window->tag() != kDynamite) continue;
    // Clearing the tag keeps this window from counting as dynamite again and frees it for a jumper
    // or a spawned figure. Other kills leave the window's tag as it was.
    window->setTag(kEmpty);
    if (auto* framed = dynamic_cast<Level23WindowSprite*>(window)) killWestern(framed->currentFrog().get());
  }
  if (engine::Sprite* own = windowAt(i, j)) {
    own->setTag(kEmpty);
    showBoom(own->position());
  } else {
    showBoom(figure.position());
  }
  killWestern(&figure);
}

void Level23::showBoom(engine::Vec2 at) {
  // Right, left, down, up; the second and fourth flipped, the third and fourth turned.
  const std::array<engine::Vec2, 4> moves = {{{kBoomDistance, 0}, {-kBoomDistance, 0}, {0, -kBoomDistance},
                                              {0, kBoomDistance}}};
  for (size_t k = 0; k < moves.size(); ++k) {
    engine::Ptr<engine::Sprite> boom = engine::Sprite::createWithSpriteFrameName(kBoomFrame);
    if (!boom) return;
    boom->setPosition(at);
    boom->setScale(kBoomScale);
    boom->setFlipX(k == 1 || k == 3);
    if (k >= 2) boom->setRotation(90);
    addChild(boom, kEffectZ);
    // Scaling, fading and moving run side by side for the same time, and the removal is chained to
    // the scaling alone. If one duration changes, the others must change with it.
    boom->runAction(engine::Sequence::create(engine::ScaleTo::create(kBoomSeconds, 1.0f),
                                             engine::CallFuncN::create(this, &Level23::removeNode)));
    boom->runAction(engine::FadeOut::create(kBoomSeconds));
    boom->runAction(engine::MoveBy::create(kBoomSeconds, moves[k]));
  }
}

bool Level23::jump(Level23FrogSprite& figure) {
  // Remembered until the stage ends, where nextGrid uses it to choose the bonus seconds.
  wasNinja_ = true;
  pop(figure);
  // Shuffling makes the first free window found a random one. It reorders windowsSprites_ itself,
  // so nothing may take a grid place from that list; windowsGrid_ keeps the layout.
  shuffleArray(windowsSprites_);
  const auto target = std::find_if(windowsSprites_.begin(), windowsSprites_.end(),
                                   [](const engine::Ptr<engine::Sprite>& w) { return w->tag() == kEmpty; });
  if (target == windowsSprites_.end()) {
    // killWestern is not used here because the pop effect has already been shown above; the point
    // is added by hand.
    removeFigure(&figure);
    setScore(score() + 1);
    return false;
  }
  engine::Sprite& window = **target;
  if (windowsOpening_ && !windowsOpening_->frames().empty())
    window.runAction(engine::Animate::create(windowsOpening_, false));
  // The window is no longer free, and the one the jumper left does not become free either. With
  // two free windows and nothing else using them, two hits move the jumper and the third removes
  // it.
  window.setTag(kJumpedInto);
  const engine::Vec2 at = window.position();
  // Goes first to a point shifted vertically from the window by a share of the figure's height,
  // then springs onto the window's own position.
  figure.runAction(engine::Sequence::create(
      engine::MoveTo::create(kJumpSeconds, {at.x, at.y - kJumpDip * figure.contentSize().height}),
      engine::EaseElasticOut::create(engine::MoveTo::create(kSettleSeconds, at), kElasticPeriod)));
  return true;
}

void Level23::spawnAround(const Level23FrogSprite& figure) {
  const int i = figure.frogIndex_I(), j = figure.frogIndex_J();
  const std::array<std::pair<int, int>, 8> around = {
      {{i, j - 1}, {i, j + 1}, {i + 1, j - 1}, {i + 1, j}, {i + 1, j + 1}, {i - 1, j - 1}, {i - 1, j}, {i - 1, j + 1}}};
  // A spawner in the corner (0, 0) of a larger grid has three neighbours, (0, 1), (1, 0) and (1,
  // 1); the other five places give null and are skipped.
  for (const auto& [r, c] : around) {
    engine::Sprite* window = windowAt(r, c);
    if (window && window->tag() == kEmpty) addMuchachoTo(window);
  }
}

void Level23::addMuchachoTo(engine::Sprite* window) {
  if (!window) return;
  engine::Ptr<Level23FrogSprite> spawned = Level23FrogSprite::createWithSpriteFrame(figureFrame(kSpawned));
  // Its window's place in the grid, for the record.
  for (size_t r = 0; r < windowsGrid_.size(); ++r)
    for (size_t c = 0; c < windowsGrid_[r].size(); ++c)
      if (windowsGrid_[r][c].get() == window) spawned->setFrogIndex(static_cast<int>(r), static_cast<int>(c));
  spawned->setPosition(window->position());
  addChild(spawned, kFigureZ, kSpawned);
  frogsSprites_.push_back(spawned);

  engine::Ptr<engine::Sprite> opening = engine::create<engine::Sprite>();
  opening->setPosition(window->position());
  addChild(opening, kTempWindowZ);
  tempWindows_.push_back(opening);
  if (windowsOpening_ && !windowsOpening_->frames().empty())
    opening->runAction(engine::Animate::create(windowsOpening_, false));
  // Only the layer lets go of the window. windowsSprites_ and windowsGrid_ still hold it, so its
  // pointer stays valid and the grid keeps its shape.
  window->removeFromParent(true);
}

// ---- Stage end ----------------------------------------------------------------------------------

void Level23::checkNextGrid() {
  if (std::any_of(frogsSprites_.begin(), frogsSprites_.end(),
                  [](const engine::Ptr<Level23FrogSprite>& f) { return isBandit(f->tag()); }))
    return;
  // Nothing on stage (closing already, or no stage at all): nothing to end.
  if (windowsSprites_.empty()) return;

  for (const engine::Ptr<Level23FrogSprite>& figure : frogsSprites_) figure->removeFromParent(true);
  // Windows that were opened play the closing animation, then wait and go; backs and free windows
  // only wait. Each node removes itself.
  auto removeLater = [this](engine::Sprite& node, bool closing) {
    if (!node.parent()) return;  // a window a spawned bandit took the place of
    std::vector<engine::Ptr<engine::FiniteTimeAction>> steps;
    if (closing && windowsClosing_ && !windowsClosing_->frames().empty())
      steps.push_back(engine::Animate::create(windowsClosing_, false));
    steps.push_back(engine::DelayTime::create(kCloseWait));
    steps.push_back(engine::CallFuncN::create(this, &Level23::removeNode));
    node.runAction(engine::Sequence::create(std::move(steps)));
  };
  for (const engine::Ptr<engine::Sprite>& back : backWindowsSprites_) removeLater(*back, false);
  for (const engine::Ptr<engine::Sprite>& window : tempWindows_) removeLater(*window, true);
  for (const engine::Ptr<engine::Sprite>& window : windowsSprites_) removeLater(*window, window->tag() != kEmpty);

  // The next stage comes when the first window of the list has gone. Timed on the layer, so
  // that it comes also when that window is off the stage (its actions would never run).
  const bool firstCloses = windowsSprites_.front()->tag() != kEmpty;
  // If the first window is free, the wait is kCloseWait alone; otherwise the closing time is
  // added. After a jump has shuffled the list, the first window can be from any cell.
  const float closing = firstCloses && windowsClosing_ ? windowsClosing_->duration() : 0;
  runAction(engine::Sequence::create(engine::DelayTime::create(closing + kCloseWait),
                                     engine::CallFunc::create(this, &Level23::nextGrid)));

  // The lists are emptied at once, while the nodes stay on the layer until their actions end. A
  // touch in between finds no figure to hit, and when it lifts, the empty windowsSprites_ stops a
  // second nextGrid from being scheduled.
  tempWindows_.clear();
  generatedFrogsGrid_.clear();
  windowsSprites_.clear();
  frogsSprites_.clear();
  windowsGrid_.clear();
  backWindowsSprites_.clear();
}

void Level23::nextGrid() {
  ++gridCounter_;
  // After the last stage the count starts again: with 3 stages it runs 0, 1, 2, 0.
  if (gridCounter_ >= static_cast<int>(loadedGridsFromFile_.size())) gridCounter_ = 0;
  // Read before generateFrogsGrid below, which clears the flag for the new stage.
  const int seconds = wasNinja_ ? kJumperBonusSeconds : kBonusSeconds;
  TimeBonus::grantLabelsAtTop(*this, seconds, kPlusLabelZ, kSecondsLabelZ);
  generateFrogsGrid(gridCounter_);
  placeWindowsAndFrogs();
}

void Level23::removeNode(engine::Node* node) {
  if (node) node->removeFromParent(true);
}

}  // namespace bsk
