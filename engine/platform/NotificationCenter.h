#pragma once
// Named notifications within the game (application state changes, movie events, ...).
//
// Main thread only. An observer is a callback registered under a name, either with an
// owner (watched weakly: a gone owner is skipped and forgotten; the owner is kept alive for
// the length of its own call) or alone, and removed by the token it was given or by owner.
// Observers removed during a post are not called afterwards, even by that post; observers
// added during a post first hear the next one.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

struct Notification {
  std::string name;
  std::any userInfo;  // what the poster attached; empty when nothing
};

class NotificationCenter {
 public:
  using Token = uint64_t;
  using Callback = std::function<void(const Notification&)>;

  // The game's one center.
  static NotificationCenter& main();

  // `owner` is watched weakly (usually `this`).
  Token addObserver(std::string name, Ref* owner, Callback callback);
  Token addObserver(std::string name, Callback callback);
  void removeObserver(Token token);
  // Every observation of `owner`, or only those under `name`.
  void removeObserver(const Ref* owner);
  void removeObserver(const Ref* owner, std::string_view name);

  void post(std::string name, std::any userInfo = {});

  size_t observerCount() const { return observers_.size(); }
  // Drops every observer (tests, shutdown).
  void reset() { observers_.clear(); }

 private:
  struct Observer {
    Token token;
    std::string name;
    bool owned;
    Weak<Ref> owner;
    Callback callback;
  };
  const Observer* find(Token token) const;

  std::vector<Observer> observers_;
  Token nextToken_ = 1;
};

}  // namespace engine
