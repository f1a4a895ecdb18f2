// Leak checking (the sanitizer build) watches our code; the system libraries a desktop window
// loads keep process-lifetime caches that they never free, so their allocations are not ours
// to report. Any leak with a frame of our own code is still reported.

// Only the sanitizer build needs any of this.
#if defined(__SANITIZE_ADDRESS__)

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/backend/sdl/LeakCheckDefaults.h"

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_options();

extern "C" const char* __lsan_default_options() {
    return hv::leakcheck::kOptions;
}
extern "C" const char* __lsan_default_suppressions() {
    return hv::leakcheck::kSuppressions;
}

namespace {

[[maybe_unused]] const int kPinned = hv::leakcheck::pinUnloadingLibraries();

// The GL driver's worker threads end on their own after a window closes. The leak check at
// exit stops every thread to scan it, and one that is ending just then crashes the checker;
// so the program waits (a little) until it runs alone.
class WaitForDriverThreads : public ::testing::Environment {
public:
    void TearDown() override {
        namespace fs = std::filesystem;
        for (int i = 0; i < 200; ++i) {
            std::error_code ec;
            auto tasks = std::distance(fs::directory_iterator("/proc/self/task", ec),
                                       fs::directory_iterator());
            if (ec || tasks <= 1) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
};

[[maybe_unused]] ::testing::Environment* const kWaitForThreads =
    ::testing::AddGlobalTestEnvironment(new WaitForDriverThreads);

}  // namespace

#endif  // __SANITIZE_ADDRESS__
