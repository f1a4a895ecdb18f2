#pragma once

#include "engine/core/Component.h"

namespace game {

/// Device class and virtual screen derived from the first scene's screen.
struct ScreenMetrics {
    bool Tablette = false, MiniTablette = false, Mini = false;
    float FictifWidth = 800, FictifHeight = 480;
    float WidthRatio = 1, HeightRatio = 1;
    float WidthRealRatio = 1, HeightRealRatio = 1;
};

/// Pure rule: screen size in pixels and density in dots per inch to device class and ratios.
ScreenMetrics computeScreenMetrics(int width, int height, float dpi);

/// In every scene: fills the game state once per process, makes sure the shared service objects
/// exist, and in the world scene spawns the player's car where it was last saved.
class StartUp : public hv::Component {
public:
    bool initCAR = false;  ///< set in the world scene

    void awake() override;

private:
    void InitOnce();
    void LoadPub();
    void EnsureServices();
    void SpawnCar();
};

/// Keeps its object alive across scene loads.
class DontDestroy : public hv::Component {
public:
    void awake() override;
};

}  // namespace game
