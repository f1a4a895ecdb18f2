/*
 * Resolves the mission control through the scene object named "Missions".
 */
#include "game/ui/MissionControl.h"

#include "game/ui/PartnerRef.h"

namespace game {

MissionControl* MissionControl::find() {
    return PartnerRef<MissionControl>::find("Missions").get();
}

}  // namespace game
