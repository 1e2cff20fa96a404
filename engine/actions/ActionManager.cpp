#include "engine/actions/ActionManager.h"

#include <algorithm>

namespace engine {

// Every function that drops references declares `garbage` before its lock guard: locals die
// in reverse order, so the guard unlocks first and a target destroyed by its release can
// call back in here.

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Ptr<Action> action, Node* target, bool paused) {
  if (!action || !target) return;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    ElementPtr& e = byTarget_[target];
    if (!e) {
      e = std::make_shared<Element>();
      e->target = target;
      e->paused = paused;
      elements_.push_back(e);
    }
    e->actions.push_back(action);
  }
  action->startWithTarget(target);
}

void ActionManager::eraseSlot(Element& e, size_t index, std::vector<Ptr<Ref>>& garbage) {
  garbage.push_back(std::move(e.actions[index]));
  if (walking_ == 0) e.actions.erase(e.actions.begin() + static_cast<std::ptrdiff_t>(index));
}

void ActionManager::removeElement(const ElementPtr& e, std::vector<Ptr<Ref>>& garbage) {
  if (e->removed) return;
  e->removed = true;
  for (Ptr<Action>& a : e->actions) garbage.push_back(std::move(a));
  e->actions.clear();
  byTarget_.erase(e->target.get());
  garbage.push_back(std::move(e->target));
  // Removed entries are swept in bulk: erasing each at once made tearing down a big scene
  // quadratic.
  if (walking_ == 0 && ++removedElements_ * 2 > elements_.size()) {
    std::erase_if(elements_, [](const ElementPtr& x) { return x->removed; });
    removedElements_ = 0;
  }
}

void ActionManager::compact(std::vector<Ptr<Ref>>& garbage) {
  for (const ElementPtr& e : elements_) {
    std::erase_if(e->actions, [](const Ptr<Action>& a) { return !a; });
    if (e->actions.empty() && !e->removed) {
      e->removed = true;
      byTarget_.erase(e->target.get());
      garbage.push_back(std::move(e->target));
    }
  }
  std::erase_if(elements_, [](const ElementPtr& e) { return e->removed; });
  removedElements_ = 0;
}

void ActionManager::removeAllActions() {
  std::vector<Ptr<Ref>> garbage;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    const std::vector<ElementPtr> all = elements_;
    for (const ElementPtr& e : all) removeElement(e, garbage);
  }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  std::vector<Ptr<Ref>> garbage;
  std::lock_guard<std::mutex> guard(mutex_);
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  const ElementPtr e = it->second;
  if (walking_ > 0) {
    // Keep the entry (and so the target) until the walk is over; just empty it.
    for (Ptr<Action>& a : e->actions) garbage.push_back(std::move(a));
  } else {
    removeElement(e, garbage);
  }
}

void ActionManager::removeAction(const Action* action) {
  if (!action) return;
  std::vector<Ptr<Ref>> garbage;
  std::lock_guard<std::mutex> guard(mutex_);
  auto removeFrom = [&](const ElementPtr& e) {
    for (size_t i = 0; i < e->actions.size(); ++i) {
      if (e->actions[i].get() != action) continue;
      eraseSlot(*e, i, garbage);
      if (walking_ == 0 && e->actions.empty()) removeElement(e, garbage);
      return true;
    }
    return false;
  };
  // A started action knows its target, which finds its entry at once.
  if (auto it = byTarget_.find(action->originalTarget()); it != byTarget_.end()) {
    if (removeFrom(ElementPtr(it->second))) return;
  }
  for (const ElementPtr& e : std::vector<ElementPtr>(elements_)) {
    if (removeFrom(e)) return;
  }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  std::vector<Ptr<Ref>> garbage;
  std::lock_guard<std::mutex> guard(mutex_);
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  const ElementPtr e = it->second;
  for (size_t i = 0; i < e->actions.size(); ++i) {
    if (e->actions[i] && e->actions[i]->tag() == tag) {
      eraseSlot(*e, i, garbage);
      break;
    }
  }
  if (walking_ == 0 && e->actions.empty()) removeElement(e, garbage);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  std::lock_guard<std::mutex> guard(mutex_);
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return nullptr;
  for (const Ptr<Action>& a : it->second->actions) {
    if (a && a->tag() == tag) return a.get();
  }
  return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  std::lock_guard<std::mutex> guard(mutex_);
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return 0;
  return static_cast<size_t>(std::count_if(it->second->actions.begin(), it->second->actions.end(),
                                           [](const Ptr<Action>& a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(const Node* target) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (auto it = byTarget_.find(target); it != byTarget_.end()) it->second->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (auto it = byTarget_.find(target); it != byTarget_.end()) it->second->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
  std::lock_guard<std::mutex> guard(mutex_);
  auto it = byTarget_.find(target);
  return it != byTarget_.end() && it->second->paused;
}

void ActionManager::update(float dt) {
  std::vector<ElementPtr> snapshot;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    snapshot = elements_;
    ++walking_;
  }
  for (const ElementPtr& e : snapshot) {
    for (size_t i = 0;; ++i) {
      Ptr<Action> action;
      Ptr<Node> keepTarget;
      {
        std::lock_guard<std::mutex> guard(mutex_);
        if (e->removed || e->paused || i >= e->actions.size()) break;
        action = e->actions[i];
        keepTarget = e->target;
      }
      if (!action) continue;
      action->step(dt);
      bool finished = false;
      {
        std::lock_guard<std::mutex> guard(mutex_);
        // An action removed during its own step is not stopped, only dropped.
        finished = i < e->actions.size() && e->actions[i] == action && action->isDone();
      }
      if (!finished) continue;
      action->stop();
      std::vector<Ptr<Ref>> garbage;
      std::lock_guard<std::mutex> guard(mutex_);
      if (i < e->actions.size() && e->actions[i] == action) garbage.push_back(std::move(e->actions[i]));
    }
  }
  std::vector<Ptr<Ref>> garbage;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    if (--walking_ == 0) compact(garbage);
  }
}

}  // namespace engine
