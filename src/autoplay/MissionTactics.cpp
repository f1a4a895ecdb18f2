#include "autoplay/AnimalCrossingTactic.h"
#include "autoplay/ChaseTactic.h"
#include "autoplay/DodgeTactic.h"
#include "autoplay/EscortTactic.h"
#include "autoplay/HerdingTactic.h"
#include "autoplay/HeliChaseTactic.h"
#include "autoplay/MissionTactic.h"
#include "autoplay/ObstacleTactic.h"
#include "autoplay/RaceTactic.h"
#include "autoplay/RadarTactic.h"
#include "autoplay/RouteTactic.h"
#include "game/missions/DodgeMain.h"
#include "game/missions/FollowCar.h"
#include "game/missions/NoescapeMain.h"
#include "game/missions/RaceCheckpoint.h"
#include "game/missions/RadarMain.h"

namespace autoplay {

namespace {

/// Makes the tactic of one kind of mission when `mission` is of that kind, else null.
using TacticMaker = std::unique_ptr<MissionTactic> (*)(hv::GameObject& mission);

std::unique_ptr<MissionTactic> routeTactic(hv::GameObject& /*mission*/) {
    return std::make_unique<RouteTactic>();
}

/// The tactic T for a mission whose "Mission" carries the controller C.
template <class C, class T>
std::unique_ptr<MissionTactic> when(hv::GameObject& mission) {
    return mission.getComponent<C>() ? std::make_unique<T>() : nullptr;
}

/// Asked in order; the route through checkpoints and goal last, for every other kind.
constexpr TacticMaker kTactics[] = {
    ObstacleTactic::recognise,
    AnimalCrossingTactic::make,
    HerdingTactic::make,
    when<game::RaceCheckpoint, RaceTactic>,
    when<game::FollowCar, EscortTactic>,
    when<game::DodgeMain, DodgeTactic>,
    when<game::NoescapeMain, ChaseTactic>,
    when<game::RadarMain, RadarTactic>,
    HeliChaseTactic::recognise,
    routeTactic,
};

}  // namespace

std::unique_ptr<MissionTactic> tacticFor(hv::GameObject& mission) {
    for (TacticMaker make : kTactics)
        if (std::unique_ptr<MissionTactic> tactic = make(mission)) return tactic;
    return std::make_unique<RouteTactic>();
}

}  // namespace autoplay
