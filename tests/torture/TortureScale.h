#pragma once

#include <cstdlib>
#include <cstring>

namespace hv::torture {

/// The suite runs short in CI; `scripts/torture --long` (HALVORINE_TORTURE=long) runs each part
/// many times longer.
inline bool longRun() {
    const char* v = std::getenv("HALVORINE_TORTURE");
    return v != nullptr && std::strcmp(v, "long") == 0;
}

/// Built with AddressSanitizer: the scenes run several times slower, so the suite's rounds of
/// them are shorter there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

/// `ci` in the test suite, `ci * factor` in a long run; HALVORINE_TORTURE_SCALE=N picks the
/// factor of a run in between.
inline int scaled(int ci, int factor) {
    if (const char* n = std::getenv("HALVORINE_TORTURE_SCALE"); n != nullptr && std::atoi(n) > 0)
        return ci * std::atoi(n);
    return longRun() ? ci * factor : ci;
}

/// True unless HALVORINE_TORTURE_SCENES names the scenes of this run (comma-separated) and
/// `scene` is not one of them: a long run of one scene.
inline bool sceneWanted(const char* scene) {
    const char* list = std::getenv("HALVORINE_TORTURE_SCENES");
    if (list == nullptr || *list == 0) return true;
    const size_t n = std::strlen(scene);
    for (const char* p = list; (p = std::strstr(p, scene)) != nullptr; p += n)
        if ((p == list || p[-1] == ',') && (p[n] == 0 || p[n] == ',')) return true;
    return false;
}

}  // namespace hv::torture
