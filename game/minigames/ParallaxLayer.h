#pragma once
// A scrolling plane of the skateboard road (Level11). The level never moves a camera: every
// frame it hands each plane the frame's step, and the plane moves its children by that step
// times its own ratio (the far background at half speed, the road at double speed).
//
// Children come in three kinds, which may overlap:
// - ordinary children (addChild): move with every step, never removed by the plane;
// - children excluded from moving (addChild(node, z, true), ignoreMove): stay where their own
//   actions put them while they are drawn in the plane's z-order;
// - auto-deleted children (addAutoDeletedChild): removed, with clean-up, by the first step at
//   which their rectangle no longer meets `screenVisibleFrame`; with the not-yet-seen flag they
//   are spared until their rectangle has met the frame once (items born off screen to the right
//   must first scroll in).
//
// Coordinates: steps in the plane's parent space (points); `screenVisibleFrame` and the
// children's rectangles in world points. The plane holds every listed node strongly until it
// leaves the lists. Main thread (init may run on the level-building worker).

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"

namespace bsk {

// Whether segment p1-p2 properly crosses segment q1-q2: touching at an end point, collinear
// and parallel segments do not count.
bool segmentsIntersect(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 q1, engine::Vec2 q2);
// Whether segment p1-p2 touches the rectangle: an end point inside it (left and bottom edges
// inside, right and top edges outside), or a proper crossing of one of its edges.
bool segmentIntersectsRect(engine::Vec2 p1, engine::Vec2 p2, const engine::Rect& rect);
// Whether any edge of `a` touches `b`. An `a` inside `b` counts; an `a` that encloses `b`
// without a corner inside it or an edge crossing it does not.
bool rectIntersectsRectByEdges(const engine::Rect& a, const engine::Rect& b);

class ParallaxLayer : public engine::Layer {
 public:
  bool init() override;
  std::string className() const override { return "ParallaxLayer"; }

  float parallaxRatio() const { return parallaxRatio_; }
  void setParallaxRatio(float ratio) { parallaxRatio_ = ratio; }
  engine::Rect screenVisibleFrame() const { return screenVisibleFrame_; }
  void setScreenVisibleFrame(const engine::Rect& frame) { screenVisibleFrame_ = frame; }

  using engine::Node::addChild;
  // Adds at z; with `withoutMove` the node is also excluded from the steps.
  void addChild(engine::Ptr<engine::Node> node, int z, bool withoutMove);
  // Excludes a node from the steps, only when it is a child now.
  void ignoreMove(engine::Node* node);

  void addAutoDeletedChild(engine::Ptr<engine::Node> node);
  void addAutoDeletedChild(engine::Ptr<engine::Node> node, int z);
  void addAutoDeletedChild(engine::Ptr<engine::Node> node, bool notDeleteWithoutFirstVisible);
  void addAutoDeletedChild(engine::Ptr<engine::Node> node, int z, bool notDeleteWithoutFirstVisible);

  bool isChild(const engine::Node* node) const;
  // Drops the node from every list and removes it from its parent (whichever that is) with
  // clean-up. A null node is ignored.
  void deleteNow(engine::Node* node);

  // One scroll step: moves every child not excluded by step x ratio, then removes the
  // auto-deleted children that are out of sight (see above).
  void moveByStep(engine::Vec2 step);

  // The lists, for tests and for the level's own checks.
  const std::vector<engine::Ptr<engine::Node>>& autoDeletedChildren() const { return autoDeletedChildren_; }
  const std::vector<engine::Ptr<engine::Node>>& laterDeleted() const { return laterDeleted_; }
  const std::vector<engine::Ptr<engine::Node>>& ignoredChildren() const { return ignoredChildren_; }

  // A child's rectangle in world points: its unscaled lower-left corner through this plane's
  // node-to-world transform, with its unscaled content size.
  engine::Rect worldRectOf(const engine::Node& child) const;

 private:
  float parallaxRatio_ = 1.0f;
  engine::Rect screenVisibleFrame_;
  std::vector<engine::Ptr<engine::Node>> autoDeletedChildren_;
  std::vector<engine::Ptr<engine::Node>> laterDeleted_;
  std::vector<engine::Ptr<engine::Node>> ignoredChildren_;
};

}  // namespace bsk
