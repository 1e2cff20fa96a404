/*
 * Runs a side-scrolling flight: the frog keeps its x, rises while a finger is held and sinks
 * otherwise, as the backdrop and a grid of item cells pass to the left at speeds taken from v_.
 * init builds the scene back to front; update then settles v_ towards the cruise speed cv_, moves
 * backdrop and cells, and moves the frog last. stepCourse reuses the cells as a ring, refilling
 * those that leave on the left from the next pattern and passing those that meet the frog to hit,
 * which changes score, time or speed. Touches set the thrust flag touchBegan_, vy_, the jet sound
 * and the frog's animation, but the flight itself is computed in update.
 */
#include "game/minigames/Level16.h"

#include <algorithm>

#include "engine/actions/Animate.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/minigames/CosmoAsteroid.h"
#include "game/minigames/Level16ItemTypeTable.h"
#include "game/minigames/Level16PatternTable.h"
#include "game/minigames/TimeBonus.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {

constexpr const char* kSheets[] = {"level_16",       "level_16_back_01", "level_16_back_02",
                                   "level_16_horizon", "level_16_bonus", TimeBonus::kSheetName,
                                   "planet_01",      "cosmo_effect",     "cosmo-frog"};
constexpr const char* kPreloadedEffects[] = {Level16::kCandySound, Level16::kBoosterSound, Level16::kHitSound,
                                             TimeBonus::kSound, "space-ribbit1.caf", "space-ribbit2.caf"};
constexpr float kPickSeconds = 0.15f;  // a taken cell shrinks and fades
constexpr float kVfxInSeconds = 0.5f;
constexpr float kVfxOutSeconds = 1.0f;
constexpr uint32_t kRandRange = 0x80000000u;  // rand() / 2^31 is uniform in [0, 1)

engine::Ptr<engine::Sprite> spriteOf(const std::string& frame) { return engine::Sprite::createWithSpriteFrameName(frame); }

// The level's animations live in the named table of BaseLayer (the time bonus's in the
// shared animation cache, where it looks for it).
engine::Ptr<engine::Animation> cachedAnimation(const char* name) { return BaseLayer::animationByName(name); }

void playEffect(const char* file) {
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) audio->playEffect(file);
}

// The action keeps the bare pointer, not a copy of the text, so the name must outlive the action;
// the callers here pass string literals.
engine::Ptr<engine::CallFunc> playing(const char* file) {
  return engine::CallFunc::create([file] { playEffect(file); });
}

float unitRand() { return static_cast<float>(static_cast<double>(engine::rng::rand()) / kRandRange); }

}  // namespace

// Also serves as an index: in the per-device arrays such as kGravity, entry 0 is the phone's and
// entry 1 the tablet's.
bool Level16::isTablet() const { return engine::Director::instance().device().isTablet(); }

Level16::~Level16() {
  stopJetLoop();
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine())
    for (const char* effect : kPreloadedEffects) audio->unloadEffect(effect);
}

// ---- Set-up -------------------------------------------------------------------------------------

bool Level16::init() {
  // When the base set-up fails nothing is built, so the members that the other methods use without
  // a check stay null.
  if (!LevelLayer::init()) return false;
  setTouchEnabled(true);
  // Set ahead of the sheets, so that it is already in force when their textures are loaded.
  engine::Texture2D::setPvrImagesHavePremultipliedAlpha(true);
  for (const char* sheet : kSheets) addSpritesheetPvrCcz(sheet);

  TimeBonus::addAnimation();
  addAnimationWithName("cosmo_effect", 1, 15, "cosmo_effect_0100%02d.png", kFrameDelay);
  addAnimationWithName("cosmo-frog", 1, 41, "cosmo-frog00%02d.png", kFrameDelay);
  // The frog's 41 frames are cut into stages: 1 to 5 lead into the thrust, 6 to 9 loop while it
  // lasts, 10 to 21 lead out of it and 22 to 41 loop at rest.
  addAnimationWithName("cosmo-frog1", 1, 5, "cosmo-frog00%02d.png", kFrameDelay);
  addAnimationWithName("cosmo-frog2", 6, 9, "cosmo-frog00%02d.png", kFrameDelay);
  addAnimationWithName("cosmo-frog3", 10, 21, "cosmo-frog00%02d.png", kFrameDelay);
  addAnimationWithName("cosmo-frog4", 22, 41, "cosmo-frog00%02d.png", kFrameDelay);
  addAnimationWithName("cosmo-ribbit", 1, 300, "cosmo-ribbit0%03d.png", kFrameDelay);

  // From here on each layer joins with z 0, so the order of the calls is the drawing order:
  // backdrop, cells, debris, flashes, shadow, frog, clock bonus. Moving a call changes what covers
  // what.
  placeBackdrop();
  placeCourse();
  cosmoAsteroidsNode_ = engine::create<engine::Node>();
  addChild(cosmoAsteroidsNode_, 0);
  effectNode_ = engine::create<engine::Node>();
  addChild(effectNode_, 0);
  const bool tablet = isTablet();
  cosmoShadow_ = spriteOf("cosmo_shadow.png");
  cosmoShadow_->setPosition(tablet ? 280.0f : 140.0f, tablet ? 70.0f : 20.0f);
  addChild(cosmoShadow_, 0);
  placeFrog();
  clockBackground_ = engine::create<engine::Node>();
  addChild(clockBackground_, 0);

  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine())
    for (const char* effect : kPreloadedEffects) audio->preloadEffect(effect);

  // The device factor f() is not applied here; update raises cv_ to kCruiseSpeed * f() when it is
  // lower, and v_ follows by acceleration.
  cv_ = v_ = kCruiseSpeed;
  vy_ = 0;
  touchBegan_ = false;
  candyCount_ = 0;
  trickScoreCount_ = 0;
  setTimerTime(kStartTime);
  jetLoopSoundId_ = 0;
  // Needs the frog's starting height, so it has to come after placeFrog.
  cosmoShadow_->setScale(shadowScale(frogNode_->position().y, ws().height));
  return true;
}

void Level16::registerWithTouchDispatcher() {
  // The last argument leaves touches unswallowed, so that other touch handlers can still receive
  // them.
  engine::Director::instance().touchDispatcher().addTargetedDelegate(this, 0, false);
}

void Level16::placeBackdrop() {
  const bool tablet = isTablet();
  const float w = ws().width, h = ws().height;
  // Nearest filtering: the halves move by fractions of a point, and linear filtering would
  // blend their edges with the sheet's transparent packing gap into a dark seam.
  auto half = [this](const char* frame, const char* tail, float x) {
    engine::Ptr<engine::Sprite> s = spriteOf(frame);
    if (const engine::Ptr<engine::Texture2D>& texture = s->texture()) texture->setAliasTexParameters();
    s->setAnchorPoint({0, 0.5f});
    s->setPosition(x, ws().height / 2);
    addChild(s, 0);
    generateStarsOnNode(s.get());
    // Each half carries the other picture as a child at its right edge. Just before a half wraps,
    // the other one starts near x 0, and this tail fills whatever the window shows beyond that
    // half's width.
    engine::Ptr<engine::Sprite> next = spriteOf(tail);
    next->setAnchorPoint({0, 0});
    next->setPosition(s->contentSize().width, 0);
    s->addChild(next);
    return s;
  };
  background1_ = half("cosmo_back_01.png", "cosmo_back_02.png", 0);
  background2_ = half("cosmo_back_02.png", "cosmo_back_01.png", background1_->contentSize().width);

  planetSprite_ = spriteOf("planet_01.png");
  // Starts one and a half window widths to the right, out of sight. stepBackdrop only moves it
  // left and never brings it back, so it passes once a level.
  planetSprite_->setPosition(1.5f * w, h * (tablet ? 0.45f : 0.35f));
  addChild(planetSprite_, 0);

  engine::Ptr<engine::Sprite> bottom = spriteOf("bottom_back.png");
  // Stretched a thousandfold across, so that one narrow picture spans the window whatever its
  // width.
  bottom->setScaleX(1000);
  bottom->setPosition(w / 2, 34);
  addChild(bottom, 0);

  placeStrip(mountains_, "mountains.png", {w / 2, h * (tablet ? 0.4f : 0.3f)});
  placeStrip(horizon_, "cosmo_horizon_01.png", {w / 2, tablet ? 230.0f : 64.0f});
}

namespace {

// A texture of the frame's own pixels, so that repeating across wraps at the picture's edge and
// not at the sheet's (whose packing gap would show as a seam). Null when the frame's pixels are
// not at hand (no picture, a rotated frame).
engine::Ptr<engine::Texture2D> ownTextureOf(const engine::SpriteFrame& frame) {
  const engine::Ptr<engine::Texture2D>& sheet = frame.texture();
  // A rotated frame lies turned in the sheet, so the upright copy below would pick up the wrong
  // pixels; placeStrip then goes on with the sheet's own texture.
  if (!sheet || frame.isRotated()) return nullptr;
  const engine::Rect px = frame.rectInPixels();
  const int x0 = static_cast<int>(px.origin.x), y0 = static_cast<int>(px.origin.y);
  const int w = static_cast<int>(px.size.width), h = static_cast<int>(px.size.height);
  if (w <= 0 || h <= 0) return nullptr;
  // The sheet's decoded copy, or the sheet read again once the copy went up to GL.
  const engine::Image from = sheet->pixels();
  if (from.empty()) return nullptr;
  engine::Image picture(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) picture.setPixel(x, y, from.pixel(x0 + x, y0 + y));
  // The copy takes over the sheet's premultiplied flag and scale, so that it blends the same way
  // and keeps its size in points.
  return engine::make<engine::Texture2D>(std::move(picture), sheet->hasPremultipliedAlpha(), sheet->scale());
}

}  // namespace

// A strip as wide as the window whose texture repeats across: scrolling moves the rectangle.
void Level16::placeStrip(engine::Ptr<engine::Sprite>& strip, const char* frame, engine::Vec2 at) {
  // This sprite serves as the source of the frame and as the fallback; it is replaced below when
  // the frame's pixels can be copied into a texture of their own.
  strip = spriteOf(frame);
  if (const engine::Ptr<engine::SpriteFrame>& shown = strip->displayFrame())
    if (engine::Ptr<engine::Texture2D> own = ownTextureOf(*shown)) {
      const engine::Size size = own->contentSize();
      strip = engine::Sprite::createWithTexture(own, {0, 0, size.width, size.height});
    }
  if (const engine::Ptr<engine::Texture2D>& texture = strip->texture()) {
    engine::TexParams params;
    params.minFilter = params.magFilter = engine::TextureFilter::Linear;
    params.wrapS = engine::TextureWrap::Repeat;
    params.wrapT = engine::TextureWrap::ClampToEdge;
    texture->setTexParameters(params);
  }
  // The rectangle may be wider than the picture, and the repeat wrap fills the rest: a picture 400
  // points wide in a window of 1000 shows two and a half times. The height stays the picture's
  // own, as the texture is clamped that way.
  const engine::Size size{ws().width, strip->contentSize().height};
  const engine::Rect rect = strip->textureRect();
  strip->setTextureRect({rect.origin, size});
  strip->setPosition(at);
  addChild(strip, 0);
}

// Lays out all the cells once; after this they are moved and refilled, never added or removed. The
// column step used here must equal kCellSpacingX * f(), from which stepCourse works out the ring's
// width, or wrapped cells would land off the grid. On the phone, column 2 of row 3 sits at x 150,
// y 76; on the tablet at x 300, y 205.
void Level16::placeCourse() {
  const bool tablet = isTablet();
  patternItems_ = engine::create<engine::Node>();
  addChild(patternItems_, 0);
  for (int c = 0; c < kColumns; ++c)
    for (int r = 0; r < kRows; ++r) {
      engine::Ptr<PatternItem> cell = PatternItem::spriteWithSpriteFrameName("cosmo_candy_01.png");
      cell->setPosition(tablet ? 200.0f + 50.0f * c : 100.0f + 25.0f * c, tablet ? 70.0f + 45.0f * r : 10.0f + 22.0f * r);
      patternItems_->addChild(cell);
      cell->setX(c);
      // r counts up from the bottom of the screen while the table's rows count down from the top,
      // so the bottom row reads row kRows - 1. Both indexes must be set before updatePatternItem
      // looks the cell up.
      cell->setY(kRows - 1 - r);
      cell->setWidth(20);  // an empty cell keeps this box until it first shows an item
      cell->setHeight(20);
      cell->setCurrentPatternIndex(0);
      updatePatternItem(cell.get());
    }
}

void Level16::placeFrog() {
  const bool tablet = isTablet();
  // Frog, booster glow, throat and helmet hang on this one node, so that update moves them
  // together; the helmet is added last to cover the others.
  frogNode_ = engine::create<engine::Node>();
  frogNode_->setPosition(tablet ? 280.0f : 140.0f, ws().height * (tablet ? 0.5f : 0.51f));
  addChild(frogNode_, 0);
  cosmoFrog_ = spriteOf("cosmo-frog0001.png");
  frogNode_->addChild(cosmoFrog_);
  speedVfxSprite_ = spriteOf("speed_vfx.png");
  speedVfxSprite_->setBlendFunc({engine::blend::kSrcAlpha, engine::blend::kDstAlpha});
  // Invisible until a booster is taken; hit then fades it in and out.
  speedVfxSprite_->setOpacity(0);
  speedVfxSprite_->setAnchorPoint({0.7f, 0.4f});
  frogNode_->addChild(speedVfxSprite_);
  // Animation and sound are two separate loops, kept together only by their equal length. The
  // croaks come 0.2333, 1.3333 and 5.2333 seconds in, and the last delay fills the loop up to 10;
  // a change to one delay must be made good in another.
  engine::Ptr<engine::Sprite> ribbit = spriteOf("cosmo-ribbit0001.png");
  if (engine::Ptr<engine::Animation> a = cachedAnimation("cosmo-ribbit"))
    ribbit->runAction(engine::RepeatForever::create(engine::Animate::create(a, false)));
  // 10 s a loop, like the throat's animation: the croaks fall on its puffs.
  ribbit->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(0.2333f), playing("space-ribbit1.caf"), engine::DelayTime::create(1.1f),
      playing("space-ribbit2.caf"), engine::DelayTime::create(3.9f), playing("space-ribbit1.caf"),
      engine::DelayTime::create(4.7667f))));
  frogNode_->addChild(ribbit);
  frogNode_->addChild(spriteOf("cosmo-helmet.png"));
}

void Level16::generateStarsOnNode(engine::Node* node) {
  if (!node) return;
  const engine::Size size = node->contentSize();
  for (int i = 0; i < kStarsPerNode; ++i) {
    // Fading out and fading in each take a whole number from 0 to 2, plus 0.5, plus a fraction: 2
    // and 0.25 give 2.75 seconds. The separate draws keep the stars from blinking in step, and
    // naming each one fixes the order in which random numbers are used.
    const float a1 = static_cast<float>(engine::rng::rand() % 3);
    const float r3 = unitRand();
    const float a2 = static_cast<float>(engine::rng::rand() % 3);
    const float r4 = unitRand();
    const float r1 = unitRand();
    const float r2 = unitRand();
    engine::Ptr<engine::Sprite> star = spriteOf("star_effect.png");
    star->setPosition(size.width * r1, size.height * r2);
    star->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(a1 + 0.5f + r3, 0), engine::FadeTo::create(a2 + 0.5f + r4, 255))));
    node->addChild(star);
  }
}

// ---- Cells ------------------------------------------------------------------------------------------

void Level16::updatePatternItem(PatternItem* cell) {
  // Fills a cell from the table by its pattern, row and column, and readies it for another pass. A
  // type above 0 is an item; for an empty cell the old box stays, and its width still decides when
  // the cell wraps.
  if (!cell) return;
  const int t = Level16PatternTable::at(cell->currentPatternIndex(), cell->y(), cell->x());
  cell->setType(t);
  if (t > 0) {
    const Level16ItemType& item = Level16ItemTypeTable::at(t);
    const float factor = f();
    cell->setCollisionType(static_cast<int>(item.collision));
    // Scaled for the device and then cut to whole points, as the box is kept in integers.
    cell->setWidth(static_cast<int>(static_cast<float>(item.width) * factor));
    cell->setHeight(static_cast<int>(static_cast<float>(item.height) * factor));
    if (engine::Ptr<engine::SpriteFrame> frame = engine::SpriteFrameCache::instance().spriteFrameByName(item.frame))
      cell->setDisplayFrame(frame);
  }
  // A shrink or fade still running would go on changing scale and opacity after the resets below,
  // so it has to be stopped first. The resets bring back a cell that was taken on its last pass.
  cell->stopAllActions();
  cell->setVisible(t > 0);
  cell->setEnable(t > 0);
  cell->setOpacity(255);
  cell->setScale(1);
}

// Steps through the patterns in a circle: the last index, kPatterns - 1, leads back to 0.
int Level16::nextPatternIndex(int index) { return index + 1 >= Level16PatternTable::kPatterns ? 0 : index + 1; }

// Both positions are box centres, and boxes that just touch count as meeting. The cell's halves
// are whole-number divisions, so a width of 25 reaches 12 points to each side.
bool Level16::boxesMeet(engine::Vec2 frog, bool tablet, engine::Vec2 cell, int width, int height) {
  const float hw = kFrogHalfWidth[tablet], hh = kFrogHalfHeight[tablet];
  const float halfW = static_cast<float>(width / 2), halfH = static_cast<float>(height / 2);
  return frog.x + hw >= cell.x - halfW && frog.x - hw <= cell.x + halfW && frog.y + hh >= cell.y - halfH &&
         frog.y - hh <= cell.y + halfH;
}

// ---- Frames --------------------------------------------------------------------------------------------

float Level16::steppedSpeed(float v, float cruise, float f, float dt) {
  // v is not clamped to the cruise speed. A step that overshoots it is followed at once by the
  // second test, which takes a braking step back, so v hovers about the cruise speed and need not
  // equal it.
  if (v < cruise) v += kAcceleration * f * dt;
  if (v > cruise) v -= kDeceleration * f * dt;
  return v;
}

Level16::Flight Level16::steppedFlight(float y, float vy, bool thrust, bool tablet, float windowHeight, float dt) {
  const float a = thrust ? kThrust[tablet] : 0;
  // The speed changes first and the new speed then moves the frog, so a touch already acts on the
  // height in the same frame.
  vy += (a - kGravity[tablet]) * kFlightScale * dt;
  y += vy * dt;
  // The floor gives a fixed upward speed however fast the fall was, while the ceiling below merely
  // stops the climb.
  if (y < kFloor[tablet]) {
    y = kFloor[tablet];
    vy = kBounce[tablet];
  }
  const float ceiling = windowHeight - kCeilingGap[tablet];
  if (y > ceiling) {
    y = ceiling;
    vy = 0;
  }
  return {y, vy};
}

// A straight line in y, not clamped: in a window 320 high the span is 231, so y 165.5 lies halfway
// and gives 0.5 * 0.7 + 0.3 = 0.65, and a frog below 50 gets a scale above 1. The window must not
// be 89 high, which would make the divisor zero.
float Level16::shadowScale(float y, float windowHeight) {
  // The phone's floor and ceiling on every device: 1.0 at y 50, 0.3 at the phone ceiling.
  return (1 - (y - 50) / (windowHeight - 39 - 50)) * 0.7f + 0.3f;
}

void Level16::update(float dt) {
  LevelLayer::update(dt);
  // The base class still gets its frame, but the scene stands still before the start and after the
  // time is up.
  if (timedOut() || !startFlag()) return;
  const float factor = f();
  if (cv_ < kCruiseSpeed * factor) cv_ = kCruiseSpeed * factor;
  // Settled before anything moves, so that backdrop and cells use the same speed in this frame.
  v_ = steppedSpeed(v_, cv_, factor, dt);
  stepBackdrop(dt);
  stepCourse(dt);

  // Debris drifts and spins at rates of its own, whatever v_ is.
  for (const engine::Ptr<engine::Node>& debris : cosmoAsteroidsNode_->children()) {
    debris->setPosition(debris->position().x + kDebrisDrift * dt, debris->position().y);
    debris->setRotation(debris->rotation() + kDebrisSpin * dt);
  }
  // Flashes move at the cells' rate, so that they stay over the place where the item was taken.
  for (const engine::Ptr<engine::Node>& spark : effectNode_->children())
    spark->setPosition(spark->position().x - kCourseRate * v_ * dt, spark->position().y);

  // Comes after stepCourse, so the hits of a frame are tested against the frog's height from the
  // frame before.
  const Flight flight = steppedFlight(frogNode_->position().y, vy_, touchBegan_, isTablet(), ws().height, dt);
  vy_ = flight.vy;
  frogNode_->setPosition(frogNode_->position().x, flight.y);
  cosmoShadow_->setScale(shadowScale(flight.y, ws().height));
}

void Level16::stepBackdrop(float dt) {
  const float dx = -kFarRate * v_ * dt;
  background1_->setPosition(background1_->position().x + dx, background1_->position().y);
  background2_->setPosition(background2_->position().x + dx, background2_->position().y);
  // Tested only once both halves have moved, and placed by the other half's new position, so no
  // gap or rounding error builds up. With halves 500 wide at -503 and -3, the first goes to 497,
  // right behind the second.
  if (background1_->position().x < -background1_->contentSize().width)
    background1_->setPosition(background2_->position().x + background2_->contentSize().width, background2_->position().y);
  if (background2_->position().x < -background2_->contentSize().width)
    background2_->setPosition(background1_->position().x + background1_->contentSize().width, background1_->position().y);

  planetSprite_->setPosition(planetSprite_->position().x - kPlanetRate * v_ * dt, planetSprite_->position().y);

  // Moving the rectangle's origin to the right makes the picture run to the left while the sprite
  // stays put; the repeat wrap lets the origin grow past the picture's edge.
  auto scroll = [](engine::Sprite& strip, float by) {
    const engine::Rect rect = strip.textureRect();
    strip.setTextureRect({{rect.origin.x + by, rect.origin.y}, strip.contentSize()});
  };
  scroll(*mountains_, kMountainsRate * v_ * dt);
  scroll(*horizon_, kHorizonRate * v_ * dt);
}

void Level16::stepCourse(float dt) {
  const bool tablet = isTablet();
  const float ringWidth = static_cast<float>(kColumns) * kCellSpacingX * f();
  const engine::Vec2 frog = frogNode_->position();
  // Speed changes are gathered here and take effect after the walk. Writing v_ at once would move
  // the remaining cells by a different distance and pull the grid apart. If several hits in one
  // frame set a speed, the last one counts.
  float newV = v_;
  // A hit may add debris and flashes, never cells: the list holds still while it is walked.
  for (const engine::Ptr<engine::Node>& node : patternItems_->children()) {
    auto* cell = static_cast<PatternItem*>(node.get());
    float nx = cell->position().x - kCourseRate * v_ * dt;
    // The ring's width is added to the overshot position instead of setting a fixed one, so the
    // spacing survives: with a ring 1000 wide, a cell 20 wide at -21.5 goes on at 978.5. Cells of
    // different widths wrap at different points but shift by the same amount.
    if (nx < static_cast<float>(-cell->width())) {
      cell->setCurrentPatternIndex(nextPatternIndex(cell->currentPatternIndex()));
      updatePatternItem(cell);
      nx += ringWidth;
    }
    cell->setPosition(nx, cell->position().y);

    if (cell->collisionType() == static_cast<int>(Level16Collision::Sputnik)) {
      // The badge is for bringing a sputnik to the line with few candies taken: with a scoreValue
      // of 3, a count of 3 still earns it and 4 does not. Null means there is no such trick to
      // award.
      Notification* trick = notAvailableTrickBadgeProperties();
      if (trick && cell->position().x <= kTrickLine * ws().width && trickScoreCount_ <= trick->scoreValue())
        showTrickBadge();
    }
    // A taken cell stays in the list while it shrinks and is reused later, so the enable flag is
    // what keeps it from being hit again on the next frame.
    if (cell->enable() && boxesMeet(frog, tablet, cell->position(), cell->width(), cell->height())) hit(*cell, newV);
  }
  v_ = newV;
}

// Applies one meeting of frog and cell. Candy, booster and clock break out of the switch to get a
// flash; obstacles and scenery return without one. A new speed goes to newV, never straight to v_.
void Level16::hit(PatternItem& cell, float& newV) {
  const float factor = f();
  switch (static_cast<Level16Collision>(cell.collisionType())) {
    case Level16Collision::Candy:
      ++trickScoreCount_;
      playEffect(kCandySound);
      shrinkAndFade(cell);
      cell.setEnable(false);
      ++candyCount_;
      setScore(candyCount_);
      break;
    case Level16Collision::Booster:
      // Ends the glow of an earlier booster, as two sequences would otherwise set the opacity
      // against each other; the new one fades in from the opacity reached so far.
      speedVfxSprite_->stopAllActions();
      speedVfxSprite_->runAction(
          engine::Sequence::create(engine::FadeTo::create(kVfxInSeconds, 255), engine::FadeTo::create(kVfxOutSeconds, 0)));
      playEffect(kBoosterSound);
      shrinkAndFade(cell);
      cell.setEnable(false);
      // Only a push: on the next frames steppedSpeed leads the speed back towards cv_, as it does
      // after the slowdown of a hit.
      newV = kBoostSpeed * factor;
      break;
    case Level16Collision::Obstacle:
    case Level16Collision::Sputnik: {
      playEffect(kHitSound);
      cell.setScale(0);
      cell.setOpacity(0);
      cell.setEnable(false);
      // The cell vanishes at once and debris with the same picture takes its place, so that the
      // cell itself stays free for the ring. The lookup relies on a type above 0, which
      // updatePatternItem ensures for enabled cells.
      engine::Ptr<CosmoAsteroid> debris = CosmoAsteroid::spriteWithSpriteFrameName(Level16ItemTypeTable::at(cell.type()).frame);
      debris->setPosition(cell.position());
      cosmoAsteroidsNode_->addChild(debris);
      newV = kHitSpeed * factor;
      return;  // no flash
    }
    case Level16Collision::Clock:
      // The bonus appears at TimeBonus's own point, not where the clock cell was.
      clockOnTap(TimeBonus::bonusPoint());
      shrinkAndFade(cell);
      cell.setEnable(false);
      break;
    case Level16Collision::Scenery:
      // The cell stays enabled, so scenery comes through here on each frame of the overlap without
      // effect.
      return;
  }
  flash(cell);
}

void Level16::shrinkAndFade(PatternItem& cell) {
  // Both actions run side by side, and the cell is not removed at the end; updatePatternItem
  // restores its scale and opacity when it comes round again.
  cell.runAction(engine::ScaleTo::create(kPickSeconds, 0));
  cell.runAction(engine::FadeTo::create(kPickSeconds, 0));
}

void Level16::flash(const PatternItem& cell) {
  const bool tablet = isTablet();
  engine::Ptr<engine::Sprite> spark = spriteOf("cosmo_effect_010001.png");
  spark->setPosition(cell.position() - (tablet ? engine::Vec2{4, 2} : engine::Vec2{2, 1}));
  effectNode_->addChild(spark);
  engine::Ptr<engine::Animation> a = cachedAnimation("cosmo_effect");
  // Without the animation nothing would ever remove the spark, since the removal is the last step
  // of the sequence below.
  if (!a) {
    spark->removeFromParent(false);
    return;
  }
  spark->runAction(engine::Sequence::create(engine::Animate::create(a, false),
                                            engine::CallFuncN::create(this, &Level16::itemRemoveFromParent)));
}

void Level16::clockOnTap(engine::Vec2 point) { TimeBonus::grant(*this, *clockBackground_, kBonusSeconds, point); }

void Level16::itemRemoveFromParent(engine::Node* node) {
  if (node) node->removeFromParent(false);
}

// ---- Touches and the frog's loops ------------------------------------------------------------------------

bool Level16::touchBegan(engine::Touch& /*touch*/) {
  onStart();
  // Starts a loop only when none is running: a second finger would otherwise overwrite the id, and
  // the first loop could no longer be stopped.
  if (jetLoopSoundId_ == 0)
    if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) jetLoopSoundId_ = audio->playEffect(kJetLoopSound, true);
  cosmoFrog_->stopAllActions();
  if (engine::Ptr<engine::Animation> a = cachedAnimation("cosmo-frog1"))
    cosmoFrog_->runAction(
        engine::Sequence::create(engine::Animate::create(a, false), engine::CallFunc::create(this, &Level16::soplaAnimation)));
  touchBegan_ = true;
  // Drops the speed built up so far, so that the thrust lifts the frog at once instead of first
  // braking its fall.
  vy_ = 0;
  return true;
}

void Level16::touchEnded(engine::Touch& /*touch*/) {
  thrustOff();
  cosmoFrog_->stopAllActions();
  // Plays the lead-out once and then hands over to the resting loop. That loop starts only here,
  // so the frog shows its still first frame until it has been touched and released.
  if (engine::Ptr<engine::Animation> a = cachedAnimation("cosmo-frog3"))
    cosmoFrog_->runAction(
        engine::Sequence::create(engine::Animate::create(a, false), engine::CallFunc::create(this, &Level16::idleAnimation)));
}

void Level16::touchCancelled(engine::Touch& /*touch*/) { thrustOff(); }

void Level16::thrustOff() {
  touchBegan_ = false;
  stopJetLoop();
}

void Level16::stopJetLoop() {
  // An id of 0 means that no loop is playing, which makes repeated calls harmless; touch end,
  // pause, exit and destructor all come through here.
  if (jetLoopSoundId_ == 0) return;
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) audio->stopEffect(jetLoopSoundId_);
  jetLoopSoundId_ = 0;
}

void Level16::soplaAnimation() {
  cosmoFrog_->stopAllActions();
  if (engine::Ptr<engine::Animation> a = cachedAnimation("cosmo-frog2"))
    cosmoFrog_->runAction(engine::RepeatForever::create(engine::Animate::create(a, false)));
}

void Level16::idleAnimation() {
  cosmoFrog_->stopAllActions();
  if (engine::Ptr<engine::Animation> a = cachedAnimation("cosmo-frog4"))
    cosmoFrog_->runAction(engine::RepeatForever::create(engine::Animate::create(a, false)));
}

// ---- Hooks -------------------------------------------------------------------------------------------------

void Level16::onStart() { LevelLayer::onStart(); }

// A held finger's jet plays on past the time-up (which removes the touch handlers, so no
// touch-ended comes) until the level leaves the stage.
void Level16::onExit() {
  LevelLayer::onExit();
  stopJetLoop();
}

void Level16::paused(engine::Node* overlay) {
  LevelLayer::paused(overlay);
  // Silences the jet under the overlay; touchBegan_ is left alone until resumed clears it.
  stopJetLoop();
}

void Level16::resumed(engine::Node* overlay) {
  LevelLayer::resumed(overlay);
  // The finger may have been lifted during the pause, so the thrust is dropped and the player has
  // to press again to climb.
  thrustOff();
}

}  // namespace bsk
