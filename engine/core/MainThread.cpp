#include "engine/core/MainThread.h"

#include <atomic>
#include <thread>

namespace engine {

namespace {
// Written by the main thread only; read by any thread, which compares it with its own id.
std::atomic<std::thread::id> gMainThread{};
}  // namespace

bool MainThread::claim() {
  return gMainThread.exchange(std::this_thread::get_id(), std::memory_order_relaxed) != std::this_thread::get_id();
}

bool MainThread::isCurrent() { return gMainThread.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

}  // namespace engine
