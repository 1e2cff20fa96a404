#pragma once
// What a ScrollView tells its owner; no-op defaults. Main thread, from inside touch
// dispatch or the scroll view's frame update.

namespace engine {

class ScrollView;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  // Every change of the content offset: drags, motion frames, programmatic scrolls.
  virtual void scrollViewDidScroll(ScrollView& /*view*/) {}
  // A finger moved past the drag slop and the content now follows it.
  virtual void scrollViewWillBeginDragging(ScrollView& /*view*/) {}
  // The finger of a drag lifted; `willDecelerate` says whether the content still moves.
  virtual void scrollViewDidEndDragging(ScrollView& /*view*/, bool /*willDecelerate*/) {}
  // The content came to rest after a drag (deceleration, page snap or bounce ended, or
  // nothing was left to do at release). Once per drag; not after programmatic scrolls.
  virtual void scrollViewDidEndDecelerating(ScrollView& /*view*/) {}
  // An animated setContentOffset / scrollRectToVisible reached its target.
  virtual void scrollViewDidEndScrollingAnimation(ScrollView& /*view*/) {}
};

}  // namespace engine
