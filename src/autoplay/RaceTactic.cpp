/*
 * Lists the remaining checkpoints of all remaining laps as one path, so a replan continues from
 * the lit checkpoint.
 */
#include "autoplay/RaceTactic.h"

#include <vector>

#include "autoplay/TacticKit.h"
#include "game/core/Config.h"
#include "game/missions/CheckWarn.h"
#include "game/missions/RaceCheckpoint.h"

namespace autoplay {

using game::Config;

void RaceTactic::plan(TacticFrame& frame) {
    const auto* race = frame.mission.getComponent<game::RaceCheckpoint>();
    if (!race) return;
    std::vector<Waypoint> targets;
    const float laps = Config::currentMISSION ? Config::currentMISSION->opt1 : 1;
    const int lapsLeft = static_cast<int>(laps) - static_cast<int>(Config::currentScore);
    const game::CheckWarn* c = race->currentCheck.get();
    // With 3 laps and a score of 1, two are left: the first pass runs from the lit checkpoint to
    // the chain's end, the second from firstCheck. The guard ends a chain that loops.
    for (int lap = 0; lap < lapsLeft; ++lap) {
        for (int guard = 0; c && guard < 200; ++guard, c = c->nextCheck.get())
            targets.push_back({c->transform().position()});
        c = race->firstCheck.get();
    }
    driveThrough(frame, targets);
}

void RaceTactic::writeMeasured(hv::JsonWriter& j) const {
    j.key("position").value(static_cast<int>(Config::currentScore2));
    j.key("laps").value(static_cast<int>(Config::currentScore));
}

}  // namespace autoplay
