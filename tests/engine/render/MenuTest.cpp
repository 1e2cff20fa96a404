// The standard menu: fires on release over the item, passes touches beside its items on,
// swallows the ones it claims, and its items show their pressed state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GLTestSupport.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItemImage.h"
#include "engine/render/MenuItemLabel.h"
#include "engine/render/MenuItemSprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/touch/TouchDispatcher.h"

namespace engine {
namespace {

// View points (origin top-left) on the 1024 x 768 tablet screen.
constexpr Vec2 kOnItem{512, 384};        // the item's centre: the menu's origin
// The box covers x 462 to 562 and y 359 to 409 in view points.
constexpr Vec2 kOnItemEdge{555, 400};    // still inside the 100 x 50 box
constexpr Vec2 kBeside{100, 100};
// View y runs down while scene y runs up, so an item at (0, 100) in the menu is found at 384 - 100
// = 284.
constexpr Vec2 kOnSecondItem{512, 284};  // 100 points higher on screen

// A game handler below the menu (priority 0, does not swallow), counting what reaches it.
class LowerLayer : public Layer {
 public:
  void registerWithTouchDispatcher() override {
    Director::instance().touchDispatcher().addTargetedDelegate(this, 0, false);
  }
  // Claiming the touch is what lets its end arrive here too; since the layer was registered as not
  // swallowing, the claim does not take the touch from others.
  bool touchBegan(Touch&) override {
    ++began;
    return true;
  }
  void touchEnded(Touch&) override { ++ended; }
  int began = 0, ended = 0;
};

// Sends touches straight to the dispatcher and makes no GL window, so these tests do not depend on
// a context as the GLTest ones do.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::instance().reset(DeviceProfile::tablet());
    white_ = TextureCache::instance().addImage(rendertest::solidImage(100, 50, {255, 255, 255, 255}), "menu-white",
                                               true);
    scene_ = create<Scene>();
    lower_ = create<LowerLayer>();
    lower_->setTouchEnabled(true);
    scene_->addChild(lower_);
    item_ = MenuItemSprite::create(Sprite::createWithTexture(white_), Sprite::createWithTexture(white_), nullptr,
                                   [this](MenuItem&) { ++fired_; });
    menu_ = Menu::create({item_});
    scene_->addChild(menu_);
    Director::instance().replaceScene(scene_);
    // One step after replaceScene, as in GLTest::render, so that the scene is running before the
    // first touch is sent.
    Director::instance().step(1.0f / 60);
  }
  void TearDown() override {
    Director::instance().reset();
    TextureCache::instance().removeAllTextures();
  }

  TouchDispatcher& touches() { return Director::instance().touchDispatcher(); }
  // The id stands for the finger. Calls that leave it out all belong to finger 1, so a down and a
  // later up form one gesture.
  void down(Vec2 p, int64_t id = 1) { touches().touchesBegan({{id, p}}); }
  void move(Vec2 p, int64_t id = 1) { touches().touchesMoved({{id, p}}); }
  void up(Vec2 p, int64_t id = 1) { touches().touchesEnded({{id, p}}); }
  void cancel(Vec2 p, int64_t id = 1) { touches().touchesCancelled({{id, p}}); }

 public:  // the case tables below set these up
  // TEST_F bodies are classes derived from MenuTest, and C++ does not let them reach protected
  // members through a plain MenuTest&, which is what the case lambdas receive.
  Ptr<Texture2D> white_;
  Ptr<Scene> scene_;
  Ptr<LowerLayer> lower_;
  Ptr<MenuItemSprite> item_;
  Ptr<Menu> menu_;
  int fired_ = 0;
};

struct Gesture {
  const char* name;
  std::vector<std::pair<char, Vec2>> steps;  // 'd'own, 'm'ove, 'u'p, 'c'ancel
  // Expected number of call-backs by the end of the gesture.
  int fired;
  // Expected number of touch-downs seen by LowerLayer: 0 when the menu claimed the touch, 1 when
  // it let it pass.
  int reachedLower;
};

TEST_F(MenuTest, FiresOnlyOnReleaseOverTheItem) {
  // Where the touch goes down decides who owns it, and where it lifts decides whether the item
  // fires. Sliding off keeps the menu tracking, so sliding back fires; a touch that began beside
  // the items never becomes the menu's, even when it ends on one.
  const std::vector<Gesture> gestures = {
      {"tap", {{'d', kOnItem}, {'u', kOnItem}}, 1, 0},
      {"tapNearTheEdge", {{'d', kOnItemEdge}, {'u', kOnItemEdge}}, 1, 0},
      {"slideOffAndLift", {{'d', kOnItem}, {'m', kBeside}, {'u', kBeside}}, 0, 0},
      {"slideOffAndBack", {{'d', kOnItem}, {'m', kBeside}, {'m', kOnItem}, {'u', kOnItem}}, 1, 0},
      {"liftBesideWithoutMoving", {{'d', kOnItem}, {'u', kBeside}}, 0, 0},
      {"cancelled", {{'d', kOnItem}, {'c', kOnItem}}, 0, 0},
      {"downBeside", {{'d', kBeside}, {'m', kOnItem}, {'u', kOnItem}}, 0, 1},
  };
  for (const Gesture& g : gestures) {
    SCOPED_TRACE(g.name);
    // All gestures share one fixture, so the counters start again for each. The Waiting and
    // unselected checks at the end also make sure that no gesture leaks into the next.
    fired_ = 0;
    lower_->began = 0;
    for (const auto& [kind, point] : g.steps) {
      switch (kind) {
        case 'd': down(point); break;
        case 'm': move(point); break;
        case 'u': up(point); break;
        case 'c': cancel(point); break;
      }
      if (kind == 'd') {
        EXPECT_EQ(fired_, 0) << "nothing fires on touch-down";
      }
    }
    EXPECT_EQ(fired_, g.fired);
    EXPECT_EQ(lower_->began, g.reachedLower);
    EXPECT_EQ(menu_->state(), Menu::State::Waiting);
    EXPECT_FALSE(item_->isSelected());
  }
}

TEST_F(MenuTest, IgnoresWhatCannotBePressed) {
  struct Case {
    const char* name;
    std::function<void(MenuTest&)> setUp;
  };
  const std::vector<Case> cases = {
      {"disabledItem", [](MenuTest& t) { t.item_->setEnabled(false); }},
      {"hiddenItem", [](MenuTest& t) { t.item_->setVisible(false); }},
      {"hiddenMenu", [](MenuTest& t) { t.menu_->setVisible(false); }},
      {"hiddenParent",
       [](MenuTest& t) {
         // Menu and item stay visible themselves here; only an ancestor is hidden. The fixture's
         // menu_ reference keeps the menu alive between leaving the scene and joining the holder.
         auto holder = create<Node>();
         t.menu_->removeFromParent(false);
         holder->addChild(t.menu_);
         t.scene_->addChild(holder);
         holder->setVisible(false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Builds a new scene for each case, on top of the one the framework has already set up, and
    // the framework tears down once more at the end. SetUp and TearDown must therefore stand being
    // called twice in a row. SetUp does not clear fired_, which stays 0 because no case fires.
    SetUp();
    c.setUp(*this);
    down(kOnItem);
    up(kOnItem);
    EXPECT_EQ(fired_, 0);
    EXPECT_EQ(lower_->began, 1) << "the touch goes on to the game";
    TearDown();
  }
}

TEST_F(MenuTest, ClaimedTouchesAreSwallowedAndOneIsTrackedAtATime) {
  down(kOnItem, 1);
  EXPECT_EQ(menu_->state(), Menu::State::TrackingTouch);
  EXPECT_TRUE(item_->isSelected());
  // Pressing swaps the two images by visibility, so exactly one of them shows.
  EXPECT_TRUE(item_->selectedImage()->isVisible());
  EXPECT_FALSE(item_->normalImage()->isVisible());

  down(kOnItem, 2);  // a second finger is not the menu's
  // Finger 1 was swallowed and did not count, so this 1 is finger 2 alone.
  EXPECT_EQ(lower_->began, 1);
  up(kOnItem, 2);
  EXPECT_EQ(fired_, 0);

  up(kOnItem, 1);
  EXPECT_EQ(fired_, 1);
  EXPECT_EQ(lower_->began, 1);
  EXPECT_EQ(lower_->ended, 1) << "only the second finger's end reached the game";
  EXPECT_TRUE(item_->normalImage()->isVisible());
}

TEST_F(MenuTest, FirstItemInChildOrderWinsAndMovesReselect) {
  int secondFired = 0;
  auto second = MenuItemSprite::create(Sprite::createWithTexture(white_), nullptr, nullptr,
                                       [&](MenuItem&) { ++secondFired; });
  second->setPosition(0, 100);
  menu_->addItem(second);
  // Shares item_'s place but comes later in the menu, so the search must stop at item_ before
  // reaching it.
  auto overlapping = MenuItemSprite::create(Sprite::createWithTexture(white_), nullptr, nullptr,
                                            [&](MenuItem&) { ADD_FAILURE() << "hidden by the first item"; });
  menu_->addItem(overlapping);

  down(kOnItem);
  EXPECT_EQ(menu_->selectedItem(), item_.get());
  // The selection follows the finger while it is down, and the release fires the item under it,
  // not the one first pressed.
  move(kOnSecondItem);
  EXPECT_EQ(menu_->selectedItem(), second.get());
  EXPECT_FALSE(item_->isSelected());
  up(kOnSecondItem);
  EXPECT_EQ(secondFired, 1);
  EXPECT_EQ(fired_, 0);
}

TEST_F(MenuTest, TrackingCanBeResetFromOutside) {
  down(kOnItem);
  menu_->resetTracking();  // as a resumed overlay does: the first touch never ends here
  EXPECT_FALSE(item_->isSelected());
  // Finger 1 is still down as far as the dispatcher knows. Without the reset the menu would still
  // be tracking it and would turn finger 2 away, as in the test of claimed touches.
  down(kOnItem, 2);
  up(kOnItem, 2);
  EXPECT_EQ(fired_, 1) << "the next touch is the menu's again";
  EXPECT_EQ(lower_->began, 0);
}

TEST_F(MenuTest, LeavingTheSceneWhileTrackingUnselects) {
  down(kOnItem);
  // The fixture still holds the menu, so its state can be read after it has left the scene. The
  // late release must find no delegate to call.
  menu_->removeFromParent();
  EXPECT_FALSE(item_->isSelected());
  EXPECT_EQ(menu_->state(), Menu::State::Waiting);
  EXPECT_FALSE(touches().hasDelegate(menu_.get()));
  up(kOnItem);
  EXPECT_EQ(fired_, 0);
}

// Records calls through the member-function form of the call-back.
class Listener : public Ref {
 public:
  // Keeps a bare pointer, which is enough because the fixture holds the item for the whole test.
  void pressed(MenuItem* item) { last = item; }
  MenuItem* last = nullptr;
};

TEST_F(MenuTest, TargetsAreHeldWeakly) {
  auto listener = make<Listener>();
  item_->setTarget(listener.get(), &Listener::pressed);
  down(kOnItem);
  up(kOnItem);
  EXPECT_EQ(listener->last, item_.get());

  // Watches the listener without owning it, so expired() turns true as soon as the last strong
  // reference goes.
  Weak<Listener> watch(listener.get());
  listener = nullptr;
  EXPECT_TRUE(watch.expired()) << "the item does not keep its target";
  down(kOnItem);
  up(kOnItem);  // the target is gone: nothing is called
}

TEST_F(MenuTest, ItemMayRemoveTheMenuFromItsCallBack) {
  // Drops the scene's and the fixture's references to the menu while the menu is still handling
  // the release, so that code must not rely on them to stay alive. The fixture keeps item_, and
  // with it the running call-back.
  item_->setCallback([this](MenuItem&) {
    ++fired_;
    menu_->removeFromParent();
    menu_ = nullptr;
  });
  down(kOnItem);
  up(kOnItem);
  EXPECT_EQ(fired_, 1);
}

TEST_F(MenuTest, LabelItemGrowsWhilePressedAndGreysWhenDisabled) {
  auto label = LabelBMFont::create("", "missing.fnt");
  // The font file is missing, so the label gets its size by hand; the item needs a box that can be
  // hit. At scale 0.5 it is 50 x 25 points, centred at view y 384 + 200 = 584.
  label->setContentSize({100, 50});
  auto item = MenuItemLabel::create(label, [this](MenuItem&) { ++fired_; });
  item->setScale(0.5f);
  item->setPosition(0, -200);
  menu_->addItem(item);

  const Vec2 onLabel{512, 584};
  down(onLabel);
  // The zoom multiplies the item's own scale instead of replacing it, and the release must restore
  // 0.5, not 1.
  EXPECT_FLOAT_EQ(item->scale(), 0.5f * MenuItemLabel::kSelectedZoom);
  up(onLabel);
  EXPECT_FLOAT_EQ(item->scale(), 0.5f);
  EXPECT_EQ(fired_, 1);

  // Set before disabling, to show that enabling brings back this colour and not a default one.
  item->setColor({10, 20, 30});
  item->setEnabled(false);
  EXPECT_EQ(label->color(), MenuItemLabel::kDefaultDisabledColor);
  item->setEnabled(true);
  EXPECT_EQ(label->color(), (Color3B{10, 20, 30}));
}

TEST_F(MenuTest, ImageItemFromMissingFilesIsEmptyAndQuiet) {
  auto item = MenuItemImage::create("no-such-button.png", "no-such-button-on.png");
  // Missing pictures still give an item, one of zero size. It sits on the same spot as item_,
  // which must go on answering the tap.
  ASSERT_TRUE(item);
  EXPECT_EQ(item->contentSize(), Size());
  menu_->addItem(item);
  down(kOnItem);
  up(kOnItem);
  EXPECT_EQ(fired_, 1);
}

TEST_F(MenuTest, AlignsItemsWithPadding) {
  auto tall = MenuItemSprite::create(Sprite::createWithTexture(white_));
  tall->setScale(2);  // 200 x 100 as laid out
  menu_->addItem(tall);

  // From the top at 80, item_ is centred at 80 - 25 = 55 and ends at 30. After the gap of 10, tall
  // runs from 20 to -80, centred at -30. Scaled sizes count, not content sizes.
  menu_->alignItemsVertically(10);
  // Column: 50 + 10 + 100 = 160 high, from +80 down.
  EXPECT_EQ(item_->position(), (Vec2{0, 55}));
  EXPECT_EQ(tall->position(), (Vec2{0, -30}));

  // Uses the default padding of 5: item_ is centred at -152.5 + 50 = -102.5, and tall at -47.5 +
  // 100 = 52.5. The y values from the column must go back to 0.
  menu_->alignItemsHorizontally();
  // Row: 100 + 5 + 200 = 305 wide, from -152.5.
  EXPECT_EQ(item_->position(), (Vec2{-102.5f, 0}));
  EXPECT_EQ(tall->position(), (Vec2{52.5f, 0}));
}

TEST_F(MenuTest, ColourAndOpacityReachTheItems) {
  // Set on the menu alone; the values must pass through the item down to its image.
  menu_->setOpacity(100);
  menu_->setColor({1, 2, 3});
  auto* normal = dynamic_cast<Sprite*>(item_->normalImage());
  ASSERT_TRUE(normal);
  EXPECT_EQ(normal->opacity(), 100);
  EXPECT_EQ(normal->color(), (Color3B{1, 2, 3}));
}

}  // namespace
}  // namespace engine
