/*
 * Runs a memory game: numbers appear on asteroids at random places and have to be tapped in rising
 * order. The places are built once, hidden, and reused. onEnter deals the first set; initLevel
 * hides everything, draws places and numbers and shows them after a delay. asteroidOnTap compares
 * the taps with the dealt order, then moves on through nextLevel or deals the stage afresh after a
 * mistake. Child n of menu_, numbers_, correctSigns_ and wrongSigns_ belongs to place n, so these
 * four lists must keep the same order.
 */
#include "game/minigames/Level02.h"

#include <algorithm>

#include "engine/actions/Animate.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/RunLoop.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/level/AKCCSoundEffect.h"
#include "game/minigames/TimeBonus.h"
#include "game/storage/ResourceManager.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {

uint32_t randomDraw() { return engine::rng::arc4random(); }

engine::Node* childAt(const engine::Ptr<engine::Node>& parent, int index) {
  // An index outside the list gives null, so the place getters below need no range check of their
  // own.
  if (!parent || index < 0 || static_cast<size_t>(index) >= parent->children().size()) return nullptr;
  return parent->children()[static_cast<size_t>(index)].get();
}

// Scale and fade of one place, replacing the show or hide still running there.
void scaleAndFade(engine::Node& scaled, engine::Node& faded, bool show) {
  // Stops just the tagged scale and fade, so the untagged spin on the same node goes on.
  scaled.stopActionByTag(Level02::kShowHideActionTag);
  // A second tag is needed because a label is passed as both `scaled` and `faded`.
  faded.stopActionByTag(Level02::kShowHideFadeTag);
  engine::Ptr<engine::Action> scale =
      engine::EaseBackOut::create(engine::ScaleTo::create(Level02::kShowHideSeconds, show ? 1.0f : 0.0f));
  scale->setTag(Level02::kShowHideActionTag);
  scaled.runAction(scale);
  engine::Ptr<engine::Action> fade = engine::FadeTo::create(Level02::kShowHideSeconds, show ? 255 : 0);
  fade->setTag(Level02::kShowHideFadeTag);
  faded.runAction(fade);
}

}  // namespace

// ---- Tables ---------------------------------------------------------------------------------------

const Level02::Stage& Level02::stage(int number) {
  return kStages[static_cast<size_t>(std::clamp(number, 1, kStageCount) - 1)];
}

// The order of the result matters: entry i is the place of the i-th number, and so the place the
// i-th tap must hit. A count above kPlaceCount yields kPlaceCount places.
std::vector<int> Level02::dealPlaces(int count) {
  std::vector<int> free(kPlaceCount);
  for (int i = 0; i < kPlaceCount; ++i) free[static_cast<size_t>(i)] = i;
  std::vector<int> places;
  for (int i = 0; i < count && !free.empty(); ++i) {
    const size_t pick = randomDraw() % free.size();
    places.push_back(free[pick]);
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  return places;
}

std::vector<int> Level02::dealNumbers(int number) {
  const Stage& row = stage(number);
  const int k = row.asteroids;
  std::vector<int> numbers;
  if (k <= 0) return numbers;
  numbers.push_back(1 + static_cast<int>(randomDraw() % 9));
  if (row.numbering == Numbering::ByTens) {
    // Number i stays within its own ten, so the list rises without duplicates: i = 3 with a draw
    // of 7 gives 37.
    for (int i = 1; i < k; ++i) numbers.push_back(10 * i + static_cast<int>(randomDraw() % 10));
    return numbers;
  }
  // The largest step between numbers. If kMaxNumber were 90, k = 5 would give q = 18 and a last
  // number of at most 9 + 4 * 18 = 81. k must not exceed kMaxNumber, or q is 0 and the modulo
  // below divides by zero.
  const uint32_t q = static_cast<uint32_t>(kMaxNumber / k);
  int previous = 9;  // the second number counts from 9, not from the first
  for (int i = 1; i < k; ++i) {
    // A step is at least 1, so the second number is 10 or more and lies above any first number,
    // which ends at 9.
    previous += 1 + static_cast<int>(randomDraw() % q);
    numbers.push_back(previous);
  }
  return numbers;
}

engine::Vec2 Level02::placePoint(engine::Size window, int place) {
  // The table holds fractions of the window, so the layout scales with it: 0.25 of a width of 480
  // is x = 120. A place out of range is clamped to the nearest valid one.
  const engine::Vec2 f = kPlaces[static_cast<size_t>(std::clamp(place, 0, kPlaceCount - 1))];
  return {f.x * window.width, f.y * window.height};
}

// ---- Life -----------------------------------------------------------------------------------------

bool Level02::init() {
  if (!initWithBackground(ResourceManager::resouceNameTo568h(kBackground))) return false;

  // These containers have to exist before buildPlaces, which fills four of them.
  menu_ = engine::create<Menu>();
  addChild(menu_);
  numbers_ = engine::create<engine::Node>();
  addChild(numbers_);
  correctSigns_ = engine::create<engine::Node>();
  addChild(correctSigns_);
  wrongSigns_ = engine::create<engine::Node>();
  addChild(wrongSigns_);
  clockBackground_ = engine::create<engine::Node>();
  addChild(clockBackground_, kClockBackgroundZ);

  loadResources();
  buildPlaces();
  // Both animations are made before buildFloatingFrog, which reads them and shows a still picture
  // for one that is missing or empty.
  animationAstrofrog_ = animationWithTemplate(kBodyFrames, kFrameDelay, 1, kBodyFrameCount);
  animationLegs_ = animationWithTemplate(kLegsFrames, kFrameDelay, 1, kLegsFrameCount);
  TimeBonus::addAnimation();
  buildFloatingFrog();

  // Loaded ahead so the first right or wrong tap and croak do not wait for the file. This
  // may run on the level-building worker, where the facade allows preloads only (sound
  // sources are made on the main thread, when the sounds play).
  engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine();
  for (const char* sound : kPreparedSounds) audio->preloadEffect(sound);

  // No set is dealt here; that waits for the first onEnter.
  asteroidsIndexes_.clear();
  asteroidsNumbers_.clear();
  currentLevel_ = 1;
  currentSublevels_ = 1;
  tapIndex_ = 0;
  setTimerTime(kStartTimeMs);
  setAchievementTimer(kTrickWindowMs);
  setAchievementTimerEnable(true);
  return true;
}

Level02::~Level02() = default;

void Level02::loadResources() {
  addSpritesheetPvrCcz("astrofrog");
  addSpritesheetPvrCcz("space-frog-legs");
  addSpritesheetPvrCcz("asteroids");
  addSpritesheetPvrCcz(TimeBonus::kSheetName);
}

void Level02::buildPlaces() {
  const engine::Size window = ws();
  for (int place = 0; place < kPlaceCount; ++place) {
    const engine::Vec2 at = placePoint(window, place);
    engine::Ptr<MenuItem> item = addAsteroid(at.x, at.y);
    // The tag carries the place number back to asteroidOnTap.
    item->setTag(place);
    for (engine::Node* signs : {correctSigns_.get(), wrongSigns_.get()}) {
      engine::Ptr<engine::Sprite> sign =
          engine::Sprite::createWithFile(signs == correctSigns_.get() ? kCorrectPicture : kWrongPicture);
      // A missing picture is replaced by an empty sprite, because leaving the sign out would shift
      // the child numbers of the places after it.
      if (!sign) sign = engine::create<engine::Sprite>();
      sign->setPosition(at);
      sign->setOpacity(0);
      signs->addChild(sign);
    }
  }
}

engine::Ptr<MenuItem> Level02::addAsteroid(float x, float y) {
  engine::Ptr<MenuItem> item = MenuItem::itemFromNormalImage(kFirstAsteroidFrame, this, &Level02::asteroidOnTap);
  item->setPosition(x, y);
  if (item->sprite()) item->sprite()->setOpacity(0);
  item->setScale(0);
  // Invisible at scale 0 and not tappable until showHide brings the place up.
  item->setEnable(false);
  menu_->addChild(item);

  engine::Ptr<engine::LabelBMFont> label = engine::LabelBMFont::create(kNumberPlaceholder, kNumberFont);
  // An empty label stands in when the font label cannot be made, so the label numbers still match
  // the places.
  if (!label) label = engine::make<engine::LabelBMFont>();
  label->setPosition(x, y);
  label->setOpacity(0);
  label->setScale(0);
  numbers_->addChild(label);

  const float rotation = static_cast<float>(randomDraw() % 360);
  const float rate = randomSpin();
  // Asteroid and number sit in separate containers; the same angle and the same rate make them
  // turn as one.
  item->setRotation(rotation);
  label->setRotation(rotation);
  spin(*item, rate);
  spin(*label, rate);
  return item;
}

// Gives kSpinBase down to kSpinBase - kSpinSpread + 1 degrees per second. The draw is cast to int
// before the subtraction, so a result below zero comes out negative instead of wrapping round.
float Level02::randomSpin() { return static_cast<float>(kSpinBase - static_cast<int>(randomDraw() % kSpinSpread)); }

void Level02::spin(engine::Node& node, float degreesPerSecond) {
  // The repeated turn lasts one second, so its angle is also the speed.
  node.runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, degreesPerSecond)));
}

void Level02::buildFloatingFrog() {
  const engine::Size window = ws();
  frog_ = engine::create<engine::Node>();
  frog_->setPosition(kFrogX * window.width, kFrogY * window.height);
  const auto picture = [](const char* file) {
    engine::Ptr<engine::Sprite> sprite = engine::Sprite::createWithFile(file);
    return sprite ? sprite : engine::create<engine::Sprite>();
  };
  // Starts from the bottom picture, which stays on show when there is no animation to run.
  const auto animated = [&](const engine::Ptr<engine::Animation>& animation) {
    engine::Ptr<engine::Sprite> sprite = picture(kFrogBottomPicture);
    if (animation && !animation->frames().empty()) {
      sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation, false)));
    }
    return sprite;
  };
  frog_->addChild(picture(kFrogBottomPicture));
  frog_->addChild(animated(animationAstrofrog_));
  frog_->addChild(picture(kFrogTopPicture));
  frog_->addChild(animated(animationLegs_));

  const float rise = engine::Director::instance().device().isTablet() ? kFloatTablet : kFloatPhone;
  engine::Ptr<engine::ActionInterval> up =
      engine::EaseInOut::create(engine::MoveBy::create(kFloatSeconds, {0, rise}), kFloatRate);
  engine::Ptr<engine::ActionInterval> down =
      engine::EaseInOut::create(engine::MoveBy::create(kFloatSeconds, {0, -rise}), kFloatRate);
  // The two moves cancel out, so the frog is back at its starting height after 2 * kFloatSeconds
  // and does not drift.
  frog_->runAction(engine::RepeatForever::create(engine::Sequence::create(up, down)));

  // Croaks: the call watches the level weakly, so the frog never keeps its level alive.
  engine::Weak<Level02> weak(this);
  const auto croak = [weak] {
    // Makes a new action per call, so the two croaks in the sequence below are separate objects.
    return engine::CallFunc::create([weak] {
      if (engine::Ptr<Level02> level = weak.lock()) level->playSpaceRibbit();
    });
  };
  // One cycle is a wait, a croak, a second wait, a second croak and a pause; then it starts over.
  frog_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(kFirstCroakSeconds), croak(), engine::DelayTime::create(kSecondCroakSeconds),
      croak(), engine::DelayTime::create(kCroakPauseSeconds))));
  addChild(frog_);
}

void Level02::onEnter() {
  LevelLayer::onEnter();
  // A later entry keeps the set that was already dealt.
  if (dealt_) return;
  dealt_ = true;
  initLevel();
}

void Level02::onExit() {
  // A show still waiting must not fire once the level has left the stage.
  cancelPendingShow();
  LevelLayer::onExit();
}

// ---- Sets -------------------------------------------------------------------------------------------

void Level02::cancelPendingShow() {
  if (pendingShow_ != 0) engine::RunLoop::main().cancel(pendingShow_);
  // 0 means that nothing is waiting, so calling this twice does no harm.
  pendingShow_ = 0;
}

void Level02::initLevel() {
  hideAll();
  tapIndex_ = 0;
  asteroidsIndexes_.clear();
  asteroidsNumbers_.clear();
  const int k = stage(currentLevel_).asteroids;
  asteroidsIndexes_ = dealPlaces(k);
  asteroidsNumbers_ = dealNumbers(currentLevel_);
  // A new set can be dealt while the show of the last one is still waiting; without this,
  // showAsteroids would run twice.
  cancelPendingShow();
  engine::Weak<Level02> weak(this);
  pendingShow_ = engine::RunLoop::main().performAfterDelayWeak(kShowDelaySeconds, engine::Weak<engine::Ref>(this),
                                                                [weak] {
                                                                  if (engine::Ptr<Level02> level = weak.lock()) {
                                                                    // The handle is spent once the call runs; clearing
                                                                    // it keeps cancelPendingShow from using it again.
                                                                    level->pendingShow_ = 0;
                                                                    level->showAsteroids();
                                                                  }
                                                                });
}

void Level02::showAsteroids() {
  // The time may have run out during the delay.
  if (timedOut() || handedOver()) return;
  const size_t count = std::min(asteroidsIndexes_.size(), asteroidsNumbers_.size());
  for (size_t i = 0; i < count; ++i) {
    const int place = asteroidsIndexes_[i];
    MenuItem* item = itemAt(place);
    engine::LabelBMFont* label = labelAt(place);
    if (!item || !label) continue;
    label->setString(TextFormat::format("%d", asteroidsNumbers_[i]));
    const float rate = randomSpin();
    for (engine::Node* node : {static_cast<engine::Node*>(item), static_cast<engine::Node*>(label)}) {
      node->setRotation(0);
      // Ends the old spin and any hide still running, so the new spin has to start after this and
      // showHide has to come last. Both nodes restart from angle 0 at one rate, which keeps the
      // number aligned with its asteroid.
      node->stopAllActions();
      spin(*node, rate);
    }
    showHide(place, true);
  }
}

void Level02::hideAll() {
  for (int place = 0; place < kPlaceCount; ++place) showHide(place, false);
}

void Level02::showHide(int place, bool show) {
  MenuItem* item = itemAt(place);
  engine::LabelBMFont* label = labelAt(place);
  if (!item || !label) return;
  // The picture changes only on showing. nextLevel may already have raised currentLevel_ when the
  // old set is hidden, and that set should fade out with its own picture. A frame that is not
  // found leaves the previous one in place.
  if (show && item->sprite()) {
    const std::string frame = TextFormat::frameName(kAsteroidFrameFormat, currentLevel_);
    if (engine::Ptr<engine::SpriteFrame> f = engine::SpriteFrameCache::instance().spriteFrameByName(frame)) {
      item->sprite()->setDisplayFrame(f);
    }
  }
  item->setEnable(show);
  // The item is scaled while its sprite is faded; the label below takes both on itself.
  if (item->sprite()) scaleAndFade(*item, *item->sprite(), show);
  scaleAndFade(*label, *label, show);
}

void Level02::showSign(int place, bool correct) {
  engine::Sprite* sign = signAt(place, correct);
  // Scored before the null check, so a right tap counts even without a sign to show.
  if (correct) setScore(score() + 1);
  if (!sign) return;
  // Cuts off a flash still running on this sign, so that two fades do not fight over its opacity.
  sign->stopAllActions();
  sign->runAction(AKCCSoundEffect::actionWithEffectName(correct ? kCorrectSound : kWrongSound));
  sign->runAction(engine::Sequence::create(engine::FadeTo::create(kSignFadeSeconds, 255),
                                           engine::FadeTo::create(kSignFadeSeconds, 0)));
}

void Level02::asteroidOnTap(MenuItem* item) {
  if (!item || timedOut() || handedOver()) return;
  onStart();
  // Counts the taps of this set from 1, so tap n is compared with entry n - 1: with places {4, 0,
  // 7} the second tap must hit place 0.
  ++tapIndex_;
  // Disabled at once, so that a second tap during the fade is not counted.
  item->setEnable(false);
  const int place = item->tag();
  const size_t index = static_cast<size_t>(tapIndex_ - 1);
  if (index < asteroidsIndexes_.size() && place == asteroidsIndexes_[index]) {
    showSign(place, true);
    if (tapIndex_ >= stage(currentLevel_).asteroids) {
      clockOnTap(TimeBonus::bonusPoint());
      nextLevel();
    }
  } else {
    showSign(place, false);
    // Deals new places and numbers for the same stage. currentSublevels_ stays as it is, so the
    // failed set does not count towards the stage.
    initLevel();
  }
  // Runs after a possible new deal, yet cannot hide the new set, which appears only after the show
  // delay. It also hides the last asteroid when the game has just ended.
  showHide(place, false);
}

void Level02::clockOnTap(engine::Vec2 point) { TimeBonus::grant(*this, *clockBackground_, kBonusSeconds, point); }

void Level02::nextLevel() {
  ++currentSublevels_;
  if (currentSublevels_ > stage(currentLevel_).sets) {
    currentSublevels_ = 1;
    ++currentLevel_;
  }
  // Must come before initLevel: stage() clamps its number, so the last stage would otherwise be
  // dealt without end.
  if (currentLevel_ > kStageCount) {
    cancelPendingShow();
    showScoreScreen();
    return;
  }
  initLevel();
}

void Level02::playSpaceRibbit() {
  AudioFacade::sharedEngine()->playEffect(TextFormat::format(kSpaceRibbitSounds, 1 + static_cast<int>(randomDraw() % 2)));
}

void Level02::paused(engine::Node* overlay) {
  LevelLayer::paused(overlay);
  // A paused set must not be studied.
  for (const engine::Ptr<engine::Node>& label : numbers_->children()) label->setVisible(false);
}

void Level02::resumed(engine::Node* overlay) {
  LevelLayer::resumed(overlay);
  for (const engine::Ptr<engine::Node>& label : numbers_->children()) label->setVisible(true);
}

void Level02::itemRemoveFromParent(engine::Node* node) {
  if (node) node->removeFromParent(false);
}

// ---- Places -----------------------------------------------------------------------------------------

MenuItem* Level02::itemAt(int place) const { return dynamic_cast<MenuItem*>(childAt(menu_, place)); }

engine::LabelBMFont* Level02::labelAt(int place) const {
  return dynamic_cast<engine::LabelBMFont*>(childAt(numbers_, place));
}

engine::Sprite* Level02::signAt(int place, bool correct) const {
  return dynamic_cast<engine::Sprite*>(childAt(correct ? correctSigns_ : wrongSigns_, place));
}

}  // namespace bsk
