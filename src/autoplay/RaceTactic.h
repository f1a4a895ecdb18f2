#pragma once

#include "autoplay/MissionTactic.h"

namespace autoplay {

/// The race against AI cars: the checkpoint line from the lit checkpoint to the finish, lap
/// after lap, at the car's own pace.
class RaceTactic : public MissionTactic {
public:
    void plan(TacticFrame& frame) override;
    void writeMeasured(hv::JsonWriter& j) const override;
};

}  // namespace autoplay
