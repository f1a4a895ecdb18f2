#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/RaceLinks.h"
#include "game/missions/MissionController.h"

namespace hv {
class AudioSource;
}

namespace game {

class AIMain;
class CheckWarn;

/// The race against AI cars, on the template's object "Mission" with the checkpoints as its
/// children: it lights the checkpoints one after the other, counts the player's laps, works out
/// the player's live position every frame, loses the race when every rival has finished first
/// and rates the finishing position when the player crosses the finish after the last lap.
class RaceCheckpoint : public MissionController, public RaceCourse {
public:
    hv::Ref<CheckWarn> firstCheck;  ///< set in the scene: first checkpoint of the lap
    hv::Ref<CheckWarn> currentCheck;
    std::vector<hv::Ref<AIMain>> AIcars;  ///< set in the scene: the rivals
    hv::Ref<hv::GameObject> myPlayer;
    hv::Ref<hv::AudioSource> myAudioOk;

    void validCheckPoint() override;

    /// The player's position (1 = first) against the rivals on the way to `currentCheck` in
    /// lap `lap`, the player `playerDistance` from it.
    int livePosition(int lap, float playerDistance) const;

    void awake() override;
    void start() override;
    void update() override;

private:
    void light(CheckWarn& check);
};

}  // namespace game
