#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ai/AiCarLinks.h"
#include "game/missions/MissionController.h"

namespace game {

/// The gangster chase, on the template's object "Mission": gangster cars (AIMain) flee along
/// their paths and the player wrecks them before they get away. Config::currentScore counts
/// the wrecked cars, currentScore2 the decided ones (wrecked or escaped); once the mission's
/// opt2 cars are decided the chase is rated by the wrecked count, or lost when none was.
class NoescapeMain : public MissionController, public EscapeWatch {
public:
    void isOUT(bool playMusic) override;
    void finishOK() override;

    void awake() override;
    void start() override;

private:
    void decided();
};

}  // namespace game
