#pragma once

#include <memory>

#include "autoplay/MissionTactic.h"
#include "engine/core/Ref.h"

namespace game {
class WolfOne;
}

namespace autoplay {

/// The drive of the herding mission: to each animal still standing, nearest first, round
/// behind it (the side it turns its back on, toward the house) and slowly up to it until it
/// runs off along its chain; then on to the next, stopping for any animal on the run that
/// crosses the car's way.
class HerdingTactic : public MissionTactic {
public:
    /// The tactic when `mission` is a herding mission, else null.
    static std::unique_ptr<MissionTactic> make(hv::GameObject& mission);

    void plan(TacticFrame& frame) override;
    bool steer(TacticFrame& frame) override;
    void writeMeasured(hv::JsonWriter& j) const override;

private:
    hv::Ref<game::WolfOne> target_;
    int driven_ = 0;  ///< animals set running by the car
    int stops_ = 0;
    bool waiting_ = false;
};

}  // namespace autoplay
