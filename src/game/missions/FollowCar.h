#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/ai/AiCarLinks.h"
#include "game/missions/MissionController.h"

namespace game {

class AIMain;

/// The escort, on the template's object "Mission": the player follows an AI car (the
/// president's limousine) to the end of its path without falling behind more than
/// `DistanceFailed` display metres and without touching it. The largest gap that opened up
/// rates the escort.
class FollowCar : public MissionController, public EscortWatch {
public:
    /// Seconds between the limousine's arrival and the win.
    static constexpr float kArrivalDelay = 0.8f;
    /// World units per display metre.
    static constexpr float kUnitsPerMetre = 1.5f;

    float DistanceFailed = 2;       ///< set in the scene: display metres that lose it
    hv::Ref<hv::GameObject> myCar;  ///< "Player"
    hv::Ref<hv::GameObject> aiCar;  ///< set in the scene: the escorted car
    hv::Ref<AIMain> aimainCar;      ///< its logic
    float distance = 1000;          ///< display metres
    float maxDistance = 0;
    hv::Vector2 v2Heli, v2Car;  ///< ground positions (x, z) of the two cars
    bool onceFinish = false;    ///< the escorted car arrived; the win is due
    std::string Msg1 = "试着跟车 !";
    std::string Msg2 = "护送总统！别打他";
    std::string Msg3 = "尾随汽车！不要太近，不要太远";
    float waitBegin = 0;  ///< set in the scene: seconds before distances count
    float countBegin = 0;

    FollowCar();

    void CollisionAi() override;

    void start() override;
    void update() override;

private:
    void missionOK();
};

}  // namespace game
