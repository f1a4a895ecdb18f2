// In the sanitizer build the game's exit-time leak check must speak about the game, not about
// the caches that the display, GL, font and sound libraries keep for the life of the process
// (tests run this program and read its exit code). Only that build compiles any of this.

#if defined(__SANITIZE_ADDRESS__)

#include "engine/backend/sdl/LeakCheckDefaults.h"

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_options();

extern "C" const char* __lsan_default_suppressions() {
    return hv::leakcheck::kSuppressions;
}
extern "C" const char* __lsan_default_options() {
    return hv::leakcheck::kOptions;
}

namespace {
[[maybe_unused]] const int kPinned = hv::leakcheck::pinUnloadingLibraries();
}  // namespace

#endif  // __SANITIZE_ADDRESS__
