/*
 * Passes the screen from one alert to the next. enqueue and alertDismissed both end in showNext,
 * which does nothing while current_ is set or the line is empty. An alert moves from waiting_ to
 * current_ when its turn comes, so it is not held in both.
 */
#include "engine/ui/AlertQueue.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/ui/AlertView.h"
#include "engine/ui/ModalStack.h"

namespace engine {

AlertQueue& AlertQueue::instance() {
  // Never destroyed, like ModalStack: alerts left at exit must not outlive the Director.
  static AlertQueue* queue = [] {
    Director::instance();
    return new AlertQueue;
  }();
  return *queue;
}

bool AlertQueue::isWaiting(const AlertView* alert) const {
  return std::any_of(waiting_.begin(), waiting_.end(), [&](const auto& a) { return a.get() == alert; });
}

void AlertQueue::enqueue(AlertView* alert) {
  if (!alert || current_.get() == alert || isWaiting(alert)) return;
  waiting_.emplace_back(alert);
  showNext();
}

void AlertQueue::remove(AlertView* alert) {
  std::erase_if(waiting_, [&](const auto& a) { return a.get() == alert; });
}

void AlertQueue::alertDismissed(AlertView* alert) {
  if (current_.get() != alert) return;
  // Cleared first, since showNext returns at once while current_ is set.
  current_ = nullptr;
  showNext();
}

void AlertQueue::showNext() {
  if (current_ || waiting_.empty()) return;
  current_ = std::move(waiting_.front());
  waiting_.pop_front();
  // A reference of its own, so the alert outlives presentNow even if current_ changes meanwhile.
  Ptr<AlertView> showing = current_;
  showing->presentNow();
}

void AlertQueue::reset() {
  if (current_) ModalStack::instance().dismiss(current_.get());
  current_ = nullptr;
  waiting_.clear();
}

}  // namespace engine
