/*
 * Runs a matching game in which the order of fruitsNode_'s children is the order of the belt. init
 * builds the belt, frog and buttons, then fills six slots. A press reaches buttonOnTap, which
 * compares the button's tag with that of headFruit; a match scores, closes keyEnable_, and starts
 * the frog's meal and the belt's step together. The frog's own timer reopens keyEnable_ after that
 * step, so whatever stops the frog's actions also decides whether the buttons come back.
 */
#include "game/minigames/Level06.h"

#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/render/MenuItemSprite.h"
#include "game/level/AKCCSoundEffect.h"
#include "game/level/DevicePoint.h"
#include "game/minigames/TimeBonus.h"
#include "game/storage/ResourceManager.h"
#include "game/text/TextFormat.h"

namespace bsk {

namespace {

using Steps = std::vector<engine::Ptr<engine::FiniteTimeAction>>;

// Fourteen pictures at this delay last about 0.133 s, longer than the 0.095 s button lock, so a
// quick second match can cut the lick short.
constexpr float kLickFrameDelay = 1.0f / 105.0f;
constexpr float kFrameDelay = 1.0f / 30.0f;
constexpr const char* kLickAnimation = "fruit-frog1";
constexpr const char* kChewAnimation = "fruit-frog2";
constexpr const char* kIdleAnimation = "fruit-frog3";
constexpr const char* kFrogFrames = "fruit-frog0%03d.png";
// Pauses of the idle ribbits (seconds): after the set-up, and after a meal's swallow.
constexpr float kFirstIdleRibbit = 3.93f, kMealRibbit = 4.5f, kSecondRibbit = 2.5f, kThirdRibbit = 3.0f;
constexpr int kChews = 3;

// The frog's clips live in the layers' named-animation table (addAnimationWithName).
engine::Ptr<engine::Animate> animateOnce(const char* name) {
  engine::Ptr<engine::Animation> animation = BaseLayer::animationByName(name);
  // Null tells the callers to leave the clip out, so a missing or empty animation costs only the
  // picture change, not the sounds or the button timer.
  if (!animation || animation->frames().empty()) return nullptr;
  return engine::Animate::create(animation, false);
}

// "ribbit1.caf" .. "ribbit4.caf" and "chewinng_1.caf" .. "chewinng_4.caf": random() & 3, plus 1.
std::string oneOfFour(const char* format) {
  return TextFormat::frameName(format, static_cast<int>(engine::rng::random() & 3u) + 1);
}

engine::Ptr<engine::FiniteTimeAction> sound(const std::string& file) {
  return AKCCSoundEffect::actionWithEffectName(file);
}

// With rate 2 the distance covered grows as the square of the time: halfway through a 70 point
// step a fruit has moved only 17.5 points.
engine::Ptr<engine::FiniteTimeAction> easedMove(float seconds, engine::Vec2 by) {
  return engine::EaseIn::create(engine::MoveBy::create(seconds, by), Level06::kEaseRate);
}

// Drops null steps, so a sequence built from optional clips holds no empty entry.
void push(Steps& steps, engine::Ptr<engine::FiniteTimeAction> step) {
  if (step) steps.push_back(std::move(step));
}

}  // namespace

Level06::~Level06() = default;

bool Level06::isTablet() const { return engine::Director::instance().device().isTablet(); }
// The width is cut to an integer before the integer division, so 667 gives 333 and the positions
// built on it are whole points.
int Level06::halfWidth() const { return static_cast<int>(ws().width) / 2; }
int Level06::halfHeight() const { return static_cast<int>(ws().height) / 2; }

// Works in double and truncates once at the end. With a belt 350 wide ending at x = 480, slot 1 is
// 480 - 322 = 158 and slot 7 is 158 + 420 = 578.
int Level06::slotX(int slot, float beltX, float beltWidth) {
  const double w = beltWidth;
  return static_cast<int>(static_cast<double>(beltX) - 0.92 * w + static_cast<double>(slot - 1) * 0.2 * w);
}

bool Level06::init() {
  // On failure nothing below has been created, so the member nodes stay null.
  if (!initWithBackground(ResourceManager::resouceNameTo568h(kBackground))) return false;
  for (const char* sheet :
       {"konveer1", "konveer2", TimeBonus::kSheetName, "fruit-frog-1", "fruit-frog-2", "fruit-frog-3", "fruit-frog-4"})
    addSpritesheetPvrCcz(sheet);
  // The clips are registered before placeFrog, which looks up the idle one at once and would leave
  // the frog still without it. The chewing and idle clips both end at picture 400, so a meal runs
  // out into the idle pictures.
  addAnimationWithName(kLickAnimation, 1, 14, kFrogFrames, kLickFrameDelay);
  addAnimationWithName(kChewAnimation, 15, 400, kFrogFrames, kFrameDelay);
  addAnimationWithName(kIdleAnimation, 80, 400, kFrogFrames, kFrameDelay);
  TimeBonus::addAnimation();

  placeBelt();
  placeFrog();
  placeButtons();
  // Added after the belt and the frog, so the fruits are drawn over both; the clock layer goes on
  // top of them.
  fruitsNode_ = engine::create<engine::Node>();
  addChild(fruitsNode_);
  clockBackground_ = engine::create<engine::Node>();
  addChild(clockBackground_);

  // Zero is no fruit type, so the first draw may be any of the five. Slots are then filled in
  // rising order, which headFruit depends on.
  previousFruitType_ = 0;
  for (int slot = 1; slot <= kBeltFruits; ++slot) addFruit(slot);
  keyEnable_ = true;
  fruitsCount_ = 0;

  setTimerTime(kStartTime);
  setAchievementTimer(kTrickWindow);
  setAchievementTimerEnable(true);
  return true;
}

void Level06::placeBelt() {
  konveer_ = engine::Sprite::createWithSpriteFrameName(kBeltFrame);
  // Anchoring the right edge makes the sprite's x the right end of the belt, the value slotX
  // expects.
  konveer_->setAnchorPoint({1.0f, 0.5f});
  konveer_->setPosition(ws().width, isTablet() ? 464.0f : static_cast<float>(halfHeight() + 40));
  addChild(konveer_);
}

void Level06::placeFrog() {
  frog_ = engine::Sprite::createWithSpriteFrameName(kFrogFrame);
  // On a 480 by 320 window the phone formula gives (240 - 145, 160 - 27) = (95, 133), the same
  // point as the tablet constants.
  const engine::Vec2 at = isTablet() ? engine::Vec2{95, 133}
                                     : engine::Vec2{static_cast<float>(halfWidth() - 145),
                                                    static_cast<float>(halfHeight() - 27)};
  frog_->setPosition(scalePointForDevice(at));
  addChild(frog_);
  if (engine::Ptr<engine::Animate> idle = animateOnce(kIdleAnimation)) frog_->runAction(idle);
  // The ribbit numbers are drawn now, when the sequence is built.
  Steps ribbits;
  push(ribbits, engine::DelayTime::create(kFirstIdleRibbit));
  push(ribbits, sound(oneOfFour("ribbit%d.caf")));
  push(ribbits, engine::DelayTime::create(kSecondRibbit));
  push(ribbits, sound(oneOfFour("ribbit%d.caf")));
  push(ribbits, engine::DelayTime::create(kThirdRibbit));
  push(ribbits, sound(oneOfFour("ribbit%d.caf")));
  // Runs beside the idle clip and only once, so after the third ribbit the frog is quiet until a
  // meal. Both are the frog's own actions, which lets lickFruit end them with one call.
  frog_->runAction(engine::Sequence::create(ribbits));
}

void Level06::placeButtons() {
  konveerMenu_ = TouchDownMenu::menuWithItems();
  konveerMenu_->setPosition(0, 0);
  addChild(konveerMenu_);
  const int base = isTablet() ? 240 : halfWidth();
  for (int type = 1; type <= kFruitTypes; ++type) {
    engine::Ptr<engine::MenuItemSprite> item = engine::MenuItemSprite::create(
        engine::Sprite::createWithSpriteFrameName(TextFormat::frameName(kButtonFrameFormat, type)),
        engine::Sprite::createWithSpriteFrameName(TextFormat::frameName(kButtonTapFrameFormat, type)));
    item->setTarget(this, &Level06::buttonOnTap);
    // Type 3 stands at the base and its neighbours 85 points apart: with a base of 240 the five
    // buttons are at 70, 155, 240, 325 and 410.
    const int x = static_cast<int>(base + (type - 3) * 170 * 0.5);
    item->setPosition(scalePointForDevice({static_cast<float>(x), 30}));
    item->setTag(type);
    konveerMenu_->addChild(item);
  }
}

// ---- Fruits ---------------------------------------------------------------------------------------

int Level06::getFruitType() {
  // Listing the permitted types first gives each the same share without redrawing. After a 3 the
  // list is 1, 2, 4, 5, and a remainder of 2 picks 4. At most one type is left out, so the list is
  // not empty, and two neighbours on the belt differ.
  std::vector<int> types;
  for (int type = 1; type <= kFruitTypes; ++type)
    if (type != previousFruitType_) types.push_back(type);
  const int type = types[engine::rng::arc4random() % static_cast<uint32_t>(types.size())];
  previousFruitType_ = type;
  return type;
}

void Level06::addFruit(int slot) {
  // Reads the belt sprite, so placeBelt must have run.
  const float x = static_cast<float>(slotX(slot, konveer_->position().x, konveer_->contentSize().width));
  const int type = getFruitType();
  engine::Ptr<engine::Sprite> fruit = engine::Sprite::createWithSpriteFrameName(TextFormat::frameName(kFruitFrameFormat, type));
  fruit->setPosition(x, isTablet() ? 544.0f : static_cast<float>(halfHeight() + 80));
  fruit->setTag(type);
  // Appending keeps the newest fruit last; inserting it elsewhere would make headFruit return the
  // wrong one.
  fruitsNode_->addChild(fruit);
}

engine::Node* Level06::headFruit() const {
  for (const engine::Ptr<engine::Node>& fruit : fruitsNode_->children())
    if (fruit->tag() != kEatenTag) return fruit.get();
  return nullptr;
}

engine::MenuItem* Level06::button(int type) const {
  for (const engine::Ptr<engine::Node>& child : konveerMenu_->children())
    if (child->tag() == type) return dynamic_cast<engine::MenuItem*>(child.get());
  return nullptr;
}

// ---- A press ----------------------------------------------------------------------------------------

void Level06::buttonOnTap(engine::MenuItem* button) {
  // Comes before the checks so that a wrong or locked press reaches it too.
  onStart();
  if (!keyEnable_ || !button) return;
  engine::Node* head = headFruit();
  if (!head || head->tag() != button->tag()) return;

  setScore(score() + 1);
  ++fruitsCount_;
  // Counts matches since the last bonus; a wrong press leaves the count alone. The tenth match
  // raises 9 to 10, pays, and starts again from 0.
  if (fruitsCount_ >= kMatchesPerBonus) {
    clockOnTap(TimeBonus::bonusPoint());
    fruitsCount_ = 0;
  }
  keyEnable_ = false;
  lickFruit();
  // From here headFruit passes over this fruit, although it remains a child of fruitsNode_ until
  // its drop ends.
  head->setTag(kEatenTag);
  // The new fruit must exist before moveBelt runs, so that the same step carries it from slot 7 to
  // slot 6. Added afterwards, it would lag one slot behind the rest.
  addFruit(kNewFruitSlot);
  moveBelt(head);
}

void Level06::lickFruit() {
  // Ends the idle clip or the previous meal with its pending sounds. The earlier unlock timer is
  // not lost, because buttonOnTap gets here only after that timer has set keyEnable_.
  frog_->stopAllActions();
  Steps look;
  push(look, animateOnce(kLickAnimation));
  push(look, animateOnce(kChewAnimation));
  if (!look.empty()) frog_->runAction(engine::Sequence::create(look));
  // A separate action, so the unlock does not wait for the clips. Stopping the frog's actions
  // during this delay would leave the buttons locked.
  frog_->runAction(engine::Sequence::create(Steps{engine::DelayTime::create(kStepSeconds),
                                                  engine::CallFunc::create(this, &Level06::onKeyEnable)}));
  Steps sounds;
  // The lick is heard one belt step after the press, as the fruit finishes its drop.
  push(sounds, engine::DelayTime::create(kStepSeconds));
  push(sounds, sound("lick.caf"));
  push(sounds, engine::DelayTime::create(kStepSeconds));
  for (int i = 0; i < kChews; ++i) push(sounds, sound(oneOfFour("chewinng_%d.caf")));
  push(sounds, sound("swallowing.caf"));
  push(sounds, engine::DelayTime::create(kMealRibbit));
  push(sounds, sound(oneOfFour("ribbit%d.caf")));
  push(sounds, engine::DelayTime::create(kSecondRibbit));
  push(sounds, sound(oneOfFour("ribbit%d.caf")));
  push(sounds, engine::DelayTime::create(kThirdRibbit));
  push(sounds, sound(oneOfFour("ribbit%d.caf")));
  frog_->runAction(engine::Sequence::create(sounds));
}

void Level06::moveBelt(engine::Node* eaten) {
  const bool tablet = isTablet();
  // One slot, a fifth of the belt's width: 0.2 x 350 = 70 or 0.2 x 700 = 140. A different step
  // would let the fruits drift away from the positions slotX gives.
  const engine::Vec2 step = tablet ? engine::Vec2{-140, 0} : engine::Vec2{-70, 0};
  // Eaten fruits are skipped so that one still dropping from the previous match is not pushed
  // sideways.
  for (const engine::Ptr<engine::Node>& fruit : fruitsNode_->children())
    if (fruit.get() != eaten && fruit->tag() != kEatenTag) fruit->runAction(easedMove(kStepSeconds, step));
  // The drop is 90 points on both devices.
  eaten->runAction(engine::Sequence::create(Steps{
      easedMove(kDropForwardSeconds, tablet ? engine::Vec2{-80, 0} : engine::Vec2{-40, 0}),
      easedMove(kDropDownSeconds, tablet ? engine::Vec2{-60, -90} : engine::Vec2{-30, -90}),
      engine::CallFuncN::create(this, &Level06::removeFruit)}));
}

void Level06::onKeyEnable() { keyEnable_ = true; }

void Level06::removeFruit(engine::Node* fruit) {
  // Called as the last step of the fruit's own sequence; the parent test ignores a fruit that is
  // no longer on the belt.
  if (fruit && fruit->parent() == fruitsNode_.get()) fruit->removeFromParent(false);
}

// Reached from buttonOnTap on the tenth match, not from a touch on the clock.
void Level06::clockOnTap(engine::Vec2 point) { TimeBonus::grant(*this, *clockBackground_, kBonusSeconds, point); }

void Level06::itemRemoveFromParent(engine::Node* node) {
  if (node) node->removeFromParent(false);
}

}  // namespace bsk
