#pragma once
// Mini-game 15, rail-cart coins: an orange and a green frog ride a cart while the landscape
// scrolls from right to left. Coins, tinted green or red, float by above the cart; the left
// button jumps the orange frog, the right one the green frog, and a frog that meets a coin of
// its own colour at the top of its jump catches it: a point, a slightly faster world, and
// every fifth point three bonus seconds. One frog at a time can be in the air.
//
// Units: points of the layer (y up), seconds; speeds in points a second times the frame time.
// The world scrolls from the first frame on; the first jump starts the clock.
//
// Threads: init may run on the level-building worker; the rest runs on the main thread.

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/level/LevelLayer.h"
#include "game/level/Menu.h"
#include "game/level/MenuItem.h"
#include "game/minigames/Coin.h"
#include "game/text/LocalizedLabel.h"

namespace bsk {

class Level15 : public LevelLayer {
 public:
  static constexpr float kBaseSpeed = 300;       // points a second, both devices
  static constexpr double kSpeedStep = 0.007;    // added to the factor a catch
  static constexpr float kMaxSpeedFactor = 1.8f;
  static constexpr int kBonusEvery = 5;          // points
  static constexpr int kBonusSeconds = 3;
  static constexpr float kJumpSeconds = 0.15f;   // each way
  static constexpr float kCatchReach = 15;       // points around the frog, both devices
  static constexpr const char* kCatchSound = "ball.caf";

  bool init() override;
  std::string className() const override { return "Level15"; }
  void update(float dt) override;

  void onButton1(MenuItem* sender);  // the orange frog
  void onButton2(MenuItem* sender);  // the green frog
  void frogOnLanding();
  void clockOnTap(engine::Vec2 point);
  void itemRemoveFromParent(engine::Node* node);

  // Whether a coin at (x, y) with its catch box is caught by a frog at `frog` (the box of
  // +-15 points around the frog meets the coin's box; half sizes in whole-number division).
  static bool catches(engine::Vec2 frog, float x, float y, const Coin& coin);
  // The speed factor after a catch.
  static float raisedSpeedFactor(float vk);

  // ---- Members, for tests -------------------------------------------------------------------
  Menu* menu() const { return menu_.get(); }
  engine::Sprite* road() const { return road_.get(); }
  engine::Node* coins() const { return coins_.get(); }
  engine::Sprite* frogGreen() const { return frogGreen_.get(); }
  engine::Sprite* frogOrange() const { return frogOrange_.get(); }
  LocalizedLabel* velocityLabel() const { return velocityLabel_.get(); }
  engine::Node* clockBackground() const { return clockBackground_.get(); }
  engine::Sprite* background1() const { return background1_.get(); }
  engine::Node* bottomItems() const { return bottomItems_.get(); }
  engine::Node* midItems() const { return midItems_.get(); }
  float v() const { return v_; }
  float vk() const { return vk_; }
  void setVk(float vk) { vk_ = vk; }
  bool keyEnable() const { return keyEnable_; }
  std::vector<Coin*> coinList() const;

 private:
  bool isTablet() const;
  float k() const { return isTablet() ? 2.0f : 1.0f; }
  void buildScene();
  void jump(engine::Sprite& frog);
  void stepCoins(float s, float dt);
  void stepScenery(engine::Node& items, float speed, float dt);
  void catchCoin(Coin& coin);
  // Moves a repeating strip's picture (and its backing copy) by `dx` points.
  static void scrollStrip(engine::Sprite& strip, engine::Sprite* backing, double dx);

  engine::Ptr<Menu> menu_;
  engine::Ptr<engine::Sprite> road_;
  engine::Ptr<engine::Sprite> roadBacking_;
  engine::Ptr<engine::Node> coins_;
  engine::Ptr<engine::Sprite> frogGreen_;
  engine::Ptr<engine::Sprite> frogOrange_;
  engine::Ptr<LocalizedLabel> velocityLabel_;
  engine::Ptr<engine::Node> clockBackground_;
  engine::Ptr<engine::Sprite> background1_;
  engine::Ptr<engine::Sprite> background1Backing_;
  engine::Ptr<engine::Node> bottomItems_;
  engine::Ptr<engine::Node> midItems_;
  float v_ = kBaseSpeed;
  float vk_ = 1.0f;
  bool keyEnable_ = true;
};

}  // namespace bsk
