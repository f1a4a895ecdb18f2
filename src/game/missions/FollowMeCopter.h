#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/missions/MissionController.h"

namespace game {

class AiMove;
class AiPointToPointMove;
class HeliRotateX;
class HeliRotateY;
class ParcoursInit;

/// The helicopter chase, on the helicopter "AI": it flies the course of waypoints from
/// "ParcoursPos1" with the autopilot and measures the ground gap between the car and the
/// helicopter in display metres. After a grace of 3 seconds a gap beyond DistanceFailed loses
/// the mission and the largest gap is the score (lower is better). Passing the last scoring
/// waypoint freezes the score, fixes the rating and sends the player to the parking lot's goal;
/// at the end of the course the helicopter stops, lands its sound and runs its rotors down.
class FollowMeCopter : public MissionController {
public:
    /// World units per display metre of the gap.
    static constexpr float kUnitsPerMetre = 1.5f;
    static constexpr float kGraceSeconds = 3;
    /// The rotors' idle spin after the course, degrees per second, and the smoothing time.
    static constexpr float kIdleRotor = 20;
    static constexpr float kRunDownSeconds = 1.8f;

    float DistanceFailed = 2;  ///< set in the scene: display metres
    hv::Ref<ParcoursInit> currentPos;
    hv::Ref<AiPointToPointMove> myPointToPointMove;
    hv::Ref<AiMove> aiMove;
    hv::Vector3 vGoal;
    hv::Ref<hv::GameObject> myHeli;  ///< the player's car
    hv::Ref<hv::GameObject> aiHeli;  ///< the helicopter
    float distance = 1000;           ///< display metres
    float maxDistance = 0;
    bool once = false;
    float wait1sec = 0;
    hv::Vector2 v2Heli, v2Car;
    std::shared_ptr<hv::AudioClip> heliStop;  ///< set in the scene: the landing sound
    hv::Ref<HeliRotateY> rotatePale1;
    hv::Ref<HeliRotateX> rotatePale2;
    float velocity2 = 0, velocity3 = 0;
    bool StopScoring = false;
    float waitBegin = 0;  ///< set in the scene: seconds of play before it starts
    float countBegin = 0;
    std::string Msg10 = "没有人能跑得过你!\n前往停车场";
    std::string Msg1 = "试着跟着直升机 !";

    /// The planar gap between two ground points in display metres: the floor of the distance
    /// in units, then divided by 1.5.
    static float displayMetres(const hv::Vector2& a, const hv::Vector2& b);

    /// `currentPos` is reached: on to one of its successors (at random among two or more), the
    /// score frozen past the last scoring one, the landing at the end of the course.
    void passWaypoint();

    void start() override;
    void update() override;

private:
    void score();
    /// The score is frozen: the rating, the message toward the parking lot, the goal armed.
    void stopScoring();
    void land();
    void runDown();
};

}  // namespace game
