/*
 * Checks how nodes map points between their own space, their parents' and the world. Nodes are
 * built from poses, hung under each other, and their converted points compared with values worked
 * out by hand, often in both directions. Rotations are in degrees and clockwise, with y pointing
 * up. A node flattened to scale 0 cannot be mapped back into, so such conversions must give a
 * point that hit tests reject. The last test starts from touches, whose y runs down, and repeats
 * on each device profile.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/touch/Touch.h"

using engine::create;
using engine::make;
using engine::Node;
using engine::Ptr;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// The defaults describe a node that changes nothing, so a case spells out only the leading values
// it needs, in the order of the constructor.
struct Pose {
  Pose(Vec2 p = {}, float sx = 1, float sy = 1, float r = 0, Vec2 a = {}, Size s = {}, bool ignore = false)
      : position(p), scaleX(sx), scaleY(sy), rotation(r), anchor(a), size(s), ignoreAnchor(ignore) {}
  Vec2 position;
  float scaleX, scaleY;
  float rotation;
  Vec2 anchor;
  Size size;
  // When true, the position places the node's corner (0, 0) instead of its anchor.
  bool ignoreAnchor;
};

Ptr<Node> posed(const Pose& p) {
  Ptr<Node> n = create<Node>();
  n->setPosition(p.position);
  n->setScaleX(p.scaleX);
  n->setScaleY(p.scaleY);
  n->setRotation(p.rotation);
  n->setContentSize(p.size);
  n->setAnchorPoint(p.anchor);
  n->setIgnoreAnchorPointForPosition(p.ignoreAnchor);
  return n;
}

// Allows 0.001 on each axis, because sines and chained float products don't come out exact.
void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

}  // namespace

TEST(NodeTransform, LocalPointsReachTheWorldThroughTheirParents) {
  struct Case {
    const char* what;
    Pose parent, child;
    Vec2 local, world;
  };
  // A point loses the anchor in points, is scaled, turned and moved to the position, and then goes
  // through the parent likewise. In "scaled parent" (1, 1) + (10, 20) = (11, 21), doubled (22,
  // 42), plus (100, 50) gives (122, 92). A turn by 90 takes (x, y) to (y, -x): in "rotation about
  // the anchor" (40, 10) - (20, 10) = (20, 0) becomes (0, -20) and lands on (100, 80).
  const Case cases[] = {
      {"moved parent", {{100, 50}}, {{10, 20}}, {0, 0}, {110, 70}},
      {"scaled parent", {{100, 50}, 2, 2}, {{10, 20}}, {1, 1}, {122, 92}},
      {"rotated parent turns clockwise", {{0, 0}, 1, 1, 90}, {{10, 0}}, {0, 0}, {0, -10}},
      {"rotated and scaled parent", {{5, 5}, 2, 2, 90}, {{10, 0}}, {0, 0}, {5, -15}},
      {"anchor at the centre", {}, {{100, 100}, 1, 1, 0, {0.5f, 0.5f}, {40, 20}}, {0, 0}, {80, 90}},
      {"anchor lands on the position", {}, {{100, 100}, 1, 1, 0, {0.5f, 0.5f}, {40, 20}}, {20, 10}, {100, 100}},
      {"ignored anchor puts the corner on the position",
       {}, {{100, 100}, 1, 1, 0, {0.5f, 0.5f}, {40, 20}, true}, {0, 0}, {100, 100}},
      {"rotation about the anchor", {}, {{100, 100}, 1, 1, 90, {0.5f, 0.5f}, {40, 20}}, {40, 10}, {100, 80}},
      {"separate x and y scale", {}, {{5, 5}, 2, 3}, {1, 1}, {7, 8}},
      {"scale about the anchor", {}, {{50, 50}, 2, 2, 0, {1, 1}, {10, 10}}, {0, 0}, {30, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ptr<Node> parent = posed(c.parent);
    Ptr<Node> child = posed(c.child);
    parent->addChild(child);
    expectNear(child->convertToWorldSpace(c.local), c.world);
    expectNear(child->convertToNodeSpace(c.world), c.local);
  }
}

TEST(NodeTransform, ChangesAfterAReadAreSeen) {
  Ptr<Node> parent = posed({{10, 10}});
  Ptr<Node> child = posed({{1, 1}});
  parent->addChild(child);
  // Read once before the changes, so a transform kept from this read would show up as a wrong
  // result below.
  expectNear(child->convertToWorldSpace({0, 0}), {11, 11});
  parent->setPosition(20, 20);
  child->setScale(2);
  // (1, 0) doubled is (2, 0), plus (1, 1) is (3, 1), plus the parent's new (20, 20) is (23, 21).
  expectNear(child->convertToWorldSpace({1, 0}), {23, 21});
}

TEST(NodeTransform, RoundTripsThroughADeepTree) {
  // Uneven scales under different rotations shear the axes, so the way back needs a full matrix
  // inverse; undoing one summed angle and one scale would not do.
  Ptr<Node> a = posed({{300, 200}, 1.5f, 0.75f, 30, {0.5f, 0.5f}, {200, 100}});
  Ptr<Node> b = posed({{20, -40}, 0.5f, 2, -115, {0.2f, 0.8f}, {60, 30}});
  Ptr<Node> c = posed({{7, 9}, 3, 3, 12.5f, {1, 0}, {10, 10}, true});
  a->addChild(b);
  b->addChild(c);
  for (Vec2 p : {Vec2{0, 0}, Vec2{5, 5}, Vec2{-13.25f, 88}, Vec2{1000, -3}}) {
    expectNear(c->convertToNodeSpace(c->convertToWorldSpace(p)), p);
    expectNear(c->convertToNodeSpaceAR(c->convertToWorldSpaceAR(p)), p);
    expectNear(c->convertToWorldSpace(c->convertToNodeSpace(p)), p);
  }
  // The AR versions are the plain ones shifted by the anchor in points.
  expectNear(c->convertToWorldSpaceAR({0, 0}), c->convertToWorldSpace(c->anchorPointInPoints()));
}

TEST(NodeTransform, BoundingBoxIsTheContentInParentSpace) {
  Ptr<Node> n = posed({{100, 100}, 2, 2, 0, {0.5f, 0.5f}, {40, 20}});
  // The size doubles to 80 by 40 with its centre on (100, 100), so the origin is (100 - 40, 100 -
  // 20).
  EXPECT_EQ(n->boundingBox(), Rect(60, 80, 80, 40));
  n->setRotation(90);
  // A quarter turn about the same centre swaps the sides to 40 by 80, which moves the origin to
  // (80, 60).
  const Rect turned = n->boundingBox();
  EXPECT_NEAR(turned.origin.x, 80, 1e-3f);
  EXPECT_NEAR(turned.origin.y, 60, 1e-3f);
  EXPECT_NEAR(turned.size.width, 40, 1e-3f);
  EXPECT_NEAR(turned.size.height, 80, 1e-3f);
}

// Frogs pop in from scale 0: a tap on such a node (or inside a parent at scale 0) must be
// a miss, never a NaN that some comparison lets through.
TEST(NodeTransform, CollapsedNodesConvertToTheNoHitPoint) {
  struct Case {
    const char* what;
    float parentScaleX, parentScaleY, childScaleX, childScaleY;
  };
  // One flat axis is enough: the determinant becomes 0 and no inverse exists, wherever in the
  // chain of parents it happens.
  const Case cases[] = {
      {"node at scale 0", 1, 1, 0, 0},
      {"node flattened in x", 1, 1, 0, 1},
      {"node flattened in y", 1, 1, 1, 0},
      {"ancestor at scale 0", 0, 0, 1, 1},
      {"ancestor flattened in x", 0, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ptr<Node> grandparent = posed({{10, 10}});
    Ptr<Node> parent = posed({{100, 100}, c.parentScaleX, c.parentScaleY});
    Ptr<Node> child = posed({{0, 0}, c.childScaleX, c.childScaleY, 0, {0.5f, 0.5f}, {50, 50}});
    grandparent->addChild(parent);
    parent->addChild(child);
    const Vec2 world{110, 110};  // right where the collapsed node sits
    EXPECT_EQ(child->convertToNodeSpace(world), engine::kNoHitPoint);
    EXPECT_EQ(child->convertToNodeSpaceAR(world), engine::kNoHitPoint);
    EXPECT_FALSE(Rect({0, 0}, child->contentSize()).containsPoint(child->convertToNodeSpace(world)));
    // With a huge point, products can overflow to infinity, and infinity times 0 is NaN. Ordered
    // comparisons with NaN are false, so a check for lying outside would not catch it.
    const Vec2 far = child->convertToNodeSpace({1e30f, -1e30f});
    EXPECT_FALSE(std::isnan(far.x) || std::isnan(far.y));
  }
}

TEST(NodeTransform, RectanglesHoldTheirEdgesButAnEmptyOneHoldsNothing) {
  struct Case {
    Rect rect;
    Vec2 point;
    bool inside;
  };
  // The rectangle covers x from 10 to 40 and y from 20 to 60, edges included. Without width or
  // height it holds not even its own origin.
  const Case cases[] = {
      {{10, 20, 30, 40}, {10, 20}, true},        {{10, 20, 30, 40}, {40, 60}, true},
      {{10, 20, 30, 40}, {25, 40}, true},        {{10, 20, 30, 40}, {9.999f, 30}, false},
      {{10, 20, 30, 40}, {25, 60.001f}, false},  {{10, 20, 0, 0}, {10, 20}, false},
      {{10, 20, 0, 40}, {10, 30}, false},        {{10, 20, 30, 0}, {20, 20}, false},
      {{10, 20, 30, 40}, engine::kNoHitPoint, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.rect.containsPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
  }
}

TEST(NodeTransform, NodeAtScaleZeroIsMissedRightOnItsPosition) {
  Ptr<Node> parent = posed({{0, 0}});
  Ptr<Node> child = posed({{100, 100}, 0, 0, 0, {0.5f, 0.5f}, {50, 50}});
  parent->addChild(child);
  // The box shrinks to a point at (100, 100), exactly where the tap lands, so only the rule for
  // empty rectangles makes this a miss.
  EXPECT_FALSE(child->boundingBox().containsPoint(parent->convertToNodeSpace({100, 100})));
}

TEST(NodeTransform, ParentAtScaleZeroMakesTheBoundingBoxTestAMiss) {
  Ptr<Node> parent = posed({{100, 100}, 0, 0});
  Ptr<Node> child = posed({{0, 0}, 1, 1, 0, {0.5f, 0.5f}, {50, 50}});
  parent->addChild(child);
  // Here the child's box keeps its size and runs from (-25, -25) to (25, 25) in the parent. Had
  // the conversion fallen back to (0, 0), the tap would count as a hit.
  EXPECT_FALSE(child->boundingBox().containsPoint(parent->convertToNodeSpace({100, 100})));
}

class TouchConversion : public coretest::DirectorTest {};

TEST_F(TouchConversion, ViewPointsFlipIntoSceneSpaceOnEachDevice) {
  for (const engine::DeviceProfile& device : engine::DeviceProfile::all()) {
    SCOPED_TRACE(std::string(device.name));
    // Comes before the conversions because the flip depends on this device's screen height.
    director.reset(device);
    const float h = device.screenPoints.height;
    Ptr<Node> n = posed({{10, 20}});
    auto touch = make<engine::Touch>(1, Vec2{15, 5});
    // The touch is 5 below the top edge, which is h - 5 in the scene; taking off the node's (10,
    // 20) leaves (5, h - 25).
    expectNear(n->convertTouchToNodeSpace(*touch), {5, h - 5 - 20});
    EXPECT_EQ(director.convertToGL({15, 5}), (Vec2{15, h - 5}));
    EXPECT_EQ(director.convertToUI(director.convertToGL({15, 5})), (Vec2{15, 5}));

    // Measured from the anchor, which sits on the position, the result is the same as before.
    // Measured from the corner, each axis would be 2 larger, half the size.
    Ptr<Node> centred = posed({{10, 20}, 1, 1, 0, {0.5f, 0.5f}, {4, 4}});
    expectNear(centred->convertTouchToNodeSpaceAR(*touch), {5, h - 5 - 20});
  }
}
