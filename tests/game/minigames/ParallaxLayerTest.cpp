/*
 * Tests ParallaxLayer from the bottom up: the geometry it needs to decide what is in sight, then
 * the layer itself inside a small scene. A step moves the layer's children, not the layer, and
 * then scans the auto-deleted ones, removing those whose edges no longer meet the visible frame. A
 * protected child is spared until it has been seen once. Children, exclusions and protections sit
 * in separate lists, and several tests check that a removed node leaves them all.
 */
#include <gtest/gtest.h>

#include "engine/actions/MoveActions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/minigames/ParallaxLayer.h"

namespace {

using bsk::ParallaxLayer;
using engine::Rect;
using engine::Vec2;

TEST(ParallaxGeometry, OnlyAProperCrossingOfSegmentsCounts) {
  struct Case {
    Vec2 p1, p2, q1, q2;
    bool expected;
    const char* what;
  };
  // Each segment's ends must lie strictly on either side of the other segment, so touching and
  // overlapping do not count. In the last case the lines meet at (10, 10), just past the second
  // segment's end at (11, 9).
  const Case cases[] = {
      {{0, 0}, {10, 10}, {0, 10}, {10, 0}, true, "an X"},
      {{0, 0}, {10, 0}, {5, 0}, {5, 10}, false, "a T: one end on the other segment"},
      {{0, 0}, {10, 0}, {10, 0}, {10, 10}, false, "touching at an end point"},
      {{0, 0}, {10, 0}, {5, 0}, {15, 0}, false, "collinear and overlapping"},
      {{0, 0}, {10, 0}, {0, 1}, {10, 1}, false, "parallel"},
      {{0, 0}, {10, 10}, {20, 0}, {11, 9}, false, "the lines cross beyond the second segment"},
  };
  for (const Case& c : cases) EXPECT_EQ(bsk::segmentsIntersect(c.p1, c.p2, c.q1, c.q2), c.expected) << c.what;
}

TEST(ParallaxGeometry, ASegmentMeetsARectangleByAnEndInsideOrACrossing) {
  const Rect r{0, 0, 10, 10};
  struct Case {
    Vec2 p1, p2;
    bool expected;
    const char* what;
  };
  // A point is inside from the left and bottom edges up to, but not including, the right and top
  // ones: x = 0 is in, x = 10 is out. The line along x = 10 has no end inside and only touches
  // corners or overlaps the right edge, which is no proper crossing.
  const Case cases[] = {
      {{5, 5}, {20, 20}, true, "one end inside"},
      {{0, 0}, {-5, -5}, true, "an end on the bottom-left corner (left and bottom edges are inside)"},
      {{10, 5}, {20, 5}, false, "an end on the right edge (outside)"},
      {{5, 10}, {5, 20}, false, "an end on the top edge (outside)"},
      {{-5, 5}, {15, 5}, true, "straight through, no end inside"},
      {{10, -5}, {10, 15}, false, "along the right edge line"},
      {{20, 0}, {20, 10}, false, "beside it"},
  };
  for (const Case& c : cases) EXPECT_EQ(bsk::segmentIntersectsRect(c.p1, c.p2, r), c.expected) << c.what;
}

TEST(ParallaxGeometry, RectanglesMeetByTheirEdges) {
  const Rect frame{0, 0, 480, 320};
  struct Case {
    Rect a;
    bool expected;
    const char* what;
  };
  // The answer is yes when an edge of the first rectangle meets the frame. The enclosing one has
  // its edges at x -10 and 490 and y -10 and 330, all passing outside, so it does not meet the
  // frame although it covers it. The point at the origin has edges of no length whose ends are
  // inside.
  const Case cases[] = {
      {{100, 100, 50, 50}, true, "inside"},
      {{460, 100, 50, 50}, true, "across the right edge"},
      {{-40, -40, 50, 50}, true, "across the bottom-left corner"},
      {{480, 100, 50, 50}, false, "its left edge on the frame's right edge"},
      {{100, 320, 50, 50}, false, "its bottom edge on the frame's top edge"},
      {{-10, -10, 500, 340}, false, "enclosing the frame, no corner inside"},
      {{500, 100, 50, 50}, false, "right of it"},
      {{0, 0, 0, 0}, true, "a point at the frame's origin"},
  };
  for (const Case& c : cases) EXPECT_EQ(bsk::rectIntersectsRectByEdges(c.a, frame), c.expected) << c.what;
  // A frame without width or height holds no point, because its left edge is also its excluded
  // right edge.
  EXPECT_FALSE(bsk::rectIntersectsRectByEdges({10, 10, 5, 5}, Rect{})) << "the zero frame meets nothing";
}

class ParallaxLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The director is shared by the whole process, so each test clears it before and after. The
    // step of zero length follows the change of scene without letting any time pass for actions.
    engine::Director::instance().reset();
    layer = engine::create<ParallaxLayer>();
    scene = engine::create<engine::Scene>();
    scene->addChild(layer);
    engine::Director::instance().replaceScene(scene);
    engine::Director::instance().step(0);
  }
  void TearDown() override {
    layer.reset();
    scene.reset();
    engine::Director::instance().reset();
  }

  // A 20 x 20 node with its anchor in the middle.
  static engine::Ptr<engine::Node> box(Vec2 at) {
    // With the anchor in the middle the rectangle reaches 10 points to each side of the position:
    // a box at x 530 covers 520 to 540.
    engine::Ptr<engine::Node> node = engine::create<engine::Node>();
    node->setContentSize({20, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(at);
    return node;
  }

  engine::Ptr<engine::Scene> scene;
  engine::Ptr<ParallaxLayer> layer;
};

// The zero frame is the state until setScreenVisibleFrame() is called. Nothing can be in sight in
// it, which is why most tests below set a frame first.
TEST_F(ParallaxLayerTest, StartsWithRatioOneAndTheZeroFrame) {
  EXPECT_FLOAT_EQ(layer->parallaxRatio(), 1.0f);
  EXPECT_EQ(layer->screenVisibleFrame(), Rect{});
}

TEST_F(ParallaxLayerTest, AStepMovesEveryChildButTheExcludedOnesByTheRatio) {
  layer->setParallaxRatio(2.0f);
  engine::Ptr<engine::Node> moving = box({100, 50});
  engine::Ptr<engine::Node> still = box({100, 60});
  engine::Ptr<engine::Node> later = box({100, 70});
  layer->addChild(moving);
  // The last argument excludes the child from moving right away, just as ignoreMove() does for a
  // node that is already a child.
  layer->addChild(still, 3, true);
  layer->ignoreMove(later.get());  // not a child yet: no effect
  layer->addChild(later);
  // The ratio of 2 turns the step into (-6, 2): x goes from 100 to 94 and y from 50 to 52.
  layer->moveByStep({-3, 1});
  EXPECT_EQ(moving->position(), (Vec2{94, 52}));
  EXPECT_EQ(still->position(), (Vec2{100, 60}));
  EXPECT_EQ(later->position(), (Vec2{94, 72}));
  EXPECT_EQ(layer->position(), (Vec2{0, 0}));
  layer->ignoreMove(moving.get());
  layer->moveByStep({-3, 0});
  EXPECT_EQ(moving->position(), (Vec2{94, 52}));
}

TEST_F(ParallaxLayerTest, WithTheZeroFrameOnlyProtectedChildrenSurvive) {
  engine::Ptr<engine::Node> plain = box({10, 10});
  engine::Ptr<engine::Node> protectedOne = box({10, 10});
  layer->addAutoDeletedChild(plain, 1);
  layer->addAutoDeletedChild(protectedOne, 1, true);
  layer->moveByStep({0, 0});  // no move, but the scan runs
  EXPECT_EQ(plain->parent(), nullptr);
  // Nothing is ever seen in the zero frame, so the protection never ends, however far the child is
  // moved.
  for (int i = 0; i < 5; ++i) layer->moveByStep({-10, 0});
  EXPECT_TRUE(layer->isChild(protectedOne.get()));
}

TEST_F(ParallaxLayerTest, AChildBornRightOfTheFrameWaitsToBeSeenThenGoesOnceItHasLeft) {
  layer->setScreenVisibleFrame({0, 0, 480, 320});
  engine::Ptr<engine::Node> item = box({530, 100});  // rectangle 520..540
  // Only there to give the node a running action, so that the clean-up can be checked at the end.
  // No time passes in this test, so it does not move the node.
  item->runAction(engine::MoveBy::create(100, {0, 1}));
  // Here the second argument is the protection and not a stacking order, as the entry in
  // laterDeleted() shows.
  layer->addAutoDeletedChild(item, true);
  layer->moveByStep({-20, 0});  // 500..520: not seen yet, kept
  layer->moveByStep({-20, 0});  // 480..500: the left edge on the frame's edge is not seen
  EXPECT_TRUE(layer->isChild(item.get()));
  EXPECT_EQ(layer->laterDeleted().size(), 1u);
  // The left edge is now at 460, inside the frame. This first sight ends the protection, and from
  // here on the node is treated like any other auto-deleted child.
  layer->moveByStep({-20, 0});  // 460..480: seen
  EXPECT_TRUE(layer->laterDeleted().empty());
  float before = 0;
  // From x 470 it takes 25 steps of 20 to reach -30. At -10 the right edge is at 0, which still
  // counts as inside. The test's own pointer keeps the node readable after its removal.
  for (int steps = 0; layer->isChild(item.get()); ++steps) {
    ASSERT_LT(steps, 100);
    before = item->position().x;
    layer->moveByStep({-20, 0});
  }
  EXPECT_FLOAT_EQ(before, -10) << "still seen while its right edge is on the frame's left edge";
  EXPECT_FLOAT_EQ(item->position().x, -30) << "gone in the first step that took it wholly out";
  EXPECT_EQ(item->numberOfRunningActions(), 0u) << "removed with clean-up";
  EXPECT_TRUE(layer->autoDeletedChildren().empty());
}

TEST_F(ParallaxLayerTest, EveryChildOutOfSightGoesInTheSameStep) {
  layer->setScreenVisibleFrame({0, 0, 480, 320});
  std::vector<engine::Ptr<engine::Node>> items;
  // After the step they stand at -35, -25, 160 and -15, so only the third is in sight. Two
  // neighbours go together and one follows the survivor: a scan that skipped an entry after
  // erasing one would leave a node behind.
  for (float x : {5.f, 15.f, 200.f, 25.f}) {
    items.push_back(box({x, 100}));
    layer->addAutoDeletedChild(items.back());
  }
  layer->moveByStep({-40, 0});
  EXPECT_EQ(items[0]->parent(), nullptr);
  EXPECT_EQ(items[1]->parent(), nullptr);
  EXPECT_EQ(items[3]->parent(), nullptr);
  EXPECT_TRUE(layer->isChild(items[2].get()));
  EXPECT_EQ(layer->autoDeletedChildren().size(), 1u);
}

TEST_F(ParallaxLayerTest, ALargeChildCoveringTheWholeFrameCountsAsOutOfSight) {
  layer->setScreenVisibleFrame({0, 0, 480, 320});
  // Placed by its bottom-left corner, the wall covers x -60 to 540 and y -40 to 360. All its edges
  // pass outside the frame, so the edge test finds nothing in sight.
  engine::Ptr<engine::Node> wall = engine::create<engine::Node>();
  wall->setContentSize({600, 400});
  wall->setPosition(-60, -40);
  layer->addAutoDeletedChild(wall);
  layer->moveByStep({0, 0});
  EXPECT_EQ(wall->parent(), nullptr);
}

TEST_F(ParallaxLayerTest, DeleteNowForgetsTheNodeEverywhereAndRemovesItFromAnyParent) {
  engine::Ptr<engine::Node> item = box({10, 10});
  // Protected and then excluded from moving, the node is in all three lists at once, and one call
  // has to clear them all.
  layer->addAutoDeletedChild(item, 2, true);
  layer->ignoreMove(item.get());
  item->runAction(engine::MoveBy::create(5, {10, 0}));
  layer->deleteNow(item.get());
  EXPECT_EQ(item->parent(), nullptr);
  EXPECT_EQ(item->numberOfRunningActions(), 0u);
  EXPECT_TRUE(layer->autoDeletedChildren().empty());
  EXPECT_TRUE(layer->laterDeleted().empty());
  EXPECT_TRUE(layer->ignoredChildren().empty());

  // A child of the scene that the layer has never known: deleteNow() acts on whatever parent the
  // node has. A null node is accepted and changes nothing.
  engine::Ptr<engine::Node> elsewhere = box({0, 0});
  scene->addChild(elsewhere);
  layer->deleteNow(elsewhere.get());
  EXPECT_EQ(elsewhere->parent(), nullptr);
  layer->deleteNow(nullptr);
}

TEST_F(ParallaxLayerTest, AnExcludedChildTheScanRemovesIsNotHeldOn) {
  // A cone thrown off the road is excluded from moving and still auto-deleted: once the scan
  // removes it, the plane must not keep it in its excluded list for the rest of the play.
  layer->setScreenVisibleFrame({0, 0, 480, 320});
  // Covers x -60 to -40, already left of the frame. Being excluded keeps it from moving but not
  // from being scanned.
  engine::Ptr<engine::Node> cone = box({-50, 100});
  layer->addAutoDeletedChild(cone);
  layer->ignoreMove(cone.get());
  layer->moveByStep({-1, 0});
  EXPECT_EQ(cone->parent(), nullptr);
  EXPECT_TRUE(layer->ignoredChildren().empty());
}

}  // namespace
