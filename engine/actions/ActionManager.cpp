#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <cassert>

#include "engine/core/MainThread.h"

namespace engine {

// Releasing a target may destroy it, which calls back in here: every function that drops
// references collects them in `garbage`, declared before any lock guard (locals die in
// reverse order, so the guard unlocks first) and after the changes are complete.
//
// Each target points at its entry. An entry made off the main thread is owned by foreign_
// and marked foreign; the main thread takes it over (moves it into its own list) the first
// time it touches the target. Another thread touches only entries it made, under the lock.
//
// The walk steps the main thread's entries in place. It holds no reference of its own:
// what it is stepping (the action and its target) is kept alive by its entry, and when a
// call-back drops either, drop() keeps it until the step returns. Entries are not moved or
// swept while the walk runs (removals leave null slots and marks, tidied after it), and
// entries made during the walk carry an order past the walk's start and wait for the next
// frame.

ActionManager::~ActionManager() {
  Garbage garbage;
  {
    std::lock_guard<std::mutex> guard(foreign_.mutex());
    removeAllForeign(garbage);
  }
  removeAllMain(garbage);
}

// ---- The main thread's entries -----------------------------------------------------------

ActionManager::Element* ActionManager::mainElement(const Node* target) {
  Element* e = entryOf(target);
  if (!e || !e->foreign) return e;
  std::unique_ptr<Element> taken;
  {
    std::lock_guard<std::mutex> guard(foreign_.mutex());
    taken = foreign_.take(target);
  }
  assert(taken.get() == e);
  taken->foreign = false;
  adopt(std::move(taken));
  return e;
}

void ActionManager::adopt(std::unique_ptr<Element> element) {
  std::vector<std::unique_ptr<Element>>& all = main_.elements;
  // Out of order only behind entries made after it; the next frame sorts before walking.
  if (!all.empty() && all.back()->order > element->order) main_.sorted = false;
  all.push_back(std::move(element));
}

ActionManager::Element& ActionManager::makeMainElement(Node* target, bool paused) {
  auto e = std::make_unique<Element>();
  e->target = target;
  e->order = nextOrder_.fetch_add(1, std::memory_order_relaxed);
  e->paused = paused;
  Element& made = *e;
  setEntry(target, e.get());
  main_.elements.push_back(std::move(e));
  return made;
}

void ActionManager::drop(Ptr<Ref> ref, Garbage& garbage) {
  if (!ref) return;
  if (ref.get() == main_.walkingAction || ref.get() == main_.walkingTarget) {
    main_.keptForWalk.push_back(std::move(ref));
  } else {
    garbage.push_back(std::move(ref));
  }
}

void ActionManager::eraseMainSlot(Element& e, size_t index, Garbage& garbage) {
  drop(std::move(e.actions[index]), garbage);
  if (main_.walking == 0) {
    e.actions.erase(e.actions.begin() + static_cast<std::ptrdiff_t>(index));
  } else {
    ++main_.holes;
  }
}

void ActionManager::removeMainElement(Element& e, Garbage& garbage) {
  if (e.removed) return;
  e.removed = true;
  for (Ptr<Action>& a : e.actions) drop(std::move(a), garbage);
  e.actions.clear();
  setEntry(e.target.get(), nullptr);
  drop(std::move(e.target), garbage);
  ++main_.removed;
  if (main_.walking > 0) {
    ++main_.holes;
  } else if (main_.removed * 2 > main_.elements.size()) {
    // Removed entries are swept in bulk: erasing each at once made tearing down a big scene
    // quadratic.
    sweepMain();
  }
}

void ActionManager::removeAllMain(Garbage& garbage) {
  for (const std::unique_ptr<Element>& e : main_.elements) {
    if (e->removed) continue;
    e->removed = true;
    for (Ptr<Action>& a : e->actions) drop(std::move(a), garbage);
    e->actions.clear();
    setEntry(e->target.get(), nullptr);
    drop(std::move(e->target), garbage);
    ++main_.removed;
  }
  if (main_.walking > 0) {
    ++main_.holes;
  } else {
    sweepMain();
  }
}

void ActionManager::sweepMain() {
  std::erase_if(main_.elements, [](const std::unique_ptr<Element>& e) { return e->removed; });
  main_.removed = 0;
}

void ActionManager::compactAfterWalk(Garbage& garbage) {
  if (main_.holes == 0) return;
  main_.holes = 0;
  for (const std::unique_ptr<Element>& e : main_.elements) {
    if (e->removed) continue;
    std::erase_if(e->actions, [](const Ptr<Action>& a) { return !a; });
    if (e->actions.empty()) {
      e->removed = true;
      setEntry(e->target.get(), nullptr);
      garbage.push_back(std::move(e->target));
    }
  }
  sweepMain();
}

// ---- Other threads' entries ----------------------------------------------------------------

ActionManager::Element* ActionManager::foreignEntryOf(const Node* target) const {
  Element* e = entryOf(target);
  // An entry of the main thread's means the target is the main thread's: not this thread's
  // to touch.
  assert((!e || e->foreign) && "a node the main thread owns, touched from another thread");
  return e && e->foreign ? e : nullptr;
}

ActionManager::Element& ActionManager::foreignElement(Node* target, bool paused) {
  if (Element* e = foreignEntryOf(target)) return *e;
  auto e = std::make_unique<Element>();
  e->target = target;
  e->order = nextOrder_.fetch_add(1, std::memory_order_relaxed);
  e->builder = MainThread::currentThread();
  e->paused = paused;
  e->foreign = true;
  setEntry(target, e.get());
  return foreign_.add(target, std::move(e));
}

void ActionManager::removeForeignElement(Element& e, Garbage& garbage) {
  for (Ptr<Action>& a : e.actions) garbage.push_back(std::move(a));
  const Node* target = e.target.get();
  setEntry(target, nullptr);
  garbage.push_back(std::move(e.target));
  foreign_.erase(target);  // `e` is gone from here on
}

void ActionManager::eraseForeignSlot(Element& e, size_t index, Garbage& garbage) {
  garbage.push_back(std::move(e.actions[index]));
  e.actions.erase(e.actions.begin() + static_cast<std::ptrdiff_t>(index));
  if (e.actions.empty()) removeForeignElement(e, garbage);
}

void ActionManager::removeAllForeign(Garbage& garbage) {
  foreign_.forEach([&garbage](Element& e) {
    for (Ptr<Action>& a : e.actions) garbage.push_back(std::move(a));
    setEntry(e.target.get(), nullptr);
    garbage.push_back(std::move(e.target));
  });
  foreign_.clear();
}

template <class F>
auto ActionManager::query(const Node* target, F&& read) const {
  if (MainThread::isCurrent()) {
    const Element* e = entryOf(target);
    if (!e || !e->foreign) return read(e);
  }
  std::lock_guard<std::mutex> guard(foreign_.mutex());
  return read(foreignEntryOf(target));
}

void ActionManager::adoptEntriesOfThisThread() {
  std::vector<std::unique_ptr<Element>> taken;
  {
    std::lock_guard<std::mutex> guard(foreign_.mutex());
    taken = foreign_.takeThisThreads();
  }
  for (std::unique_ptr<Element>& e : taken) {
    e->foreign = false;
    adopt(std::move(e));
  }
}

// ---- The interface -------------------------------------------------------------------------

void ActionManager::addAction(Ptr<Action> action, Node* target, bool paused) {
  if (!action || !target) return;
  if (MainThread::isCurrent()) {
    Element* e = mainElement(target);
    if (!e) e = &makeMainElement(target, paused);
    e->actions.push_back(action);
  } else {
    std::lock_guard<std::mutex> guard(foreign_.mutex());
    foreignElement(target, paused).actions.push_back(action);
  }
  action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
  Garbage garbage;
  std::vector<std::unique_ptr<Element>> taken;  // emptied of references under the lock
  {
    std::lock_guard<std::mutex> guard(foreign_.mutex());
    if (MainThread::isCurrent()) {
      removeAllForeign(garbage);
    } else {
      taken = foreign_.takeThisThreads();
      for (const std::unique_ptr<Element>& e : taken) {
        for (Ptr<Action>& a : e->actions) garbage.push_back(std::move(a));
        setEntry(e->target.get(), nullptr);
        garbage.push_back(std::move(e->target));
      }
    }
  }
  if (MainThread::isCurrent()) removeAllMain(garbage);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  Garbage garbage;
  if (MainThread::isCurrent()) {
    Element* e = mainElement(target);
    if (!e) return;
    if (main_.walking > 0) {
      // Keep the entry (and so the target) until the walk is over; just empty it.
      for (Ptr<Action>& a : e->actions) drop(std::move(a), garbage);
      ++main_.holes;
    } else {
      removeMainElement(*e, garbage);
    }
    return;
  }
  std::lock_guard<std::mutex> guard(foreign_.mutex());
  if (Element* e = foreignEntryOf(target)) removeForeignElement(*e, garbage);
}

void ActionManager::removeAction(const Action* action) {
  if (!action) return;
  Garbage garbage;
  auto slotOf = [action](const Element& e) -> std::ptrdiff_t {
    auto it = std::find_if(e.actions.begin(), e.actions.end(), [action](const Ptr<Action>& a) { return a.get() == action; });
    return it == e.actions.end() ? -1 : it - e.actions.begin();
  };
  const Node* target = action->originalTarget();
  if (MainThread::isCurrent()) {
    auto removeFrom = [&](Element& e) {
      const std::ptrdiff_t slot = slotOf(e);
      if (slot < 0) return false;
      eraseMainSlot(e, static_cast<size_t>(slot), garbage);
      if (main_.walking == 0 && e.actions.empty()) removeMainElement(e, garbage);
      return true;
    };
    // A started action knows its target, which finds its entry at once.
    if (Element* e = target ? mainElement(target) : nullptr; e && removeFrom(*e)) return;
    for (size_t k = 0; k < main_.elements.size(); ++k) {
      if (removeFrom(*main_.elements[k])) return;
    }
    return;
  }
  std::lock_guard<std::mutex> guard(foreign_.mutex());
  if (Element* e = target ? foreignEntryOf(target) : nullptr) {
    if (const std::ptrdiff_t slot = slotOf(*e); slot >= 0) {
      eraseForeignSlot(*e, static_cast<size_t>(slot), garbage);
      return;
    }
  }
  if (Element* e = foreign_.findIf([&](const Element& x) { return x.builder == MainThread::currentThread() && slotOf(x) >= 0; })) {
    eraseForeignSlot(*e, static_cast<size_t>(slotOf(*e)), garbage);
  }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  Garbage garbage;
  auto slotOf = [tag](const Element& e) -> std::ptrdiff_t {
    auto it = std::find_if(e.actions.begin(), e.actions.end(), [tag](const Ptr<Action>& a) { return a && a->tag() == tag; });
    return it == e.actions.end() ? -1 : it - e.actions.begin();
  };
  if (MainThread::isCurrent()) {
    Element* e = mainElement(target);
    if (!e) return;
    if (const std::ptrdiff_t slot = slotOf(*e); slot >= 0) eraseMainSlot(*e, static_cast<size_t>(slot), garbage);
    if (main_.walking == 0 && e->actions.empty()) removeMainElement(*e, garbage);
    return;
  }
  std::lock_guard<std::mutex> guard(foreign_.mutex());
  Element* e = foreignEntryOf(target);
  if (!e) return;
  if (const std::ptrdiff_t slot = slotOf(*e); slot >= 0) eraseForeignSlot(*e, static_cast<size_t>(slot), garbage);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  return query(target, [tag](const Element* e) -> Action* {
    if (!e) return nullptr;
    for (const Ptr<Action>& a : e->actions) {
      if (a && a->tag() == tag) return a.get();
    }
    return nullptr;
  });
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  return query(target, [](const Element* e) -> size_t {
    if (!e) return 0;
    return static_cast<size_t>(
        std::count_if(e->actions.begin(), e->actions.end(), [](const Ptr<Action>& a) { return a != nullptr; }));
  });
}

void ActionManager::pauseTarget(const Node* target) {
  if (MainThread::isCurrent()) {
    if (Element* e = mainElement(target)) e->paused = true;
    return;
  }
  std::lock_guard<std::mutex> guard(foreign_.mutex());
  if (Element* e = foreignEntryOf(target)) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
  if (MainThread::isCurrent()) {
    if (Element* e = mainElement(target)) e->paused = false;
    return;
  }
  std::lock_guard<std::mutex> guard(foreign_.mutex());
  if (Element* e = foreignEntryOf(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
  return query(target, [](const Element* e) { return e && e->paused; });
}

// ---- The frame ---------------------------------------------------------------------------

void ActionManager::stepElement(Element& e, float dt) {
  main_.walkingTarget = e.target.get();
  for (size_t i = 0; !e.removed && !e.paused && i < e.actions.size(); ++i) {
    Action* action = e.actions[i].get();
    if (!action) continue;
    main_.walkingAction = action;
    action->step(dt);
    // An action removed during its own step is not stopped, only dropped.
    if (i < e.actions.size() && e.actions[i].get() == action && action->isDone()) {
      action->stop();
      if (i < e.actions.size() && e.actions[i].get() == action) {
        main_.keptForWalk.push_back(std::move(e.actions[i]));
        ++main_.holes;
      }
    }
    main_.walkingAction = nullptr;
    if (!main_.keptForWalk.empty()) releaseKeptForWalk();
  }
  main_.walkingTarget = nullptr;
  if (!main_.keptForWalk.empty()) releaseKeptForWalk();
}

void ActionManager::releaseKeptForWalk() {
  // A release may destroy something whose destructor drops more: loop until nothing is left.
  while (!main_.keptForWalk.empty()) {
    Garbage released;
    released.swap(main_.keptForWalk);
  }
}

void ActionManager::update(float dt) {
  if (!main_.sorted && main_.walking == 0) {
    std::sort(main_.elements.begin(), main_.elements.end(),
              [](const std::unique_ptr<Element>& a, const std::unique_ptr<Element>& b) { return a->order < b->order; });
    main_.sorted = true;
  }
  const uint64_t bornBefore = nextOrder_.load(std::memory_order_relaxed);
  ++main_.walking;
  for (size_t k = 0; k < main_.elements.size(); ++k) {
    Element& e = *main_.elements[k];
    if (e.removed || e.paused || e.order >= bornBefore) continue;
    stepElement(e, dt);
  }
  Garbage garbage;
  if (--main_.walking == 0) compactAfterWalk(garbage);
}

}  // namespace engine
