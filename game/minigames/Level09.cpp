/*
 * Runs an endless climb in which the frog keeps its height and the rows of sticks scroll down past
 * it. A button press goes through frogOnTap, which moves the frog sideways and has itemsAction
 * scroll the scene; frogOnJump then judges the cell reached and either scores or calls fall, after
 * which frogOnLanding puts the frog back on the same row. A fixed set of row nodes is reused, each
 * refilled from the pattern tables once far below the screen. A row's tag is its index in sticks_
 * and a stick's tag is its cell code, so the nodes themselves hold the board. keyEnable_ blocks a
 * new jump until the last one is settled.
 */
#include "game/minigames/Level09.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Animate.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/level/CCMoveByAxis.h"
#include "game/level/DevicePoint.h"
#include "game/minigames/TimeBonus.h"
#include "game/storage/ResourceManager.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {

// The idle loop's croaks: 0.1 s in, again 2.1666667 s later, then 4.4 s to the loop's end.
constexpr float kFirstRibbit = 0.1f, kSecondRibbit = 2.1666667f, kIdleRest = 4.4f;
constexpr int kSkyStrips = 4;
constexpr int kCloudCount = 8, kCloudKinds = 4;
constexpr int kTreesASide = 3;
// Positions of the scenery, (phone, tablet).
constexpr float kSkyStripStep[2] = {512, 1024};
// The mountains and the trees and button on the right are placed from the right edge, so they
// follow the screen width.
constexpr float kSkyStripScaleX = 400;  // the strips are a few points wide
constexpr engine::Vec2 kMountainsFromRight[2] = {{150, 100}, {300, 200}};
constexpr float kLeftTreeX[2] = {51, 102};
constexpr float kRightTreeFromRight[2] = {45, 90};
constexpr engine::Vec2 kLeftButton{60, 35};  // phone points, moved by scalePointForDevice
constexpr float kRightButtonFromRight = 60;
constexpr float kTabletRightButtonX = 420;
constexpr float kClockMatch = 0.5f;  // points: a clock picture stands over a cell

void playEffect(const char* file) {
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) audio->playEffect(file);
}

// Also gives null for an animation without frames, so frogIdle never repeats an empty one.
engine::Ptr<engine::Animate> animateOnce(const char* name) {
  engine::Ptr<engine::Animation> animation = BaseLayer::animationByName(name);
  if (!animation || animation->frames().empty()) return nullptr;
  return engine::Animate::create(animation, false);
}

engine::Ptr<engine::Sprite> spriteOf(const std::string& frame) {
  return engine::Sprite::createWithSpriteFrameName(frame);
}

// An empty layer gives -1e9, which still fits an int when the callers cut it to whole points.
float highestY(const engine::Node& layer) {
  float top = -1e9f;
  for (const engine::Ptr<engine::Node>& child : layer.children()) top = std::max(top, child->position().y);
  return top;
}

}  // namespace

// ---- Rules ------------------------------------------------------------------------------------------

const Level09::Row& Level09::cycleRow(int pattern, int position) {
  // Positions outside the pattern take the default row, so a cycle may be longer than a pattern.
  if (position >= kPatternRows || position < 0) return kDefaultStickRow;
  // The tables are written as they look on screen, top row first, while position counts upwards
  // from the row the frog reaches first; position 0 is therefore the last table entry.
  return kStickPatterns[static_cast<size_t>(std::clamp(pattern, 0, kPatterns - 1))]
                       [static_cast<size_t>(kPatternRows - 1 - position)];
}

float Level09::cellX(int cell, float width, bool tablet) {
  const int k = tablet ? 2 : 1;
  // Cell 3 gives 97 * 3 - 291 = 0 and stands in the middle of the screen. The halving is done in
  // integers, so on a phone cell 4 is 48 points to the right, not 48.5, and cell 2 is 48 to the
  // left; on a tablet both are 97 away.
  return width / 2 + static_cast<float>(((97 * cell - 291) * k) / 2);
}

// Chosen so that the first row, one spacing above the base, starts at about half the screen height
// and one scroll brings it down to the base. The bool serves as index, 0 for phone and 1 for
// tablet, as in the other paired tables.
int Level09::rowSpacing(float height, bool tablet) { return static_cast<int>(height * 0.5f - kRowBase[tablet]); }

// The look depends on all landings so far, and applies only to rows filled afterwards; rows
// already on screen keep theirs.
int Level09::stickLook(int landings) {
  if (landings >= kLook3From) return 3;
  return landings >= kLook2From ? 2 : 1;
}

// Only plain and clock sticks change with the look. A clock cell shows an ordinary stick, as the
// clock itself is a separate sprite laid over it.
std::string Level09::cellFrame(int code, int look) {
  switch (code) {
    case kBroken: return kBrokenFrame;
    case kPlain:
    case kClock: return TextFormat::frameName(kStickFrameFormat, look);
    default: return kEmptyFrame;
  }
}

int Level09::recoveryCell(const Row& codes) {
  // A plain stick first, as the game always did; a row without one (a clock stick among
  // broken ones) takes the frog on its clock stick rather than on an empty cell, which would
  // only make it fall again.
  for (int code : {static_cast<int>(kPlain), static_cast<int>(kClock), static_cast<int>(kBroken)}) {
    const auto found = std::find(codes.begin(), codes.end(), code);
    // Within one code the leftmost cell wins. A row of broken and empty cells gives its first
    // broken one, and -1 is left for a row with none of the three codes.
    if (found != codes.end()) return static_cast<int>(found - codes.begin());
  }
  return -1;
}

// ---- Set-up -----------------------------------------------------------------------------------------

bool Level09::isTablet() const { return engine::Director::instance().device().isTablet(); }

// The sheets come first because everything built after them asks for frames by name, and on a tall
// phone the extra sheet has to be there before buildScenery picks the ground picture.
bool Level09::init() {
  if (!LevelLayer::init()) return false;
  setTouchEnabled(true);
  for (const char* sheet : {"bg", "level_09_items", "stick_broken", "frog_jump", TimeBonus::kSheetName, "frog_log_idle",
                            "mountains", "bottom"})
    addSpritesheetPvrCcz(sheet);
  if (engine::Director::instance().device().isTallPhone()) addSpritesheetPvrCcz("bottom-568h");
  addAnimationWithName(kJumpUpAnimation, 1, 12, "frog_jump_up_0100%02d.png", kFrameDelay);
  TimeBonus::addAnimation();
  // Falling reuses the last four frames of the upward jump, 9 to 12.
  addAnimationWithName(kJumpDownAnimation, 9, 12, "frog_jump_up_0100%02d.png", kFrameDelay);
  addAnimationWithName(kIdleAnimation, 1, 200, "frog_log_idle_ribbit0%03d.png", kFrameDelay);

  buildScenery();
  buildRows();
  currentPatternIndex_ = 0;
  // buildRows has used positions 0 to kRowNodes - 1 of pattern 0, so the first recycled row counts
  // past the end and draws a new pattern.
  currentMaxLineIndex_ = kRowNodes - 1;
  // Zero means the frog is still below the first row; the first jump makes it 1, which is row node
  // 0.
  currentLineIndex_ = 0;
  currentXIndex_ = kStartCell;
  sticksCount_ = 0;

  const bool tablet = isTablet();
  frog_ = spriteOf("frog_jump_up_010001.png");
  frog_->setPosition(ws().width / 2, kFrogY[tablet]);
  addChild(frog_);
  frogIdle();
  buildButtons();

  clockBackground_ = engine::create<engine::Node>();
  addChild(clockBackground_);
  setTimerTime(kDefaultTime);
  keyEnable_ = true;
  trickJumpsCount_ = 0;
  return true;
}

void Level09::buildScenery() {
  const bool tablet = isTablet();
  const float w = ws().width, h = ws().height;
  background1_ = engine::create<engine::Node>();
  addChild(background1_);
  for (int i = 0; i < kSkyStrips; ++i) {
    engine::Ptr<engine::Sprite> strip = spriteOf(TextFormat::frameName("bg%d.png", i + 1));
    // The strip centres are half a step up and then one step apart: 256, 768, 1280 and 1792 on a
    // phone.
    strip->setPosition(w / 2, kSkyStripStep[tablet] * (0.5f + static_cast<float>(i)));
    strip->setScaleX(kSkyStripScaleX);
    background1_->addChild(strip);
  }
  background2_ = spriteOf("mountains.png");
  background2_->setPosition(w - kMountainsFromRight[tablet].x, kMountainsFromRight[tablet].y);
  addChild(background2_);
  background3_ = spriteOf(ResourceManager::frameNameTo568h("bottom.png"));
  background3_->setAnchorPoint({0.5f, 0});
  background3_->setPosition(w / 2, 0);
  addChild(background3_);

  clouds_ = engine::create<engine::Node>();
  addChild(clouds_);
  // The limit of 1 keeps the modulo below from dividing by zero on a very narrow screen.
  const uint32_t spread = static_cast<uint32_t>(std::max(1, static_cast<int>(w / 2 - 50)));
  for (int i = 0; i < kCloudCount; ++i) {
    engine::Ptr<engine::Sprite> cloud = spriteOf(TextFormat::frameName("cloud_0%d.png", i % kCloudKinds + 1));
    // Even clouds fall in the left half and odd ones in the right. At a width of 320 the spread is
    // 110, so x runs from 50 to 159 or from 210 to 319.
    const float x = 50 + (w / 2) * static_cast<float>(i % 2) + static_cast<float>(engine::rng::arc4random() % spread);
    cloud->setPosition(x, h / 2 + static_cast<float>(i) * h / 4);
    clouds_->addChild(cloud);
  }

  trees_ = engine::create<engine::Node>();
  addChild(trees_);
  for (int i = 1; i <= kTreesASide; ++i) {
    engine::Ptr<engine::Sprite> tree = spriteOf(TextFormat::frameName("tree_0%d.png", i));
    // Left trees stand at 1, 2 and 3 screen heights and the right ones below at 0.5, 1.5 and 2.5,
    // so the sides alternate every half height, the same gap recycleDecor is given for trees.
    tree->setPosition(kLeftTreeX[tablet], h * static_cast<float>(i));
    trees_->addChild(tree);
  }
  for (int j = 0; j < kTreesASide; ++j) {
    engine::Ptr<engine::Sprite> tree = spriteOf(TextFormat::frameName("tree_0%d.png", kTreesASide + 1 + j));
    tree->setPosition(w - kRightTreeFromRight[tablet], h / 2 + h * static_cast<float>(j));
    trees_->addChild(tree);
  }
}

// The order matters: the clock sprites must exist before fillRow meets a clock cell, and each row
// needs its position, tag, sticks and place in sticks_ first, because fillRow finds its cells
// through sticks_ and sets the clock by the row's height.
void Level09::buildRows() {
  const bool tablet = isTablet();
  const float spacing = rowSpacing();
  sticks_ = engine::create<engine::Node>();
  addChild(sticks_);
  clockSprite_ = spriteOf(kClockFrame);
  previousClockSprite_ = spriteOf(kClockFrame);
  for (engine::Sprite* clock : {clockSprite_.get(), previousClockSprite_.get()}) {
    clock->setPosition(ws().width / 2, ws().height / 2);
    clock->setOpacity(0);
    addChild(clock);
  }
  for (int n = 0; n < kRowNodes; ++n) {
    engine::Ptr<engine::Node> row = engine::create<engine::Node>();
    row->setPosition(0, kRowBase[tablet] + spacing * static_cast<float>(n + 1));
    row->setTag(n);
    for (int j = 0; j < kCells; ++j) row->addChild(Stick::create());
    sticks_->addChild(row);
    fillRow(*row, cycleRow(0, n), 1);
  }
}

void Level09::buildButtons() {
  menu_ = engine::create<Menu>();
  addChild(menu_);
  engine::Ptr<MenuItem> left = MenuItem::itemFromNormalImage("jumpbutton_up_left.png", this, &Level09::onButton1);
  left->setPosition(scalePointForDevice(kLeftButton));
  menu_->addChild(left);
  engine::Ptr<MenuItem> right = MenuItem::itemFromNormalImage("jumpbutton_up_right.png", this, &Level09::onButton2);
  // On a phone the button is 60 points in from the right edge, at x = 260 for a width of 320; on a
  // tablet it comes from a fixed phone point instead.
  right->setPosition(isTablet() ? scalePointForDevice({kTabletRightButtonX, kLeftButton.y})
                                : engine::Vec2{static_cast<float>(static_cast<int>(ws().width)) - kRightButtonFromRight,
                                               kLeftButton.y});
  menu_->addChild(right);
}

// Used for new and recycled rows alike. look is 1 to 3, from stickLook.
void Level09::fillRow(engine::Node& row, const Row& codes, int look) {
  const bool tablet = isTablet();
  for (int j = 0; j < kCells; ++j) {
    Stick* stick = cell(row.tag(), j);
    if (!stick) continue;
    const int code = codes[static_cast<size_t>(j)];
    if (engine::Ptr<engine::SpriteFrame> frame = engine::SpriteFrameCache::instance().spriteFrameByName(cellFrame(code, look)))
      stick->setDisplayFrame(frame);
    // Also puts back a stick that fall() has dropped, since a recycled row keeps its nodes.
    stick->setPosition(cellX(j, ws().width, tablet), 0);
    stick->setTag(code);
    if (code == kClock) placeClockOver(row, j);
  }
}

void Level09::placeClockOver(const engine::Node& row, int cell) {
  // The picture of the clock before this one may still stand over a stick ahead of the frog
  // (rows are recycled well ahead of it, furthest ahead on a tablet), so a new clock takes the
  // other picture and leaves that one where it is.
  if (clockSprite_->opacity() != 0) std::swap(clockSprite_, previousClockSprite_);
  clockSprite_->setOpacity(255);
  clockSprite_->setPosition(cellX(cell, ws().width, isTablet()), row.position().y + kClockLift[isTablet()]);
}

void Level09::registerWithTouchDispatcher() {
  engine::Director::instance().touchDispatcher().addTargetedDelegate(this, 0, false);
}

bool Level09::touchBegan(engine::Touch& /*touch*/) { return true; }

// ---- Nodes ------------------------------------------------------------------------------------------

engine::Node* Level09::row(int index) const {
  if (!sticks_ || index < 0 || index >= static_cast<int>(sticks_->children().size())) return nullptr;
  return sticks_->children()[static_cast<size_t>(index)].get();
}

// rowIndex is the row's place in sticks_, equal to its tag; recycling changes a row's height but
// not this index.
Stick* Level09::cell(int rowIndex, int cell) const {
  engine::Node* r = row(rowIndex);
  if (!r || cell < 0 || cell >= static_cast<int>(r->children().size())) return nullptr;
  return dynamic_cast<Stick*>(r->children()[static_cast<size_t>(cell)].get());
}

// ---- Play -------------------------------------------------------------------------------------------

void Level09::onButton1(MenuItem* /*sender*/) {
  // At the leftmost cell the press is dropped before onStart, so it does not count as a start
  // either.
  if (currentXIndex_ <= 0) return;
  onStart();
  if (keyEnable_) frogOnTap(-1);
}

void Level09::onButton2(MenuItem* /*sender*/) {
  if (currentXIndex_ > kCells - 2) return;
  onStart();
  if (keyEnable_) frogOnTap(1);
}

void Level09::frogOnTap(int direction) {
  const int next = currentXIndex_ + direction;
  if (!keyEnable_ || next < 0 || next >= kCells) return;
  keyEnable_ = false;
  onStart();
  // Both indices name the target cell from here on, though the frog is still in the air;
  // frogOnJump reads them on landing.
  currentXIndex_ = next;
  // Runs 1 to kRowNodes and round again. It can wrap because the row nodes are recycled in place,
  // so the row after the last one is node 0, by then moved to the top.
  if (++currentLineIndex_ > kRowNodes) currentLineIndex_ = 1;
  itemsAction(1);

  const bool tablet = isTablet();
  // Ends the idle loops and any idle start still waiting from the previous landing.
  frog_->stopAllActions();
  if (engine::Ptr<engine::Animate> jump = animateOnce(kJumpUpAnimation)) frog_->runAction(jump);
  // Sideways only: the climb is the scene moving down in itemsAction.
  frog_->runAction(engine::MoveBy::create(kJumpSeconds, {static_cast<float>(direction) * kFrogStep[tablet], 0}));
  engine::Weak<Level09> weak(this);
  frog_->runAction(engine::Sequence::create(engine::DelayTime::create(kLandingDelay), engine::CallFunc::create([weak] {
                                              if (engine::Ptr<Level09> level = weak.lock()) level->frogOnJump();
                                            })));
}

// Moves rows, clocks and ground by the full scroll and the mountains, clouds and trees by their
// own factors, which gives the impression of depth. The sky strips are not moved here.
void Level09::itemsAction(int rows) {
  const float spacing = rowSpacing(), scroll = spacing * static_cast<float>(rows);
  background2_->runAction(engine::MoveBy::create(kScrollSeconds, {0, -kMountainsSink * scroll}));
  background3_->runAction(engine::MoveBy::create(kScrollSeconds, {0, -scroll}));
  // Done before the moves start, so that a row lifted to the top scrolls with the others and keeps
  // its spacing. The clocks get the same move as the rows, which keeps each over its stick.
  recycleRows(spacing);
  for (const engine::Ptr<engine::Node>& row : sticks_->children())
    row->runAction(CCMoveByY::actionWithDuration(kScrollSeconds, {0, -scroll}));
  for (engine::Sprite* clock : {clockSprite_.get(), previousClockSprite_.get()})
    clock->runAction(CCMoveByY::actionWithDuration(kScrollSeconds, {0, -scroll}));
  recycleDecor(*clouds_, ws().height / 4);
  recycleDecor(*trees_, ws().height / 2);
  for (const engine::Ptr<engine::Node>& cloud : clouds_->children())
    cloud->runAction(engine::MoveBy::create(kScrollSeconds, {0, -kCloudsSink * scroll}));
  for (const engine::Ptr<engine::Node>& tree : trees_->children())
    tree->runAction(engine::MoveBy::create(kScrollSeconds, {0, -kTreesSink * scroll}));
}

void Level09::recycleRows(float spacing) {
  float top = static_cast<float>(static_cast<int>(highestY(*sticks_)));
  for (const engine::Ptr<engine::Node>& row : sticks_->children()) {
    // A row is reused only when it is a full screen height below the bottom edge, so the jump to
    // the top is not seen.
    if (row->position().y >= -ws().height) continue;
    // Counts positions within the current pattern. After kRowNodes rows a new pattern is drawn at
    // random, and it may be the same one again.
    if (++currentMaxLineIndex_ >= kRowNodes) {
      currentPatternIndex_ = static_cast<int>(engine::rng::arc4random() % static_cast<uint32_t>(kPatterns));
      currentMaxLineIndex_ = 0;
    }
    // Raised for each recycled row, so several in one pass stack up instead of landing on the same
    // height.
    top += spacing;
    row->setPosition(row->position().x, top);
    fillRow(*row, cycleRow(currentPatternIndex_, currentMaxLineIndex_), stickLook(sticksCount_));
  }
}

// As recycleRows but without refilling: the item keeps its picture and its x, and gap must match
// the spacing buildScenery used.
void Level09::recycleDecor(engine::Node& layer, float gap) {
  float top = static_cast<float>(static_cast<int>(highestY(layer)));
  for (const engine::Ptr<engine::Node>& item : layer.children()) {
    if (item->position().y >= -ws().height) continue;
    top += gap;
    item->setPosition(item->position().x, top);
  }
}

void Level09::frogOnJump() {
  // currentLineIndex_ counts from 1 and the row nodes from 0.
  Stick* stick = cell(currentLineIndex_ - 1, currentXIndex_);
  if (!stick) return;
  if (stick->code() != kPlain && stick->code() != kClock) {
    fall(*stick);
    return;
  }
  if (stick->code() == kClock) {
    takeClockOver(*stick);
    clockOnTap(TimeBonus::bonusPoint());
  }
  playEffect(kJumpSound);
  // The score is the number of good landings. sticksCount_ also sets the look of new rows and
  // survives a fall, while trickJumpsCount_ counts only the landings since the last fall.
  setScore(++sticksCount_);
  ++trickJumpsCount_;
  if (Notification* trick = notAvailableTrickBadgeProperties(); trick && trickJumpsCount_ >= trick->scoreValue())
    showTrickBadge();
  // Input opens before the idle loop starts; a quick next jump cancels the waiting frogIdle
  // through stopAllActions.
  keyEnable_ = true;
  engine::Weak<Level09> weak(this);
  frog_->runAction(engine::Sequence::create(engine::DelayTime::create(kIdleDelay), engine::CallFunc::create([weak] {
                                              if (engine::Ptr<Level09> level = weak.lock()) level->frogIdle();
                                            })));
}

void Level09::takeClockOver(const Stick& stick) {
  const engine::Node* row = stick.parent();
  if (!row) return;
  // Repeats the sum in placeClockOver, with the row's height as it is now. Comparing both axes
  // within half a point allows for float rounding and leaves a clock over another row visible.
  const engine::Vec2 over = row->position() + engine::Vec2{stick.position().x, kClockLift[isTablet()]};
  for (engine::Sprite* clock : {clockSprite_.get(), previousClockSprite_.get()}) {
    const engine::Vec2 at = clock->position();
    if (clock->opacity() != 0 && std::abs(at.x - over.x) < kClockMatch && std::abs(at.y - over.y) < kClockMatch)
      clock->setOpacity(0);
  }
}

// keyEnable_ stays false from the tap through the whole fall. The frog and the stick get the same
// drop and time, so they go down together, and currentLineIndex_ is left alone so that the frog
// returns to this row.
void Level09::fall(Stick& stick) {
  trickJumpsCount_ = 0;
  playEffect(kMissSound);
  const engine::Vec2 drop{0, -kFallDrop[isTablet()]};
  frog_->runAction(engine::MoveBy::create(kFallSeconds, drop));
  stick.runAction(engine::MoveBy::create(kFallSeconds, drop));
  if (engine::Ptr<engine::Animate> down = animateOnce(kJumpDownAnimation)) frog_->runAction(down);
  engine::Weak<Level09> weak(this);
  frog_->runAction(engine::Sequence::create(engine::DelayTime::create(kRecoveryDelay), engine::CallFunc::create([weak] {
                                              if (engine::Ptr<Level09> level = weak.lock()) level->frogOnLanding();
                                            })));
}

// Reads the codes back from the sticks' tags. When recoveryCell finds nothing, the frog keeps its
// present column.
int Level09::getXIndex() const {
  const engine::Node* r = currentRow();
  if (!r) return currentXIndex_;
  Row codes{};
  for (int j = 0; j < kCells; ++j)
    if (const Stick* stick = cell(r->tag(), j)) codes[static_cast<size_t>(j)] = stick->code();
  const int found = recoveryCell(codes);
  return found < 0 ? currentXIndex_ : found;
}

void Level09::frogOnLanding() {
  const bool tablet = isTablet();
  currentXIndex_ = getXIndex();
  // An absolute position, which undoes both the drop and the sideways step in one go.
  frog_->setPosition(cellX(currentXIndex_, ws().width, tablet), kFrogY[tablet]);
  frog_->setOpacity(0);
  frog_->runAction(engine::FadeTo::create(kReturnFadeSeconds, 255));
  if (engine::Ptr<engine::Animate> jump = animateOnce(kJumpUpAnimation)) frog_->runAction(jump);
  engine::Weak<Level09> weak(this);
  // These sequences run side by side, each timed from now: the keys and the jump sound after
  // kKeyDelay, the idle loop after kIdleDelay.
  frog_->runAction(engine::Sequence::create(engine::DelayTime::create(kKeyDelay), engine::CallFunc::create([weak] {
                                              if (engine::Ptr<Level09> level = weak.lock()) level->onKeyEnable();
                                            })));
  frog_->runAction(engine::Sequence::create(engine::DelayTime::create(kKeyDelay),
                                            engine::CallFunc::create([] { playEffect(kJumpSound); })));
  frog_->runAction(engine::Sequence::create(engine::DelayTime::create(kIdleDelay), engine::CallFunc::create([weak] {
                                              if (engine::Ptr<Level09> level = weak.lock()) level->frogIdle();
                                            })));
}

void Level09::frogIdle() {
  if (engine::Ptr<engine::Animate> idle = animateOnce(kIdleAnimation))
    frog_->runAction(engine::RepeatForever::create(idle));
  // The croaks are a loop of their own beside the animation, so they play even when the animation
  // is not found.
  frog_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(kFirstRibbit), engine::CallFunc::create([] { playEffect(kRibbitSound); }),
      engine::DelayTime::create(kSecondRibbit), engine::CallFunc::create([] { playEffect(kRibbitSound); }),
      engine::DelayTime::create(kIdleRest))));
}

// Needs clockBackground_, which init creates after the rows and the frog.
void Level09::clockOnTap(engine::Vec2 point) { TimeBonus::grant(*this, *clockBackground_, kBonusSeconds, point); }

void Level09::itemRemoveFromParent(engine::Node* node) {
  if (node) node->removeFromParent(false);
}

}  // namespace bsk
