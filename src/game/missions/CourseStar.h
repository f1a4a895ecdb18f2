#pragma once

#include "engine/core/Component.h"

namespace hv {
class Collider;
}

namespace game {

class StarCourse;

/// A bonus star of a star course, a child of its controller's object. The car (layer 8)
/// picks it up in any step: it vanishes at once and counts once, even when both of the car's
/// colliders enter it in the same physics step.
class CourseStar : public hv::Component {
public:
    void onTriggerEnter(hv::Collider& other) override;
    bool taken() const { return taken_; }

protected:
    /// The controller this star reports to (its parent's).
    virtual StarCourse* controller() const = 0;

private:
    bool taken_ = false;
};

}  // namespace game
