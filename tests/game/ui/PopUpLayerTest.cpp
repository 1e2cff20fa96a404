/*
 * Checks the life of a pop-up: how it is built, what its delegate hears on entering and closing,
 * and how it treats touches. A delegate writes down each call together with whether the pop-up was
 * still on the scene, which turns the order of calling and removing into text to compare. Pictures
 * come from the test resources through the file resolver, and the waiting text from a small
 * language table set before each test. Closing is tried both by direct call and by a tap on the
 * cross, where the pop-up is removed from within its own touch.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/render/FileResolver.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "game/text/LanguageManager.h"
#include "game/text/LocalizedLabel.h"
#include "game/ui/PopUpLayer.h"
#include "game/ui/WaitingPopUpLayer.h"

namespace bsk {
namespace {

// A screen under the pop-up: notes what it hears and whether the pop-up was on the running
// scene at that moment.
class RecordingPopUpDelegate : public engine::Ref, public PopUpLayerDelegate {
 public:
  void popUpLayerDidEnter(PopUpLayer* popUp) override { heard.push_back(describe("enter", popUp)); }
  void popUpLayerClosed(PopUpLayer* popUp) override { heard.push_back(describe("closed", popUp)); }
  std::vector<std::string> heard;

 private:
  // Both a running state and a parent are needed for "on scene", so a delegate called after the
  // removal would be noted as "off scene".
  static std::string describe(const std::string& what, PopUpLayer* popUp) {
    return what + (popUp->isRunning() && popUp->parent() ? " on scene" : " off scene");
  }
};

class PopUpLayerTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::FileResolver::set([](const std::string& name) { return (uitest::resourceFolder() / name).string(); });
    // A table with just the one text that the waiting pop-up shows, so its label can be compared
    // with a known string.
    LanguageManager::sharedManager()->selectLanguage(
        "en", engine::plist::Dictionary{{"en", engine::plist::Dictionary{{"loading", "Loading..."}}}});
  }
  void TearDown() override {
    LanguageManager::endLanguageManager();
    UiTest::TearDown();
    engine::FileResolver::set(nullptr);
  }
  // The cross's centre in scene points.
  static engine::Vec2 crossPoint(const PopUpLayer& popUp) {
    const engine::Node& cross = *popUp.closeButton();
    // The cross is a child of the background, so its position is in the background's space and has
    // to be converted from there.
    return popUp.bgSprite()->convertToWorldSpace(cross.position());
  }
};

// The picture sits at half of 1024 x 768, which is (512, 384), while the cross is placed by
// fractions of the picture's own size and so follows the artwork.
TEST_F(PopUpLayerTest, BuildsTheDimmedLayerWithACentredPictureAndItsCross) {
  auto popUp = PopUpLayer::popUpWithColor({0, 0, 0, 150}, 1024, 768);
  ASSERT_TRUE(popUp);
  EXPECT_EQ(popUp->color().r, 0);
  EXPECT_EQ(popUp->opacity(), 150);
  EXPECT_EQ(popUp->contentSize(), (engine::Size{1024, 768}));
  ASSERT_TRUE(popUp->bgSprite());
  EXPECT_EQ(popUp->bgSprite()->parent(), popUp.get());
  EXPECT_EQ(popUp->bgSprite()->position(), (engine::Vec2{512, 384}));
  const engine::Size bg = popUp->bgSprite()->contentSize();
  EXPECT_GT(bg.width, 0) << "achiev_info.png is in the resources";
  EXPECT_EQ(popUp->closeButton()->parent(), popUp->bgSprite().get());
  EXPECT_EQ(popUp->closeButton()->position(), (engine::Vec2{bg.width * 0.91f, bg.height * 0.88f}));
  EXPECT_EQ(popUp->popUpLayerDelegate(), nullptr);

  // Created without a colour and size, the layer is empty and fully transparent.
  auto plain = engine::create<PopUpLayer>();
  EXPECT_EQ(plain->contentSize(), (engine::Size{0, 0}));
  EXPECT_EQ(plain->opacity(), 0);
}

// Setting the delegate is silent; the first call comes with entering the scene. Closing calls the
// delegate while the pop-up still has its parent, and then removes it.
TEST_F(PopUpLayerTest, DelegateHearsEnterOnTheRunningSceneAndClosedBeforeLeaving) {
  auto delegate = engine::make<RecordingPopUpDelegate>();
  auto popUp = PopUpLayer::popUpWithColor({0, 0, 0, 150}, 1024, 768);
  popUp->setPopUpLayerDelegate(delegate.get());
  EXPECT_TRUE(delegate->heard.empty());
  scene->addChild(popUp, 100);
  EXPECT_EQ(delegate->heard, std::vector<std::string>{"enter on scene"});

  popUp->closePopUp();
  popUp->closePopUp();  // a second close is not heard again
  EXPECT_EQ(delegate->heard, (std::vector<std::string>{"enter on scene", "closed on scene"}));
  EXPECT_EQ(popUp->parent(), nullptr);
}

// The tap makes the pop-up remove itself while its own button is still handling the touch.
// Something must hold it until that call returns, and nothing may hold it after the next frame.
TEST_F(PopUpLayerTest, ClosingFromItsOwnCrossKeepsItAliveUntilTheTouchReturns) {
  auto delegate = engine::make<RecordingPopUpDelegate>();
  engine::Weak<PopUpLayer> weak;
  engine::Vec2 cross;
  {
    auto popUp = PopUpLayer::popUpWithColor({0, 0, 0, 150}, 1024, 768);
    popUp->setPopUpLayerDelegate(delegate.get());
    scene->addChild(popUp, 100);
    // A weak pointer watches the pop-up without keeping it alive, so the check at the end can see
    // that it was destroyed.
    weak = engine::Weak<PopUpLayer>(popUp.get());
    cross = crossPoint(*popUp);
  }  // the scene holds the only reference now
  director.step(1.0f / 60);
  down(cross);
  up(cross);  // the cross's action removes the pop-up from inside the touch
  EXPECT_EQ(delegate->heard.back(), "closed on scene");
  director.step(1.0f / 60);
  EXPECT_FALSE(weak.lock()) << "released once the touch returned";
  EXPECT_TRUE(scene->children().empty());
}

// The button is added at the default order, below the pop-up's 100, and lies under the dimmed area
// away from the cross. It still gets its press, so the pop-up does not block the screen beneath
// it.
TEST_F(PopUpLayerTest, TouchesOnTheDimmedAreaStillReachTheScreen) {
  auto popUp = PopUpLayer::popUpWithColor({0, 0, 0, 150}, 1024, 768);
  scene->addChild(popUp, 100);
  int pressed = 0;
  auto button = engine::create<MultiLayerButton>();
  struct Target : engine::Ref {
    int* count;
    void press() { ++*count; }
  };
  auto target = engine::make<Target>();
  // The target writes to the local counter through a plain pointer, which is fine as long as both
  // live in this test.
  target->count = &pressed;
  button->setTarget(target.get(), &Target::press);
  button->addLayer(uitest::blankLayer(40, 40), true);
  button->setPosition(50, 50);
  scene->addChild(button);
  director.step(1.0f / 60);
  down({50, 50});
  up({50, 50});
  EXPECT_EQ(pressed, 1);
}

// The count of one child rules out the picture and the cross. Entering and closing are then heard
// just as with the ordinary pop-up.
TEST_F(PopUpLayerTest, WaitingPopUpShowsOnlyTheCentredText) {
  auto waiting = WaitingPopUpLayer::waitingPopUpWithColor({0, 0, 0, 150}, 1024, 768);
  ASSERT_TRUE(waiting);
  EXPECT_EQ(waiting->opacity(), 150);
  ASSERT_EQ(waiting->children().size(), 1u) << "no background and no cross";
  auto* label = dynamic_cast<LocalizedLabel*>(waiting->children().front().get());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->position(), (engine::Vec2{512, 384}));
  EXPECT_EQ(label->dumpText(), "Loading...");

  auto delegate = engine::make<RecordingPopUpDelegate>();
  waiting->setPopUpLayerDelegate(delegate.get());
  scene->addChild(waiting, 1000);
  waiting->closePopUp();
  EXPECT_EQ(delegate->heard, (std::vector<std::string>{"enter on scene", "closed on scene"}));
}

}  // namespace
}  // namespace bsk
