/*
 * Turns the platform's finger ids and positions into Touch objects and offers each phase to the
 * handlers. The platform calls update active_ first and then run dispatch, which walks the
 * targeted handlers and gives what is left to the standard ones. Call-backs may add or remove
 * handlers, so dispatching_ counts the dispatches in progress: while it is above zero the lists
 * keep their entries, and changes wait for applyPendingChanges. Claims are bare pointers; active_
 * and the vectors passed to dispatch own the touches.
 */
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>
#include <cstring>

namespace engine {

void TouchDispatcher::addTargeted(Weak<Ref> owner, TargetedTouchDelegate* d, int priority, bool swallows) {
  auto h = std::make_shared<Handler>();
  h->owner = std::move(owner);
  h->targeted = d;
  h->priority = priority;
  h->swallows = swallows;
  insertHandler(std::move(h));
}

void TouchDispatcher::addStandard(Weak<Ref> owner, StandardTouchDelegate* d, int priority) {
  auto h = std::make_shared<Handler>();
  h->owner = std::move(owner);
  h->standard = d;
  h->priority = priority;
  insertHandler(std::move(h));
}

void TouchDispatcher::insertHandler(std::shared_ptr<Handler> h) {
  // A queued handler gets a new number when it is finally inserted; the queue keeps its order, so
  // ties still follow registration.
  h->order = nextOrder_++;
  if (dispatching_ > 0) {
    pendingAdds_.push_back(std::move(h));
    return;
  }
  // A handler registered again replaces its old registration of the same kind.
  auto& list = h->targeted ? targeted_ : standard_;
  const Ref* owner = h->owner.rawUnsafe();
  std::erase_if(list, [&](const auto& old) { return old->owner.rawUnsafe() == owner; });
  // The new handler has the highest order, so it lands behind its equals: adding priority 0 to
  // -128, 0, 1 gives -128, 0, new 0, 1.
  auto pos = std::upper_bound(list.begin(), list.end(), h, [](const auto& a, const auto& b) {
    return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
  });
  list.insert(pos, std::move(h));
}

void TouchDispatcher::removeDelegate(const Ref* owner) {
  if (!owner) return;
  if (dispatching_ > 0) {
    // Stops at once (no more call-backs this dispatch); the list changes afterwards.
    for (auto* list : {&targeted_, &standard_}) {
      for (auto& h : *list) {
        if (h->owner.rawUnsafe() == owner) h->removed = true;
      }
    }
    // An add queued earlier in this dispatch is withdrawn too; one made after this call survives.
    std::erase_if(pendingAdds_, [&](const auto& h) { return h->owner.rawUnsafe() == owner; });
    // Kept only as an address to compare, never dereferenced, as the owner may be gone by then.
    pendingRemovals_.push_back(owner);
    return;
  }
  for (auto* list : {&targeted_, &standard_}) {
    std::erase_if(*list, [&](const auto& h) { return h->owner.rawUnsafe() == owner; });
  }
}

void TouchDispatcher::removeAllDelegates() {
  if (dispatching_ > 0) {
    for (auto* list : {&targeted_, &standard_}) {
      for (auto& h : *list) h->removed = true;
    }
    pendingAdds_.clear();
    pendingRemoveAll_ = true;
    return;
  }
  targeted_.clear();
  standard_.clear();
}

// Answers as if queued changes were already made: removed handlers don't count, waiting ones do.
bool TouchDispatcher::hasDelegate(const Ref* owner) const {
  for (const auto* list : {&targeted_, &standard_}) {
    for (const auto& h : *list) {
      if (h->owner.rawUnsafe() == owner && !h->removed) return true;
    }
  }
  for (const auto& h : pendingAdds_) {
    if (h->owner.rawUnsafe() == owner) return true;
  }
  return false;
}

// Runs with dispatching_ at zero, so the calls below change the lists directly. Removals go before
// adds, so a handler that removed itself and registered again in one dispatch ends up registered.
void TouchDispatcher::applyPendingChanges() {
  if (pendingRemoveAll_) {
    targeted_.clear();
    standard_.clear();
    pendingRemoveAll_ = false;
  }
  for (const Ref* owner : std::exchange(pendingRemovals_, {})) removeDelegate(owner);
  for (auto& h : std::exchange(pendingAdds_, {})) insertHandler(std::move(h));
  // Handlers whose owner died are dropped.
  for (auto* list : {&targeted_, &standard_}) {
    std::erase_if(*list, [](const auto& h) { return h->removed || h->owner.expired(); });
  }
}

// The vector left holds the touches still on offer. If a swallowing handler at -128 claims a
// touch, it leaves the vector and a handler at 0 never sees it; claimed without swallowing, it
// travels on.
void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<Ptr<Touch>>& touches) {
  if (touches.empty()) return;
  ++dispatching_;
  std::vector<Touch*> left;
  left.reserve(touches.size());
  for (const Ptr<Touch>& t : touches) left.push_back(t.get());

  // A handler may cancel every touch from inside its call-back (a modal view takes over):
  // a began or moved touch cancelled that way goes no further down the list.
  auto cancelledMeanwhile = [&](const Touch* t) {
    // Ended and cancelled touches have already left active_, so this test would wrongly drop them
    // all.
    if (phase != TouchPhase::Began && phase != TouchPhase::Moved) return false;
    auto active = active_.find(t->id());
    // The object is compared as well as the id, because a new touch may have taken the same id.
    return active == active_.end() || active->second.get() != t;
  };

  const std::vector<std::shared_ptr<Handler>> targeted = targeted_;
  for (const auto& h : targeted) {
    if (left.empty()) break;
    for (auto it = left.begin(); it != left.end();) {
      if (h->removed) break;
      Touch* touch = *it;
      if (cancelledMeanwhile(touch)) {
        it = left.erase(it);
        continue;
      }
      // The strong reference keeps the owner alive even if its call-back releases the last other
      // one.
      Ptr<Ref> alive = h->owner.lock();
      if (!alive) {
        h->removed = true;
        break;
      }
      bool claimedNow = false;
      if (phase == TouchPhase::Began) {
        if (h->targeted->touchBegan(*touch)) {
          // The call-back may have removed its own handler, so this is checked again before the
          // claim is recorded.
          if (!h->removed) {
            h->claimed.push_back(touch);
            claimedNow = true;
          } else if (h->swallows) {
            // Claimed and swallowed by a handler that left inside its own call-back (the
            // tap catcher that goes with the movie it stopped): the finger stays its own,
            // unseen by everything else until it is lifted.
            unseen_.insert(touch->id());
            it = left.erase(it);
            continue;
          }
        }
      } else {
        auto c = std::find(h->claimed.begin(), h->claimed.end(), touch);
        if (c != h->claimed.end()) {
          claimedNow = true;
          // The claim is dropped before the call-back, while the iterator is still valid; a nested
          // cancel could change the list.
          if (phase != TouchPhase::Moved) h->claimed.erase(c);
          switch (phase) {
            case TouchPhase::Moved: h->targeted->touchMoved(*touch); break;
            case TouchPhase::Ended: h->targeted->touchEnded(*touch); break;
            case TouchPhase::Cancelled: h->targeted->touchCancelled(*touch); break;
            case TouchPhase::Began: break;
          }
        }
      }
      if (claimedNow && h->swallows) {
        it = left.erase(it);
      } else {
        ++it;
      }
    }
  }

  if (!left.empty()) {
    const std::vector<std::shared_ptr<Handler>> standard = standard_;
    for (const auto& h : standard) {
      // Repeated before each handler, since the previous one may have cancelled touches.
      std::erase_if(left, cancelledMeanwhile);
      if (left.empty()) break;
      if (h->removed) continue;
      Ptr<Ref> alive = h->owner.lock();
      if (!alive) {
        h->removed = true;
        continue;
      }
      switch (phase) {
        case TouchPhase::Began: h->standard->touchesBegan(left); break;
        case TouchPhase::Moved: h->standard->touchesMoved(left); break;
        case TouchPhase::Ended: h->standard->touchesEnded(left); break;
        case TouchPhase::Cancelled: h->standard->touchesCancelled(left); break;
      }
    }
  }

  // A call-back that cancels touches starts a nested dispatch; only the outermost one applies the
  // changes.
  if (--dispatching_ == 0) applyPendingChanges();
}

namespace {
// Compares stored bytes, not values, so even a change from 0.0 to -0.0 counts as a different
// location.
bool sameBits(Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

bool TouchDispatcher::isUnseen(int64_t id) const { return unseen_.count(id) != 0; }

void TouchDispatcher::touchesBegan(const std::vector<std::pair<int64_t, Vec2>>& input) {
  std::vector<Ptr<Touch>> began, moved;
  for (const auto& [id, location] : input) {
    auto it = active_.find(id);
    if (it != active_.end()) {
      // The platform reported a finger that is already down, so its Touch is kept and the call
      // counts as a move.
      it->second->moveTo(location);
      if (!isUnseen(id)) moved.push_back(it->second);
    } else {
      Ptr<Touch> t = make<Touch>(id, location);
      active_[id] = t;
      if (dispatchEvents_) {
        began.push_back(t);
      } else {
        // The touch still enters active_, so later calls recognise the id and don't start it
        // afresh when events return.
        unseen_.insert(id);
      }
    }
  }
  if (!dispatchEvents_) return;
  dispatch(TouchPhase::Moved, moved);
  dispatch(TouchPhase::Began, began);
}

void TouchDispatcher::touchesMoved(const std::vector<std::pair<int64_t, Vec2>>& input) {
  std::vector<Ptr<Touch>> moved;
  for (const auto& [id, location] : input) {
    auto it = active_.find(id);
    if (it == active_.end()) continue;
    // Done even while events are off, so the locations are current when dispatching resumes.
    it->second->moveTo(location);
    if (!isUnseen(id)) moved.push_back(it->second);
  }
  if (dispatchEvents_) dispatch(TouchPhase::Moved, moved);
}

void TouchDispatcher::touchesEnded(const std::vector<std::pair<int64_t, Vec2>>& input) {
  std::vector<Ptr<Touch>> ended;
  for (const auto& [id, location] : input) {
    auto it = active_.find(id);
    if (it == active_.end()) continue;
    // Lifting a finger in place skips moveTo, which would overwrite the previous location with the
    // current one.
    if (!sameBits(it->second->locationInView(), location)) it->second->moveTo(location);
    // The erase both tests for an unseen finger and frees its id for the next touch.
    if (unseen_.erase(id) == 0) ended.push_back(it->second);
    active_.erase(it);
  }
  if (dispatchEvents_) dispatch(TouchPhase::Ended, ended);
  forgetTouches(ended);
}

void TouchDispatcher::touchesCancelled(const std::vector<std::pair<int64_t, Vec2>>& input) {
  std::vector<Ptr<Touch>> cancelled;
  for (const auto& [id, location] : input) {
    auto it = active_.find(id);
    if (it == active_.end()) continue;
    // The location given with a cancel is ignored; the touch keeps its last one.
    if (unseen_.erase(id) == 0) cancelled.push_back(it->second);
    active_.erase(it);
  }
  if (dispatchEvents_) dispatch(TouchPhase::Cancelled, cancelled);
  forgetTouches(cancelled);
}

void TouchDispatcher::cancelAllTouches() {
  std::vector<Ptr<Touch>> cancelled;
  for (auto& [id, touch] : active_) {
    if (!isUnseen(id)) cancelled.push_back(touch);
  }
  // Emptied before dispatching, so that a began or moved dispatch still running further up sees
  // these touches as cancelled.
  active_.clear();
  unseen_.clear();
  if (dispatchEvents_) dispatch(TouchPhase::Cancelled, cancelled);
  // The local vector still owns the touches here, so the addresses compared are valid.
  forgetTouches(cancelled);
}

void TouchDispatcher::forgetTouches(const std::vector<Ptr<Touch>>& gone) {
  // A touch that ended while events were off must not stay claimed.
  for (auto* list : {&targeted_, &standard_}) {
    for (auto& h : *list) {
      std::erase_if(h->claimed, [&](Touch* t) {
        return std::any_of(gone.begin(), gone.end(), [&](const Ptr<Touch>& g) { return g.get() == t; });
      });
    }
  }
}

// Includes the unseen fingers, in order of id.
std::vector<Ptr<Touch>> TouchDispatcher::activeTouches() const {
  std::vector<Ptr<Touch>> out;
  for (const auto& [id, touch] : active_) out.push_back(touch);
  return out;
}

}  // namespace engine
