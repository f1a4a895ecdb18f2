#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// A race counts its cars through the checkpoints of the checkpoint course. The checkpoints know
// the race controller and the AI cars only through the small bases below, so the course does
// not depend on the race's or the AI's full classes (RaceCheckpoint and AIMain derive from them).

/// The race controller on the checkpoints' parent, as a checkpoint sees it (an interface of
/// that component, found with PartnerRef).
class RaceCourse {
public:
    virtual ~RaceCourse() = default;
    /// The player entered the lit checkpoint.
    virtual void validCheckPoint() = 0;
};

/// An AI car of a race, as a checkpoint sees it.
class RaceCar : public hv::Component {
public:
    /// Laps begun (`nbTour`): -1 until the car first crosses the finish checkpoint.
    virtual int lapsBegun() const = 0;
    /// The car crossed the finish checkpoint.
    virtual void passGoal() = 0;
};

/// The AI cars that have passed one checkpoint in one lap, in the order they passed.
struct RacePosition {
    std::vector<hv::Ref<RaceCar>> listAiCar;
};

}  // namespace game
