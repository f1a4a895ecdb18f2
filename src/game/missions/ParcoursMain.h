#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/missions/StarCourse.h"

namespace game {

/// The obstacle course: through ramps, barrels and narrow gates to the goal, picking up the
/// course's bonus stars (ParcoursStar) on the way.
class ParcoursMain : public StarCourse {
public:
    /// Set in the scene, may be absent: a part of the course switched on when it starts.
    hv::Ref<hv::GameObject> ActiveThisone;
    hv::Ref<hv::GameObject> Airplane;  ///< set in the scene; not read

    void awake() override;

protected:
    std::string objective() const override { return "去停车位"; }
};

}  // namespace game
