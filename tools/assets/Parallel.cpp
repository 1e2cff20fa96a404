/*
 * Worker threads draw positions in the order from one shared atomic counter, so a thread that
 * finishes early takes the next item at once.
 */
#include "tools/assets/Parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace bsk::assets {

unsigned defaultJobs() { return std::max(1u, std::thread::hardware_concurrency()); }

void runInParallel(const std::vector<size_t>& order, unsigned jobs, const std::function<void(size_t)>& body) {
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t k; (k = next.fetch_add(1)) < order.size();) body(order[k]);
  };
  const size_t threads = std::min<size_t>(jobs == 0 ? defaultJobs() : jobs, order.size());
  std::vector<std::jthread> pool;
  // The calling thread is a worker too, so 4 threads spawn 3. The pool is declared after the
  // counter and the lambda, so its joining destructors run before those go away.
  for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
}

}  // namespace bsk::assets
