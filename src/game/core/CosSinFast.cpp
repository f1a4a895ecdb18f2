#include "game/core/CosSinFast.h"

#include <cmath>

#include "game/core/Config.h"

namespace game {

void CosSinFast::InitTab() {
    mconst = static_cast<float>(lookupTableSize) / 6.2831855f;
    // The angle is accumulated in single precision, cell after cell, on purpose: the tables
    // hold exactly these values.
    const float cell = 6.2831855f / static_cast<float>(lookupTableSize);
    float angle = 0;
    for (int i = 0; i < lookupTableSize; ++i) {
        mSin[i] = std::sin(angle);
        mCos[i] = std::cos(angle);
        angle += cell;
    }
}

int CosSinFast::cellOf(float radians) {
    const float len = Config::TwoPi;
    const float r = radians - std::floor(radians / len) * len;
    const float f = std::floor(r * mconst);
    // NaN fails every comparison and lands in cell 0, so a bad angle never indexes outside.
    if (!(f > 0)) return 0;
    if (f > static_cast<float>(lookupTableSize - 1)) return lookupTableSize - 1;
    return static_cast<int>(f);
}

float CosSinFast::Sine(float radians) {
    return mSin[cellOf(radians)];
}

float CosSinFast::Cose(float radians) {
    return mCos[cellOf(radians)];
}

}  // namespace game
