/*
 * Keeps observers in one vector in order of registration and calls those whose name matches a
 * post. A post works from a list of tokens instead of pointers or positions, since a callback may
 * add or remove observers and so move the vector's contents. No lock guards this state.
 */
#include "engine/platform/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::main() {
  static NotificationCenter center;
  return center;
}

NotificationCenter::Token NotificationCenter::addObserver(std::string name, Ref* owner, Callback callback) {
  const Token token = nextToken_++;
  // The flag tells an observer without an owner from one whose owner is gone; the weak reference
  // alone would look empty in both cases.
  observers_.push_back({token, std::move(name), true, Weak<Ref>(owner), std::move(callback)});
  return token;
}

NotificationCenter::Token NotificationCenter::addObserver(std::string name, Callback callback) {
  const Token token = nextToken_++;
  observers_.push_back({token, std::move(name), false, nullptr, std::move(callback)});
  return token;
}

void NotificationCenter::removeObserver(Token token) {
  std::erase_if(observers_, [token](const Observer& o) { return o.token == token; });
}

void NotificationCenter::removeObserver(const Ref* owner) {
  // Ownerless observers are not matched here, whatever pointer is passed; removing one takes its
  // token.
  std::erase_if(observers_, [owner](const Observer& o) { return o.owned && o.owner.refersTo(owner); });
}

void NotificationCenter::removeObserver(const Ref* owner, std::string_view name) {
  std::erase_if(observers_, [owner, name](const Observer& o) {
    return o.owned && o.owner.refersTo(owner) && o.name == name;
  });
}

const NotificationCenter::Observer* NotificationCenter::find(Token token) const {
  auto it = std::find_if(observers_.begin(), observers_.end(),
                         [token](const Observer& o) { return o.token == token; });
  return it == observers_.end() ? nullptr : &*it;
}

void NotificationCenter::post(std::string name, std::any userInfo) {
  const Notification notification{std::move(name), std::move(userInfo)};
  // Who hears this post is fixed now; each one is looked up again before its call, so
  // that removals made by earlier callbacks hold.
  std::vector<Token> listeners;
  for (const Observer& o : observers_) {
    if (o.name == notification.name) listeners.push_back(o.token);
  }
  for (Token token : listeners) {
    const Observer* observer = find(token);
    if (!observer) continue;
    // Holds the owner until this round of the loop ends, even if the callback drops the last other
    // reference.
    Ptr<Ref> keepAlive;
    if (observer->owned) {
      keepAlive = observer->owner.lock();
      if (!keepAlive) {
        removeObserver(token);
        // The removal has left the observer pointer stale, so nothing may use it past here.
        continue;
      }
    }
    Callback callback = observer->callback;  // the vector may change during the call
    callback(notification);
  }
}

}  // namespace engine
