/*
 * Runs a hopping game on a grid of logs, where a tap on a log or candy becomes a jump and the
 * landing decides what is eaten. init builds the picture, tap targets, frog and first candies;
 * after that logOnTap checks a tap and starts the jump, frogOnJump runs once the jump time is
 * over, and eatCandies marks what was eaten. currentIndex_, the tags of targets and candies and
 * the point methods share one log numbering. keyEnable_ stays false from the start of a jump until
 * its landing is dealt with, so jumps cannot overlap.
 */
#include "game/minigames/Level08.h"

#include <cmath>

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
#include "engine/render/AnimationCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/level/AKCCSoundEffect.h"
#include "game/minigames/TimeBonus.h"
#include "game/storage/ResourceManager.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {

// Offsets of the logs from the log picture's centre, phone points: rows top to bottom.
constexpr float kRowDy[] = {108, 22, -66};
constexpr float kColumnDx[] = {-129, -43, 44, 128};
// Added to the row offset of a log for its tap target, the frog and a candy. In the top row the
// phone offsets come to 108 - 22 = 86, 108 + 45 = 153 and 108 + 16 = 124.
constexpr float kTapLift = -22, kFrogLift = 45, kCandyLift = 16;

constexpr float kFrameDelay = 1.0f / 30.0f;
constexpr float kFastFrameDelay = 1.0f / 60.0f;
constexpr float kCandyGrowSeconds = 0.3f;
// Waits between a landing and the idle loop, with and without a candy eaten. Each has to outlast
// the animation before it: 63 chewing frames (13 to 75) at 1/30 s take 2.1 s, 12 jump frames at
// 1/60 s take 0.2 s.
constexpr float kChewRest = 3.0f, kRest = 1.0f;
constexpr float kSignFadeSeconds = 0.3f;
// The idle ribbits: 0.1 s in, again 2.1666667 s later, then a 4.4 s rest (one idle loop).
constexpr float kIdleFirstRibbit = 0.1f, kIdleSecondRibbit = 2.1666667f, kIdleRest = 4.4f;

constexpr const char* kBackground = "level_08_background.png";
constexpr const char* kTimePick = "time-pick.caf";

// Gives null when the cache has no animation of that name; callers then skip the picture change,
// while the move and the delayed callbacks still run.
engine::Ptr<engine::Animate> animateOnce(const char* name) {
  engine::Ptr<engine::Animation> animation = engine::AnimationCache::instance().animationByName(name);
  return animation ? engine::Animate::create(animation, false) : nullptr;
}

void playEffect(const char* file) {
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) audio->playEffect(file);
}

}  // namespace

// ---- Rules ----------------------------------------------------------------------------------------

engine::Vec2 Level08::logOffset(int log) {
  // Logs are numbered along the rows: log 6 is row 6 / 4 = 1, column 6 % 4 = 2, so its offset is
  // (44, 22). Only 0 to 11 stay inside the two tables, which is why logOnTap checks the tag first.
  return {kColumnDx[log % kColumns], kRowDy[log / kColumns]};
}

float Level08::logDistance(int from, int to) {
  // Integer division gives whole rows. Logs 0 and 5 are one row and one column apart, 1.41 steps,
  // which canJump accepts; logs 3 and 4 have neighbouring numbers but lie a row and three columns
  // apart, 3.16 steps, and are refused.
  const double dr = from / kColumns - to / kColumns, dc = from % kColumns - to % kColumns;
  return static_cast<float>(std::sqrt(dr * dr + dc * dc));
}

float Level08::k() const { return engine::Director::instance().device().isTablet() ? 2.0f : 1.0f; }

engine::Vec2 Level08::tapPoint(int log) const {
  const engine::Vec2 d = logOffset(log);
  return {logsX_ + k() * d.x, logsY_ + k() * (d.y + kTapLift)};
}
engine::Vec2 Level08::frogPoint(int log) const {
  const engine::Vec2 d = logOffset(log);
  return {logsX_ + k() * d.x, logsY_ + k() * (d.y + kFrogLift)};
}
engine::Vec2 Level08::candyPoint(int log) const {
  const engine::Vec2 d = logOffset(log);
  return {logsX_ + k() * d.x, logsY_ + k() * (d.y + kCandyLift)};
}

// ---- Set-up ---------------------------------------------------------------------------------------

Level08::~Level08() {
  // Pairs with the preload at the end of init.
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) audio->unloadEffect(kTimePick);
}

bool Level08::init() {
  if (!LevelLayer::initWithBackground(ResourceManager::resouceNameTo568h(kBackground))) return false;
  const float w = ws().width, h = ws().height;
  const bool tablet = engine::Director::instance().device().isTablet();
  logsX_ = w * 0.5f;
  logsY_ = h * 0.5f - (tablet ? 74.0f : 37.0f);
  engine::Ptr<engine::Sprite> logs = engine::Sprite::createWithFile("logs.png");
  logs->setPosition(logsX_, logsY_);
  addChild(logs);

  // The sheets are loaded before the animations are built and before the frog is created, since
  // both ask for frames by name.
  for (const char* sheet : {"candies", "logs_frog_chew", "logs_frog_jump", TimeBonus::kSheetName})
    addSpritesheetPvrCcz(sheet);
  addSpritesheet("frog_idle_small");
  addAnimationWithName("logs_frog_chew", 13, 75, "logs_frog_0100%02d.png", kFrameDelay);
  addAnimationWithName("logs_frog_jump", 1, 12, "logs_frog_0100%02d.png", kFastFrameDelay);
  addAnimationWithName(TimeBonus::kAnimationName, 1, TimeBonus::kFrameCount, TimeBonus::kFrameFormat,
                       TimeBonus::kFrameDelay);
  // 200 frames at 1/30 s last 6.667 s, as long as the 0.1 + 2.1666667 + 4.4 s of the ribbit
  // sequence, so picture and sound stay in step while both repeat.
  addAnimationWithName("frog_log_idle", 1, 200, "frog_idle_small0%03d.png", kFrameDelay);

  menu_ = engine::create<Menu>();
  addChild(menu_);
  candyMenu_ = engine::create<Menu>();
  addChild(candyMenu_);
  const int side = tablet ? 123 : kTargetSide;
  for (int n = 0; n < kLogCount; ++n) {
    // The logs are 84 to 88 points apart on a phone and the targets 61 wide, so neighbouring
    // targets do not overlap; on a tablet it is 168 to 176 against 123.
    engine::Ptr<MenuItem> target = MenuItem::itemFromWidth(side, side, this, &Level08::logOnTap);
    target->setPosition(tapPoint(n));
    target->setTag(n);
    menu_->addChild(target);
  }

  // Set before initLevel, which leaves the frog's log out of the draw.
  currentIndex_ = 0;
  frog_ = engine::Sprite::createWithSpriteFrameName("logs_frog_010001.png");
  frog_->setPosition(frogPoint(0));
  addChild(frog_);
  frogIdle();

  clockBackground_ = engine::create<engine::Node>();
  addChild(clockBackground_);
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) audio->preloadEffect(kTimePick);

  candyTypeIndex_ = 1;
  initLevel();
  setTimerTime(kDefaultTime);
  keyEnable_ = true;
  setTouchEnabled(true);
  setAchievementTimer(kTrickWindow);
  setAchievementTimerEnable(true);
  return true;
}

// Replaces the whole candy set. The eaten candies of the last set are still children of
// candyMenu_, only hidden and disabled, and go here.
void Level08::initLevel() {
  candyMenu_->removeAllChildren();
  std::vector<int> free;
  for (int n = 0; n < kLogCount; ++n)
    if (n != currentIndex_) free.push_back(n);
  const std::string frame = TextFormat::frameName("candy_0%d.png", candyTypeIndex_);
  for (int i = 0; i < kCandiesPerSet; ++i) {
    // Drawing from the shrinking list keeps the logs distinct: 11 are free for the first candy, 10
    // for the second and 9 for the third.
    const size_t pick = engine::rng::arc4random() % static_cast<uint32_t>(free.size());
    const int log = free[pick];
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
    engine::Ptr<MenuItem> candy = MenuItem::itemFromNormalImage(frame, this, &Level08::logOnTap);
    candy->setPosition(candyPoint(log));
    // The tag is the log number, as on the log targets, so logOnTap treats a tap on the candy as a
    // tap on its log.
    candy->setTag(log);
    candyMenu_->addChild(candy);
    candy->setScale(0);
    candy->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kCandyGrowSeconds, 1.0f)));
  }
  // Holds the kind for the next set; after kind 8 it goes back to 1.
  if (++candyTypeIndex_ > kCandyKinds) candyTypeIndex_ = 1;
}

// ---- Play -----------------------------------------------------------------------------------------

void Level08::registerWithTouchDispatcher() {
  engine::Director::instance().touchDispatcher().addTargetedDelegate(this, Menu::kTouchPriority - 1, false);
}

bool Level08::touchBegan(engine::Touch& /*touch*/) {
  // Runs before either menu sees the touch. Returning false leaves the touch unclaimed, so the
  // menus still get it.
  touchJudged_ = false;
  return false;
}

void Level08::logOnTap(MenuItem* item) {
  // touchJudged_ matters most after a refused jump: keyEnable_ is true again at once, and a second
  // item under the same finger would otherwise show a second sign.
  if (!item || !keyEnable_ || touchJudged_) return;
  touchJudged_ = true;
  keyEnable_ = false;
  onStart();
  const int log = item->tag();
  if (log < 0 || log >= kLogCount) {
    keyEnable_ = true;
    return;
  }
  // The frog's own log is at distance 0 and passes, so tapping it makes the frog hop on the spot.
  if (!canJump(currentIndex_, log)) {
    showSign(tapPoint(log));
    keyEnable_ = true;
    return;
  }
  // Clears the idle loops and also a pending return to idle from the last landing, which would
  // otherwise start in the middle of this jump.
  frog_->stopAllActions();
  if (engine::Ptr<engine::Animate> jump = animateOnce("logs_frog_jump")) frog_->runAction(jump);
  frog_->runAction(engine::MoveTo::create(kJumpSeconds, frogPoint(log)));
  // Already the new log while the frog is in the air; eatCandies compares candy tags with it on
  // landing.
  currentIndex_ = log;
  // The callback holds only a weak reference, so it neither keeps the level alive nor runs on one
  // that is gone.
  engine::Weak<Level08> weak(this);
  frog_->runAction(engine::Sequence::create(engine::DelayTime::create(kJumpSeconds), engine::CallFunc::create([weak] {
                                              if (engine::Ptr<Level08> level = weak.lock()) level->frogOnJump();
                                            })));
}

// Only ever sets ate to true, so the caller has to start it as false.
void Level08::eatCandies(bool& ate) {
  for (const engine::Ptr<engine::Node>& node : candyMenu_->children()) {
    auto* candy = dynamic_cast<MenuItem*>(node.get());
    if (!candy || candy->tag() != currentIndex_ || !candy->enable()) continue;
    ate = true;
    setScore(score() + 1);
    // Disabling stands for eaten: the candy is skipped here from now on and no longer counts as
    // left in frogOnJump. It is not removed, because the loop is walking the menu's children.
    candy->setEnable(false);
    if (candy->sprite()) candy->sprite()->setVisible(false);
    frog_->stopAllActions();
    if (engine::Ptr<engine::Animate> chew = animateOnce("logs_frog_chew")) frog_->runAction(chew);
    std::vector<engine::Ptr<engine::FiniteTimeAction>> sounds;
    auto sound = [&sounds](const std::string& file) {
      if (engine::Ptr<AKCCSoundEffect> s = AKCCSoundEffect::actionWithEffectName(file)) sounds.push_back(s);
    };
    sound("lick.caf");
    sounds.push_back(engine::DelayTime::create(kJumpSeconds));
    sounds.push_back(engine::DelayTime::create(kJumpSeconds));
    // The low two bits give 0 to 3, so each of the three chews picks one of four sounds and may
    // repeat one.
    for (int i = 0; i < 3; ++i)
      sound(TextFormat::frameName("chewinng_%d.caf", static_cast<int>(engine::rng::arc4random() & 3) + 1));
    sound("swallowing.caf");
    frog_->runAction(engine::Sequence::create(std::move(sounds)));
  }
}

void Level08::frogOnJump() {
  playEffect("wood-jump.caf");
  bool ate = false;
  eatCandies(ate);
  engine::Weak<Level08> weak(this);
  // Queued after eatCandies, whose stopAllActions would otherwise wipe out this return to idle.
  frog_->runAction(engine::Sequence::create(engine::DelayTime::create(ate ? kChewRest : kRest),
                                            engine::CallFunc::create([weak] {
                                              if (engine::Ptr<Level08> level = weak.lock()) level->frogIdle();
                                            })));
  // One enabled candy is enough to keep the set going; input opens again and no bonus is given.
  for (const engine::Ptr<engine::Node>& node : candyMenu_->children())
    if (auto* candy = dynamic_cast<MenuItem*>(node.get()); candy && candy->enable()) {
      keyEnable_ = true;
      return;
    }
  clockOnTap(TimeBonus::bonusPoint());
  initLevel();
  keyEnable_ = true;
}

// Stops nothing itself, so it relies on callers to start it only when the earlier frog animation
// has ended. Without the animation the ribbits still play.
void Level08::frogIdle() {
  if (engine::Ptr<engine::Animation> idle = engine::AnimationCache::instance().animationByName("frog_log_idle"))
    frog_->runAction(engine::RepeatForever::create(engine::Animate::create(idle, false)));
  auto ribbit = engine::CallFunc::create([] { playEffect("ribbit2.caf"); });
  frog_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(kIdleFirstRibbit), ribbit, engine::DelayTime::create(kIdleSecondRibbit),
      engine::CallFunc::create([] { playEffect("ribbit2.caf"); }), engine::DelayTime::create(kIdleRest))));
}

// Each refused tap gets a sprite of its own, which fades in and out over 0.6 s and then removes
// itself, so quick taps can show several at once.
void Level08::showSign(engine::Vec2 point) {
  engine::Ptr<engine::Sprite> sign = engine::Sprite::createWithFile("wrong.png");
  sign->setPosition(point);
  addChild(sign);
  playEffect("wrong.mp3");
  sign->setOpacity(0);
  sign->runAction(engine::Sequence::create(engine::FadeTo::create(kSignFadeSeconds, 255),
                                           engine::FadeTo::create(kSignFadeSeconds, 0),
                                           engine::CallFuncN::create([](engine::Node* node) {
                                             if (node) node->removeFromParent(false);
                                           })));
}

void Level08::clockOnTap(engine::Vec2 point) { TimeBonus::grant(*this, *clockBackground_, kBonusSeconds, point); }

void Level08::itemRemoveFromParent(engine::Node* node) {
  if (node) node->removeFromParent(false);
}

}  // namespace bsk
