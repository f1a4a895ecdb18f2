#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ai/AiCarLinks.h"
#include "game/missions/MissionRating.h"

namespace game {

class AIMain;

/// The wrong-way bridge, on the template's object "Mission": the player crosses the bridge
/// against oncoming AI cars to the goal at its end. Every car touched counts once, with a
/// balloon effect; the count rates the crossing at the goal. Falling off the bridge
/// (FallBridge) loses it.
class DodgeMain : public MissionRating, public DodgeWatch {
public:
    bool& isFinish = isFinnished;  ///< the bridge's name for the decided flag
    std::string Msg1 = "走到桥的尽头";
    std::string balloonExplode;           ///< set in the scene: resource path of the touch effect
    std::vector<hv::Ref<AIMain>> aicars;  ///< cars touched so far, each once

    void CollisionAi(AIMain* car) override;
    void MissionOK() override;
    /// The car fell off the bridge.
    void MissionFailed();

    void start() override;
    void update() override;
};

}  // namespace game
