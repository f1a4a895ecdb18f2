#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/ParallelFor.h"

namespace hv {
namespace {

// Every index once and only once, whatever the count and the threads asked for (more threads
// than jobs, one thread, one per core), and all done on return.
TEST(ParallelFor, RunsEveryJobExactlyOnceBeforeReturning) {
    struct Case {
        int count, threads;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{7, 3}, Case{5, 16}, Case{1000, 0},
                         Case{1000, 1}, Case{257, 4}}) {
        std::vector<std::atomic<int>> runs(static_cast<size_t>(c.count));
        parallelFor(
            c.count, [&](int i) { runs[static_cast<size_t>(i)]++; }, c.threads);
        int wrong = 0;
        for (const auto& r : runs)
            wrong += r.load() != 1;
        EXPECT_EQ(wrong, 0) << c.count << " jobs on " << c.threads << " threads";
    }
}

TEST(ParallelFor, UsesMoreThanOneThreadWhenAsked) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core";
    std::atomic<int> inside{0}, most{0};
    parallelFor(
        4,
        [&](int) {
            const int now = ++inside;
            for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
            }
            // Wait for a second job to arrive, so the overlap does not depend on timing.
            for (int spin = 0; spin < 20000000 && most.load() < 2; ++spin)
                std::this_thread::yield();
            --inside;
        },
        2);
    EXPECT_EQ(most.load(), 2);
}

// A failing job does not tear the process down from another thread: its exception reaches the
// caller once the jobs already running have finished.
TEST(ParallelFor, AJobsExceptionReachesTheCaller) {
    EXPECT_THROW(parallelFor(
                     64,
                     [](int i) {
                         if (i == 5) throw std::runtime_error("bad chunk");
                     },
                     4),
                 std::runtime_error);
}

}  // namespace
}  // namespace hv
