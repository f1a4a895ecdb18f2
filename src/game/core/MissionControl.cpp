/*
 * Looks the mission manager up by object name on each call and keeps no handle between calls.
 */
#include "game/core/MissionControl.h"

#include "game/core/PartnerRef.h"

namespace game {

MissionControl* MissionControl::find() {
    return PartnerRef<MissionControl>::find("Missions").get();
}

}  // namespace game
