/*
 * Keeps a tree in which a parent owns its children and each child points back with a bare pointer.
 * Entering and leaving the screen travel down the tree as onEnter and onExit, which also resume or
 * pause the node's actions and schedules in the director's two managers. Child order and the local
 * transform are worked out lazily: a change raises a flag, and the next reader sorts or rebuilds.
 * Drawing passes world transforms down the tree, while coordinate conversions climb the parent
 * chain.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/touch/Touch.h"

namespace engine {

namespace {
std::atomic<uint64_t> gArrivalCounter{0};

Scheduler& scheduler() { return Director::instance().scheduler(); }
ActionManager& actions() { return Director::instance().actionManager(); }
}  // namespace

Node::Node() = default;

Node::~Node() {
  // Children may outlive us through other references; they must not point back.
  for (const Ptr<Node>& child : children_) child->parent_ = nullptr;
  scheduler().unscheduleAllForTarget(this);
  actions().removeAllActionsFromTarget(this);
}

// ---- Hierarchy ------------------------------------------------------------------------

void Node::addChild(Ptr<Node> child) {
  // Read before the move: the arguments of one call are evaluated in no fixed order, so z_ might
  // be read through an already emptied pointer.
  const int z = child ? child->z_ : 0;
  addChild(std::move(child), z);
}

void Node::addChild(Ptr<Node> child, int z) {
  const int tag = child ? child->tag_ : kNodeTagInvalid;
  addChild(std::move(child), z, tag);
}

void Node::addChild(Ptr<Node> child, int z, int tag) {
  // A node has one parent; adding it elsewhere without removing it first is a caller bug
  // that we refuse rather than corrupt two trees.
  if (!child || child->parent_ || child.get() == this) return;
  child->tag_ = tag;
  Node* raw = child.get();
  insertChild(std::move(child), z);
  if (running_) {
    raw->onEnter();
    raw->onEnterTransitionDidFinish();
  }
}

void Node::insertChild(Ptr<Node> child, int z) {
  child->z_ = z;
  child->orderOfArrival_ = gArrivalCounter.fetch_add(1, std::memory_order_relaxed);
  child->parent_ = this;
  children_.push_back(std::move(child));
  childrenDirty_ = true;
}

const std::vector<Ptr<Node>>& Node::children() const {
  sortChildrenIfNeeded();
  return children_;
}

// Orders by z, then by arrival: children with (z, arrival) of (1, 5), (0, 9) and (1, 7) end up as
// 9, 5, 7, so of two with equal z the later arrival is drawn on top.
void Node::sortChildrenIfNeeded() const {
  if (!childrenDirty_) return;
  std::stable_sort(children_.begin(), children_.end(), [](const Ptr<Node>& a, const Ptr<Node>& b) {
    return a->z_ != b->z_ ? a->z_ < b->z_ : a->orderOfArrival_ < b->orderOfArrival_;
  });
  childrenDirty_ = false;
}

Node* Node::getChildByTag(int tag) const {
  if (tag == kNodeTagInvalid) return nullptr;
  for (const Ptr<Node>& child : children()) {
    if (child->tag_ == tag) return child.get();
  }
  return nullptr;
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  std::vector<Ptr<Node>> old;
  // Emptied before any call-back runs, so a child that an onExit adds to this node goes into the
  // fresh list and survives the removal.
  old.swap(children_);
  for (const Ptr<Node>& child : old) {
    // A sibling's onExit may already have taken this one out (and exited it).
    if (child->parent_ != this) continue;
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
  }
  // `old` goes last: a child's destructor must not find itself in our list.
}

void Node::detachChild(Node* child, bool cleanup) {
  // Held until the end: the child may be the one whose call-back removed it.
  Ptr<Node> keep(child);
  // The child leaves while parent_ still points here. Its place in the list is looked up only
  // afterwards, because these call-backs may add, remove or sort siblings.
  if (running_) child->onExit();
  if (cleanup) child->cleanup();
  child->parent_ = nullptr;
  auto it = std::find(children_.begin(), children_.end(), keep);
  // Not found when a call-back removes a sibling while removeAllChildren has the list swapped out.
  if (it != children_.end()) children_.erase(it);
}

void Node::reorderChild(Node* child, int z) {
  if (!child || child->parent_ != this) return;
  child->z_ = z;
  // The fresh number moves the child behind its siblings of the same z in the order, even when z
  // itself is unchanged.
  child->orderOfArrival_ = gArrivalCounter.fetch_add(1, std::memory_order_relaxed);
  childrenDirty_ = true;
}

// ---- Transform ---------------------------------------------------------------------------

void Node::markTransformDirty() { transformDirty_ = true; }

void Node::setPosition(Vec2 p) {
  position_ = p;
  markTransformDirty();
}

void Node::setAnchorPoint(Vec2 a) {
  anchor_ = a;
  markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  ignoreAnchor_ = ignore;
  markTransformDirty();
}

void Node::setContentSize(Size s) {
  size_ = s;
  markTransformDirty();
}

void Node::setScale(float s) {
  scaleX_ = scaleY_ = s;
  markTransformDirty();
}

void Node::setScaleX(float s) {
  scaleX_ = s;
  markTransformDirty();
}

void Node::setScaleY(float s) {
  scaleY_ = s;
  markTransformDirty();
}

void Node::setRotation(float degrees) {
  rotation_ = degrees;
  markTransformDirty();
}

AffineTransform Node::nodeToParentTransform() const {
  if (!transformDirty_) return transform_;
  const Vec2 anchorPts = anchorPointInPoints();
  Vec2 origin = position_;
  if (ignoreAnchor_) origin += anchorPts;
  // Clockwise rotation in a y-up space.
  const float rad = -degreesToRadians(rotation_);
  // Most nodes never turn: their cosine is 1 and their sine the (signed) zero itself.
  const float c = rad == 0 ? 1 : std::cos(rad), s = rad == 0 ? rad : std::sin(rad);
  // At 90 degrees c is 0 and s is -1, so at scale 1 the offset (1, 0) turns into (0, -1): a
  // clockwise quarter turn.
  AffineTransform t{c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, origin.x, origin.y};
  // Move the anchor to the origin before scaling and rotating.
  if (anchorPts.x != 0 || anchorPts.y != 0) {
    // With position (100, 100), scale 2, no rotation and the anchor at (50, 20) points, the corner
    // lands on (0, 60) and the anchor on the position. With the anchor ignored, origin starts at
    // (150, 120) and the corner lands on (50, 80).
    t.tx -= t.a * anchorPts.x + t.c * anchorPts.y;
    t.ty -= t.b * anchorPts.x + t.d * anchorPts.y;
  }
  transform_ = t;
  transformDirty_ = false;
  return t;
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  // The node's own transform comes first, then each ancestor outwards. The product is not cached,
  // so a moved ancestor needs no flag on its descendants.
  for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->nodeToParentTransform());
  return t;
}

Rect Node::boundingBox() const {
  return nodeToParentTransform().applyToRect({0, 0, size_.width, size_.height});
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
  const AffineTransform t = nodeToWorldTransform();
  if (!t.invertible()) return kNoHitPoint;
  const Vec2 p = t.inverted().apply(worldPoint);
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return kNoHitPoint;
  return p;
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
  const Vec2 p = convertToNodeSpace(worldPoint);
  // The marker must come back unshifted, or a caller comparing with kNoHitPoint would take it for
  // an ordinary point.
  if (p == kNoHitPoint) return p;
  return p - anchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
  return convertToWorldSpace(nodePoint + anchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch& touch) const {
  return convertToNodeSpace(Director::instance().convertToGL(touch.locationInView()));
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch& touch) const {
  return convertToNodeSpaceAR(Director::instance().convertToGL(touch.locationInView()));
}

// ---- Lifecycle -------------------------------------------------------------------------------

void Node::onEnter() {
  // Set first, so that addChild enters a child added during the loop at once; the snapshot does
  // not hold that child, so it is not entered twice.
  running_ = true;
  // A snapshot: a child's onEnter may add or remove siblings.
  const std::vector<Ptr<Node>> kids = children();
  for (const Ptr<Node>& child : kids) {
    if (child->parent_ == this) child->onEnter();
  }
  resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
  const std::vector<Ptr<Node>> kids = children();
  for (const Ptr<Node>& child : kids) {
    if (child->parent_ == this) child->onEnterTransitionDidFinish();
  }
}

void Node::onExit() {
  pauseSchedulerAndActions();
  // Cleared before the children exit, so that an action or schedule their call-backs start on this
  // node is registered as paused.
  running_ = false;
  const std::vector<Ptr<Node>> kids = children();
  for (const Ptr<Node>& child : kids) {
    if (child->parent_ == this) child->onExit();
  }
}

// Covers the whole subtree whether or not it ever entered, as a scene dropped before its first
// frame needs. The children stay attached.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllSelectors();
  const std::vector<Ptr<Node>> kids = children();
  for (const Ptr<Node>& child : kids) child->cleanup();
}

// ---- Actions -----------------------------------------------------------------------------------

Action* Node::runAction(Ptr<Action> action) {
  Action* raw = action.get();
  // On a node that is not running the action is added paused, and onEnter resumes it.
  actions().addAction(std::move(action), this, !running_);
  return raw;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions().removeAction(action); }
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }
size_t Node::numberOfRunningActions() const { return actions().numberOfRunningActionsInTarget(this); }

// ---- Scheduling ----------------------------------------------------------------------------------

void Node::scheduleUpdate(int priority) { scheduler().scheduleUpdate(this, priority, !running_); }
void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::schedule(const std::string& key, std::function<void(float)> fn, float interval,
                    unsigned repeat, float delay) {
  scheduler().schedule(this, key, std::move(fn), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(const std::string& key, std::function<void(float)> fn, float delay) {
  scheduler().schedule(this, key, std::move(fn), 0, 0, delay, !running_);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(this, key); }
void Node::unscheduleAllSelectors() { scheduler().unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
  scheduler().pauseTarget(this);
  actions().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
  scheduler().resumeTarget(this);
  actions().resumeTarget(this);
}

// ---- Drawing ---------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  if (!visible_) return;
  const AffineTransform world = nodeToParentTransform().concat(parentToWorld);
  sortChildrenIfNeeded();
  size_t i = 0;
  // Relies on the sorted list: this loop stops at the first z of 0 or more, and the second carries
  // on from the same i. Children with z of -1, 0 and 2 give the order -1, this node, 0, 2.
  for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(renderer, world);
  draw(renderer, world);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

}  // namespace engine
