/*
 * Drives a touch menu from press to handler and checks which items answer. Each test starts on the
 * base fixture's fresh director and scene, puts a menu on that scene and fills it with items that
 * share one recording target. A press goes through the director's touch dispatcher to the menu,
 * which walks its children and calls the handler of each enabled item whose box holds the point.
 * The handlers push the item's tag, so the recorded list gives both who fired and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "engine/core/Layer.h"
#include "game/level/Menu.h"
#include "game/level/MenuItem.h"

namespace {

// Records which items fired, by their tags, in order.
class TapLog : public engine::Ref {
 public:
  void onTap(bsk::MenuItem* item) { tags.push_back(item->tag()); }
  void onTapDisablingOthers(bsk::MenuItem* item) {
    // The tag has to be read first: the removal below may drop the last reference to this item.
    tags.push_back(item->tag());
    for (bsk::MenuItem* other : toDisable) other->setEnable(false);
    if (removeFromMenu) removeFromMenu->removeFromParent();
  }
  std::vector<int> tags;
  std::vector<bsk::MenuItem*> toDisable;
  bsk::MenuItem* removeFromMenu = nullptr;
};

// A layer at the menu's priority that claims touches, as a level does.
class LevelHandler : public engine::Layer {
 public:
  void registerWithTouchDispatcher() override {
    engine::Director::instance().touchDispatcher().addTargetedDelegate(this, 0, false);
  }
  bool touchBegan(engine::Touch& /*touch*/) override {
    ++began;
    return true;
  }
  int began = 0;
};

class MenuTest : public leveltest::LevelTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it creates the scene that the menu is added to.
    LevelTest::SetUp();
    log = engine::make<TapLog>();
    menu = engine::create<bsk::Menu>();
    scene->addChild(menu);
  }

  bsk::MenuItem* addItem(int tag, engine::Vec2 pos, int width, int height) {
    engine::Ptr<bsk::MenuItem> item = bsk::MenuItem::itemFromWidth(width, height, log.get(), &TapLog::onTap);
    item->setPosition(pos);
    menu->addChild(item, 0, tag);
    // The menu is the owner from here on; the raw pointer stays good only while the item is its
    // child.
    return item.get();
  }

  engine::Ptr<TapLog> log;
  engine::Ptr<bsk::Menu> menu;
};

TEST_F(MenuTest, EveryEnabledItemUnderTheTouchFiresInChildOrder) {
  addItem(1, {100, 100}, 60, 60);
  addItem(2, {120, 100}, 60, 60);
  bsk::MenuItem* disabled = addItem(3, {110, 100}, 60, 60);
  disabled->setEnable(false);
  addItem(4, {400, 400}, 60, 60);

  // Boxes 60 wide span x 70 to 130, 90 to 150 and 80 to 140, so 110 lies in all three near ones;
  // item 3 stays silent only because it is disabled.
  down({110, 100});
  EXPECT_EQ(log->tags, (std::vector<int>{1, 2}));
  up({110, 100});
  EXPECT_EQ(log->tags.size(), 2u);  // nothing fires on release
}

TEST_F(MenuTest, BoxesHalveTheirSidesToWholePointsAndIncludeTheEdges) {
  struct Case {
    engine::Vec2 touch;
    bool fires;
  };
  // An odd 61 x 61 box at (200, 200) reaches 30 points either way.
  const Case cases[] = {
      {{230, 200}, true}, {{170, 200}, true}, {{200, 230}, true}, {{200, 170}, true},
      {{230.5f, 200}, false}, {{200, 169.5f}, false}, {{231, 231}, false},
  };
  // Halving 61 as a whole number gives 30, so x = 230 is the last hit; a half side of 30.5 would
  // let 230.5 in as well.
  addItem(7, {200, 200}, 61, 61);
  for (const Case& c : cases) {
    log->tags.clear();
    down(c.touch);
    up(c.touch);
    EXPECT_EQ(!log->tags.empty(), c.fires) << c.touch.x << ", " << c.touch.y;
  }
}

TEST_F(MenuTest, TheItemsScaleAndAnchorDoNotChangeItsBox) {
  bsk::MenuItem* item = addItem(1, {100, 100}, 40, 40);
  item->setScale(3);
  item->setAnchorPoint({0, 0});
  // A 40-point side reaches from 80 to 120 around the position. If the scale of 3 counted, the box
  // would be larger and 125 could hit.
  down({125, 100});
  EXPECT_TRUE(log->tags.empty());
  // The first finger is still down, so this press needs its own id.
  down({120, 100}, 2);
  EXPECT_EQ(log->tags, std::vector<int>{1});
}

TEST_F(MenuTest, TheTouchIsClaimedButStillReachesTheLevelsHandler) {
  engine::Ptr<LevelHandler> level = engine::create<LevelHandler>();
  level->setTouchEnabled(true);
  scene->addChild(level);
  addItem(1, {100, 100}, 20, 20);
  down({100, 100});
  down({700, 700}, 2);  // beside every item: claimed all the same
  EXPECT_EQ(log->tags, std::vector<int>{1});
  EXPECT_EQ(level->began, 2);
}

TEST_F(MenuTest, AHandlerMayDisableOrRemoveItemsDuringTheWalk) {
  engine::Ptr<bsk::MenuItem> first =
      bsk::MenuItem::itemFromWidth(50, 50, log.get(), &TapLog::onTapDisablingOthers);
  first->setPosition(100, 100);
  menu->addChild(first, 0, 1);
  bsk::MenuItem* second = addItem(2, {100, 100}, 50, 50);
  addItem(3, {100, 100}, 50, 50);
  log->toDisable = {second};
  log->removeFromMenu = first.get();
  // With this reference gone, the item removes itself from its only owner while its own handler is
  // running. The walk must survive that, skip the second item, disabled a moment earlier, and
  // still reach the third.
  first = nullptr;  // only the menu holds it now

  down({100, 100});
  EXPECT_EQ(log->tags, (std::vector<int>{1, 3}));
  EXPECT_EQ(menu->childrenCount(), 2u);
}

TEST_F(MenuTest, AnItemWithoutATargetOrWithAGoneTargetDoesNothing) {
  bsk::MenuItem* item = addItem(1, {100, 100}, 50, 50);
  log = nullptr;  // the item held its target weakly: it is gone
  EXPECT_EQ(item->target(), nullptr);
  down({100, 100});  // must not crash
  item->setTarget(nullptr);
  down({100, 100}, 2);
}

TEST_F(MenuTest, AnItemFromAFrameTakesTheFramesSizeWithoutFractions) {
  addFrame("asteroid.png", 57.6f, 40.9f);
  engine::Ptr<bsk::MenuItem> item = bsk::MenuItem::itemFromNormalImage("asteroid.png", log.get(), &TapLog::onTap);
  ASSERT_TRUE(item->sprite());
  EXPECT_EQ(item->sprite()->parent(), item.get());
  EXPECT_EQ(item->width(), 57);
  EXPECT_EQ(item->height(), 40);
  EXPECT_TRUE(item->enable());

  // A frame that is missing gives an empty picture and an empty box, not a crash.
  engine::Ptr<bsk::MenuItem> missing = bsk::MenuItem::itemFromNormalImage("nope.png", log.get(), &TapLog::onTap);
  EXPECT_EQ(missing->width(), 0);
  EXPECT_EQ(missing->height(), 0);
}

TEST_F(MenuTest, AMenuOffTheStageTakesNoTouches) {
  addItem(1, {100, 100}, 50, 50);
  // The fixture still holds the menu, so it is leaving the scene, not being destroyed, that ends
  // its touches.
  menu->removeFromParent();
  down({100, 100});
  EXPECT_TRUE(log->tags.empty());
}

}  // namespace
