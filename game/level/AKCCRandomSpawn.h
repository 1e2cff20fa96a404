#pragma once
// Runs one of several actions, chosen at every start by chance.
//
// Each entry has an action and a chance (a fraction of 1). A start draws r in [0, 1) from
// engine::rng::random() and runs the first entry at which the running sum of the chances
// reaches r; the spawn then lasts as long as that action. When the chances leave r
// uncovered nothing runs and the spawn lasts as long as its longest entry. Copies and
// reverses get actions of their own, so two runs never share one action.

#include <vector>

#include "engine/actions/Action.h"

namespace bsk {

class AKCCRandomSpawn : public engine::ActionInterval {
 public:
  struct Entry {
    engine::Ptr<engine::FiniteTimeAction> item;  // "Item"
    float chance = 0;                            // "Chance"
  };

  static engine::Ptr<AKCCRandomSpawn> actionWithItems(std::vector<Entry> items);
  explicit AKCCRandomSpawn(std::vector<Entry> items);
  void initWithItems(std::vector<Entry> items);

  void startWithTarget(engine::Node* target) override;
  void update(float t) override;
  void stop() override;
  engine::Ptr<engine::Action> clone() const override;
  engine::Ptr<engine::Action> reverse() const override;

  const std::vector<Entry>& spawnItems() const { return spawnItems_; }
  // The entry action of this run; null before a start, after a stop, or when none was chosen.
  engine::FiniteTimeAction* currentAction() const { return currentAction_; }

 private:
  float longestDuration() const;

  std::vector<Entry> spawnItems_;
  engine::FiniteTimeAction* currentAction_ = nullptr;  // one of spawnItems_' actions
};

}  // namespace bsk
