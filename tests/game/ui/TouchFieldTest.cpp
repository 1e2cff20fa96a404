// The touch field: a touch that begins inside and then ends calls the target with the
// field's object, wherever it ends; outside or disabled it claims nothing; it never swallows.

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Layer.h"
#include "game/ui/TouchField.h"

namespace {

using bsk::TouchField;
using engine::Ptr;
using engine::Vec2;

class Receiver : public engine::Ref {
 public:
  void fieldTapped(engine::Ref* object) {
    ++calls;
    last = object;
  }
  int calls = 0;
  engine::Ref* last = nullptr;
};

// A handler after the field (priority 2) that claims every touch it sees.
class LaterLayer : public engine::Layer {
 public:
  void registerWithTouchDispatcher() override {
    engine::Director::instance().touchDispatcher().addTargetedDelegate(this, 2, true);
  }
  bool touchBegan(engine::Touch&) override {
    ++began;
    return true;
  }
  int began = 0;
};

// The field covers scene points (100, 100) to (200, 150).
class TouchFieldTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    receiver = engine::make<Receiver>();
    argument = engine::make<engine::Ref>();
    field = TouchField::touchFieldWithTarget(receiver.get(), TouchField::selectorFor(&Receiver::fieldTapped),
                                             argument);
    field->setContentSize({100, 50});
    field->setPosition(100, 100);
    scene->addChild(field);
    later = engine::create<LaterLayer>();
    later->setTouchEnabled(true);
    scene->addChild(later);
  }
  void tap(Vec2 from, Vec2 to) {
    down(from);
    up(to);
  }
  Ptr<Receiver> receiver;
  Ptr<engine::Ref> argument;
  Ptr<TouchField> field;
  Ptr<LaterLayer> later;
};

TEST_F(TouchFieldTest, ATouchBegunInsideSendsTheObjectWhereverItEnds) {
  tap({150, 125}, {150, 125});
  tap({150, 125}, {500, 500});
  EXPECT_EQ(receiver->calls, 2);
  EXPECT_EQ(receiver->last, argument.get());
}

TEST_F(TouchFieldTest, OutsideOrDisabledClaimsNothing) {
  tap({99, 125}, {150, 125});
  tap({150, 151}, {150, 125});
  field->setEnable(false);
  tap({150, 125}, {150, 125});
  EXPECT_EQ(receiver->calls, 0);
}

TEST_F(TouchFieldTest, ClaimedTouchesStillReachLaterHandlers) {
  tap({150, 125}, {150, 125});
  EXPECT_EQ(receiver->calls, 1);
  EXPECT_EQ(later->began, 1);
}

TEST_F(TouchFieldTest, AGoneTargetOrARemovedFieldGetsNothing) {
  down({150, 125});
  receiver = nullptr;
  up({150, 125});  // the target went while the finger was down: no call, no crash

  Ptr<Receiver> second = engine::make<Receiver>();
  field->setTarget(second.get());
  field->removeFromParent();
  tap({150, 125}, {150, 125});
  EXPECT_EQ(second->calls, 0);
}

TEST(TouchFieldDefaults, PlainInitHasNoTargetAndIsEnabled) {
  Ptr<TouchField> field = engine::create<TouchField>();
  EXPECT_TRUE(field->enable());
  EXPECT_EQ(field->target(), nullptr);
  EXPECT_FALSE(field->selector());
  EXPECT_EQ(field->object(), nullptr);
}

}  // namespace
