#pragma once

#include "autoplay/MissionTactic.h"

namespace autoplay {

/// The drive of the missions whose targets stand still: through the lit checkpoint and the
/// ones after it (narrow slalom gates straight and slow), to the accident scene, through the
/// objects to clear nearest first, and on to the goal when it is shown.
class RouteTactic : public MissionTactic {
public:
    void plan(TacticFrame& frame) override;
};

}  // namespace autoplay
