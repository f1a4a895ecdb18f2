// Leak checking (the sanitizer build) watches our code; the system libraries a desktop window
// loads keep process-lifetime caches that they never free, so their allocations are not ours
// to report. Any leak with a frame of our own code is still reported.

// Only the sanitizer build needs any of this.
#if defined(__SANITIZE_ADDRESS__)

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <thread>

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_options();

// The checker of this compiler generation crashes on the dynamic thread-local blocks that the
// GL and sound libraries leave behind as they load and unload helpers on their own threads;
// our code keeps no heap pointers in thread-local storage, so it is left out of the scan.
extern "C" const char* __lsan_default_options() {
    return "use_tls=0";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n"
           "leak:libX11.so\n"
           "leak:libxcb.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libGLdispatch.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libSDL2\n"
           "leak:libopenal.so\n"
           "leak:libasound.so\n"
           "leak:libpulse.so\n"
           "leak:libglib-2.0.so\n"
           // The dynamic loader's own bookkeeping, reachable only from thread-local storage.
           "leak:_dl_map_object_deps\n"
           "leak:add_to_global_resize\n";
}

namespace {

// Libraries loaded and unloaded again while the program runs (Mesa's software driver when a
// window's display connection closes, udev when SDL quits) trip the leak checker: their leaks
// come from an unknown module no suppression can name, and their thread-local storage leaves a
// stale entry the checker crashes on. Keeping them mapped for the life of the test program
// avoids both.
[[maybe_unused]] const int kPinned = [] {
    int n = 0;
    for (const char* lib : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                            "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so", "libudev.so.1"})
        if (dlopen(lib, RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE)) ++n;
    return n;
}();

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
