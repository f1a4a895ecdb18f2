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

/// `ci` in the test suite, `ci * factor` in a long run.
inline int scaled(int ci, int factor) {
    return longRun() ? ci * factor : ci;
}

}  // namespace hv::torture
