/*
 * Scrolls a plane's children and drops those that have left the visible frame. Each step first
 * moves the children, then tests the auto-deleted ones at their new places by comparing rectangles
 * edge by edge. Three lists of strong references steer this: who may be removed, who has not been
 * seen yet and who does not move. A node that leaves the plane has to leave these lists too, or
 * they keep it alive.
 */
#include "game/minigames/ParallaxLayer.h"

#include <algorithm>

namespace bsk {

namespace {

using NodeList = std::vector<engine::Ptr<engine::Node>>;

bool listed(const NodeList& list, const engine::Node* node) {
  return std::any_of(list.begin(), list.end(), [node](const engine::Ptr<engine::Node>& n) { return n.get() == node; });
}

// Removes every occurrence.
void unlist(NodeList& list, const engine::Node* node) {
  std::erase_if(list, [node](const engine::Ptr<engine::Node>& n) { return n.get() == node; });
}

// Left and bottom edges inside, right and top edges outside.
bool containsHalfOpen(const engine::Rect& r, engine::Vec2 p) {
  return r.origin.x <= p.x && p.x < r.origin.x + r.size.width && r.origin.y <= p.y &&
         p.y < r.origin.y + r.size.height;
}

}  // namespace

// Each cross product tells on which side of one segment's line an end of the other lies; opposite
// signs for both segments mean a crossing. For (0,0)-(4,4) and (0,4)-(4,0), c1 = 16 and c2 = -16,
// then c3 = -16 and c4 = 16, so they cross. An end point on the other line gives a zero product,
// which the strict comparison rejects.
bool segmentsIntersect(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 q1, engine::Vec2 q2) {
  const engine::Vec2 d = q2 - q1;
  const float c1 = d.x * (p2.y - q1.y) - (p2.x - q1.x) * d.y;
  const float c2 = d.x * (p1.y - q1.y) - d.y * (p1.x - q1.x);
  if (!(c1 * c2 < 0)) return false;
  const engine::Vec2 e = p2 - p1;
  const float c3 = (q2.y - p1.y) * e.x - (q2.x - p1.x) * e.y;
  const float c4 = e.x * (q1.y - p1.y) - e.y * (q1.x - p1.x);
  return c3 * c4 < 0;
}

bool segmentIntersectsRect(engine::Vec2 p1, engine::Vec2 p2, const engine::Rect& rect) {
  // A segment wholly inside crosses no edge, so the end points must be tested as well as the
  // edges.
  if (containsHalfOpen(rect, p2) || containsHalfOpen(rect, p1)) return true;
  const float x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
  const engine::Vec2 edges[][2] = {
      {{x, y}, {x, y + h}},          // left
      {{x + w, y}, {x + w, y + h}},  // right
      {{x, y}, {x + w, y}},          // bottom
      {{x, y + h}, {x + w, y + h}},  // top
  };
  return std::any_of(std::begin(edges), std::end(edges),
                     [&](const engine::Vec2(&edge)[2]) { return segmentsIntersect(p1, p2, edge[0], edge[1]); });
}

// An `a` without size shrinks to a point and still counts while that point is inside `b`. An empty
// `b` is met by nothing.
bool rectIntersectsRectByEdges(const engine::Rect& a, const engine::Rect& b) {
  const float x = a.origin.x, y = a.origin.y, w = a.size.width, h = a.size.height;
  const engine::Vec2 edges[][2] = {
      {{x, y}, {x, y + h}},                  // left
      {{x, y + h}, {x + w, y + h}},          // top
      {{x + w, y + h}, {x + w, y}},          // right
      {{x + w, y}, {x, y}},                  // bottom
  };
  return std::any_of(std::begin(edges), std::end(edges),
                     [&](const engine::Vec2(&edge)[2]) { return segmentIntersectsRect(edge[0], edge[1], b); });
}

bool ParallaxLayer::init() {
  if (!engine::Layer::init()) return false;
  // Set the real frame before the first moveByStep: against this empty one every auto-deleted
  // child counts as out of sight, and those without the not-yet-seen flag are removed at once.
  screenVisibleFrame_ = {};
  parallaxRatio_ = 1.0f;
  autoDeletedChildren_.clear();
  laterDeleted_.clear();
  ignoredChildren_.clear();
  return true;
}

void ParallaxLayer::addChild(engine::Ptr<engine::Node> node, int z, bool withoutMove) {
  if (!node) return;
  engine::Node::addChild(node, z);
  if (withoutMove) ignoredChildren_.push_back(node);
}

void ParallaxLayer::ignoreMove(engine::Node* node) {
  if (node && isChild(node)) ignoredChildren_.emplace_back(node);
}

// The type of the second argument picks the overload: a bool is the not-yet-seen flag, an int is
// the z-order.
void ParallaxLayer::addAutoDeletedChild(engine::Ptr<engine::Node> node) { addAutoDeletedChild(node, false); }

void ParallaxLayer::addAutoDeletedChild(engine::Ptr<engine::Node> node, int z) {
  addAutoDeletedChild(std::move(node), z, false);
}

void ParallaxLayer::addAutoDeletedChild(engine::Ptr<engine::Node> node, bool notDeleteWithoutFirstVisible) {
  if (!node) return;
  engine::Node::addChild(node);
  autoDeletedChildren_.push_back(node);
  // A node is in this list only as long as it has not been seen, and always next to its entry in
  // autoDeletedChildren_.
  if (notDeleteWithoutFirstVisible) laterDeleted_.push_back(node);
}

void ParallaxLayer::addAutoDeletedChild(engine::Ptr<engine::Node> node, int z, bool notDeleteWithoutFirstVisible) {
  if (!node) return;
  engine::Node::addChild(node, z);
  autoDeletedChildren_.push_back(node);
  if (notDeleteWithoutFirstVisible) laterDeleted_.push_back(node);
}

bool ParallaxLayer::isChild(const engine::Node* node) const { return node && node->parent() == this; }

void ParallaxLayer::deleteNow(engine::Node* node) {
  if (!node) return;
  const engine::Ptr<engine::Node> keep(node);  // the lists may hold its last reference
  unlist(autoDeletedChildren_, node);
  unlist(ignoredChildren_, node);
  unlist(laterDeleted_, node);
  node->removeFromParent(true);
}

// A child at (100, 50) of size 40 x 20 with its anchor at (0.5, 0.5) has its corner at (80, 40)
// before the transform.
engine::Rect ParallaxLayer::worldRectOf(const engine::Node& child) const {
  const engine::Size size = child.contentSize();
  const engine::Vec2 anchor = child.anchorPoint();
  const engine::Vec2 corner{child.position().x - size.width * anchor.x, child.position().y - size.height * anchor.y};
  return {convertToWorldSpace(corner), size};
}

void ParallaxLayer::moveByStep(engine::Vec2 step) {
  const engine::Vec2 move = step * parallaxRatio_;
  // By index, reading the count anew: nothing here changes the list, but it stays safe if a
  // position setter ever does.
  for (size_t i = 0; i < children().size(); ++i) {
    engine::Node* child = children()[i].get();
    // Excluded children skip only the move; if they are also auto-deleted, the test below still
    // applies to them.
    if (listed(ignoredChildren_, child)) continue;
    child->setPosition(child->position() + move);
  }
  if (autoDeletedChildren_.empty()) return;

  // The copy keeps the loop valid while the member list shrinks, and its references keep each
  // child alive until the loop is done.
  const NodeList members = autoDeletedChildren_;  // each examined once, whatever is removed
  for (const engine::Ptr<engine::Node>& child : members) {
    if (!listed(autoDeletedChildren_, child.get())) continue;  // gone with an earlier one
    if (rectIntersectsRectByEdges(worldRectOf(*child), screenVisibleFrame_)) {
      // The first sighting ends the protection, so the next step that finds the child out of sight
      // removes it.
      unlist(laterDeleted_, child.get());
      continue;
    }
    if (listed(laterDeleted_, child.get())) continue;
    unlist(autoDeletedChildren_, child.get());
    unlist(ignoredChildren_, child.get());  // no longer a child: nothing to exclude
    // A node that has since moved to another parent is only forgotten here, whereas deleteNow
    // would take it from that parent too.
    if (child->parent() == this) child->removeFromParent(true);
  }
}

}  // namespace bsk
