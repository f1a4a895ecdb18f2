#pragma once

#include "engine/core/Ref.h"
#include "game/missions/CourseStar.h"

namespace game {

class ParcoursMain;

/// A bonus star of the obstacle course.
class ParcoursStar : public CourseStar {
public:
    hv::Ref<ParcoursMain> myWaterLand;  ///< the ParcoursMain of its parent

    void awake() override;

protected:
    StarCourse* controller() const override;
};

}  // namespace game
