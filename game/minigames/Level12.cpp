/*
 * Runs a bath mini-game in which rubbing over the frog makes bubbles and tapping the bubbles pops
 * them. A touch move goes through touchMoved to rub, which adds up the distance travelled inside a
 * box and, once it is long enough, scores a point and has addBubble send a bubble up from the
 * brush. A tap ends in onBubble, which scores again, counts towards a time bonus, and swaps the
 * flight for a pop and a fading blot. Bubbles that are not tapped remove themselves at the end of
 * their flight. The looping shower sound follows the layer: it starts after a delay, holds during
 * a pause and stops on exit.
 */
#include "game/minigames/Level12.h"

#include <cmath>

#include "engine/actions/Animate.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/minigames/TimeBonus.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {

// The numbered frames run from 1 to this count, so the names go from shower0001.png to
// shower0014.png.
constexpr int kShowerFrames = 14;
constexpr int kBubbleFrames = 17;
constexpr int kRubSounds = 5;
// onBubble picks a pop sound with a bit mask and not with this count, so a change here needs a
// matching change there.
constexpr int kPopSounds = 4;
// The drift's control and end heights, fractions of the window height.
constexpr double kDriftFirst = 0.7, kDriftSecond = 0.9, kDriftEnd = 1.2;
// The wobble squeezes a bubble to 0.9 of its scale one way and stretches it to 1.1 the other.
constexpr double kWobbleSqueeze = 0.9, kWobbleStretch = 1.1;

// Silent when there is no audio engine, so callers need no check of their own.
void playEffect(const std::string& file) {
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) audio->playEffect(file);
}

// `draw` modulo `bound`; 0 for an empty range.
uint32_t below(uint32_t draw, int bound) { return bound > 0 ? draw % static_cast<uint32_t>(bound) : 0; }

// Null when the animation is missing or has no frames. Callers must test for it: init then leaves
// the shower a still picture, and onBubble removes the bubble without a pop.
engine::Ptr<engine::Animate> animateOnce(const char* name) {
  engine::Ptr<engine::Animation> animation = BaseLayer::animationByName(name);
  if (!animation || animation->frames().empty()) return nullptr;
  return engine::Animate::create(animation, false);
}

}  // namespace

// The result also serves as an index into the two-entry layout constants: 0 for other devices, 1
// for a tablet.
bool Level12::isTablet() const { return engine::Director::instance().device().isTablet(); }

// stopShower accepts a missing sound source, so this also holds for a layer whose init gave up
// early.
Level12::~Level12() {
  stopShower();
  unloadEffects();
}

// ---- Layout ---------------------------------------------------------------------------------------

engine::Vec2 Level12::sceneCentre() const {
  const bool tablet = isTablet();
  return {ws().width / 2, ws().height / 2 + static_cast<float>(kLift[tablet])};
}

// The brush, the frog and the shower are all placed here, and each bubble starts its flight from
// here.
engine::Vec2 Level12::brushPoint() const {
  const engine::Vec2 centre = sceneCentre();
  return {centre.x, centre.y - static_cast<float>(kBrushDrop[isTablet()])};
}

// The lower edge lies at the height of brushPoint, cut to whole points, so only touches from the
// brush upwards count as rubbing.
engine::Rect Level12::rubbingBox() const {
  const bool tablet = isTablet();
  const float left = std::trunc(ws().width / 2 - static_cast<float>(kBoxOffset[tablet]));
  const float bottom = std::trunc(ws().height / 2 + static_cast<float>(kLift[tablet] - kBrushDrop[tablet]));
  const auto side = static_cast<float>(kBoxSize[tablet]);
  return {left, bottom, side, side};
}

// Left and bottom edges belong to the box, right and top edges do not: a box from 0 to 100 takes 0
// but not 100.
bool Level12::boxContains(const engine::Rect& box, engine::Vec2 point) {
  return box.minX() <= point.x && point.x < box.maxX() && box.minY() <= point.y && point.y < box.maxY();
}

// The sum is cut to whole points at each move. From 10, a move by (3, 4) gives 15, while a move of
// 0.6 leaves it at 10.
int Level12::rubbedLength(int length, engine::Vec2 from, engine::Vec2 to) {
  const float distance = std::hypot(to.x - from.x, to.y - from.y);
  return static_cast<int>(static_cast<float>(length) + distance);
}

// Spreads the draw over half the width, centred on zero. With a width of 400 and a draw of 730,
// 730 % 200 = 130, less 100 gives 30; the range there is -100 to 99.
int Level12::hopOffset(uint32_t draw, float width) {
  const uint32_t aside = below(draw, static_cast<int>(width / 2));
  return static_cast<int>(static_cast<double>(aside) - static_cast<double>(width) / 4);
}

// From 0.5 to 0.99 in steps of 0.01; a draw of 75 gives 25 / 100 + 0.5 = 0.75.
float Level12::bubbleScale(uint32_t draw) { return static_cast<float>((draw % 50) / 100.0 + 0.5); }

int Level12::bubbleTargetSide(float scale, bool tablet) {
  return static_cast<int>(kBubbleTarget * scale * static_cast<float>(kBubbleSizeFactor[tablet]));
}

// ---- Set-up -----------------------------------------------------------------------------------------

bool Level12::init() {
  if (!initWithBackground(kBackground)) return false;
  setTouchEnabled(true);
  const bool tablet = isTablet();
  if (engine::Sprite* picture = background())
    picture->setPosition(picture->position().x, picture->position().y + static_cast<float>(kLift[tablet]));

  // The sheets must be loaded before the animations and sprites below, which look their frames up
  // by name.
  for (const char* sheet : {"bath-shower", "frog-bath", "bubble"}) addSpritesheet(sheet);
  for (const char* sheet : {"frog_with_brush", TimeBonus::kSheetName}) addSpritesheetPvrCcz(sheet);
  addAnimationWithName(kShowerAnimation, 1, kShowerFrames, "shower00%02d.png", kFrameDelay);
  addAnimationWithName(kBubbleAnimation, 1, kBubbleFrames, "bubble00%02d.png", kFrameDelay);
  addAnimationWithName(TimeBonus::kAnimationName, 1, TimeBonus::kFrameCount, TimeBonus::kFrameFormat,
                       TimeBonus::kFrameDelay);

  // Holds the blots. It is added before the brush, frog and bath, so the blots are drawn behind
  // them.
  bubblesPop_ = engine::create<engine::Node>();
  addChild(bubblesPop_);

  const engine::Vec2 brushAt = brushPoint();
  brush_ = engine::Sprite::createWithSpriteFrameName(kBrushFrame);
  brush_->setPosition(brushAt);
  addChild(brush_);
  // The two strokes are equal and opposite, so the brush returns to its place each round and never
  // wanders off.
  brush_->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::MoveBy::create(kBrushStrokeSeconds, {kBrushStroke, 0}),
                               engine::MoveBy::create(kBrushStrokeSeconds, {-kBrushStroke, 0}))));

  frog_ = engine::Sprite::createWithSpriteFrameName(kFrogFrame);
  frog_->setPosition(brushAt);
  addChild(frog_);

  shower_ = engine::Sprite::createWithSpriteFrameName(kShowerFrame);
  shower_->setPosition(brushAt);
  shower_->setScale(kShowerScale);
  addChild(shower_);
  if (engine::Ptr<engine::Animate> water = animateOnce(kShowerAnimation))
    shower_->runAction(engine::RepeatForever::create(water));

  bath_ = engine::Sprite::createWithFile(kBathFile);
  bath_->setPosition(sceneCentre());
  addChild(bath_);

  bubbles_ = engine::create<Menu>();
  addChild(bubbles_);
  clockBackground_ = engine::create<engine::Node>();
  addChild(clockBackground_);

  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) {
    showerEffect_ = audio->soundSourceForFile(kShowerSound);
    if (showerEffect_) showerEffect_->setLooping(true);
  }
  // Runs as an action because startShower refuses to play until the layer is running, which it is
  // not yet during init.
  runAction(engine::Sequence::create(engine::DelayTime::create(kShowerDelay),
                                     engine::CallFunc::create(this, &Level12::startShower)));

  for (int i = 1; i <= kPopSounds; ++i) preloadEffect(TextFormat::frameName(kPopSoundFormat, i));
  for (int i = 1; i <= kRubSounds; ++i) preloadEffect(TextFormat::frameName(kRubSoundFormat, i));

  length_ = 0;
  bubbleCount_ = 0;
  setAchievementTimer(kTrickWindow);
  setAchievementTimerEnable(true);
  return true;
}

void Level12::registerWithTouchDispatcher() {
  engine::Director::instance().touchDispatcher().addTargetedDelegate(this, 0, false);
}

// ---- Rubbing ----------------------------------------------------------------------------------------

bool Level12::touchBegan(engine::Touch& /*touch*/) {
  // Called at each touch, not just the first. Returning true claims the touch, without which
  // touchMoved would not be called for it.
  onStart();
  return true;
}

void Level12::touchMoved(engine::Touch& touch) {
  const engine::Director& director = engine::Director::instance();
  rub(director.convertToGL(touch.previousLocationInView()), director.convertToGL(touch.locationInView()));
}

// Only the end of the move is tested, so a move that enters the box counts in full. Moves ending
// outside add nothing but keep the length gathered so far.
void Level12::rub(engine::Vec2 from, engine::Vec2 to) {
  if (!boxContains(rubbingBox(), to)) return;
  length_ = rubbedLength(length_, from, to);
  if (length_ <= kRubStep[isTablet()]) return;
  setScore(score() + 1);
  addBubble();
  // The surplus is dropped, so one move yields at most one bubble: with a step of 100, a single
  // move of 350 gives one, not three.
  length_ = 0;
}

// ---- Bubbles ----------------------------------------------------------------------------------------

void Level12::addBubble() {
  playEffect(TextFormat::frameName(kRubSoundFormat, static_cast<int>(engine::rng::arc4random() % kRubSounds) + 1));

  engine::Ptr<MenuItem> bubble = MenuItem::itemFromNormalImage(kBubbleFrame, this, &Level12::onBubble);
  if (!bubble) return;
  const engine::Vec2 from = brushPoint();
  bubble->setPosition(from);
  const float s = bubbleScale(engine::rng::arc4random());
  bubble->setScale(s);
  // The side follows the bubble's own scale, so smaller bubbles also get a smaller square.
  const int side = bubbleTargetSide(s, isTablet());
  bubble->setWidth(side);
  bubble->setHeight(side);
  bubbles_->addChild(bubble);

  const double ds = s;
  // Swaps squeeze and stretch between the axes: a scale of 0.5 goes to 0.45 by 0.55, then 0.55 by
  // 0.45. It is an action apart from the flight because an endless action cannot be a step of a
  // sequence; one changes the scale, the other the position.
  bubble->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(kWobbleSeconds, static_cast<float>(kWobbleSqueeze * ds),
                              static_cast<float>(kWobbleStretch * ds)),
      engine::ScaleTo::create(kWobbleSeconds, static_cast<float>(kWobbleStretch * ds),
                              static_cast<float>(kWobbleSqueeze * ds)))));

  const float w = ws().width, h = ws().height;
  const int d = hopOffset(engine::rng::arc4random(), w);
  // Relative to the brush. The divisions are whole-number ones: an offset of 100 gives control
  // points at 33 and 50.
  const engine::BezierConfig hop{{static_cast<float>(d / 3), 16},
                                 {static_cast<float>(d / 2), 25},
                                 {static_cast<float>(d), kHopHeight}};
  // Drawn in turn: x1, x2, x3.
  const int width = static_cast<int>(w);
  const auto x1 = static_cast<float>(below(engine::rng::rand(), width));
  const auto x2 = static_cast<float>(below(engine::rng::rand(), width));
  const auto x3 = static_cast<float>(below(engine::rng::rand(), width));
  const double dh = h;
  // Absolute points, unlike the hop. With a height of 1000 they lie at 700, 900 and 1200, so the
  // bubble ends past the top edge before removeBubble takes it away.
  const engine::BezierConfig drift{{x1, static_cast<float>(kDriftFirst * dh)},
                                   {x2, static_cast<float>(kDriftSecond * dh)},
                                   {x3, static_cast<float>(kDriftEnd * dh)}};
  bubble->runAction(engine::Sequence::create(engine::BezierBy::create(kHopSeconds, hop),
                                             engine::BezierTo::create(kDriftSeconds, drift),
                                             engine::CallFuncN::create(this, &Level12::removeBubble)));
}

// The parent check makes a call for null or for a bubble that has already left the menu do
// nothing.
void Level12::removeBubble(engine::Node* bubble) {
  if (bubble && bubble->parent() == bubbles_.get()) bubble->removeFromParent(true);
}

void Level12::onBubble(MenuItem* bubble) {
  if (!bubble) return;
  ++bubbleCount_;
  setScore(score() + 1);
  // The count starts again after each bonus, so every further kPopsPerBonus pops earn another one.
  if (bubbleCount_ >= kPopsPerBonus) {
    clockOnTap(TimeBonus::bonusPoint());
    bubbleCount_ = 0;
  }
  // The mask gives 0 to 3, hence files 1 to 4.
  playEffect(TextFormat::frameName(kPopSoundFormat, static_cast<int>(engine::rng::arc4random() & 3u) + 1));

  // Disabled first so that a bubble already popping cannot be tapped and scored again. Stopping
  // its actions freezes it in place, but also cancels the removal at the end of its flight, which
  // `leave` has to make up for.
  bubble->setEnable(false);
  bubble->stopAllActions();
  // The pop plays on the picture; at its end the bubble leaves the menu.
  engine::Weak<engine::Node> weak(bubble);
  // Holds the layer and the bubble weakly, so a pending pop neither keeps them alive nor touches
  // them once they are gone.
  engine::Ptr<engine::CallFunc> leave = engine::CallFunc::create([this, self = engine::Weak<Level12>(this), weak] {
    if (self.lock()) removeBubble(weak.lock().get());
  });
  // Falls back to the bubble itself when it has no sprite, so `leave` still has a node to run on.
  engine::Node* picture = bubble->sprite() ? static_cast<engine::Node*>(bubble->sprite().get()) : bubble;
  if (engine::Ptr<engine::Animate> pop = animateOnce(kBubbleAnimation))
    picture->runAction(engine::Sequence::create(pop, leave));
  else
    picture->runAction(leave);
  addBlot(bubble);
}

// Takes position and scale from the bubble as it was when tapped, including the momentary squeeze
// of the wobble in scaleX.
void Level12::addBlot(MenuItem* bubble) {
  if (!bubble) return;
  engine::Ptr<engine::Sprite> blot = engine::Sprite::createWithFile(kBlotFile);
  blot->setPosition(bubble->position());
  blot->setScale(kBlotScale * bubble->scaleX());
  bubblesPop_->addChild(blot);
  blot->runAction(engine::Sequence::create(engine::FadeTo::create(kBlotFadeSeconds, 0),
                                           engine::CallFuncN::create([](engine::Node* node) {
                                             if (node) node->removeFromParent(true);
                                           })));
}

void Level12::clockOnTap(engine::Vec2 point) { TimeBonus::grant(*this, *clockBackground_, kBonusSeconds, point); }

void Level12::itemRemoveFromParent(engine::Node* node) {
  if (node) node->removeFromParent(false);
}

// ---- The shower's sound -----------------------------------------------------------------------------

void Level12::startShower() {
  // May be called repeatedly: a sound already playing is left alone. This matters when a resume
  // starts it before the delay set in init has run out.
  if (showerEffect_ && isRunning() && !showerEffect_->isPlaying()) showerEffect_->play();
}

// Looping goes off as well, so this is for the end of the level; a pause uses pause() and keeps
// the loop.
void Level12::stopShower() {
  if (!showerEffect_) return;
  showerEffect_->setLooping(false);
  showerEffect_->stop();
}

void Level12::onExit() {
  LevelLayer::onExit();
  stopShower();
}

void Level12::paused(engine::Node* overlay) {
  LevelLayer::paused(overlay);
  // Held where it is: resuming (startShower) lets it go on from there.
  if (showerEffect_) showerEffect_->pause();
}

void Level12::resumed(engine::Node* overlay) {
  LevelLayer::resumed(overlay);
  startShower();
}

}  // namespace bsk
