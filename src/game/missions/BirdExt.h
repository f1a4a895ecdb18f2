#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ai/AnimalHerd.h"
#include "game/missions/MissionController.h"

namespace hv {
class AudioClip;
class AudioSource;
}  // namespace hv

namespace game {

class WolfOne;

/// The herding mission, on the template's object "Mission": five wolves (the mission's
/// opt1 = 1) or sheep (any other opt1) stand around; the car makes an animal threaten it within
/// 25 units and run on along its chain within 10. When all have left (or died) the mission is
/// won, rated by the time (wolves) or the animals hurt (sheep). The guidance arrow is pointed
/// once a second at the nearest animal still standing.
class BirdExt : public MissionController, public AnimalHerd {
public:
    static constexpr float kRunOnWithin = 10;
    static constexpr float kThreatWithin = 25;
    static constexpr float kMissionEndSeconds = 3.5f;
    /// The HUD's distance line: world units per display unit.
    static constexpr float kDistanceScale = 1.8f;
    static constexpr float kNoAnimal = 1000;
    bool& isFinished = isFinnished;  ///< all animals have left: the herd's name for the flag
    std::vector<hv::Ref<WolfOne>> allChildren;
    hv::Ref<hv::GameObject> myHover;     ///< the player's car
    float refreshDist = 1;               ///< timer of the once-per-second retargeting
    hv::Ref<hv::AudioSource> audioHurt;  ///< set in the scene: an animal was hurt
    hv::Ref<hv::AudioSource> audioOk;    ///< set in the scene: an animal has left
    std::shared_ptr<hv::AudioClip> clip1, clip2, clip3;  ///< set in the scene: calls for opt1 = 2
    std::shared_ptr<hv::AudioClip> succes;  ///< set in the scene: the last animal has left
    int nbWolfFind = 0;                     ///< animals that have left

    BirdExt();
    /// An animal was hurt (driving only, before the end).
    void TouchObject() override;
    /// An animal has left the game.
    void OneMore() override;

    /// The objective line with the count of animals gone.
    std::string objective() const;

    void start() override;
    void update() override;

private:
    bool isWolves() const;
    void PlayWolf();
    void missionEnd();
    void rateHerd();
    /// No animal at all under the mission: decided at once, won once driving starts.
    bool winAtStart_ = false;
};

}  // namespace game
