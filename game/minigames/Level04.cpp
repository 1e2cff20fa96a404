/*
 * Runs a vertical climb in which button presses feed one decaying speed, and the frame step turns
 * that speed into all the scrolling. init loads the sheets, caches the animations by name and then
 * builds the sky, the falling column and the frog, in that order, because the builders look up
 * frames and animations that must already be there. After that, update decays velocity_, adds to
 * distance_, scrolls the layers and hands over to stepClouds and stepColumn, which send what has
 * left the bottom back above the top. distance_ decides the night changes, the birds and the
 * one-time badge check. A catch in stepColumn leads to ballOnTap or clockOnTap, and stopFlag_ ends
 * the frame work and keeps the propeller from coming back.
 */
#include "game/minigames/Level04.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Animate.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/minigames/TimeBonus.h"
#include "game/storage/ResourceManager.h"
#include "game/text/LanguageManager.h"
#include "game/text/LocalizedLabel.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {

constexpr float kTabletX = 2.1333334f;  // 1024 / 480
constexpr float kTabletY = 2.4f;        // 768 / 320
constexpr float kTabletDeviceY = 2.0f;  // this level's own y factor
constexpr const char* kPreloadedEffects[] = {"time-pick.caf", "ball.caf", "smile1.caf", "smile2.caf", "smile3.caf"};
constexpr const char* kPropellerSound = "propeller.caf";
constexpr const char* kBallSound = "ball.caf";
constexpr const char* kSmileFrameFormat = "flying-frog-smile%d.png";
constexpr const char* kSmileSoundFormat = "smile%d.caf";
constexpr const char* kFont = "dragu.fnt";
constexpr engine::Color3B kCaptionColour{81, 45, 27};
constexpr float kFrameDelay = 1.0f / 30.0f;
constexpr const char* kMiddleCloudDigits[] = {"3", "4", "5"};

// Gives 0 to n - 1; the test for zero avoids a division by zero in the remainder when a width
// comes out as 0.
uint32_t randomBelow(uint32_t n) { return n == 0 ? 0 : engine::rng::arc4random() % n; }

engine::Ptr<engine::Sprite> spriteOf(const std::string& frame) { return engine::Sprite::createWithSpriteFrameName(frame); }

// When the cache has no frame of that name, the sprite keeps the picture it has.
void setFrame(engine::Sprite& sprite, const std::string& name) {
  if (engine::Ptr<engine::SpriteFrame> frame = engine::SpriteFrameCache::instance().spriteFrameByName(name))
    sprite.setDisplayFrame(frame);
}

engine::Ptr<engine::Animation> cachedAnimation(const char* name) {
  return engine::AnimationCache::instance().animationByName(name);
}

// Finds the animation by the name init stored it under; if it is not in the cache, the node just
// stays on its first picture.
void runForever(engine::Node& node, const char* animation) {
  if (engine::Ptr<engine::Animation> a = cachedAnimation(animation))
    node.runAction(engine::RepeatForever::create(engine::Animate::create(a, false)));
}

// Without a language manager the key itself becomes the text, so a caption still has something to
// show.
std::string localized(std::string_view key) {
  engine::Ptr<LanguageManager> language = LanguageManager::sharedManager();
  return language ? language->localizedStringWithKey(key) : std::string(key);
}

}  // namespace

engine::Vec2 deviceScaledPoint(float x, float y) {
  if (engine::Director::instance().device().isTablet()) return {x * kTabletX, y * kTabletDeviceY};
  return {x, y};
}

bool Level04::isTablet() const { return engine::Director::instance().device().isTablet(); }

// The propeller source loops, so it is stopped here rather than left to sound after the level. The
// effects unloaded are the same list that init preloads, so a new entry in that list is covered on
// both sides.
Level04::~Level04() {
  if (propellerEffect_) {
    propellerEffect_->setLooping(false);
    propellerEffect_->stop();
  }
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine())
    for (const char* effect : kPreloadedEffects) audio->unloadEffect(effect);
}

// ---- Set-up -------------------------------------------------------------------------------------

bool Level04::init() {
  if (!LevelLayer::init()) return false;
  setTouchEnabled(true);
  // All these layers share z order 0, so the order of this list is the drawing order: the sky
  // strips at the back, the falling column near the front and the frog in front of it.
  for (engine::Ptr<engine::Node>* node : {&background1_, &layerMoon_, &layerUfo_, &background12_, &background2_,
                                          &background11_, &background3_, &background4_, &background5_, &layerClock_,
                                          &frogNode_}) {
    *node = engine::create<engine::Node>();
    addChild(*node, 0);
  }
  stars_ = engine::create<engine::Node>();  // into the sky after its strips (placeSky)
  const bool tablet = isTablet();
  const int w = static_cast<int>(ws().width), h = static_cast<int>(ws().height);
  const int x0 = tablet ? 240 : w / 2;
  // On a tablet this gives 240 x 2.1333334 = 512 and 160 x 2.4 - 100 = 284; on a 480 x 320 phone
  // it gives 240 and 160 - 50 = 110.
  frogNode_->setPosition(static_cast<float>(x0) * (tablet ? kTabletX : 1.0f),
                         static_cast<float>(tablet ? 160 : h / 2) * (tablet ? kTabletY : 1.0f) - (tablet ? 100.0f : 50.0f));
  frogNode_->setScale(kFrogScale);
  clockBackground_ = engine::create<engine::Node>();
  addChild(clockBackground_, 0);

  // Has to be set before the sheets below are loaded, since it tells the loader how to treat their
  // alpha.
  engine::Texture2D::setPvrImagesHavePremultipliedAlpha(true);
  for (const char* sheet : {"bg", "fly40", "fly41", "fly41-eyes", "fly42", "fly43", "fly44", TimeBonus::kSheetName})
    addSpritesheetPvrCcz(sheet);
  if (engine::Director::instance().device().isTallPhone()) addSpritesheetPvrCcz("fly42-568h");

  placeSky();

  // Caches frames 1 to last under a name. placeColumn, placeFrog and the buttons later ask for
  // these names, so the calls must stay ahead of them; an animation that could not be built is
  // simply not stored.
  auto store = [this](const char* name, const char* format, int last) {
    if (engine::Ptr<engine::Animation> a = animationWithTemplate(format, kFrameDelay, 1, last))
      engine::AnimationCache::instance().addAnimation(a, name);
  };
  store("flying-frog", "flying-frog00%02d.png", 5);
  // The three-digit number is needed for 250 frames; at 1/30 s each, one round of the eyes takes
  // about 8.3 s.
  store("flying-eyes", "flying-eyes0%03d.png", 250);
  store("sopla", "sopla00%02d.png", 9);
  store("flying-clock", "flying-clock00%02d.png", 3);
  TimeBonus::addAnimation();

  // The state of the zigzag path must be set before placeColumn, which advances it once per item.
  // With index 1 and count 3 the first run is two steps to the right: from 240 on a 480-point
  // phone the items stand at 270 and 300, and the third turns back to 270.
  clockX_ = x0;
  clockPathIndex_ = 1;
  clockPathCount_ = 3;
  clockPathK_ = 1;
  placeColumn();
  placeFrog();

  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) {
    propellerEffect_ = audio->soundSourceForFile(kPropellerSound);
    if (propellerEffect_) propellerEffect_->setLooping(true);
  }
  // The start is delayed, so the level may be gone or the propeller already running by then. The
  // weak pointer is tested first, before any member is touched, and isPlaying keeps the call from
  // restarting a sound that resumed has started.
  runAction(engine::Sequence::create(engine::DelayTime::create(kPropellerDelay),
                                     engine::CallFunc::create([weak = engine::Weak<engine::Ref>(this), this] {
                                       if (weak.lock() && propellerEffect_ && !propellerEffect_->isPlaying())
                                         propellerEffect_->play();
                                     })));

  placeCaptionsAndButtons();
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine())
    for (const char* effect : kPreloadedEffects) audio->preloadEffect(effect);

  velocity_ = 0;
  distance_ = 0;
  setTimerTime(kStartTime);
  birdsFlag_ = false;
  frogSmileIndex_ = 1;
  stopFlag_ = false;
  return true;
}

// The touch is claimed in touchBegan but not swallowed, so other handlers, such as the button
// menu, can still get it.
void Level04::registerWithTouchDispatcher() {
  engine::Director::instance().touchDispatcher().addTargetedDelegate(this, 0, false);
}

// Heights here are places along the climb. A layer scrolling at rate r has moved down r x
// distance_, so on a 320-point-high phone the moon at 1280, with rate 0.125, reaches the top edge
// at (1280 - 320) / 0.125 = 7680. Changing a rate in update therefore also shifts when its objects
// appear.
void Level04::placeSky() {
  const bool tablet = isTablet();
  const int w = static_cast<int>(ws().width), h = static_cast<int>(ws().height);
  const float x0 = tablet ? 240.0f : static_cast<float>(w / 2);
  // Picks 15 to 84 percent of the width, which keeps the centre away from the side edges: 72 to
  // about 403 on a 480-point phone. The tablet value stays in 480-point units because
  // deviceScaledPoint scales it afterwards.
  auto randomX = [tablet, w] {
    return (static_cast<float>(randomBelow(70)) / 100.0f + 0.15f) * (tablet ? 480.0f : static_cast<float>(w));
  };
  auto add = [](engine::Node& layer, const char* frame, engine::Vec2 at) {
    engine::Ptr<engine::Sprite> s = spriteOf(frame);
    s->setPosition(at);
    layer.addChild(s);
    return s;
  };

  for (int i = 0; i < 4; ++i) {
    engine::Ptr<engine::Sprite> strip =
        add(*background1_, TextFormat::frameName("bg%d.png", i + 1).c_str(), deviceScaledPoint(x0, 256.0f + 512.0f * i));
    strip->setScaleX(400);
  }
  // After the opaque strips, or they would hide the night stars.
  background1_->addChild(stars_);
  // As a child of the sky layer, the stars scroll with the strips; update sets their opacity each
  // frame from the height.
  for (int i = 0; i < 6; ++i) {
    engine::Ptr<engine::Sprite> star = add(*stars_, "stars2.png", deviceScaledPoint(x0, 768.0f + 256.0f * i));
    star->setBlendFunc(engine::BlendFunc::additive());
    star->setOpacity(0);  // they fade in with height
  }
  add(*background11_, "balloon.png", deviceScaledPoint(randomX(), 1024));
  // The first bird waits left of the screen, at 240 - 300 = -60 on a 480-point phone, until update
  // sets both flying to the right.
  bird1_ = add(*background11_, "birdy.png", deviceScaledPoint(tablet ? -60.0f : static_cast<float>(w / 2 - 300), 3072));
  bird2_ = add(*background11_, "birdy.png", deviceScaledPoint(tablet ? 140.0f : static_cast<float>(w / 2 - 100), 3172));
  add(*background11_, "derijabl.png", deviceScaledPoint(randomX(), 4096));
  add(*background11_, "big-balloon.png", deviceScaledPoint(randomX(), 5120));
  add(*background11_, "rocket.png", deviceScaledPoint(randomX(), 6144));
  add(*layerUfo_, "ufo.png", deviceScaledPoint(randomX(), 3584));
  add(*layerMoon_, "moon.png", deviceScaledPoint(x0, 1280));
  // The sun sits exactly in the top right corner. The tablet point is written out with 2.4 because
  // deviceScaledPoint would put it at 320 x 2.0 = 640 instead of 768.
  engine::Ptr<engine::Sprite> sun = add(*background12_, "sun.png",
                                        tablet ? engine::Vec2{480 * kTabletX, 320 * kTabletY}
                                               : engine::Vec2{static_cast<float>(w), static_cast<float>(h)});
  sun->setBlendFunc(engine::BlendFunc::additive());
  add(*background5_, ResourceManager::frameNameTo568h("ground.png").c_str(),
      {x0 * (tablet ? kTabletX : 1.0f), static_cast<float>(tablet ? 110 : h / 2 - 50) * (tablet ? 2.0f : 1.0f)});

  // Count and spacing fit together so that each layer fills the screen height from the start: on a
  // 320-point-high phone 8 x 40, 4 x 80 and 2 x 160 all end at 320. Change one and the other must
  // follow.
  placeClouds(background2_.get(), 9, {"1", "2"}, h / 8, 40);
  placeClouds(background3_.get(), 5, {"3", "4", "5"}, h / 4, 80);
  placeClouds(background4_.get(), 3, {"6", "7"}, h / 2, 160);
}

// Places one cloud per spacing from the bottom up at a random x, taking the pictures in turn: with
// digits 3, 4, 5 the fourth cloud is a 3 again. The list must not be empty, as its size is the
// divisor. On a tablet y is scaled by 2.4, so 320 becomes the full 768.
void Level04::placeClouds(engine::Node* layer, int count, std::initializer_list<const char*> digits, int phoneSpacing,
                          int tabletSpacing) {
  const bool tablet = isTablet();
  const int w = static_cast<int>(ws().width);
  const std::vector<const char*> list(digits);
  for (int i = 0; i < count; ++i) {
    engine::Ptr<engine::Sprite> cloud =
        spriteOf(TextFormat::format("cloud%@.png", list[static_cast<size_t>(i) % list.size()]));
    float x = static_cast<float>(randomBelow(static_cast<uint32_t>(tablet ? 480 : w)));
    float y = static_cast<float>(i * (tablet ? tabletSpacing : phoneSpacing));
    if (tablet) {
      x *= kTabletX;
      y *= kTabletY;
    }
    cloud->setPosition(x, y);
    layer->addChild(cloud);
  }
}

// Starts the whole column above the screen, so nothing can be caught before it has fallen in. On a
// 320-point-high phone the items stand at 350, 400 and so on up to the clock at 1800. The spacing
// of 50, or 100 on a tablet, must match the one stepColumn uses when it puts an item back on top.
void Level04::placeColumn() {
  const bool tablet = isTablet();
  const int h = static_cast<int>(ws().height);
  for (int index = 0; index < kColumnItems; ++index) {
    updateClockX();
    const bool clock = index == kColumnItems - 1;
    engine::Ptr<engine::Sprite> item = spriteOf(clock ? "flying-clock0001.png" : "flight-ball.png");
    const float y = tablet ? 320 * kTabletY + 60 + 100.0f * index : static_cast<float>(h + 30 + 50 * index);
    item->setPosition(static_cast<float>(clockX_), y);
    if (clock) {
      // The tag is how stepColumn tells the clock from the balls.
      item->setTag(kClockTag);
      runForever(*item, "flying-clock");
    }
    layerClock_->addChild(item);
  }
}

// Children are added from back to front: the two blow pictures, the frog, the smile over it and
// the eyes last, so they stay visible over a smile. The blow sprites rest on frame 9, the last of
// their animation, and so look the same before and after a blow.
void Level04::placeFrog() {
  soploLeft_ = spriteOf("sopla0009.png");
  soploLeft_->setPosition(deviceScaledPoint(0, -50));
  frogNode_->addChild(soploLeft_);
  soploRight_ = spriteOf("sopla0009.png");
  soploRight_->setPosition(deviceScaledPoint(23, -50));
  frogNode_->addChild(soploRight_);
  engine::Ptr<engine::Sprite> frog = spriteOf("flying-frog0001.png");
  runForever(*frog, "flying-frog");
  frogNode_->addChild(frog);
  frogSmile_ = spriteOf("flying-frog-smile1.png");
  frogSmile_->setVisible(false);
  frogNode_->addChild(frogSmile_);
  engine::Ptr<engine::Sprite> eyes = spriteOf("flying-eyes0001.png");
  runForever(*eyes, "flying-eyes");
  frogNode_->addChild(eyes);
}

// The tablet positions are already in final points, twice the phone ones, and get no further
// scaling. A label that cannot be made is skipped without stopping the buttons from being built.
void Level04::placeCaptionsAndButtons() {
  const bool tablet = isTablet();
  const std::pair<const char*, engine::Vec2> captions[] = {
      {"height", tablet ? engine::Vec2{128, 186} : engine::Vec2{64, 93}},
      {"speed", tablet ? engine::Vec2{88, 88} : engine::Vec2{44, 44}},
  };
  for (const auto& [key, at] : captions) {
    engine::Ptr<LocalizedLabel> label = LocalizedLabel::labelWithString(localized(key), kFont);
    if (!label) continue;
    label->setScale(2.0f / 3.0f);
    label->setColor(kCaptionColour);
    label->setPosition(at);
    label->setVisible(false);  // nothing shows or updates them
    addChild(label, 0);
  }
  menu_ = engine::create<Menu>();
  addChild(menu_, 0);
  // The buttons sit at 12 and 88 percent of the window width, and the item calls back into this
  // level through the member function given.
  engine::Ptr<MenuItem> left = MenuItem::itemFromNormalImage("fly-left1.png", this, &Level04::onButton1);
  left->setPosition(ws().width * 0.12f, ws().height * 0.1f);
  menu_->addChild(left);
  engine::Ptr<MenuItem> right = MenuItem::itemFromNormalImage("fly-right1.png", this, &Level04::onButton2);
  right->setPosition(ws().width * 0.88f, ws().height * 0.1f);
  menu_->addChild(right);
}

// ---- Rules ------------------------------------------------------------------------------------------

int Level04::pushDirection(float frogX, float windowWidth, float margin, int direction) {
  // With a margin of 60 on a 480-point phone, a frog resting at 420 goes back to 360 even when the
  // right button is pressed.
  if (frogX <= margin) return 1;
  if (frogX >= windowWidth - margin) return -1;
  return direction;
}

// A press of 100 is used up in half a second, since the speed drops by 200 each second. Two limits
// matter: the lower one stops the sky from scrolling backwards, and the upper one cuts what quick
// presses pile up, so 450 after a step of 0.1 s is 430 and becomes 350.
double Level04::decayedVelocity(double velocity, float dt) {
  velocity += static_cast<float>(-kDecay * dt);
  return std::clamp(velocity, 0.0, kMaxSpeed);
}

// Rises in a straight line over the second 4000 units: 0 at 4000, 127 at 6000 and 255 from 8000
// on. The result stays within 0 to 255, which the narrowing cast in update relies on.
int Level04::starOpacity(double distance) {
  if (distance <= kNightHeight) return 0;
  return std::min(255, static_cast<int>((distance - kNightHeight) * 255 / kNightHeight));
}

// ---- Buttons -----------------------------------------------------------------------------------------

void Level04::onButton1(MenuItem* /*sender*/) {
  // The blow comes from the side opposite to the movement: the left button shows the right-hand
  // blow and pushes the frog left.
  if (engine::Ptr<engine::Animation> a = cachedAnimation("sopla")) soploRight_->runAction(engine::Animate::create(a, false));
  frogOnTap(-1);
}

void Level04::onButton2(MenuItem* /*sender*/) {
  // Mirror of the left button: the left-hand blow drives the frog to the right.
  if (engine::Ptr<engine::Animation> a = cachedAnimation("sopla")) soploLeft_->runAction(engine::Animate::create(a, false));
  frogOnTap(1);
}

// Both buttons end here. onStart is called at every press, not just at the first one.
void Level04::frogOnTap(int direction) {
  onStart();
  // One push is an eighth of the screen width on both devices, 60 of 480 and 128 of 1024, and the
  // same number serves as the edge margin.
  const float m = isTablet() ? 128.0f : 60.0f;
  const float ww = engine::Director::instance().winSize().width;
  // Judges the frog where it is at this moment, which may be in the middle of an earlier push.
  const int k = pushDirection(frogNode_->position().x, ww, m, direction);
  frogNode_->runAction(
      engine::EaseOut::create(engine::MoveBy::create(kPushSeconds, {m * static_cast<float>(k), 0}), kPushEaseRate));
  velocity_ += kPressSpeed;  // the cap applies in the next frame step
}

// stepColumn has already hidden the ball, so nothing is left to do with the node. The score raised
// here is what the badge check in update later compares.
void Level04::ballOnTap(engine::Node* /*ball*/) {
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) audio->playEffect(kBallSound);
  setScore(score() + 1);
}

void Level04::clockOnTap(engine::Node* clock) {
  if (!clock) return;
  // Uses the place where the clock was caught; stepColumn calls this before it moves the item on.
  TimeBonus::grant(*this, *clockBackground_, kBonusSeconds, clock->position());
  // One draw from 1 to 3 picks both the picture and the sound, so the face and the voice belong
  // together.
  frogSmileIndex_ = static_cast<int>(randomBelow(3)) + 1;
  setFrame(*frogSmile_, TextFormat::frameName(kSmileFrameFormat, frogSmileIndex_));
  frogSmile_->setVisible(true);
  // Cancels a hide still pending from an earlier catch, which would otherwise end the new smile
  // too soon.
  frogSmile_->stopAllActions();
  frogSmile_->runAction(engine::Sequence::create(engine::DelayTime::create(kSmileSeconds),
                                                 engine::CallFunc::create(this, &Level04::frogSmileAction)));
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) {
    smileEffect_ = audio->soundSourceForFile(TextFormat::frameName(kSmileSoundFormat, frogSmileIndex_));
    if (smileEffect_) smileEffect_->play();
  }
}

void Level04::frogSmileAction() { frogSmile_->setVisible(false); }

void Level04::itemRemoveFromParent(engine::Node* node) {
  if (node) node->removeFromParent(false);
}

// Moves the path one step sideways for the next item. A run with count n makes n - 1 steps before
// it turns, so the random count of 2 to 7 gives runs of one to six steps. The position and
// direction carry over from placeColumn into the recycling in stepColumn, which keeps the zigzag
// unbroken.
void Level04::updateClockX() {
  const bool tablet = isTablet();
  const int step = tablet ? 60 : 30;
  const int margin = 3 * step;
  if (clockPathIndex_ >= clockPathCount_) {
    clockPathCount_ = static_cast<int>(randomBelow(6)) + 2;
    clockPathIndex_ = 1;
    clockPathK_ = -clockPathK_;
  }
  clockX_ += step * clockPathK_;
  const int limit = static_cast<int>((tablet ? 480 * kTabletX : static_cast<float>(static_cast<int>(ws().width))) -
                                     static_cast<float>(margin));
  // On a 480-point phone x stays within 90 to 390. At a limit the steps are still counted, so the
  // items stand straight above each other until the run ends and the direction flips.
  if (clockX_ < margin) clockX_ = margin;
  if (clockX_ > limit) clockX_ = limit;
  ++clockPathIndex_;
}

// ---- Frames --------------------------------------------------------------------------------------------

void Level04::update(float dt) {
  LevelLayer::update(dt);
  // Checked after the base class has done its step; once the level has stopped or its time is up,
  // speed, height and column all stay as they are.
  if (stopFlag_ || timedOut()) return;
  const bool tablet = isTablet();
  const float factor = tablet ? 2.0f : 1.0f;

  velocity_ = decayedVelocity(velocity_, dt);
  // Scroll speed in height units per second: a velocity of 320 gives 100 on a phone and 200 on a
  // tablet. At the top speed of 350 it is about 109 on a phone, so the badge height of 7000 takes
  // at least 64 s; the doubled tablet height takes just as long.
  const float c = static_cast<float>(velocity_ * factor / 3.2);
  distance_ += c * dt;

  // The badge goes to a score at or below the limit, so it rewards avoiding the balls. The flag is
  // cleared whatever the outcome, even without badge data, so the check is not repeated in later
  // frames.
  if (achievementFlag() && distance_ >= (tablet ? kTrickHeightTablet : kTrickHeightPhone)) {
    Notification* trick = notAvailableTrickBadgeProperties();
    if (trick && score() <= trick->scoreValue()) showTrickBadge();
    setAchievementFlag(false);
  }

  // Smaller rates make a layer look farther away: the sky strips, sun and moon creep at an eighth
  // of the climb, while the ground drops out of view at four times its speed.
  auto scroll = [dt, c](engine::Node& layer, float rate) {
    const engine::Vec2 p = layer.position();
    layer.setPosition(p.x, p.y - rate * c * dt);
  };
  scroll(*background1_, 0.125f);
  scroll(*background11_, 1.0f);
  scroll(*background12_, 0.125f);
  scroll(*background5_, 4.0f);
  scroll(*layerUfo_, 0.5f);
  scroll(*layerMoon_, 0.125f);

  // On a phone the first bird has come down to 3072 - 2700 = 372 by now, just above a
  // 320-point-high screen, so it is already flying when it enters. The flag matters because the
  // condition stays true, and without it each frame would add another endless move.
  if (!birdsFlag_ && distance_ > (tablet ? kBirdsHeightTablet : kBirdsHeightPhone)) {
    const float dx = tablet ? 213.33334f : 100.0f;
    for (engine::Sprite* bird : {bird1_.get(), bird2_.get()})
      bird->runAction(engine::RepeatForever::create(engine::MoveBy::create(0.5f, {dx, 0})));
    birdsFlag_ = true;
  }

  const int opacity = starOpacity(distance_);
  // The cast holds because placeSky puts nothing but sprites into stars_.
  for (const engine::Ptr<engine::Node>& star : stars_->children())
    static_cast<engine::Sprite*>(star.get())->setOpacity(static_cast<uint8_t>(opacity));

  stepClouds(c, dt);
  stepColumn(dt);
}

// Puts a cloud back above the top edge at a new random x. On a phone both branches start 30 points
// above the window; on a tablet the near clouds start at 350 x 2.4 = 840, which is 72 above it.
void Level04::recycleCloud(engine::Node* cloud, bool near) {
  const bool tablet = isTablet();
  const engine::Size win = engine::Director::instance().winSize();
  auto* sprite = static_cast<engine::Sprite*>(cloud);
  if (near) {
    float x = static_cast<float>(randomBelow(static_cast<uint32_t>(tablet ? 480 : static_cast<int>(ws().width))));
    float y = tablet ? 350.0f : static_cast<float>(static_cast<int>(ws().height) + 30);
    if (tablet) {
      x *= kTabletX;
      y *= kTabletY;
    }
    sprite->setPosition(x, y);
  } else {
    sprite->setPosition(static_cast<float>(randomBelow(static_cast<uint32_t>(std::lround(win.width)))),
                        win.height + 30);
  }
}

// The three layers fall at one, two and four times the scroll speed, which gives the depth. Looks
// change just when a cloud is recycled, out of sight, so no cloud switches in view and the night
// sets in gradually. Far and near clouds turn transparent above 4000 and are not made visible
// again here, though they go on cycling.
void Level04::stepClouds(float c, float dt) {
  for (const engine::Ptr<engine::Node>& cloud : background2_->children()) {
    cloud->setPosition(cloud->position().x, cloud->position().y - c * dt);
    if (cloud->position().y < -30) {
      recycleCloud(cloud.get(), false);
      if (distance_ > kNightHeight) static_cast<engine::Sprite*>(cloud.get())->setOpacity(0);
    }
  }
  for (const engine::Ptr<engine::Node>& cloud : background3_->children()) {
    cloud->setPosition(cloud->position().x, cloud->position().y - 2 * c * dt);
    if (cloud->position().y >= -30) continue;
    recycleCloud(cloud.get(), false);
    auto* sprite = static_cast<engine::Sprite*>(cloud.get());
    // The digit picks the cloud and the number after it the night variant: for digit 4 it is
    // cloud41.png above 4000. Above 7000 the next step replaces that with a fresh pick of the
    // second variant, such as cloud32.png, and adds its light to the sky behind.
    if (distance_ > kNightHeight) setFrame(*sprite, TextFormat::format("cloud%@1.png", kMiddleCloudDigits[randomBelow(3)]));
    if (distance_ > kDeepNightHeight) {
      setFrame(*sprite, TextFormat::format("cloud%@2.png", kMiddleCloudDigits[randomBelow(3)]));
      sprite->setBlendFunc(engine::BlendFunc::additive());
    }
  }
  for (const engine::Ptr<engine::Node>& cloud : background4_->children()) {
    cloud->setPosition(cloud->position().x, cloud->position().y - 4 * c * dt);
    if (cloud->position().y < -30) {
      recycleCloud(cloud.get(), true);
      if (distance_ > kNightHeight) static_cast<engine::Sprite*>(cloud.get())->setOpacity(0);
    }
  }
}

void Level04::stepColumn(float dt) {
  const bool tablet = isTablet();
  const float factor = tablet ? 2.0f : 1.0f;
  const float reach = tablet ? 80.0f : 40.0f;
  float top = 0;
  // The highest item is measured once, before anything moves, so the result does not depend on
  // which items the loop has already shifted.
  for (const engine::Ptr<engine::Node>& item : layerClock_->children()) top = std::max(top, item->position().y);
  top = std::max(0.0f, std::floor(top));
  // The column falls faster than the scenery: at a velocity of 350 it covers 315 points a second
  // on a phone. At zero velocity it stands still.
  const float s = static_cast<float>(velocity_ * 0.9 * factor * dt);
  const engine::Vec2 frog = frogNode_->position();
  const std::vector<engine::Ptr<engine::Node>> items = layerClock_->children();  // handlers may not change it
  for (const engine::Ptr<engine::Node>& item : items) {
    const engine::Vec2 p = item->position();
    const float ny = p.y - s;
    // Tests the height after this frame's fall against a square around the frog: with the frog at
    // 240, 110 on a phone, x from 200 to 280 and y from 70 to 150 count. The visibility test makes
    // each item count once per pass, since it stays inside the square for many frames.
    if (item->isVisible() && frog.x - reach <= p.x && p.x <= frog.x + reach && frog.y - reach <= ny &&
        ny <= frog.y + reach) {
      // A caught item is hidden, not removed. It keeps falling with the others, so the column has
      // no gap in its order, and shows again when it is recycled.
      item->setVisible(false);
      if (item->tag() == kClockTag)
        clockOnTap(item.get());
      else
        ballOnTap(item.get());
    }
    // The recycled item goes one spacing above where the top item ends up after this frame. With
    // the top at 1800 and a fall of 2, a phone gets 1800 - 2 + 50 = 1848.
    if (ny < -30) {
      updateClockX();
      item->setPosition(static_cast<float>(clockX_), top - s + (tablet ? 100.0f : 50.0f));
      item->setVisible(true);
    } else {
      item->setPosition(p.x, ny);
    }
  }
}

// ---- Time-up and pauses -----------------------------------------------------------------------------

void Level04::stop() {
  // Stopping the actions of the frog's children freezes the propeller and the eyes, and also drops
  // a pending hide, so a smile on show at that moment stays. The flag set at the end makes update
  // return early and keeps resumed from starting the propeller again.
  LevelLayer::stop();
  for (const engine::Ptr<engine::Node>& child : frogNode_->children()) child->stopAllActions();
  if (propellerEffect_) {
    propellerEffect_->setLooping(false);
    propellerEffect_->stop();
  }
  stopFlag_ = true;
}

// Pauses the propeller instead of stopping it, so that resumed can go on from the same place.
void Level04::paused(engine::Node* overlay) {
  LevelLayer::paused(overlay);
  if (propellerEffect_) propellerEffect_->pause();
}

void Level04::resumed(engine::Node* overlay) {
  LevelLayer::resumed(overlay);
  // A paused propeller goes on where it was held; one not started yet (the help of the
  // first entry came before its 0.3 s) starts. Playing one that plays would restart it.
  if (propellerEffect_ && !stopFlag_ && !propellerEffect_->isPlaying()) propellerEffect_->play();
}

void Level04::playPropeller() {
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) {
    // The old source must be stopped before the pointer is replaced, because afterwards this level
    // has no handle left to silence it.
    if (propellerEffect_) propellerEffect_->stop();
    propellerEffect_ = audio->soundSourceForFile(kPropellerSound);
    if (propellerEffect_) propellerEffect_->play();
  }
}

}  // namespace bsk
