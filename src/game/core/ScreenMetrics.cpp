/*
 * Sorts a screen into a device class, fits a virtual screen to its shape, and copies the result
 * into the shared Config. The calculation reads no shared state; values reach the game only when
 * the second function is called with them.
 */
#include "game/core/ScreenMetrics.h"

#include <algorithm>

#include "game/core/Config.h"

namespace game {

ScreenMetrics computeScreenMetrics(int width, int height, float dpi) {
    ScreenMetrics m;
    const float L = static_cast<float>(std::max(width, height));
    const float S = static_cast<float>(std::min(width, height));
    if (L > 1279 && dpi != 0) {
        float inches = L / dpi;
        if (inches > 5.5f)
            m.Tablette = true;
        else if (inches >= 4)
            m.MiniTablette = true;
    } else if (L <= 699) {
        m.Mini = true;
    }
    m.WidthRealRatio = L / 800.f;
    // The scale stays equal on both axes: 2400 x 1080 widens the virtual screen to about 1067 x
    // 480 (ratios 2.25), while 1920 x 1080 gives 800 x 450 (ratios 2.4).
    if (S > 0 && L / S > 1.82f)
        m.FictifWidth = 480.f * L / S;
    else if (L > 0)
        m.FictifHeight = 800.f * S / L;
    m.WidthRatio = L / m.FictifWidth;
    m.HeightRatio = S / m.FictifHeight;
    m.HeightRealRatio = S / 480.f;
    return m;
}

void applyScreenMetrics(const ScreenMetrics& m) {
    Config::Tablette = m.Tablette;
    Config::MiniTablette = m.MiniTablette;
    Config::Mini = m.Mini;
    Config::WidthRealRatio = m.WidthRealRatio;
    Config::FictifWidth = m.FictifWidth;
    Config::FictifHeight = m.FictifHeight;
    Config::WidthRatio = m.WidthRatio;
    Config::HeightRatio = m.HeightRatio;
    Config::HeightRealRatio = m.HeightRealRatio;
}

}  // namespace game
