#include "autoplay/AnimalCrossingTactic.h"
#include "autoplay/HerdingTactic.h"
#include "autoplay/MissionTactic.h"
#include "autoplay/ObstacleTactic.h"
#include "autoplay/RouteTactic.h"

namespace autoplay {

namespace {

/// Makes the tactic of one kind of mission when `mission` is of that kind, else null.
using TacticMaker = std::unique_ptr<MissionTactic> (*)(hv::GameObject& mission);

std::unique_ptr<MissionTactic> routeTactic(hv::GameObject& /*mission*/) {
    return std::make_unique<RouteTactic>();
}

/// Asked in order; the route through checkpoints and goal last, for every other kind.
constexpr TacticMaker kTactics[] = {
    ObstacleTactic::recognise,
    AnimalCrossingTactic::make,
    HerdingTactic::make,
    routeTactic,
};

}  // namespace

std::unique_ptr<MissionTactic> tacticFor(hv::GameObject& mission) {
    for (TacticMaker make : kTactics)
        if (std::unique_ptr<MissionTactic> tactic = make(mission)) return tactic;
    return std::make_unique<RouteTactic>();
}

}  // namespace autoplay
