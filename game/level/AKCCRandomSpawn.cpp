/*
 * Holds actions with chances and passes each run on to the entry picked at its start.
 * startWithTarget picks and starts that entry; update and stop then reach it through
 * currentAction_, a bare pointer that relies on spawnItems_ to keep the action alive.
 */
#include "game/level/AKCCRandomSpawn.h"

#include <algorithm>

#include "engine/actions/ActionCopy.h"
#include "engine/core/Random.h"

namespace bsk {

namespace {
constexpr double kRandomRange = 2147483648.0;  // 2^31: random() / 2^31 is in [0, 1)
}  // namespace

engine::Ptr<AKCCRandomSpawn> AKCCRandomSpawn::actionWithItems(std::vector<Entry> items) {
  return engine::make<AKCCRandomSpawn>(std::move(items));
}

AKCCRandomSpawn::AKCCRandomSpawn(std::vector<Entry> items) : ActionInterval(0) { initWithItems(std::move(items)); }

void AKCCRandomSpawn::initWithItems(std::vector<Entry> items) {
  spawnItems_ = std::move(items);
  // Cleared along with the list, or it would still point at an action of the list just replaced.
  currentAction_ = nullptr;
  setDuration(longestDuration());
}

float AKCCRandomSpawn::longestDuration() const {
  float longest = 0;
  for (const Entry& entry : spawnItems_) {
    if (entry.item) longest = std::max(longest, entry.item->duration());
  }
  return longest;
}

void AKCCRandomSpawn::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  currentAction_ = nullptr;
  // Set back to the longest, since the previous run left the length of its own pick here.
  setDuration(longestDuration());
  const double r = static_cast<double>(engine::rng::random()) / kRandomRange;
  double sum = 0;
  for (const Entry& entry : spawnItems_) {
    sum += entry.chance;
    // With chances 0.3 and 0.5, r = 0.6 passes the first sum and picks the second entry at 0.8; r
    // = 0.9 picks none.
    if (r <= sum) {
      // A null item still uses up its share: nothing runs and the longest duration stays.
      if (!entry.item) return;
      currentAction_ = entry.item.get();
      currentAction_->startWithTarget(target);
      // Read after the start: a sound learns its length then.
      setDuration(currentAction_->duration());
      return;
    }
  }
}

void AKCCRandomSpawn::update(float t) {
  if (currentAction_) currentAction_->update(t);
}

void AKCCRandomSpawn::stop() {
  if (currentAction_) currentAction_->stop();
  // Forgotten after the stop, so that a late update does nothing.
  currentAction_ = nullptr;
  ActionInterval::stop();
}

engine::Ptr<engine::Action> AKCCRandomSpawn::clone() const {
  std::vector<Entry> copies;
  copies.reserve(spawnItems_.size());
  for (const Entry& entry : spawnItems_) {
    copies.push_back({entry.item ? engine::cloneAs(*entry.item) : nullptr, entry.chance});
  }
  return actionWithItems(std::move(copies));
}

engine::Ptr<engine::Action> AKCCRandomSpawn::reverse() const {
  std::vector<Entry> reversed;
  reversed.reserve(spawnItems_.size());
  for (const Entry& entry : spawnItems_) {
    // An action without a reverse keeps its chance and runs nothing when chosen.
    reversed.push_back({entry.item ? engine::reverseAs(*entry.item) : nullptr, entry.chance});
  }
  return actionWithItems(std::move(reversed));
}

}  // namespace bsk
