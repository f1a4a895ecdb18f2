#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class AIMain;

/// Wakes the AI cars of a mission when the player comes near (each car's `waitBeginDist`,
/// planar Manhattan distance) and removes, five seconds later, those that the player has left
/// behind (more than 120 degrees off the player's heading).
class ControlAI : public hv::Component {
public:
    /// Seconds between a car falling behind the player and its removal.
    static constexpr float kRemoveDelay = 5;
    /// Angle off the player's heading beyond which a car is behind.
    static constexpr float kBehindAngle = 120;

    std::vector<hv::Ref<AIMain>> allAI;  ///< set in the scene
    hv::Ref<hv::GameObject> myPlayer;    ///< "Player"

    void awake() override;
    void start() override;
    void update() override;

private:
    // Cars whose removal is already due: the first request decides when they go.
    std::vector<hv::Ref<AIMain>> leaving_;
};

}  // namespace game
