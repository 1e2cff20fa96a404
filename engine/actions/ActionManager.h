#pragma once
// Runs the actions of all targets. Owned by the Director; stepped once a frame before the
// per-frame updates (see Director).
//
// A target with actions is kept alive by its entry here. The frame walk survives actions
// that remove themselves, their target's actions or everything; removals during the walk
// take effect at once (a removed action is not stepped again) and are tidied after it.
// Thread-safe: nodes built on the worker thread add their actions here (paused).

#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Node.h"

namespace engine {

class ActionManager {
 public:
  ActionManager() = default;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;
  ~ActionManager();

  // Starts `action` on `target`. `paused` applies only when the target has no entry yet.
  void addAction(Ptr<Action> action, Node* target, bool paused);
  void removeAllActions();
  void removeAllActionsFromTarget(const Node* target);
  void removeAction(const Action* action);
  void removeActionByTag(int tag, const Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  size_t numberOfRunningActionsInTarget(const Node* target) const;

  void pauseTarget(const Node* target);
  void resumeTarget(const Node* target);
  bool isTargetPaused(const Node* target) const;

  void update(float dt);

 private:
  struct Element {
    Ptr<Node> target;
    std::vector<Ptr<Action>> actions;  // null slots are removals made during a walk
    bool paused = false;
    bool removed = false;
  };
  using ElementPtr = std::shared_ptr<Element>;

  // Each of these runs under mutex_ and moves what it drops into `garbage`, released later
  // outside the lock (releasing a target may destroy it, which calls back in here).
  void eraseSlot(Element& e, size_t index, std::vector<Ptr<Ref>>& garbage);
  void removeElement(const ElementPtr& e, std::vector<Ptr<Ref>>& garbage);
  void compact(std::vector<Ptr<Ref>>& garbage);

  mutable std::mutex mutex_;
  std::vector<ElementPtr> elements_;  // in order of first action
  std::unordered_map<const Node*, ElementPtr> byTarget_;
  int walking_ = 0;
  size_t removedElements_ = 0;  // marked removed but still in elements_
};

}  // namespace engine
