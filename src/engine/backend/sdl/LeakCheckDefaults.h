#pragma once

// What the sanitizer build's leak check leaves to the system libraries a desktop window loads:
// their process-lifetime caches are not ours to report. A program with a window (the game, the
// desktop tests) returns these from its __lsan_default_suppressions/_options; any leak with a
// frame of our own code is still reported.

#include <dlfcn.h>

#include <initializer_list>

namespace hv::leakcheck {

inline constexpr const char* kSuppressions =
    "leak:libdbus-1.so\n"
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

// The checker of this compiler generation crashes on the dynamic thread-local blocks that the
// GL and sound libraries leave as they load and unload helpers on their own threads; our code
// keeps no heap pointers in thread-local storage, so it is left out of the scan.
inline constexpr const char* kOptions = "use_tls=0";

/// Keeps Mesa's software driver and udev mapped for the life of the program: unloaded while it
/// runs, their leaks come from an unknown module no suppression can name. Returns how many
/// were pinned.
inline int pinUnloadingLibraries() {
    int n = 0;
    for (const char* lib : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                            "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so", "libudev.so.1"})
        if (dlopen(lib, RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE)) ++n;
    return n;
}

}  // namespace hv::leakcheck
