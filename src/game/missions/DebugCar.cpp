/*
 * Copies the first record with Id 1 into the current mission and stores its position, counted from
 * 1; without such a record both stay as they were.
 */
#include "game/missions/DebugCar.h"

#include "game/core/Config.h"

namespace game {

void DebugCar::awake() {
    for (size_t i = 0; i < Config::AllMissions.size(); ++i) {
        if (Config::AllMissions[i].Id != 1) continue;
        Config::currentMISSION = Config::AllMissions[i];
        Config::nbMission = static_cast<int>(i) + 1;
        return;
    }
}

}  // namespace game
