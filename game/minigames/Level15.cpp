/*
 * Scrolls a road scene to the left past two frogs that stay in place and jump for coins. A button
 * starts a jump of its frog, and keyEnable_ then blocks both buttons until the landing callback.
 * On every frame until the time runs out, update() derives one speed from v_ and vk_ and moves the
 * strips, coins and scenery with it. stepCoins() matches a coin with the frog of its colour; a
 * catch goes to catchCoin(), which scores it and raises vk_, so the scene runs faster from the
 * next frame on. Coins and scenery are never created anew: what leaves on the left is put back on
 * the right.
 */
#include "game/minigames/Level15.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Animate.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "game/level/DevicePoint.h"
#include "game/minigames/TimeBonus.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {

constexpr const char* kPvrSheets[] = {"rail-assets", "rail-coin", "rail-doroga", "level_15_background", "level_15_back",
                                      TimeBonus::kSheetName};
constexpr const char* kPngSheets[] = {"color-green", "color-orange"};
constexpr const char* kFont = "dragu.fnt";
constexpr float kFrameDelay = 1.0f / 30.0f;
// Shares of the road's speed that give the scene depth: at a road speed of 100 the background
// moves at 30, the middle items at 90 and the near ones at 110 points a second.
constexpr float kBackgroundRate = 0.3f;
constexpr float kMidRate = 0.9f;
constexpr float kNearRate = 1.1f;
constexpr float kSceneryRecycleSpacing = 290;  // points, both devices
// Left of the screen edge, so a coin is out of the frogs' way before it is moved to the back of
// the row.
constexpr float kCoinRecycleX = -20;
constexpr float kCatchSeconds = 0.15f;
constexpr float kJumpEaseRate = 2;

// Scenery, phone dy (doubled on a tablet): picture and its height over (middle) or under
// (near) the middle of the screen.
struct SceneryRow {
  const char* frame;
  float dy;
};
constexpr SceneryRow kMidItems[] = {
    {"mid_item_01.png", 40}, {"mid_item_03.png", 10}, {"mid_item_04.png", -10},
    {"mid_item_05.png", -10}, {"mid_item_07.png", 10},
};
constexpr SceneryRow kBottomItems[] = {
    {"bottom_item_01.png", 120}, {"bottom_item_02.png", 110}, {"bottom_item_04.png", 70}, {"bottom_item_03.png", 110},
};

// A missing frame gives an empty sprite instead of null, so buildScene() can use the result
// without a test.
engine::Ptr<engine::Sprite> spriteOf(const std::string& frame) {
  engine::Ptr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName(frame);
  return sprite ? sprite : engine::create<engine::Sprite>();
}

// The x where scenery item i starts: 100 + 290 i on a phone, 200 + 580 i on a tablet.
float sceneryX(int i, bool tablet) { return static_cast<float>(tablet ? 200 + 580 * i : 100 + 290 * i); }

// Makes a strip's texture repeat so that moving its texture rectangle scrolls it endlessly,
// and widens the rectangle to the window when the picture is narrower.
void makeRepeating(engine::Sprite& strip, float windowWidth) {
  // An empty sprite from spriteOf() may have no texture to set.
  if (const engine::Ptr<engine::Texture2D>& texture = strip.texture())
    texture->setTexParameters({engine::TextureFilter::Nearest, engine::TextureFilter::Nearest,
                               engine::TextureWrap::Repeat, engine::TextureWrap::Repeat});
  engine::Rect rect = strip.textureRect();
  rect.size.width = std::max(rect.size.width, windowWidth);
  strip.setTextureRect(rect);
}

}  // namespace

bool Level15::isTablet() const { return engine::Director::instance().device().isTablet(); }

// ---- Set-up -------------------------------------------------------------------------------------

bool Level15::init() {
  if (!LevelLayer::init()) return false;
  // A static switch for PVR images, so it is set before the sheets below are loaded.
  engine::Texture2D::setPvrImagesHavePremultipliedAlpha(true);
  for (const char* sheet : kPvrSheets) addSpritesheetPvrCcz(sheet);
  for (const char* sheet : kPngSheets) addSpritesheet(sheet);
  // Must be registered before buildScene(), which asks for "coin" by name; otherwise the coins
  // would not spin.
  addAnimationWithName("coin", 1, 50, "coin00%02d.png", kFrameDelay);
  TimeBonus::addAnimation();
  buildScene();
  v_ = kBaseSpeed;
  vk_ = 1.0f;
  keyEnable_ = true;
  return true;
}

// Everything is added at z 0, so the order of the calls is the drawing order from back to front:
// background, middle items, road, cart, near items, coins, buttons, frogs. Moving a block changes
// what covers what.
void Level15::buildScene() {
  const float w = ws().width, h = ws().height, kk = k();
  auto add = [this](engine::Ptr<engine::Node> node, engine::Vec2 at) {
    node->setPosition(at);
    addChild(node, 0);
  };

  engine::Ptr<engine::Sprite> tile = spriteOf("rail-bg-tile.png");
  tile->setScaleX(400);
  add(tile, {w / 2, h / 2});

  // Each repeating strip has a copy behind it, scrolled half a picture ahead: the packed
  // texture is a little wider than the picture, and the copy fills the thin seam that this
  // leaves where the texture wraps.
  background1Backing_ = spriteOf("level_15_background.png");
  background1_ = spriteOf("level_15_background.png");
  for (engine::Sprite* strip : {background1Backing_.get(), background1_.get()}) {
    makeRepeating(*strip, w);
    add(engine::Ptr<engine::Node>(strip), {w / 2, h / 2 + 150 * kk});
  }
  // Only the copy moves here. Later calls add the same dx to both sprites, so the offset made now
  // lasts for the whole play.
  scrollStrip(*background1Backing_, nullptr, background1_->contentSize().width / 2);

  midItems_ = engine::create<engine::Node>();
  add(midItems_, {0, 0});
  for (int i = 0; i < static_cast<int>(std::size(kMidItems)); ++i) {
    engine::Ptr<engine::Sprite> item = spriteOf(kMidItems[i].frame);
    item->setPosition(sceneryX(i, isTablet()), h / 2 + kMidItems[i].dy * kk);
    midItems_->addChild(item);
  }

  roadBacking_ = spriteOf("doroga.png");
  road_ = spriteOf("doroga.png");
  for (engine::Sprite* strip : {roadBacking_.get(), road_.get()}) {
    makeRepeating(*strip, w);
    add(engine::Ptr<engine::Node>(strip), {w / 2, h / 2 - 69 * kk});
  }
  scrollStrip(*roadBacking_, nullptr, road_->contentSize().width / 2);

  add(spriteOf("tachka.png"), {100 * kk, h / 2 - 39 * kk});

  bottomItems_ = engine::create<engine::Node>();
  add(bottomItems_, {0, 0});
  for (int i = 0; i < static_cast<int>(std::size(kBottomItems)); ++i) {
    engine::Ptr<engine::Sprite> item = spriteOf(kBottomItems[i].frame);
    item->setPosition(sceneryX(i, isTablet()), h / 2 - kBottomItems[i].dy * kk);
    bottomItems_->addChild(item);
  }

  coins_ = engine::create<engine::Node>();
  add(coins_, {0, 0});
  for (int i = 0; i < 3; ++i) {
    engine::Ptr<Coin> coin = Coin::coinWithSpriteFrameName("coin0001.png");
    // The coins wait beyond the right edge, 240 points apart on a phone: in a window 480 wide at
    // 580, 820 and 1060. Their height over the frogs equals the height of a jump, so a frog meets
    // them at its peak.
    coin->setPosition(w + 100 * kk + 240 * kk * static_cast<float>(i), h / 2 + 100 * kk);
    if (engine::Ptr<engine::Animation> spin = animationByName("coin"))
      coin->runAction(engine::RepeatForever::create(engine::Animate::create(spin, false)));
    // The size used by catches(), independent of the picture's size.
    coin->setWidth(static_cast<int>(20 * kk));
    coin->setHeight(static_cast<int>(20 * kk));
    coin->setEnable(true);
    // The first three coins are all for the green frog; colours are drawn at random once a coin is
    // recycled.
    coin->setTypeAndTint(Coin::kGreen);
    coins_->addChild(coin);
  }

  menu_ = engine::create<Menu>();
  addChild(menu_, 0);
  engine::Ptr<MenuItem> left = MenuItem::itemFromNormalImage("button1.png", this, &Level15::onButton1);
  left->setPosition(scalePointForDevice({60, 35}));
  menu_->addChild(left);
  engine::Ptr<MenuItem> right = MenuItem::itemFromNormalImage("button2.png", this, &Level15::onButton2);
  // On a phone the button keeps 60 points from the right edge: a width of 480 gives 420, a width
  // of 568 gives 508.
  right->setPosition(scalePointForDevice({isTablet() ? 420.0f : static_cast<float>(static_cast<int>(w) - 60), 35}));
  menu_->addChild(right);

  // The frogs stand 9 phone points apart, so a coin coming from the right reaches the green one
  // first.
  frogOrange_ = spriteOf("color-orange0001.png");
  add(frogOrange_, {110 * kk, h / 2});
  frogGreen_ = spriteOf("color-green0001.png");
  add(frogGreen_, {119 * kk, h / 2});

  velocityLabel_ = LocalizedLabel::labelWithString("0", kFont);
  // The label can be null, so catchCoin() tests it again before writing to it.
  if (velocityLabel_) {
    velocityLabel_->setAnchorPoint({0, 0.5f});
    add(velocityLabel_, {20 * kk, 23 * kk});
  }
  clockBackground_ = engine::create<engine::Node>();
  add(clockBackground_, {0, 0});
}

// ---- Rules ------------------------------------------------------------------------------------

bool Level15::catches(engine::Vec2 frog, float x, float y, const Coin& coin) {
  const float hw = static_cast<float>(coin.width() / 2), hh = static_cast<float>(coin.height() / 2);
  return coin.enable() && frog.x + kCatchReach >= x - hw && frog.x - kCatchReach <= x + hw &&
         frog.y + kCatchReach >= y - hh && frog.y - kCatchReach <= y + hh;
}

float Level15::raisedSpeedFactor(float vk) {
  // The cap is applied after the step, so the factor never passes kMaxSpeedFactor however many
  // coins are caught.
  return std::min(static_cast<float>(static_cast<double>(vk) + kSpeedStep), kMaxSpeedFactor);
}

// ---- Buttons ------------------------------------------------------------------------------------

void Level15::onButton1(MenuItem* /*sender*/) { jump(*frogOrange_); }
void Level15::onButton2(MenuItem* /*sender*/) { jump(*frogGreen_); }

// One lock serves both frogs: while either is in the air, both buttons are ignored. It also stops
// a second jump from starting in mid-air, which would carry the frog above the coins' line. The
// two moves are equal and opposite, so the frog lands at the height it left; the easing slows it
// towards the top and speeds it up on the way down.
void Level15::jump(engine::Sprite& frog) {
  if (!keyEnable_) return;
  keyEnable_ = false;
  onStart();
  const float j = 100 * k();
  frog.runAction(engine::Sequence::create(
      engine::EaseOut::create(engine::MoveBy::create(kJumpSeconds, {0, j}), kJumpEaseRate),
      engine::EaseIn::create(engine::MoveBy::create(kJumpSeconds, {0, -j}), kJumpEaseRate),
      engine::CallFunc::create([weak = engine::Weak<Level15>(this)] {
        if (engine::Ptr<Level15> level = weak.lock()) level->frogOnLanding();
      })));
}

void Level15::frogOnLanding() { keyEnable_ = true; }

void Level15::clockOnTap(engine::Vec2 point) {
  TimeBonus::grant(*this, *clockBackground_, kBonusSeconds, point);
}

void Level15::itemRemoveFromParent(engine::Node* node) {
  if (node) node->removeFromParent(false);
}

// The pointers are borrowed: coins_ owns the coins, so use the list only while they remain its
// children.
std::vector<Coin*> Level15::coinList() const {
  std::vector<Coin*> list;
  for (const engine::Ptr<engine::Node>& node : coins_->children())
    if (auto* coin = dynamic_cast<Coin*>(node.get())) list.push_back(coin);
  return list;
}

// ---- Frames -------------------------------------------------------------------------------------

void Level15::update(float dt) {
  LevelLayer::update(dt);
  if (timedOut()) return;
  // Read once a frame: a coin caught in stepCoins() raises vk_, but the scenery stepped after it
  // still moves at the same speed as the road.
  const float s = v_ * vk_;
  scrollStrip(*road_, roadBacking_.get(), s * dt);
  scrollStrip(*background1_, background1Backing_.get(), static_cast<double>(kBackgroundRate) * s * dt);
  stepCoins(s, dt);
  stepScenery(*midItems_, kMidRate * s, dt);
  stepScenery(*bottomItems_, kNearRate * s, dt);
}

// Moving the texture rectangle to the right makes the picture run to the left. The offset grows
// without being wrapped here, which works because makeRepeating() set the texture to repeat. The
// backing may be null, as in buildScene().
void Level15::scrollStrip(engine::Sprite& strip, engine::Sprite* backing, double dx) {
  for (engine::Sprite* sprite : {&strip, backing}) {
    if (!sprite) continue;
    engine::Rect rect = sprite->textureRect();
    rect.origin.x = static_cast<float>(rect.origin.x + dx);
    rect.origin.y = 0;
    sprite->setTextureRect(rect);
  }
}

void Level15::stepCoins(float s, float dt) {
  const float kk = k();
  const std::vector<Coin*> list = coinList();
  // The rightmost x is taken before any coin moves, so the result does not depend on the order of
  // the list.
  float m = 0;
  for (Coin* coin : list) m = std::max(m, coin->position().x);
  for (Coin* coin : list) {
    float x = coin->position().x - s * dt;
    float y = coin->position().y;
    // A recycled coin follows the last one at the usual distance. On a phone with a step of 2, a
    // coin at -19 goes to -21 and is recycled; with the last coin at 461 it lands at 461 + 240 - 2
    // = 699, while that coin moves to 459. Without subtracting the step the gap would grow a
    // little each time.
    if (x < kCoinRecycleX) {
      // Undoes what catchCoin() did: a caught coin arrives here disabled, shrunk to nothing and
      // transparent.
      coin->setEnable(true);
      coin->setScale(1);
      coin->setOpacity(255);
      // The lowest random bit gives 0 or 1, so the type is 1 or 2 with equal chance.
      coin->setTypeAndTint(static_cast<int>(engine::rng::arc4random() & 1u) + 1);
      x = m + 240 * kk - s * dt;
      y = ws().height / 2 + 100 * kk;
    }
    coin->setPosition(x, y);
    // Any type other than green belongs to the orange frog; the wrong frog passes through a coin
    // without effect.
    const engine::Sprite& frog = coin->type() == Coin::kGreen ? *frogGreen_ : *frogOrange_;
    if (catches(frog.position(), x, y, *coin)) catchCoin(*coin);
  }
}

void Level15::catchCoin(Coin& coin) {
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) audio->playEffect(kCatchSound);
  // Both actions run side by side with the endless spin. The coin stays in the row and keeps
  // moving with it, since its place is needed for the spacing.
  coin.runAction(engine::ScaleTo::create(kCatchSeconds, 0));
  coin.runAction(engine::FadeTo::create(kCatchSeconds, 0));
  coin.setEnable(false);
  setScore(score() + 1);
  vk_ = raisedSpeedFactor(vk_);
  if (velocityLabel_) velocityLabel_->setString(TextFormat::format("%f", vk_));
  // Tested after the point is added, so a score of 0 does not give a bonus.
  if (score() % kBonusEvery == 0) clockOnTap(TimeBonus::bonusPoint());
}

// Works like the recycling in stepCoins(), but an item leaves only when it is a full width past
// the left edge, so wide pictures do not vanish while still in view. With a width of 60 and a step
// of 2, an item at -59 goes to -61 and moves behind the rightmost one.
void Level15::stepScenery(engine::Node& items, float speed, float dt) {
  float m = 0;
  for (const engine::Ptr<engine::Node>& item : items.children()) m = std::max(m, item->position().x);
  for (const engine::Ptr<engine::Node>& item : items.children()) {
    float x = item->position().x - speed * dt;
    const auto* sprite = dynamic_cast<const engine::Sprite*>(item.get());
    // A child that is not a sprite counts as having no width and is moved as soon as its x is
    // below 0.
    const float width = sprite ? sprite->textureRect().size.width : 0;
    if (x < -width) x = m + kSceneryRecycleSpacing - speed * dt;
    item->setPosition(x, item->position().y);
  }
}

}  // namespace bsk
