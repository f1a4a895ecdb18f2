/*
 * Spreads indexed jobs over threads that draw the next index from a shared atomic counter, so a
 * slow job does not hold up the rest.
 */
#include "engine/core/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace hv {

namespace {
constexpr int kMostThreads = 8;  // world building stops scaling about here
}

void parallelFor(int count, const std::function<void(int)>& job, int threads) {
    if (count <= 0) return;
    // hardware_concurrency() may report 0, which the clamp turns into 1.
    if (threads <= 0)
        threads =
            std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostThreads);
    // Three jobs with eight threads allowed use three: two helpers and the caller.
    threads = std::min(threads, count);
    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&] {
        for (int i = next++; i < count; i = next++) {
            try {
                job(i);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(failureLock);
                if (!failure) failure = std::current_exception();
                next = count;  // no new jobs once one failed
            }
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<size_t>(threads - 1));
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    work();
    // Joined before any rethrow, since the helpers use this function's locals by reference.
    for (std::thread& h : helpers)
        h.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace hv
