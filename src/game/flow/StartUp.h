#pragma once

#include "game/core/ScreenMetrics.h"

#include "engine/core/Component.h"

namespace game {

/// Device class and virtual screen derived from the first scene's screen.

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
