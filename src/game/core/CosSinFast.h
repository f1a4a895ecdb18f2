#pragma once

#include <array>

namespace game {

/// Table sine and cosine for per-frame vehicle code: one wrap, one multiply, one floor and a
/// table read per call, no interpolation. The tables are built once per process by start-up.
struct CosSinFast {
    CosSinFast() = delete;

    static constexpr int lookupTableSize = 1024;
    static inline std::array<float, lookupTableSize> mSin{};
    static inline std::array<float, lookupTableSize> mCos{};
    /// Cells per radian: lookupTableSize / 2π.
    static inline float mconst = 0;

    /// Fills both tables with the values at the start of each of the 1024 cells of [0, 2π).
    static void InitTab();
    /// Sine of `radians` read from the table: the value at the start of the cell holding the
    /// angle, any angle wrapped into [0, 2π). Before InitTab, and for NaN or infinite angles,
    /// cell 0 is read.
    static float Sine(float radians);
    /// Cosine of `radians`, read like Sine.
    static float Cose(float radians);

private:
    static int cellOf(float radians);
};

}  // namespace game
