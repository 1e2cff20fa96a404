#pragma once
// Runs the actions of all targets. Owned by the Director; stepped once a frame before the
// per-frame updates (see Director).
//
// A target with actions is kept alive by its entry here. The frame walk survives actions
// that remove themselves, their target's actions or everything; removals during the walk
// take effect at once (a removed action is not stepped again) and are tidied after it.
//
// Threads: the main thread's entries are its own and the frame walks them without a lock.
// A target that gets its first action on another thread (a node the level-building worker
// builds) gets an entry behind a mutex instead; that thread may go on adding, removing and
// asking about that target's actions. The first time the main thread touches the target
// (it enters the scene, or anything else), its entry joins the main thread's, in the order
// of its first action, and from then on only the main thread touches it. Until then its
// actions do not run (a node built off the main thread is not running anyway).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/ForeignEntries.h"
#include "engine/core/Node.h"

namespace engine {

namespace detail {
// One target's actions (see ActionManager).
struct ActionEntry {
  Ptr<Node> target;
  std::vector<Ptr<Action>> actions;  // null slots are removals made during a walk
  uint64_t order = 0;                // when the target got its first action
  uint64_t builder = 0;              // the thread that made the entry (MainThread::currentThread)
  bool paused = false;
  bool removed = false;
  bool foreign = false;  // made off the main thread and not taken over yet
};
}  // namespace detail

class ActionManager {
 public:
  ActionManager() = default;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;
  ~ActionManager();

  // Starts `action` on `target`. `paused` applies only when the target has no entry yet.
  void addAction(Ptr<Action> action, Node* target, bool paused);
  // On the main thread, every target's; on another, those of the targets it registered.
  void removeAllActions();
  void removeAllActionsFromTarget(const Node* target);
  void removeAction(const Action* action);
  void removeActionByTag(int tag, const Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  size_t numberOfRunningActionsInTarget(const Node* target) const;

  void pauseTarget(const Node* target);
  void resumeTarget(const Node* target);
  bool isTargetPaused(const Node* target) const;

  // Main thread.
  void update(float dt);
  // Main thread, when it has just become the main thread: takes over the entries it made
  // before (the first scene is built before the first frame).
  void adoptEntriesOfThisThread();

 private:
  using Element = detail::ActionEntry;
  using Garbage = std::vector<Ptr<Ref>>;

  // The main thread's entries. Walked every frame; only the main thread touches them.
  struct MainEntries {
    std::vector<std::unique_ptr<Element>> elements;  // by order; removed ones swept in bulk
    size_t removed = 0;  // marked removed but still in elements
    bool sorted = true;  // false once an adopted entry went to the back out of order
    int walking = 0;
    size_t holes = 0;  // slots emptied and entries removed during the walk
    const Ref* walkingAction = nullptr;  // what the walk is stepping: kept alive if dropped
    const Ref* walkingTarget = nullptr;
    Garbage keptForWalk;
  };

  // The entry a target's own pointer leads to. Read by the main thread without a lock for
  // the targets it may touch, and by other threads under the foreign mutex.
  static Element* entryOf(const Node* target) { return target ? target->actionEntry_ : nullptr; }
  static void setEntry(const Node* target, Element* e) { target->actionEntry_ = e; }

  // The main thread's entry for `target`, taking it over from another thread's if need be.
  Element* mainElement(const Node* target);
  Element& makeMainElement(Node* target, bool paused);
  void adopt(std::unique_ptr<Element> element);
  // Drops a reference the main thread's entries held: kept until the walk's step returns
  // if it is what the walk is stepping, else into `garbage`.
  void drop(Ptr<Ref> ref, Garbage& garbage);
  void eraseMainSlot(Element& e, size_t index, Garbage& garbage);
  void removeMainElement(Element& e, Garbage& garbage);
  void removeAllMain(Garbage& garbage);
  void sweepMain();
  void compactAfterWalk(Garbage& garbage);
  void stepElement(Element& e, float dt);
  void releaseKeptForWalk();

  // Other threads' entries; these run under the foreign mutex.
  Element* foreignEntryOf(const Node* target) const;
  Element& foreignElement(Node* target, bool paused);
  void removeForeignElement(Element& e, Garbage& garbage);
  void eraseForeignSlot(Element& e, size_t index, Garbage& garbage);
  void removeAllForeign(Garbage& garbage);

  // Answers read(entry of `target` or null) from whichever side holds it, without taking
  // anything over.
  template <class F>
  auto query(const Node* target, F&& read) const;

  MainEntries main_;
  ForeignEntries<Node, Element> foreign_;
  std::atomic<uint64_t> nextOrder_{0};
};

}  // namespace engine
