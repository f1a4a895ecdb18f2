#pragma once

namespace game {

/// The device class and the virtual screen's ratios that follow from the screen's size.
struct ScreenMetrics {
    bool Tablette = false, MiniTablette = false, Mini = false;
    float FictifWidth = 800, FictifHeight = 480;
    float WidthRatio = 1, HeightRatio = 1;
    float WidthRealRatio = 1, HeightRealRatio = 1;
};

/// Pure rule: screen size in pixels and density in dots per inch to device class and ratios.
ScreenMetrics computeScreenMetrics(int width, int height, float dpi);

/// Writes `m` into the game state (device class, virtual screen, ratios).
void applyScreenMetrics(const ScreenMetrics& m);

}  // namespace game
