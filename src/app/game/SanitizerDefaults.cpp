// In the sanitizer build the game's exit-time leak check must speak about the game, not about
// the caches that the display, GL, font and sound libraries keep for the life of the process
// (tests run this program and read its exit code). Only that build compiles any of this.

#if defined(__SANITIZE_ADDRESS__)

#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_options();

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
           "leak:_dl_map_object_deps\n"
           "leak:add_to_global_resize\n";
}

// The checker of this compiler generation crashes on the dynamic thread-local blocks that
// libraries leave as they load and unload helpers; the game keeps no heap pointers there.
extern "C" const char* __lsan_default_options() {
    return "use_tls=0";
}

namespace {

// Mesa's software driver and udev are unloaded while the program runs; kept mapped, their
// leaks carry names the suppressions above can match.
[[maybe_unused]] const int kPinned = [] {
    int n = 0;
    for (const char* lib : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                            "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so", "libudev.so.1"})
        if (dlopen(lib, RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE)) ++n;
    return n;
}();

}  // namespace

#endif  // __SANITIZE_ADDRESS__
