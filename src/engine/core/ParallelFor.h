#pragma once

#include <functional>

namespace hv {

/// Calls `job(i)` for every i in [0, count) on up to `threads` threads (0: one per core, at
/// most 8), the calling thread among them, and returns when all are done. Jobs must not touch
/// the engine context (objects, components, the log): they build data. The first exception a
/// job throws is thrown again here once the others have finished.
void parallelFor(int count, const std::function<void(int)>& job, int threads = 0);

}  // namespace hv
