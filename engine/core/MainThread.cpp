#include "engine/core/MainThread.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> gNextThread{1};
// Written by the main thread only; read by any thread, which compares it with its own name.
std::atomic<uint64_t> gMainThread{0};
}  // namespace

uint64_t MainThread::currentThread() {
  thread_local const uint64_t name = gNextThread.fetch_add(1, std::memory_order_relaxed);
  return name;
}

bool MainThread::claim() { return gMainThread.exchange(currentThread(), std::memory_order_relaxed) != currentThread(); }

bool MainThread::isCurrent() { return gMainThread.load(std::memory_order_relaxed) == currentThread(); }

}  // namespace engine
