/*
 * Plays endless rounds of matching toys to boxes. A pattern supplies a row of boxes for the lower
 * belt and, for one box at a time, a row of toys for the upper belt with one right toy among
 * decoys. tapAt sends a tap to rightToy, which flies the toy into its box and brings the next row,
 * or to wrongToy, which deals a new row for the same box. When the boxes are filled,
 * moveToyFinishAnimation brings the next pattern. nextPatternWithAnimation must run before
 * nextVariantWithAnimation, which reads the boxes and the order it sets up, and lockTouch_ holds
 * taps back in between.
 */
#include "game/minigames/Level19.h"

#include <algorithm>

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
#include "engine/render/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/minigames/CustomEaseBackOut.h"
#include "game/minigames/TimeBonus.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {

// Layout fractions of the window.
constexpr float kTopBeltY = 0.52f;
constexpr float kBottomBeltY = 0.05f;
constexpr float kPlinthX = 0.12f, kPlinthY = 0.11f;
// The arm is placed at the frog's position too, so both move together when these change.
constexpr float kFrogX = 0.1f, kFrogPhoneY = 0.37f, kFrogTabletY = 0.33f;
// Of a box's or toy's own height.
constexpr float kBoxLift = 0.7f;
constexpr float kToyLift = 0.65f;
// Measured down from the toy's position: with the lift of 0.65, the shadow sits 0.30 of the toy's
// height above the belt's y.
constexpr float kShadowDrop = 0.35f;
constexpr float kBoxToyScale = 0.7f;
constexpr float kBoxToyY = 0.38f;
constexpr float kShadowScale = 0.7f;
constexpr float kCrossY = 0.4f;
// The worker frog's croaks: 0.1 s, croak, 4.6 s, croak, 4.5 s, croak, 1.0 s (10.2 s a round).
constexpr float kCroakPauses[] = {0.1f, 4.6f, 4.5f};
constexpr float kCroakTail = 1.0f;
// The box closing: three 0.07 s squashes, ending a little larger.
constexpr float kSquashSeconds = 0.07f;

void playEffect(const std::string& file) {
  // An empty name means silence; dropSound answers one for a tag that is no toy number.
  if (file.empty()) return;
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) audio->playEffect(file);
}

bool hasFrames(const engine::Animation* animation) { return animation && !animation->frames().empty(); }

// Null when there is no animation, no frame, or a first frame that is not a sprite frame.
engine::Ptr<engine::SpriteFrame> firstFrame(const engine::Animation* animation) {
  if (!hasFrames(animation)) return nullptr;
  return engine::Ptr<engine::SpriteFrame>(dynamic_cast<engine::SpriteFrame*>(animation->frames().front().get()));
}

// Reads an empty row as 0, which patternProblem then rejects as a count below 1.
int first(const GridRow& row) { return row.empty() ? 0 : row.front(); }

}  // namespace

// ---- The rules ------------------------------------------------------------------------------------

std::string Level19::patternProblem(const Grid& pattern) {
  // Answers the first problem found, or an empty string. The row count has to be tested first, as
  // the lines below index the rows directly.
  if (pattern.size() < kPatternRows) return "fewer than five rows";
  const int toys = first(pattern[kToysRow]);
  const int boxes = first(pattern[kBoxesRow]);
  if (toys < 1) return "no toy count in its first row";
  if (boxes < 1) return "no box count in its third row";
  // One decoy per toy is required although the right toy replaces one of them: its slot is random,
  // so any index below the toy count can be read. Three toys need three decoys, of which two are
  // shown.
  if (pattern[kDecoysRow].size() < static_cast<size_t>(toys)) return "fewer decoys than toys";
  // A longer row is allowed: it is shuffled and only as many toys as there are boxes are used.
  if (pattern[kAskedRow].size() < static_cast<size_t>(boxes)) return "fewer toys asked for than boxes";
  if (pattern[kBonusRow].empty()) return "no bonus seconds in its fifth row";
  // The whole row is tested, not just one entry per box, because the shuffle can bring any of them
  // to the front.
  for (int t : pattern[kAskedRow])
    if (t < 1 || t > kToyCount) return "toy " + std::to_string(t) + " is not one of 1 to 20";
  return {};
}

// Only notes problems in the file's report and leaves the list as it is; setPatterns does the
// leaving out.
void Level19::checkPatterns(const std::vector<Grid>& patterns, LevelFile& file) {
  if (!patterns.empty() && std::none_of(patterns.begin(), patterns.end(), isPlayable))
    file.problem("holds no pattern that plays");
  for (size_t p = 0; p < patterns.size(); ++p)
    if (const std::string problem = patternProblem(patterns[p]); !problem.empty())
      file.problem("the pattern at line " + std::to_string(LevelFile::lineOf(patterns, p, 0)) + " is left out: " + problem);
}

// Centres the row: with slots 100 points apart in a width of 480, three slots land at 140, 240 and
// 340, and a single one at 240.
float Level19::slotX(float width, int count, int i) {
  const float m = kSlotOfWidth * width;
  return 0.5f * width - m * static_cast<float>(count - 1) / 2 + m * static_cast<float>(i);
}

// Answers the index of the first box with the tag, or -1, which tapAt takes as a wrong toy.
int Level19::boxForTag(const std::vector<engine::Ptr<engine::Sprite>>& boxes, int tag) {
  for (size_t i = 0; i < boxes.size(); ++i)
    if (boxes[i]->tag() == tag) return static_cast<int>(i);
  return -1;
}

std::string Level19::dropSound(int toy) {
  if (toy < 1 || toy > kToyCount) return {};
  // Toys count from 1 and the table from 0: toy 1 plays entry 0 and toy 20 entry 19.
  return kDropSounds[static_cast<size_t>(toy - 1)];
}

// ---- Life ---------------------------------------------------------------------------------------------

bool Level19::init() {
  if (!LevelLayer::init()) return false;
  setTouchEnabled(true);
  // The sheets come before buildScene, which creates its sprites by frame name.
  for (const char* sheet : kSheets) addSpritesheetPvrCcz(sheet);
  buildScene();
  sounds_.assign(kDropSounds.begin(), kDropSounds.end());
  LevelFile file(kPatternsFile);
  std::vector<Grid> patterns = file.loadGrids();
  // Has to look at the list before it is moved into setPatterns below.
  checkPatterns(patterns, file);
  file.report();
  // Needs the belts from buildScene, since the rows it lays out take their height from them.
  setPatterns(std::move(patterns));
  return true;
}

Level19::~Level19() {
  // Bonus sounds held in playing_ would otherwise go on after the level is gone.
  for (const engine::Ptr<engine::SoundSource>& sound : playing_) sound->stop();
}

void Level19::buildScene() {
  const engine::Size window = ws();
  engine::Ptr<engine::Sprite> background =
      engine::Sprite::createWithFile(ResourceManager::resouceNameTo568h(kBackground));
  background->setPosition({0.5f * window.width, 0.5f * window.height});
  addChild(background, 1);

  topTransporter_ = engine::create<Level19Transporter>();
  topTransporter_->setPosition({0.5f * window.width, kTopBeltY * window.height});
  addChild(topTransporter_, 4);
  bottomTransporter_ = engine::create<Level19Transporter>();
  bottomTransporter_->setPosition({0.5f * window.width, kBottomBeltY * window.height});
  addChild(bottomTransporter_, 4);

  frogAnimation_ = animationWithTemplate(kFrogFrames, kFrogFrameDelay);
  frogArmAnimation_ = animationWithTemplate(kFrogArmFrames, kArmFrameDelay);
  timeAnimation_ = animationWithTemplate(kTimeFrames, kTimeFrameDelay);

  engine::Ptr<engine::Sprite> plinth = engine::Sprite::createWithSpriteFrameName(kPlinthFrame);
  plinth->setPosition({kPlinthX * window.width, kPlinthY * window.height});
  addChild(plinth, 3);

  const bool tablet = engine::Director::instance().device().isTablet();
  const engine::Vec2 frogAt{kFrogX * window.width, window.height * (tablet ? kFrogTabletY : kFrogPhoneY)};
  engine::Ptr<engine::Sprite> frog = engine::Sprite::createWithSpriteFrame(firstFrame(frogAnimation_.get()));
  frog->setPosition(frogAt);
  addChild(frog, 5);
  // Without frames the frog just stands still; the croaks below run either way, as a separate
  // action on the same sprite.
  if (hasFrames(frogAnimation_.get()))
    frog->runAction(engine::RepeatForever::create(engine::Animate::create(frogAnimation_, false)));
  std::vector<engine::Ptr<engine::FiniteTimeAction>> croaks;
  for (float pause : kCroakPauses) {
    croaks.push_back(engine::DelayTime::create(pause));
    croaks.push_back(engine::CallFunc::create([] { playEffect(kRibbitSound); }));
  }
  croaks.push_back(engine::DelayTime::create(kCroakTail));
  // The tail pause is part of the round, so the gap between the last croak and the next round's
  // first is 1.1 s.
  frog->runAction(engine::RepeatForever::create(engine::Sequence::create(std::move(croaks))));

  frogArm_ = engine::Sprite::createWithSpriteFrame(firstFrame(frogArmAnimation_.get()));
  frogArm_->setPosition(frogAt);
  // One below the frog, so the arm moves behind its body.
  addChild(frogArm_, 4);
}

// Keeps the playable patterns and starts over from the first. With none left, both row builders
// return at once and the belts stay empty.
void Level19::setPatterns(std::vector<Grid> patterns) {
  patterns_.clear();
  for (Grid& pattern : patterns)
    if (isPlayable(pattern)) patterns_.push_back(std::move(pattern));
  startPlay();
}

void Level19::startPlay() {
  currentPatternIndex_ = 0;
  currentChooseIndex_ = 0;
  chooseSequence_.clear();
  currentBoxes_.clear();
  currentVariants_.clear();
  // Not animated, so the first rows stand in place at once. The boxes come first because the toys
  // are chosen for them.
  nextPatternWithAnimation(false, 0);
  nextVariantWithAnimation(false, 0, 0);
  setScore(0);
  // Opened by hand here: without a pop-up there is no finishMoveTransporter to do it.
  lockTouch_ = false;
  // A wrong toy sets this and nothing but a new start clears it, so one mistake rules out the
  // trick badge for the rest of the play.
  mistakeTrickBadge_ = false;
}

// ---- Rows -------------------------------------------------------------------------------------------------

void Level19::nextPatternWithAnimation(bool animated, int patternIndex) {
  if (patternIndex < 0 || static_cast<size_t>(patternIndex) >= patterns_.size()) return;
  const Grid& pattern = patterns_[static_cast<size_t>(patternIndex)];
  const engine::Size window = ws();

  // The old boxes slide out to the right while the new ones slide in from the left by the same
  // distance and time, so the two rows travel as one belt. The old node removes itself at the end
  // of its slide.
  if (currentPatternNode_) {
    if (animated) {
      engine::Ptr<engine::Node> old = currentPatternNode_;
      old->runAction(engine::Sequence::create(
          CustomEaseBackOut::actionWithAction(
              engine::MoveTo::create(kRowSlideSeconds, {old->contentSize().width, 0})),
          engine::CallFuncN::create(this, &Level19::removeFromParentNode)));
    } else {
      currentPatternNode_->removeFromParent(true);
    }
  }
  currentPatternNode_ = engine::create<engine::Node>();
  currentPatternNode_->setContentSize(window);
  currentPatternNode_->setPosition({-window.width, 0});
  addChild(currentPatternNode_, kRowZ);

  // Kept until the last box of this pattern is filled, when grantBonus pays it out.
  bonusTime_ = first(pattern[kBonusRow]);
  // A copy, so shuffling leaves the stored pattern untouched for its next turn.
  std::vector<int> asked = pattern[kAskedRow];
  const int n = first(pattern[kBoxesRow]);
  ResourceManager::shuffleArray(asked);
  chooseSequence_.clear();
  currentBoxes_.clear();
  ResourceManager::shuffleArray(asked);

  const float beltY = bottomTransporter_->position().y;
  Notification* trick = notAvailableTrickBadgeProperties();
  for (int i = 0; i < n; ++i) {
    const int t = asked[static_cast<size_t>(i)];
    const float x = slotX(window.width, n, i);
    // The badge is earned when its toy number turns up among the boxes before any mistake. The
    // properties are then asked for again, so the remaining boxes are tested against what is still
    // open.
    if (trick && !mistakeTrickBadge_ && t == trick->scoreValue()) {
      showTrickBadge();
      trick = notAvailableTrickBadgeProperties();
    }
    engine::Ptr<engine::Sprite> front = engine::Sprite::createWithSpriteFrameName(kBoxFrontFrame);
    // The toy number as tag is what links a box to its toy: the right toy gets the same tag, and
    // boxForTag looks for it.
    front->setTag(t);
    currentBoxes_.push_back(front);
    const engine::Vec2 at{x, beltY + kBoxLift * front->contentSize().height};
    front->setPosition(at);
    engine::Ptr<engine::Sprite> back = engine::Sprite::createWithSpriteFrameName(kBoxBackFrame);
    back->setTag(kBoxBackTag);
    back->setPosition(at);
    engine::Ptr<engine::Sprite> picture =
        engine::Sprite::createWithSpriteFrameName(TextFormat::frameName(kToyFrame, t));
    picture->setScale(kBoxToyScale);
    picture->setPosition({0.5f * front->contentSize().width, kBoxToyY * front->contentSize().height});
    front->addChild(picture);
    // Back at 1 and front at 3 leave 2 free for the toy that rightToy drops between them.
    currentPatternNode_->addChild(back, 1);
    currentPatternNode_->addChild(front, 3);
    chooseSequence_.push_back(i);
  }
  // Holds box indexes in the order they will be asked for: with three boxes, {2, 0, 1} starts with
  // the rightmost one. currentBoxes_ itself stays in left-to-right order.
  ResourceManager::shuffleArray(chooseSequence_);

  if (animated)
    currentPatternNode_->runAction(
        CustomEaseBackOut::actionWithAction(engine::MoveTo::create(kRowSlideSeconds, {0, 0})));
  else
    currentPatternNode_->setPosition({0, 0});
}

void Level19::nextVariantWithAnimation(bool animated, int patternIndex, int chooseIndex) {
  if (patternIndex < 0 || static_cast<size_t>(patternIndex) >= patterns_.size()) return;
  if (chooseIndex < 0 || static_cast<size_t>(chooseIndex) >= chooseSequence_.size()) return;
  const Grid& pattern = patterns_[static_cast<size_t>(patternIndex)];
  const engine::Size window = ws();

  // Removes the old toys without animation. rightToy has already moved its flying toy to the
  // boxes' node, or it would vanish here too.
  if (currentVariantNode_) currentVariantNode_->removeFromParent(true);
  currentVariantNode_ = engine::create<engine::Node>();
  currentVariantNode_->setContentSize(window);
  addChild(currentVariantNode_, kRowZ);
  currentVariantNode_->setPosition({0, 0});
  currentVariants_.clear();

  std::vector<int> decoys = pattern[kDecoysRow];
  const int f = first(pattern[kToysRow]);
  const int box = chooseSequence_[static_cast<size_t>(chooseIndex)];
  const uint32_t r = engine::rng::rand();
  ResourceManager::shuffleArray(decoys);
  // The remainder is a slot from 0 to f - 1: a draw of 17 with five toys gives slot 2.
  // patternProblem ensures f is at least 1, so there is no division by zero.
  const int rightSlot = static_cast<int>(r % static_cast<uint32_t>(f));
  const int rightToy = currentBoxes_[static_cast<size_t>(box)]->tag();

  const float beltY = topTransporter_->position().y;
  for (int i = 0; i < f; ++i) {
    const bool right = i == rightSlot;
    // The decoy at the right toy's index is simply not shown.
    const int number = right ? rightToy : decoys[static_cast<size_t>(i)];
    engine::Ptr<Level19Toy> toy = Level19Toy::toyWithSpriteFrameName(TextFormat::frameName(kToyFrame, number));
    // The tag and not the picture decides whether a tap is right; the decoys share one tag.
    toy->setTag(right ? rightToy : Level19Toy::kDecoyTag);
    const float height = toy->contentSize().height;
    const engine::Vec2 at{slotX(window.width, f, i), beltY + kToyLift * height};
    toy->setPosition(at);
    currentVariantNode_->addChild(toy, 2);
    currentVariants_.push_back(toy);
    engine::Ptr<engine::Sprite> shadow = engine::Sprite::createWithFile(kShadowFile);
    shadow->setScale(kShadowScale);
    shadow->setPosition({at.x, at.y - kShadowDrop * height});
    currentVariantNode_->addChild(shadow, 1);
    // The shadow is a neighbour of the toy in the row and not its child, so the toy needs this
    // link for rightToy to remove it.
    toy->setShadowSprite(shadow.get());
    if (animated) {
      toy->setScale(0);
      // Each toy reports when its pop-up ends, and the first to do so unlocks the taps. The weak
      // reference keeps an action running inside the level from holding the level alive.
      toy->runAction(engine::Sequence::create(
          engine::EaseBackOut::create(engine::ScaleTo::create(kPopUpSeconds, 1.0f)),
          engine::CallFunc::create([self = engine::Weak<Level19>(this)] {
            if (engine::Ptr<Level19> level = self.lock()) level->finishMoveTransporter(nullptr);
          })));
    }
  }
}

// ---- Touches ------------------------------------------------------------------------------------------------

void Level19::registerWithTouchDispatcher() {
  engine::Director::instance().touchDispatcher().addTargetedDelegate(this, 0, false);
}

bool Level19::touchBegan(engine::Touch& touch) {
  onStart();
  tapAt(engine::Director::instance().convertToGL(touch.locationInView()));
  // The touch is not claimed: a tap is fully dealt with when the finger goes down.
  return false;
}

void Level19::tapAt(engine::Vec2 point) {
  if (lockTouch_ || timedOut() || handedOver()) return;
  // The row may be replaced by a right toy: the walk reads the list again after each toy
  // (a fresh row pops up from scale 0, so the same touch never hits it).
  for (size_t i = 0; i < currentVariants_.size(); ++i) {
    engine::Ptr<Level19Toy> toy = currentVariants_[i];
    // Tested in the toy's own space, so the hit area grows with the toy while it pops up.
    const engine::Vec2 local = toy->convertToNodeSpace(point);
    const engine::Size size = toy->contentSize();
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) continue;
    const int box = boxForTag(currentBoxes_, toy->tag());
    if (box >= 0)
      rightToy(*toy, *currentBoxes_[static_cast<size_t>(box)]);
    else
      wrongToy(*toy);
  }
}

// Sends the toy on its flight and moves the game on without waiting for it to land, so the next
// row can already be tapped while the toy is in the air.
void Level19::rightToy(Level19Toy& toy, engine::Sprite& box) {
  setScore(score() + 1);
  ++currentChooseIndex_;
  if (engine::Sprite* shadow = toy.shadowSprite()) shadow->removeFromParent(true);
  // Into the row of boxes, between the box backs and fronts, where it stands now.
  engine::Ptr<Level19Toy> held(&toy);
  // Has to be read while the toy still has its old parent; afterwards its position could not be
  // turned into a place on the screen.
  const engine::Vec2 world = toy.parent() ? toy.parent()->convertToWorldSpace(toy.position()) : toy.position();
  toy.removeFromParent(false);  // a pop-up still running goes on
  toy.setPosition(currentPatternNode_->convertToNodeSpace(world));
  currentPatternNode_->addChild(held, 2);

  const engine::Vec2 target = box.position();
  // Both control points lie in line with the box, so the toy sweeps across and then drops in. From
  // (100, 220) to a box at (300, 60) the control is (300, 160), and the last stretch runs straight
  // down.
  const engine::Vec2 control{target.x, toy.position().y - target.y};
  engine::Ptr<engine::Sprite> boxRef(&box);
  engine::Ptr<engine::FiniteTimeAction> flight =
      engine::BezierTo::create(kFlightSeconds, engine::BezierConfig{control, control, target});
  engine::Ptr<engine::FiniteTimeAction> sound = engine::CallFuncN::create(this, &Level19::playSoundForNode);
  // The box closes as the toy lands, before the toy leaves (the removal ends the toy's
  // actions, so nothing after it in the sequence would run).
  engine::Ptr<engine::FiniteTimeAction> close =
      engine::CallFunc::create([self = engine::Ptr<Level19>(this), boxRef] { self->closeTheBox(boxRef.get()); });
  engine::Ptr<engine::FiniteTimeAction> remove = engine::CallFuncN::create(this, &Level19::removeFromParentNode);

  // The index was raised above, so it now counts the filled boxes: with three boxes, 1 and 2 bring
  // another row and 3 completes the pattern.
  if (static_cast<size_t>(currentChooseIndex_) < chooseSequence_.size()) {
    toy.runAction(engine::Sequence::create(flight, sound, close, remove));
    nextVariantWithAnimation(true, currentPatternIndex_, currentChooseIndex_);
    return;
  }
  // Stays locked while the last toy flies and the boxes change; the pop-up of the next toys opens
  // it again.
  lockTouch_ = true;
  grantBonus();
  // The change of pattern starts just before the lid goes on, so the closed box slides away with
  // the old row. boxRef keeps that box alive and does not depend on currentBoxes_, which is
  // refilled by then.
  toy.runAction(engine::Sequence::create(
      flight, sound, engine::CallFuncN::create(this, &Level19::moveToyFinishAnimation), close, remove));
}

void Level19::wrongToy(Level19Toy& toy) {
  // No tap counts from here until finishRedX has dealt a new row and its pop-up has ended.
  lockTouch_ = true;
  playEffect(kErrorSound);
  mistakeTrickBadge_ = true;
  engine::Ptr<engine::Sprite> cross = engine::Sprite::createWithFile(kWrongFile);
  cross->setPosition({0.5f * toy.contentSize().width, kCrossY * toy.contentSize().height});
  toy.addChild(cross);
  // The cross takes 0.7 s: 0.2 s to swell and settle, then 0.5 s to fade. As a child of the toy it
  // leaves with the row.
  cross->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.5f), engine::ScaleTo::create(0.1f, 1.0f),
                                            engine::FadeTo::create(0.5f, 0),
                                            engine::CallFunc::create(this, &Level19::finishRedX)));
}

void Level19::grantBonus() {
  // Sounds that have ended are dropped first, so the list does not grow with every pattern.
  std::erase_if(playing_, [](const engine::Ptr<engine::SoundSource>& s) { return !s->isPlaying(); });
  engine::Ptr<engine::SoundSource> sound =
      TimeBonus::grantAtTop(*this, bonusTime_, timeAnimation_, kBonusClockZ, kBonusLabelZ);
  if (sound) playing_.push_back(std::move(sound));
  // grantAtTop hands back only the sound, so the clock sprite has to be found among the children
  // by its tag to change its blending.
  for (const engine::Ptr<engine::Node>& child : children()) {
    if (child->tag() != TimeBonus::kClockTag) continue;
    if (auto* clock = dynamic_cast<engine::Sprite*>(child.get()))
      clock->setBlendFunc({engine::blend::kSrcAlpha, engine::blend::kDstAlpha});
  }
}

// ---- Call-backs -------------------------------------------------------------------------------------------------

void Level19::playArm() {
  if (!frogArm_ || !hasFrames(frogArmAnimation_.get())) return;
  // Ends a swing still running, so that two animations do not set the arm's frame in turn.
  frogArm_->stopAllActions();
  frogArm_->runAction(engine::Animate::create(frogArmAnimation_, true));
}

void Level19::finishRedX() {
  playArm();
  // The choose index has not moved, so the same box is asked for again, with the toys in a new
  // order.
  nextVariantWithAnimation(true, currentPatternIndex_, currentChooseIndex_);
}

void Level19::moveToyFinishAnimation(engine::Node* /*toy*/) {
  currentChooseIndex_ = 0;
  ++currentPatternIndex_;
  // After the last pattern the first follows, so the rounds never run out: with three patterns the
  // index goes 0, 1, 2, 0.
  if (currentPatternIndex_ >= static_cast<int>(patterns_.size())) currentPatternIndex_ = 0;
  playArm();
  nextPatternWithAnimation(true, currentPatternIndex_);
  bottomTransporter_->moveTransporter(1, kBeltMoveSeconds);
  // Comes after the new boxes, because the right toy is read from them.
  nextVariantWithAnimation(true, currentPatternIndex_, 0);
}

void Level19::closeTheBox(engine::Node* box) {
  if (!box) return;
  // A child of the box front, so it is squashed along with it and slides out with the row.
  engine::Ptr<engine::Sprite> lid = engine::Sprite::createWithSpriteFrameName(kBoxLidFrame);
  lid->setPosition({0.5f * box->contentSize().width, 0.5f * box->contentSize().height});
  box->addChild(lid);
  // First narrow and tall, then wide and low. The box stays at 1.05, which marks it as filled.
  box->runAction(engine::Sequence::create(engine::ScaleTo::create(kSquashSeconds, 0.9f, 1.1f),
                                          engine::ScaleTo::create(kSquashSeconds, 1.1f, 0.9f),
                                          engine::ScaleTo::create(kSquashSeconds, 1.05f, 1.05f),
                                          // A sequence's last timed step may be driven past its
                                          // end on the final frame: settle on the exact scale.
                                          engine::ScaleTo::create(0, 1.05f, 1.05f)));
}

void Level19::playSoundForNode(engine::Node* toy) {
  // A right toy's tag is its number, which picks the sound of its landing.
  if (toy) playEffect(dropSound(toy->tag()));
}

void Level19::removeFromParentNode(engine::Node* node) {
  if (node) node->removeFromParent(true);
}

// Lets taps through again. The argument is not used, which is why the pop-ups may pass null.
void Level19::finishMoveTransporter(Level19Transporter* /*transporter*/) { lockTouch_ = false; }

// ---- Pause ---------------------------------------------------------------------------------------------------------

void Level19::paused(engine::Node* overlay) {
  LevelLayer::paused(overlay);
  // Both rows are out of sight while the overlay is up; resumed shows them again.
  if (currentVariantNode_) currentVariantNode_->setVisible(false);
  if (currentPatternNode_) currentPatternNode_->setVisible(false);
}

void Level19::resumed(engine::Node* overlay) {
  LevelLayer::resumed(overlay);
  if (currentVariantNode_) currentVariantNode_->setVisible(true);
  if (currentPatternNode_) currentPatternNode_->setVisible(true);
}

}  // namespace bsk
