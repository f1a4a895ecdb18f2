#pragma once

#include <memory>

#include "autoplay/MissionTactic.h"

namespace autoplay {

/// The drive of the animal crossings: along the roads to the goal at a careful speed, slower
/// past each group of boars, and to a stand whenever a boar is in or about to step into the
/// car's way, until it has crossed.
class AnimalCrossingTactic : public MissionTactic {
public:
    /// The tactic when `mission` is an animal crossing, else null.
    static std::unique_ptr<MissionTactic> make(hv::GameObject& mission);

    void plan(TacticFrame& frame) override;
    bool steer(TacticFrame& frame) override;
    void writeMeasured(hv::JsonWriter& j) const override;

private:
    int stops_ = 0;  ///< times the car gave way
    bool waiting_ = false;
};

}  // namespace autoplay
