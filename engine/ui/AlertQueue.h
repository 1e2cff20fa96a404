#pragma once
// One alert on screen at a time: the alerts shown while another is up wait here, in the
// order shown, and each comes up when the one before it is dismissed.
// Keeps the alert that is up and the waiting ones alive. Main thread.

#include <cstddef>
#include <deque>

#include "engine/core/Ref.h"

namespace engine {

class AlertView;

class AlertQueue {
 public:
  static AlertQueue& instance();

  // Shows `alert` now when no alert is up, else queues it; an alert already up or waiting
  // is left where it is.
  void enqueue(AlertView* alert);
  // Drops a waiting alert (dismissed before its turn).
  void remove(AlertView* alert);
  // The alert that is up went down: the next waiting one comes up.
  void alertDismissed(AlertView* alert);

  AlertView* current() const { return current_.get(); }
  size_t waiting() const { return waiting_.size(); }
  bool isWaiting(const AlertView* alert) const;

  // Forgets every alert without telling anyone (tests, shutdown); see ModalStack::reset.
  void reset();

 private:
  AlertQueue() = default;
  void showNext();

  Ptr<AlertView> current_;
  std::deque<Ptr<AlertView>> waiting_;
};

}  // namespace engine
