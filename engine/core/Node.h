#pragma once
// The scene-graph node: transform, children, z-order, tag, visibility and lifecycle.
//
// Scheduling and actions live in Scheduler and ActionManager (owned by the Director);
// the methods here are thin forwards with this node as the target. Actions and schedules
// registered while the node is not running wait, paused, until it enters.
//
// Threading: a node tree that is not running may be built on any thread (the
// level-building worker builds whole scenes); a running tree belongs to the main thread, and
// so does any node whose actions or schedules the main thread has touched (see ActionManager).

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Action;
class ActionManager;
class Renderer;
class Touch;
namespace detail {
struct ActionEntry;
}

// Tag of a node that was given none.
inline constexpr int kNodeTagInvalid = -1;
// A timer that repeats until unscheduled.
inline constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max() - 1;
// What convertToNodeSpace answers for a node that collapses space (a scale of 0):
// a finite point outside any rectangle, so a hit test is a miss rather than NaN.
inline constexpr Vec2 kNoHitPoint{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};

// Key of a scheduled call-back: a name, or one made from a member-function pointer so that
// schedule(&Level::tick) and unschedule(&Level::tick) meet.
template <class T, class F>
std::string selectorKey(F T::*method) {
  std::string key = typeid(T).name();
  key += '#';
  const auto* bytes = reinterpret_cast<const unsigned char*>(&method);
  static constexpr char hex[] = "0123456789abcdef";
  for (size_t i = 0; i < sizeof(method); ++i) {
    key += hex[bytes[i] >> 4];
    key += hex[bytes[i] & 15];
  }
  return key;
}

class Node : public Ref {
 public:
  Node();
  ~Node() override;

  // Second construction phase; create<T>() calls it and answers null when it fails.
  virtual bool init() { return true; }
  // Name used by the scene dump and the logs.
  virtual std::string className() const { return "Node"; }

  // ---- Hierarchy -------------------------------------------------------------------
  void addChild(Ptr<Node> child);
  void addChild(Ptr<Node> child, int z);
  void addChild(Ptr<Node> child, int z, int tag);
  Node* parent() const { return parent_; }
  // Children sorted by z, then by the order they were added.
  const std::vector<Ptr<Node>>& children() const;
  size_t childrenCount() const { return children_.size(); }
  Node* getChildByTag(int tag) const;
  void removeFromParent(bool cleanup = true);
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void reorderChild(Node* child, int z);

  int zOrder() const { return z_; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  // ---- Transform (points, parent space) ----------------------------------------------
  Vec2 position() const { return position_; }
  void setPosition(Vec2 p);
  void setPosition(float x, float y) { setPosition({x, y}); }
  Vec2 anchorPoint() const { return anchor_; }
  void setAnchorPoint(Vec2 a);
  Vec2 anchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
  bool ignoreAnchorPointForPosition() const { return ignoreAnchor_; }
  void setIgnoreAnchorPointForPosition(bool ignore);
  Size contentSize() const { return size_; }
  virtual void setContentSize(Size s);
  float scale() const { return scaleX_; }  // meaningful when x and y agree
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  void setScale(float s);
  void setScaleX(float s);
  void setScaleY(float s);
  float rotation() const { return rotation_; }  // degrees, clockwise positive
  void setRotation(float degrees);
  bool isVisible() const { return visible_; }
  virtual void setVisible(bool v) { visible_ = v; }

  // Box of the content in the parent's space.
  virtual Rect boundingBox() const;
  AffineTransform nodeToParentTransform() const;
  AffineTransform nodeToWorldTransform() const;
  // Identity's inverse when the node collapses space is not defined; see kNoHitPoint.
  Vec2 convertToNodeSpace(Vec2 worldPoint) const;
  Vec2 convertToWorldSpace(Vec2 nodePoint) const;
  // The same, relative to the anchor point.
  Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
  Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
  // A touch's location (view space, origin top-left) into this node's space.
  Vec2 convertTouchToNodeSpace(const Touch& touch) const;
  Vec2 convertTouchToNodeSpaceAR(const Touch& touch) const;

  // ---- Lifecycle ----------------------------------------------------------------------
  // Overrides call the base version.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExit();
  // Stops this node's actions and schedules, and its children's.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // ---- Actions --------------------------------------------------------------------------
  // The action keeps this node alive while it runs.
  Action* runAction(Ptr<Action> action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t numberOfRunningActions() const;

  // ---- Scheduling ------------------------------------------------------------------------
  // Per-frame update: calls update(dt) once every frame; priority orders updates (lower first).
  void scheduleUpdate(int priority = 0);
  void unscheduleUpdate();
  virtual void update(float /*dt*/) {}

  // A timed call-back. Interval 0 runs every frame; the first frame a timer sees starts
  // its clock, so an interval-0 timer first gets 0. Scheduling a key again only changes
  // its interval. The timed call-backs are separate from the per-frame update.
  void schedule(const std::string& key, std::function<void(float)> fn, float interval = 0,
                unsigned repeat = kRepeatForever, float delay = 0);
  template <class T>
  void schedule(void (T::*method)(float), float interval = 0) {
    T* self = static_cast<T*>(this);
    schedule(selectorKey(method), [self, method](float dt) { (self->*method)(dt); }, interval);
  }
  // Runs once after `delay` seconds.
  void scheduleOnce(const std::string& key, std::function<void(float)> fn, float delay);
  void unschedule(const std::string& key);
  template <class T>
  void unschedule(void (T::*method)(float)) {
    unschedule(selectorKey(method));
  }
  bool isScheduled(const std::string& key) const;
  void unscheduleAllSelectors();

  void pauseSchedulerAndActions();
  void resumeSchedulerAndActions();

  // ---- Drawing ---------------------------------------------------------------------------------
  // Visits the tree: children with z < 0, this node's draw, then the rest.
  virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
  virtual void draw(Renderer& /*renderer*/, const AffineTransform& /*nodeToWorld*/) {}

 protected:
  // Sorts the children by (z, order of arrival) if anything changed.
  void sortChildrenIfNeeded() const;

 private:
  void insertChild(Ptr<Node> child, int z);
  void detachChild(Node* child, bool cleanup);
  void markTransformDirty();

  Node* parent_ = nullptr;  // the parent keeps us; it clears this when we leave
  mutable std::vector<Ptr<Node>> children_;
  mutable bool childrenDirty_ = false;
  uint64_t orderOfArrival_ = 0;

  int z_ = 0;
  int tag_ = kNodeTagInvalid;
  Vec2 position_;
  Vec2 anchor_;
  Size size_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool visible_ = true;
  bool ignoreAnchor_ = false;
  bool running_ = false;

  mutable AffineTransform transform_;
  mutable bool transformDirty_ = true;

  // The ActionManager's record of this node's actions, so that it finds them without a
  // look-up; null while it has none. The ActionManager's alone.
  friend class ActionManager;
  mutable detail::ActionEntry* actionEntry_ = nullptr;
};

// Makes a node (or any Ref with init()) and runs its second construction phase.
template <class T, class... Args>
Ptr<T> create(Args&&... args) {
  Ptr<T> object = make<T>(std::forward<Args>(args)...);
  if (!object->init()) return nullptr;
  return object;
}

}  // namespace engine
