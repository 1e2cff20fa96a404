#pragma once
// Hands the platform's touches to the registered handlers.
//
// Handlers are ordered by priority (lower first: menus use -128, the game 0 and 1), ties
// by registration order. Targeted handlers come first, touch by touch: a began touch goes
// down the list until a handler claims it; a claimed touch of a swallowing handler reaches
// no lower handler in any phase. Standard handlers then get the touches left.
// Handlers are held weakly and kept alive for the length of their own call-back.
// Handlers added or removed during a dispatch take effect after it; a removed handler's
// claimed touches are forgotten: a handler removed during a dispatch gets no further
// call-back in it. A finger that touches down while events are off (during a fade), or
// that a swallowing handler claims while removing itself, stays unseen until it is lifted:
// none of its (further) phases is dispatched. A touch cancelled from
// inside a began or moved call-back (cancelAllTouches) goes no further down the list.
// Main thread only.

#include <cstdint>
#include <memory>
#include <type_traits>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDelegate.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class TouchDispatcher {
 public:
  // The handler is held weakly; removeDelegate(handler) takes it out again.
  template <class T>
  void addTargetedDelegate(T* handler, int priority, bool swallows) {
    static_assert(std::is_base_of_v<Ref, T> && std::is_base_of_v<TargetedTouchDelegate, T>);
    addTargeted(Weak<Ref>(static_cast<Ref*>(handler)), handler, priority, swallows);
  }
  template <class T>
  void addStandardDelegate(T* handler, int priority) {
    static_assert(std::is_base_of_v<Ref, T> && std::is_base_of_v<StandardTouchDelegate, T>);
    addStandard(Weak<Ref>(static_cast<Ref*>(handler)), handler, priority);
  }
  // Removes the handler registered for `owner` (both kinds).
  void removeDelegate(const Ref* owner);
  void removeAllDelegates();
  bool hasDelegate(const Ref* owner) const;

  // While false, touches are dropped (the director turns it off during transitions).
  bool isDispatchEvents() const { return dispatchEvents_; }
  void setDispatchEvents(bool on) { dispatchEvents_ = on; }

  // Platform side. Ids identify fingers; locations are view points, origin top-left.
  // Unknown ids in moved/ended/cancelled are ignored; a began id already down is moved.
  void touchesBegan(const std::vector<std::pair<int64_t, Vec2>>& touches);
  void touchesMoved(const std::vector<std::pair<int64_t, Vec2>>& touches);
  void touchesEnded(const std::vector<std::pair<int64_t, Vec2>>& touches);
  void touchesCancelled(const std::vector<std::pair<int64_t, Vec2>>& touches);
  // Cancels every touch that is down (a modal view took over, the app resigned active).
  void cancelAllTouches();
  // The touches that are down now.
  std::vector<Ptr<Touch>> activeTouches() const;

 private:
  struct Handler {
    Weak<Ref> owner;
    TargetedTouchDelegate* targeted = nullptr;
    StandardTouchDelegate* standard = nullptr;
    int priority = 0;
    bool swallows = false;
    uint64_t order = 0;
    std::vector<Touch*> claimed;
    bool removed = false;
  };
  void addTargeted(Weak<Ref> owner, TargetedTouchDelegate* d, int priority, bool swallows);
  void addStandard(Weak<Ref> owner, StandardTouchDelegate* d, int priority);
  void insertHandler(std::shared_ptr<Handler> h);
  void dispatch(TouchPhase phase, const std::vector<Ptr<Touch>>& touches);
  void applyPendingChanges();
  void forgetTouches(const std::vector<Ptr<Touch>>& gone);

  std::vector<std::shared_ptr<Handler>> targeted_;
  std::vector<std::shared_ptr<Handler>> standard_;
  std::vector<std::shared_ptr<Handler>> pendingAdds_;
  std::vector<const Ref*> pendingRemovals_;
  bool pendingRemoveAll_ = false;
  int dispatching_ = 0;
  bool dispatchEvents_ = true;
  uint64_t nextOrder_ = 0;
  bool isUnseen(int64_t id) const;

  std::map<int64_t, Ptr<Touch>> active_;  // by id, so cancelling all goes in a fixed order
  std::set<int64_t> unseen_;              // ids that went down while events were off
};

}  // namespace engine
