#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hv {
class GameObject;
}

namespace game {

class InputClavier;
class InputTactil;
class PauseGui;
class PlayerMove;

/// The world scene's game loop, on the player's car: opens the world (optional intro camera,
/// then one scaled second before the controls appear and the car may start), feeds the input
/// component of the platform every frame and maps the back key to the current step's action.
class MyGame : public hv::Component {
public:
    static constexpr float kOpeningDelay = 1.f;  ///< scaled seconds

    void awake() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool isPause) override;

private:
    void findPauseMenu();
    void backKey();
    void backToMenu();

    hv::Ref<InputClavier> inClavier;
    hv::Ref<InputTactil> inTactil;
    hv::Ref<PlayerMove> playerMove;
    hv::Ref<PauseGui> pauseMenu;
    hv::Ref<hv::GameObject> allControl;
    float wait2sec = 0;
    bool mustWait = false;
    bool touchInput_ = false;  // the platform is a touch device
};

}  // namespace game
