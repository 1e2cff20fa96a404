#pragma once
// Runs independent pieces of work on a few threads at once.

#include <cstddef>
#include <functional>
#include <vector>

namespace bsk::assets {

// Threads to use when asked for 0: one per processor.
unsigned defaultJobs();

// Calls body(i) once for every i in `order` (each below the count of work), on up to `jobs`
// threads; the items are started in that order and may finish in any. Returns when all are done.
void runInParallel(const std::vector<size_t>& order, unsigned jobs, const std::function<void(size_t)>& body);

}  // namespace bsk::assets
