#pragma once

#include <memory>
#include <vector>

#include "autoplay/MissionTactic.h"
#include "engine/core/Ref.h"

namespace game {
class FollowMeCopter;
class ParcoursInit;
}  // namespace game

namespace autoplay {

/// The helicopter chase: the car drives the helicopter's planned ground track (its waypoints,
/// which the course lays over the roads) and holds itself just behind the machine by capping
/// its speed on the gap along that track; once the score is fixed it drives into the parking
/// space that the chase has armed.
class HeliChaseTactic : public MissionTactic {
public:
    /// How far behind the helicopter, along its track, the car keeps (units): far enough that
    /// the chase camera has the machine in view, well inside the three-star gap.
    static constexpr float kTrail = 20;

    /// The tactic when the mission's helicopter "AI" flies a chase, else null.
    static std::unique_ptr<MissionTactic> recognise(hv::GameObject& mission);

    void plan(TacticFrame& frame) override;
    bool steer(TacticFrame& frame) override;
    void writeMeasured(hv::JsonWriter& j) const override;

private:
    void planTrack(TacticFrame& frame, const game::FollowMeCopter& chase);
    void planGoal(TacticFrame& frame);
    bool onPlan(const game::ParcoursInit* p) const;

    hv::Ref<game::FollowMeCopter> chase_;
    std::vector<hv::Ref<game::ParcoursInit>> planned_;
    bool toGoal_ = false;
    float farthest_ = 0;
};

}  // namespace autoplay
