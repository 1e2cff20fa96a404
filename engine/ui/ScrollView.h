#pragma once
// A scrolling rectangle laid over the GL view, as a phone's system scroll view is: it is
// not a node and draws nothing; its owner moves content to follow contentOffset().
//
// Coordinates: the frame is in view points (origin top-left, y down), like touches;
// the content size, the content offset and the rectangles of scrollRectToVisible are in
// content points with the origin at the content's top-left corner, y down. An offset of
// (u, v) shows the content from (u, v) at the frame's top-left corner.
//
// Touches: while added to the view (addToView) the scroll view is a targeted handler at
// kTouchPriority, below modal overlays and above menus and the game, so it sees every touch
// inside its frame first and swallows it. It hands each such touch on to the handlers
// below it as a touch of its own (same location, an id from a reserved range): the began
// phase at once, then moves, then the end, so buttons under the frame highlight and fire as
// usual. When the finger moves farther than dragSlop() from where it came down, the handed-
// on touch is cancelled (a pressed button returns to rest) and the content follows the
// finger instead. A second finger is not taken: it goes straight to the handlers below.
// A touch that lands while the content still moves catches it and is not handed on.
// With scrolling disabled every touch is handed on and nothing scrolls.
//
// Motion: after a drag the content decelerates (kDecelerationRate per millisecond), or with
// paging snaps to a multiple of the frame size (by offset and release velocity). Beyond the
// ends it stretches while dragged and springs back once released. An axis scrolls, and
// bounces, only when the content is larger than the frame along it. Motion advances in the
// Director's frames (the scheduler), so it is deterministic under Director::step.
//
// Ownership: the owner keeps the scroll view; the dispatcher and the scheduler hold it only
// while it is added or moving, and never keep it alive. The delegate is held weakly.
// Main thread.

#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/touch/TouchDelegate.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "engine/core/WeakDelegate.h"

namespace engine {

class ScrollView : public Ref, public TargetedTouchDelegate {
 public:
  static constexpr int kTouchPriority = -192;
  static constexpr float kDefaultDragSlop = 10;           // view points
  static constexpr float kDecelerationRate = 0.998f;      // velocity kept per millisecond
  static constexpr float kMinimumVelocity = 10;           // points/s; slower counts as rest
  static constexpr float kPagingFlickVelocity = 200;      // points/s; faster turns the page
  static constexpr float kVelocityWindow = 0.1f;          // seconds of finger motion measured
  static constexpr float kScrollAnimationDuration = 0.3f; // seconds, animated programmatic scrolls
  static constexpr float kSpringFrequency = 12;           // rad/s of the snap and bounce spring
  static constexpr float kRestDistance = 0.5f;            // points from a spring's target that count as there

  // What the view is doing: a finger on it (tracking, or dragging past the slop) wins over
  // the motion it may have interrupted.
  enum class State { Idle, Tracking, Dragging, Decelerating, Settling, Animating };

  static Ptr<ScrollView> create(Rect frame = {});
  explicit ScrollView(Rect frame);
  ~ScrollView() override;

  // ---- Placement -----------------------------------------------------------------------
  Rect frame() const { return frame_; }
  void setFrame(Rect viewFrame) { frame_ = viewFrame; }
  // Registers with the Director's touch dispatcher / takes the view off it again (a touch
  // handed on is cancelled).
  void addToView();
  void removeFromView();
  bool isInView() const { return inView_; }

  // ---- Content --------------------------------------------------------------------------
  Size contentSize() const { return contentSize_; }
  void setContentSize(Size size) { contentSize_ = size; }
  Vec2 contentOffset() const { return offset_; }
  // Stops any motion. Offsets are taken as given (not clamped).
  void setContentOffset(Vec2 offset, bool animated = false);
  // Scrolls the least distance that shows `rect` (content points), clamped to the content;
  // a rectangle larger than the frame shows its top-left part.
  void scrollRectToVisible(Rect rect, bool animated);
  // The largest offset on each axis (0 where the content fits the frame).
  Vec2 maximumOffset() const;

  // ---- Behaviour ------------------------------------------------------------------------
  bool isScrollEnabled() const { return scrollEnabled_; }
  // Switching it off stops a drag (the content settles) but not other motion.
  void setScrollEnabled(bool enabled);
  bool isPagingEnabled() const { return pagingEnabled_; }
  void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
  bool bounces() const { return bounces_; }
  void setBounces(bool bounces) { bounces_ = bounces; }
  float dragSlop() const { return dragSlop_; }
  void setDragSlop(float points) { dragSlop_ = points; }

  // ---- State ----------------------------------------------------------------------------
  State state() const;
  bool isTracking() const { return finger_ != Finger::None; }
  bool isDragging() const { return finger_ == Finger::Dragging; }
  bool isDecelerating() const { return motion_ == State::Decelerating || motion_ == State::Settling; }
  // Offset velocity (content points per second) of the current motion.
  Vec2 velocity() const { return velocity_; }

  template <class T>
  void setDelegate(T* delegate) {
    delegate_.set(delegate);
  }
  void clearDelegate() { delegate_.reset(); }

  // The offset a drag released at `offset` with offset velocity `velocity` pages to.
  Vec2 pagingTarget(Vec2 offset, Vec2 velocity) const;

  // Whether `id` is one this view gave a touch it handed on.
  static bool isHandedOnTouchId(int64_t id);

  // TargetedTouchDelegate (the dispatcher calls these).
  bool touchBegan(Touch& touch) override;
  void touchMoved(Touch& touch) override;
  void touchEnded(Touch& touch) override;
  void touchCancelled(Touch& touch) override;

 private:
  enum class Finger { None, Tracking, Dragging };
  struct Sample {
    double time;
    Vec2 location;
  };
  bool scrollsX() const { return contentSize_.width > frame_.size.width; }
  bool scrollsY() const { return contentSize_.height > frame_.size.height; }
  Vec2 clampedOffset(Vec2 offset) const;
  Vec2 rubberBanded(Vec2 rawOffset) const;

  void handOnBegan(Vec2 location);
  void handOnMoved(Vec2 location);
  void handOnEnded(Vec2 location);
  void handOnCancelled();

  void beginDrag(Vec2 location);
  void dragTo(Vec2 location);
  void letGo(Vec2 offsetVelocity);
  void addSample(Vec2 location);
  Vec2 fingerVelocity() const;

  void startMotion(State motion);
  void stopMotion();
  void advanceMotion(float dt);
  void stepMotion(float dt);
  void decelerate(float dt);
  void settle(float dt);
  void animate(float dt);
  void comeToRest();
  void moveTo(Vec2 offset);

  Rect frame_;
  Size contentSize_;
  Vec2 offset_;
  bool scrollEnabled_ = true;
  bool pagingEnabled_ = false;
  bool bounces_ = true;
  float dragSlop_ = kDefaultDragSlop;
  bool inView_ = false;

  Finger finger_ = Finger::None;
  State motion_ = State::Idle;  // Idle, Decelerating, Settling or Animating
  Touch* touch_ = nullptr;  // the finger being tracked; the dispatcher keeps it while down
  Vec2 touchStart_;
  Vec2 dragAnchor_;         // finger location when the drag began
  Vec2 dragStartOffset_;    // offset when the drag began
  Vec2 lastLocation_;
  bool caughtMotion_ = false;
  std::vector<Sample> samples_;
  int64_t handedOnId_ = 0;  // 0: nothing handed on
  Vec2 handedOnLocation_;

  Vec2 velocity_;
  Vec2 target_;             // spring or animation target
  Vec2 animationStart_;
  float animationElapsed_ = 0;

  WeakDelegate<ScrollViewDelegate> delegate_;
};

}  // namespace engine
