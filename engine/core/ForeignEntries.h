#pragma once
// The records the Scheduler and the ActionManager keep for targets that registered off the
// main thread: owned here, behind one mutex, until the main thread takes them over. Every
// member but mutex() runs with the mutex held.

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/core/MainThread.h"

namespace engine {

template <class Target, class Entry>
class ForeignEntries {
 public:
  std::mutex& mutex() const { return mutex_; }

  Entry& add(const Target* target, std::unique_ptr<Entry> entry) {
    Entry& added = *entry;
    entries_[target] = std::move(entry);
    return added;
  }
  void erase(const Target* target) { entries_.erase(target); }
  // Hands `target`'s record over; null if there is none.
  std::unique_ptr<Entry> take(const Target* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return nullptr;
    std::unique_ptr<Entry> taken = std::move(it->second);
    entries_.erase(it);
    return taken;
  }
  // Hands over the records the calling thread made.
  std::vector<std::unique_ptr<Entry>> takeThisThreads() {
    std::vector<std::unique_ptr<Entry>> taken;
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (it->second->builder == MainThread::currentThread()) {
        taken.push_back(std::move(it->second));
        it = entries_.erase(it);
      } else {
        ++it;
      }
    }
    return taken;
  }
  template <class F>
  void forEach(F&& f) {
    for (auto& [target, entry] : entries_) f(*entry);
  }
  template <class F>
  Entry* findIf(F&& matches) {
    for (auto& [target, entry] : entries_) {
      if (matches(*entry)) return entry.get();
    }
    return nullptr;
  }
  void clear() { entries_.clear(); }

 private:
  mutable std::mutex mutex_;
  std::unordered_map<const Target*, std::unique_ptr<Entry>> entries_;
};

}  // namespace engine
