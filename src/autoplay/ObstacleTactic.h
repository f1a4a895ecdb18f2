#pragma once

#include <memory>

#include "autoplay/MissionTactic.h"

namespace autoplay {

/// The drive of the obstacle courses (and the parking mission): along the course's painted
/// line at the speed each stretch is meant for, through its gates and star pick-ups, over its
/// jump, into the parking space. After a knock it picks the line up again from the point
/// nearest the car, never going back.
class ObstacleTactic : public MissionTactic {
public:
    /// The tactic for a mission of this kind, else null.
    static std::unique_ptr<MissionTactic> recognise(hv::GameObject& mission);

    void plan(TacticFrame& frame) override;
    void writeMeasured(hv::JsonWriter& j) const override;

private:
    size_t resumeFrom_ = 0;
};

}  // namespace autoplay
