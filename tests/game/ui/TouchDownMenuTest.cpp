// The touch-down menu: items fire as the finger comes down, touches beside the items reach
// the handlers below, one touch is tracked at a time, and the tracking can be reset from
// outside after an item's action paused the tree.

#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/core/Layer.h"
#include "engine/render/MenuItemSprite.h"
#include "game/ui/TouchDownMenu.h"

namespace {

using bsk::TouchDownMenu;
using engine::MenuItem;
using engine::Ptr;
using engine::Vec2;
using State = TouchDownMenu::State;

// A game handler below the menu (priority 0) that claims every touch it is given.
class LowerLayer : public engine::Layer {
 public:
  void registerWithTouchDispatcher() override {
    engine::Director::instance().touchDispatcher().addTargetedDelegate(this, 0, false);
  }
  bool touchBegan(engine::Touch&) override {
    ++began;
    return true;
  }
  int began = 0;
};

// Items are 100 x 50 with their lower-left corner at their position; the menu sits at (0, 0)
// so item positions are scene points.
class TouchDownMenuTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    lower = engine::create<LowerLayer>();
    lower->setTouchEnabled(true);
    scene->addChild(lower);
    menu = TouchDownMenu::menuWithItems();
    menu->setPosition(0, 0);
    scene->addChild(menu);
    pause = addItem({100, 100});
    help = addItem({300, 100});
  }
  Ptr<MenuItem> addItem(Vec2 at) {
    const size_t index = fired.size();
    fired.push_back(0);
    Ptr<MenuItem> item = MenuItem::create([this, index](MenuItem&) { ++fired[index]; });
    item->setContentSize({100, 50});
    item->setAnchorPoint({0, 0});
    item->setPosition(at);
    menu->addChild(item);
    return item;
  }

  Ptr<LowerLayer> lower;
  Ptr<TouchDownMenu> menu;
  Ptr<MenuItem> pause, help;
  std::vector<int> fired;
};

constexpr Vec2 kOnPause{150, 125};
constexpr Vec2 kOnHelp{350, 125};
constexpr Vec2 kBeside{700, 600};

TEST_F(TouchDownMenuTest, AnItemFiresWhenTheFingerComesDownAndNotAgainOnLift) {
  down(kOnPause);
  EXPECT_EQ(fired[0], 1);
  EXPECT_TRUE(pause->isSelected());
  EXPECT_EQ(menu->state(), State::Tracking);
  EXPECT_EQ(lower->began, 0) << "a claimed touch is swallowed";
  up(kOnPause);
  EXPECT_EQ(fired[0], 1);
  EXPECT_FALSE(pause->isSelected());
  EXPECT_EQ(menu->state(), State::Waiting);
}

TEST_F(TouchDownMenuTest, UnclaimedTouchesReachTheHandlersBelow) {
  struct Case {
    const char* name;
    Vec2 at;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"beside every item", kBeside, [] {}},
      {"menu invisible", kOnPause, [this] { menu->setVisible(false); }},
      {"ancestor invisible", kOnPause, [this] { scene->setVisible(false); }},
      {"item disabled", kOnPause, [this] { pause->setEnabled(false); }},
      {"item invisible", kOnPause, [this] { pause->setVisible(false); }},
  };
  int id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    const int before = lower->began;
    down(c.at, ++id);
    EXPECT_EQ(lower->began, before + 1);
    EXPECT_EQ(menu->state(), State::Waiting);
    up(c.at, id);
    menu->setVisible(true);
    scene->setVisible(true);
    pause->setEnabled(true);
    pause->setVisible(true);
  }
  EXPECT_EQ(fired, (std::vector<int>{0, 0}));
}

TEST_F(TouchDownMenuTest, ASecondFingerWhileOneIsTrackedIsNotClaimed) {
  down(kOnPause, 1);
  down(kOnHelp, 2);
  EXPECT_EQ(fired, (std::vector<int>{1, 0}));
  EXPECT_EQ(lower->began, 1);
  up(kOnHelp, 2);  // not ours: the first finger is still tracked
  EXPECT_EQ(menu->state(), State::Tracking);
  EXPECT_TRUE(pause->isSelected());
}

TEST_F(TouchDownMenuTest, MovingSelectsTheItemUnderTheFingerAndNeverFires) {
  down(kOnPause);
  move(kOnHelp);
  EXPECT_FALSE(pause->isSelected());
  EXPECT_TRUE(help->isSelected());
  move(kBeside);
  EXPECT_FALSE(help->isSelected());
  EXPECT_EQ(menu->selectedItem(), nullptr);
  up(kBeside);
  EXPECT_EQ(fired, (std::vector<int>{1, 0}));
}

TEST_F(TouchDownMenuTest, AfterAPausingActionTheResetLetsTheNextTouchFire) {
  // The pause button takes the menu out of the dispatcher, as pausing the tree does.
  pause->setCallback([this](MenuItem&) {
    ++fired[0];
    menu->setTouchEnabled(false);
  });
  down(kOnPause, 1);
  EXPECT_EQ(menu->state(), State::Tracking);
  up(kOnPause, 1);  // never reaches the menu
  EXPECT_EQ(menu->state(), State::Tracking);

  menu->setState(State::Waiting);  // the resume walk
  menu->setTouchEnabled(true);
  EXPECT_FALSE(pause->isSelected());
  down(kOnHelp, 2);
  EXPECT_EQ(fired, (std::vector<int>{1, 1}));
}

TEST_F(TouchDownMenuTest, LeavingTheSceneWhileTrackingUnselects) {
  down(kOnPause);
  menu->removeFromParent();
  EXPECT_EQ(menu->state(), State::Waiting);
  EXPECT_FALSE(pause->isSelected());
}

TEST_F(TouchDownMenuTest, AnActionThatRemovesTheMenuLeavesItWaiting) {
  pause->setCallback([this](MenuItem&) { menu->removeFromParent(); });
  down(kOnPause);
  EXPECT_EQ(menu->state(), State::Waiting);
  scene->addChild(menu);
  down(kOnHelp, 2);
  EXPECT_EQ(fired[1], 1);
}

TEST_F(TouchDownMenuTest, OverlappingItemsResolveToTheFirstChild) {
  Ptr<MenuItem> over = addItem({120, 100});  // overlaps the pause item, added after it
  down({180, 110});
  EXPECT_EQ(menu->selectedItem(), pause.get());
  EXPECT_EQ(fired[0], 1);
  EXPECT_EQ(fired[2], 0);
}

TEST_F(TouchDownMenuTest, OnReleaseModeFiresWhenTheTouchEnds) {
  menu->setSendSelectorWhenReleaseItem(true);
  down(kOnPause);
  EXPECT_EQ(fired[0], 0);
  up(kOnPause);
  EXPECT_EQ(fired[0], 1);
}

TEST(TouchDownMenuMaking, APlainInitIsRefused) {
  EXPECT_EQ(engine::create<TouchDownMenu>(), nullptr);
}

TEST_F(TouchDownMenuTest, ColourAndOpacityGoToTheItemsThereAreNow) {
  auto sprite = [] { return engine::MenuItemSprite::create(uitest::blankLayer(10, 10)); };
  Ptr<engine::MenuItemSprite> before = sprite();
  menu->addChild(before);
  menu->setOpacity(100);
  menu->setColor({10, 20, 30});
  Ptr<engine::MenuItemSprite> after = sprite();
  menu->addChild(after);
  EXPECT_EQ(before->opacity(), 100);
  EXPECT_EQ(before->color(), (engine::Color3B{10, 20, 30}));
  EXPECT_EQ(after->opacity(), 255);
  EXPECT_EQ(after->color(), engine::colors::white);
  EXPECT_EQ(menu->opacity(), 100);
}

// Layout: items of 40 x 20 and 60 x 30 (the second at scale 2 for the stacks).
class TouchDownMenuLayout : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    menu = TouchDownMenu::menuWithItems({item(40, 20), item(60, 30)});
  }
  static Ptr<MenuItem> item(float w, float h) {
    Ptr<MenuItem> i = MenuItem::create();
    i->setContentSize({w, h});
    return i;
  }
  Vec2 at(size_t i) const { return menu->children().at(i)->position(); }
  Ptr<TouchDownMenu> menu;
};

TEST_F(TouchDownMenuLayout, MadeWithItemsItIsWindowSizedAtTheCentre) {
  EXPECT_EQ(menu->contentSize(), director.winSize());
  EXPECT_EQ(menu->position(), (Vec2{512, 384}));
  EXPECT_EQ(menu->children().at(0)->zOrder(), 0);
  EXPECT_EQ(menu->children().at(1)->zOrder(), 1);
}

TEST_F(TouchDownMenuLayout, StacksCountScalesAndPadding) {
  menu->children().at(1)->setScale(2);
  menu->alignItemsVertically();  // H = 20 + 5 + 60 = 85
  EXPECT_EQ(at(0), (Vec2{0, 32.5f}));
  EXPECT_EQ(at(1), (Vec2{0, -12.5f}));
  menu->alignItemsHorizontallyWithPadding(10);  // W = 40 + 10 + 120 = 170
  EXPECT_EQ(at(0), (Vec2{-65, 0}));
  EXPECT_EQ(at(1), (Vec2{25, 0}));
}

TEST_F(TouchDownMenuLayout, ColumnsAndRows) {
  menu->alignItemsInColumns({1, 1});  // rows 20 and 30 high, 5 apart: 55, top at 27
  EXPECT_EQ(at(0), (Vec2{0, 17}));
  EXPECT_EQ(at(1), (Vec2{0, -13}));
  menu->alignItemsInColumns({2});  // one row over the 1024-point window
  EXPECT_FLOAT_EQ(at(0).x, 1024.0f / 3 - 512);
  EXPECT_FLOAT_EQ(at(1).x, 2048.0f / 3 - 512);

  // Columns 40 and 60 wide: W = 110 counts 10 between them, the next edge only 5.
  menu->alignItemsInRows({1, 1});
  EXPECT_EQ(at(0), (Vec2{-35, 10}));
  EXPECT_EQ(at(1), (Vec2{20, 15}));
}

}  // namespace
