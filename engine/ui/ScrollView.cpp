/*
 * Turns one finger's touch and a scheduled motion into changes of a single content offset. A touch
 * is first tracked and handed on; past the slop it becomes a drag, and letGo() then picks
 * settling, deceleration or rest. Finger and motion are separate states: finger_ follows the
 * touch, while motion_ selects the step that advanceMotion() runs each frame. Offset changes go
 * through moveTo(), which tells the delegate, and since a delegate or touch handler may scroll
 * again or release the view, the code holds a reference and rechecks its state around such calls.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/touch/TouchDispatcher.h"

namespace engine {

namespace {

constexpr const char* kMotionKey = "ScrollView.motion";
// Longest slice of a frame the motion integrates at once, so that a long frame (a hitch, or
// a test's big step) springs the same way as many short ones.
constexpr float kMotionSubstep = 1.0f / 120.0f;
// How stiff the stretch past an end feels: the content moves this much per point of finger
// motion at first, and never more than a frame's size.
constexpr float kRubberBandStiffness = 0.55f;

// Touch ids handed on come from below this, far from any platform finger id.
constexpr int64_t kHandedOnIdBase = -(int64_t{1} << 40);
// Shared by all scroll views and counted downwards, so ids do not repeat between them and the test
// against the base recognises each one.
int64_t nextHandedOnId = kHandedOnIdBase;

TouchDispatcher& dispatcher() { return Director::instance().touchDispatcher(); }

float stretch(float overshoot, float dimension) {
  if (dimension <= 0) return 0;
  return (1 - 1 / (overshoot * kRubberBandStiffness / dimension + 1)) * dimension;
}

float rubberBand(float raw, float maximum, float dimension) {
  if (raw < 0) return -stretch(-raw, dimension);
  if (raw > maximum) return maximum + stretch(raw - maximum, dimension);
  return raw;
}

// Example with pages of 320 and offset 400, so p is 1.25: a slow release rounds to page 1 (320), a
// flick at +300 goes to page 2 (640), and one at -300 to page 1. The clamp keeps a flick at either
// end inside the content.
float pageTarget(float offset, float velocity, float page, float maximum) {
  if (page <= 0) return std::clamp(offset, 0.0f, maximum);
  const float p = offset / page;
  float index = std::round(p);
  if (velocity > ScrollView::kPagingFlickVelocity) {
    index = std::floor(p) + 1;
  } else if (velocity < -ScrollView::kPagingFlickVelocity) {
    index = std::ceil(p) - 1;
  }
  return std::clamp(index * page, 0.0f, maximum);
}

// The least scroll along one axis that shows [start, start + length) in a window of `window`.
float revealOffset(float current, float start, float length, float window) {
  // Example: a window of 100 at 50 shows 50 to 150. An item from 140 to 170 ends beyond it, so the
  // result is 170 - 100 = 70.
  if (start < current || length > window) return start;
  if (start + length > current + window) return start + length - window;
  return current;
}

}  // namespace

Ptr<ScrollView> ScrollView::create(Rect frame) { return make<ScrollView>(frame); }

ScrollView::ScrollView(Rect frame) : frame_(frame) {}

ScrollView::~ScrollView() {
  // Cancelled first, so that a button pressed through this view does not stay pressed once nobody
  // can end its touch.
  handOnCancelled();
  Director::instance().scheduler().unschedule(this, kMotionKey);
  dispatcher().removeDelegate(this);
}

bool ScrollView::isHandedOnTouchId(int64_t id) { return id <= kHandedOnIdBase; }

// ---- Placement and content ------------------------------------------------------------------

void ScrollView::addToView() {
  // Also after Director::reset dropped the registration: a finger tracked then is gone.
  handOnCancelled();
  touch_ = nullptr;
  finger_ = Finger::None;
  inView_ = true;
  dispatcher().addTargetedDelegate(this, kTouchPriority, true);
}

void ScrollView::removeFromView() {
  if (!inView_) return;
  // Cleared before the cancel goes out, so that a touch arriving from inside a handler is refused.
  // Any motion keeps running.
  inView_ = false;
  handOnCancelled();
  touch_ = nullptr;
  finger_ = Finger::None;
  dispatcher().removeDelegate(this);
}

Vec2 ScrollView::maximumOffset() const {
  return {std::max(0.0f, contentSize_.width - frame_.size.width),
          std::max(0.0f, contentSize_.height - frame_.size.height)};
}

Vec2 ScrollView::clampedOffset(Vec2 offset) const {
  const Vec2 maximum = maximumOffset();
  return {std::clamp(offset.x, 0.0f, maximum.x), std::clamp(offset.y, 0.0f, maximum.y)};
}

Vec2 ScrollView::rubberBanded(Vec2 raw) const {
  if (!bounces_) return clampedOffset(raw);
  const Vec2 maximum = maximumOffset();
  return {rubberBand(raw.x, maximum.x, frame_.size.width), rubberBand(raw.y, maximum.y, frame_.size.height)};
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
  // An animated call to the offset already shown also ends here, so no
  // scrollViewDidEndScrollingAnimation follows it.
  if (!animated || offset == offset_) {
    if (motion_ != State::Idle) stopMotion();
    // A finger that is dragging goes on from the new offset.
    dragStartOffset_ = offset;
    dragAnchor_ = lastLocation_;
    moveTo(offset);
    return;
  }
  animationStart_ = offset_;
  target_ = offset;
  animationElapsed_ = 0;
  startMotion(State::Animating);
}

void ScrollView::scrollRectToVisible(Rect rect, bool animated) {
  const Vec2 wanted{revealOffset(offset_.x, rect.minX(), rect.size.width, frame_.size.width),
                    revealOffset(offset_.y, rect.minY(), rect.size.height, frame_.size.height)};
  setContentOffset(clampedOffset(wanted), animated);
}

void ScrollView::setScrollEnabled(bool enabled) {
  if (scrollEnabled_ == enabled) return;
  scrollEnabled_ = enabled;
  if (!enabled && finger_ == Finger::Dragging) {
    finger_ = Finger::None;  // the finger stays down but no longer moves anything
    // touch_ stays set, so the finger's later end is still ours; with no finger state and no
    // handed-on id left, it does nothing.
    letGo({0, 0});
  }
}

Vec2 ScrollView::pagingTarget(Vec2 offset, Vec2 velocity) const {
  const Vec2 maximum = maximumOffset();
  return {scrollsX() ? pageTarget(offset.x, velocity.x, frame_.size.width, maximum.x) : clampedOffset(offset).x,
          scrollsY() ? pageTarget(offset.y, velocity.y, frame_.size.height, maximum.y) : clampedOffset(offset).y};
}

ScrollView::State ScrollView::state() const {
  switch (finger_) {
    case Finger::Tracking: return State::Tracking;
    case Finger::Dragging: return State::Dragging;
    case Finger::None: break;
  }
  return motion_;
}

// ---- Touches ------------------------------------------------------------------------------------

bool ScrollView::touchBegan(Touch& touch) {
  // Handed-on touches pass through the same dispatcher. Refusing their ids keeps this view, or
  // another scroll view, from taking one and handing it on again.
  if (!inView_ || touch_ || isHandedOnTouchId(touch.id())) return false;
  const Vec2 location = touch.locationInView();
  if (!frame_.containsPoint(location)) return false;
  Ptr<ScrollView> keep(this);
  touch_ = &touch;
  finger_ = Finger::Tracking;
  touchStart_ = lastLocation_ = location;
  samples_.clear();
  addSample(location);
  // A finger that lands on moving content stops it; that touch is the scroll view's own.
  caughtMotion_ = scrollEnabled_ && motion_ != State::Idle;
  if (caughtMotion_) {
    stopMotion();
    return true;
  }
  handOnBegan(location);
  // A handler below may have cancelled every touch (a modal view came up on touch-down):
  // then there is no finger left to follow.
  const auto down = dispatcher().activeTouches();
  if (std::none_of(down.begin(), down.end(), [&](const Ptr<Touch>& t) { return t.get() == &touch; })) {
    touch_ = nullptr;
    finger_ = Finger::None;
    handedOnId_ = 0;
    return false;
  }
  return true;
}

void ScrollView::touchMoved(Touch& touch) {
  if (&touch != touch_) return;
  Ptr<ScrollView> keep(this);
  const Vec2 location = touch.locationInView();
  lastLocation_ = location;
  addSample(location);
  if (finger_ == Finger::Tracking) {
    const Vec2 moved = location - touchStart_;
    // Only movement along a scrolling axis counts towards the slop. In content that scrolls just
    // vertically, with a slop of 10, a finger moved 30 across and 8 down is still handed on.
    const Vec2 alongScroll{scrollsX() ? moved.x : 0, scrollsY() ? moved.y : 0};
    if (!scrollEnabled_ || alongScroll.length() <= dragSlop_) {
      handOnMoved(location);
      return;
    }
    // The cancel comes before the drag, so the handler below has let go of the touch when the
    // content starts to move.
    handOnCancelled();
    beginDrag(location);
    return;
  }
  if (finger_ == Finger::Dragging) dragTo(location);
}

void ScrollView::touchEnded(Touch& touch) {
  if (&touch != touch_) return;
  Ptr<ScrollView> keep(this);
  touch_ = nullptr;
  const Vec2 location = touch.locationInView();
  const Finger finger = std::exchange(finger_, Finger::None);
  if (finger == Finger::Dragging) {
    lastLocation_ = location;
    addSample(location);
    // The content offset runs against the finger: a finger moving up at 500 points/s gives an
    // offset velocity of +500 in y.
    const Vec2 v = -fingerVelocity();
    letGo({scrollsX() ? v.x : 0, scrollsY() ? v.y : 0});
    return;
  }
  handOnEnded(location);
  // Catching stopped the motion, perhaps in mid-bounce or between two pages. Letting go at zero
  // velocity sends the content on to a valid offset.
  if (finger == Finger::Tracking && caughtMotion_) letGo({0, 0});
}

void ScrollView::touchCancelled(Touch& touch) {
  if (&touch != touch_) return;
  Ptr<ScrollView> keep(this);
  touch_ = nullptr;
  const Finger finger = std::exchange(finger_, Finger::None);
  handOnCancelled();
  if (finger == Finger::Dragging || (finger == Finger::Tracking && caughtMotion_)) letGo({0, 0});
}

void ScrollView::handOnBegan(Vec2 location) {
  // Stored before dispatching, so that a handler which removes this view during the began phase
  // still gets its cancel.
  handedOnId_ = nextHandedOnId--;
  handedOnLocation_ = location;
  dispatcher().touchesBegan({{handedOnId_, location}});
}

void ScrollView::handOnMoved(Vec2 location) {
  if (handedOnId_ == 0) return;
  handedOnLocation_ = location;
  dispatcher().touchesMoved({{handedOnId_, location}});
}

void ScrollView::handOnEnded(Vec2 location) {
  if (handedOnId_ == 0) return;
  // The id is cleared before the call goes out, so a handler that removes this view in response
  // cannot cause a second end or cancel.
  dispatcher().touchesEnded({{std::exchange(handedOnId_, 0), location}});
}

void ScrollView::handOnCancelled() {
  if (handedOnId_ == 0) return;
  dispatcher().touchesCancelled({{std::exchange(handedOnId_, 0), handedOnLocation_}});
}

// ---- Dragging -------------------------------------------------------------------------------

void ScrollView::beginDrag(Vec2 location) {
  finger_ = Finger::Dragging;
  // The drag is measured from here, not from where the finger landed, so the content does not jump
  // by the slop distance.
  dragAnchor_ = location;
  dragStartOffset_ = offset_;
  Ptr<ScrollView> keep(this);
  delegate_.with([&](ScrollViewDelegate& d) { d.scrollViewWillBeginDragging(*this); });
}

void ScrollView::dragTo(Vec2 location) {
  const Vec2 moved = dragAnchor_ - location;
  // Computed from the start of the drag, not added up move by move, so a finger that comes back
  // retraces the same stretch. From offset 100, a finger moved up from 300 to 250 gives a raw
  // offset of 150.
  const Vec2 raw{dragStartOffset_.x + (scrollsX() ? moved.x : 0), dragStartOffset_.y + (scrollsY() ? moved.y : 0)};
  moveTo(rubberBanded(raw));
}

void ScrollView::letGo(Vec2 offsetVelocity) {
  velocity_ = offsetVelocity;
  const bool outside = clampedOffset(offset_) != offset_;
  // Paging is checked first because its target is already clamped, so it also brings back content
  // that lies past an end.
  if (pagingEnabled_) {
    target_ = pagingTarget(offset_, velocity_);
    if (target_ != offset_ || velocity_.length() > kMinimumVelocity) startMotion(State::Settling);
  } else if (outside) {
    target_ = clampedOffset(offset_);
    startMotion(State::Settling);
  } else if (velocity_.length() > kMinimumVelocity) {
    startMotion(State::Decelerating);
  }
  const bool willDecelerate = motion_ != State::Idle;
  delegate_.with([&](ScrollViewDelegate& d) { d.scrollViewDidEndDragging(*this, willDecelerate); });
  // A release that starts no motion still reports scrollViewDidEndDecelerating, right after the
  // end of the drag.
  if (!willDecelerate) comeToRest();
}

void ScrollView::addSample(Vec2 location) {
  const double now = Director::instance().totalTime();
  samples_.push_back({now, location});
  std::erase_if(samples_, [&](const Sample& s) { return s.time < now - 2 * kVelocityWindow; });
}

Vec2 ScrollView::fingerVelocity() const {
  if (samples_.size() < 2) return {0, 0};
  const Sample& last = samples_.back();
  auto first = std::find_if(samples_.begin(), samples_.end(),
                            [&](const Sample& s) { return s.time >= last.time - kVelocityWindow; });
  // A finger that rested for longer than the window before lifting leaves just the final sample
  // inside it, so the content is not flung.
  if (&*first == &last) return {0, 0};
  // Moves within one frame share a time stamp: count them as one frame's motion.
  const float seconds = std::max(static_cast<float>(last.time - first->time), kFrameInterval);
  return (last.location - first->location) / seconds;
}

// ---- Motion ----------------------------------------------------------------------------------

void ScrollView::startMotion(State motion) {
  motion_ = motion;
  Scheduler& scheduler = Director::instance().scheduler();
  // One scheduled callback serves every kind of motion; changing motion_ is enough to redirect a
  // running one.
  if (scheduler.isScheduled(this, kMotionKey)) return;
  scheduler.schedule(this, kMotionKey, [this](float dt) { advanceMotion(dt); }, 0, kRepeatForever, 0, false);
}

void ScrollView::stopMotion() {
  motion_ = State::Idle;
  velocity_ = {0, 0};
  Director::instance().scheduler().unschedule(this, kMotionKey);
}

void ScrollView::advanceMotion(float dt) {
  Ptr<ScrollView> keep(this);
  float left = dt;
  // A frame of 1/60 s runs as about two slices. motion_ is read again for each, since a step can
  // turn deceleration into settling or end the motion.
  do {
    if (motion_ == State::Idle) break;
    const float slice = std::min(left, kMotionSubstep);
    stepMotion(slice);
    left -= slice;
  } while (left > 0);
  if (motion_ == State::Idle) Director::instance().scheduler().unschedule(this, kMotionKey);
}

void ScrollView::stepMotion(float dt) {
  switch (motion_) {
    case State::Decelerating: decelerate(dt); break;
    case State::Settling: settle(dt); break;
    case State::Animating: animate(dt); break;
    default: break;
  }
}

void ScrollView::decelerate(float dt) {
  // The exponent is in milliseconds: a slice of 1/120 s keeps about 98.3% of the velocity, and a
  // full second about 13.5%.
  const float kept = std::pow(kDecelerationRate, dt * 1000);
  velocity_ = velocity_ * kept;
  Vec2 next = offset_ + velocity_ * dt;
  const Vec2 inside = clampedOffset(next);
  if (inside != next) {
    if (bounces_) {
      // Past an end: the spring takes over, keeping the speed it arrived with.
      target_ = inside;
      motion_ = State::Settling;
      moveTo(next);
      return;
    }
    // Only the axis that hit its end stops; the other one glides on.
    if (inside.x != next.x) velocity_.x = 0;
    if (inside.y != next.y) velocity_.y = 0;
    next = inside;
  }
  moveTo(next);
  // The delegate may have scrolled elsewhere from inside didScroll.
  if (motion_ == State::Decelerating && velocity_.length() < kMinimumVelocity) comeToRest();
}

void ScrollView::settle(float dt) {
  // A critically damped spring towards the target (semi-implicit Euler).
  constexpr float stiffness = kSpringFrequency * kSpringFrequency;
  constexpr float damping = 2 * kSpringFrequency;
  // With stiffness 144 and damping 24, content at rest 10 points from its target is pulled at
  // 1440; a slice of 1/120 s makes that a velocity of 12 and a move of 0.1 points.
  const Vec2 pull = (target_ - offset_) * stiffness - velocity_ * damping;
  velocity_ += pull * dt;
  Vec2 next = offset_ + velocity_ * dt;
  if (!bounces_) next = clampedOffset(next);
  // Both tests are needed: content can pass the target at speed, or be slow while still far away.
  // Once there it lands exactly on the target, which leaves no fraction of a point behind.
  const bool there = (target_ - next).length() < kRestDistance && velocity_.length() < kMinimumVelocity;
  moveTo(there ? target_ : next);
  // moveTo() may have let the delegate stop or replace this motion, which then must not be ended
  // here.
  if (there && motion_ == State::Settling) comeToRest();
}

void ScrollView::animate(float dt) {
  animationElapsed_ += dt;
  const float t = std::min(1.0f, animationElapsed_ / kScrollAnimationDuration);
  // Fast at first, then slowing: halfway through the time, 1 - 0.125 = 87.5% of the distance is
  // covered.
  const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
  moveTo(t >= 1 ? target_ : animationStart_ + (target_ - animationStart_) * eased);
  if (t < 1 || motion_ != State::Animating) return;
  stopMotion();
  delegate_.with([&](ScrollViewDelegate& d) { d.scrollViewDidEndScrollingAnimation(*this); });
}

void ScrollView::comeToRest() {
  // Stopped before the delegate hears of it, so that a new scroll started from the callback is not
  // cancelled again.
  stopMotion();
  delegate_.with([&](ScrollViewDelegate& d) { d.scrollViewDidEndDecelerating(*this); });
}

void ScrollView::moveTo(Vec2 offset) {
  // An unchanged offset is not reported, so a drag held against an end without bounce sends no
  // repeated scrollViewDidScroll.
  if (offset == offset_) return;
  offset_ = offset;
  delegate_.with([&](ScrollViewDelegate& d) { d.scrollViewDidScroll(*this); });
}

}  // namespace engine
