#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

/// Switches between a model and its flat billboard image: the model near, the image far,
/// neither when out of sight. Each operation acts only when it changes the state; the first
/// call always acts, since the state starts as none of them.
class BillboardOne : public hv::Component {
public:
    enum State { Unset = -1, Mesh = 0, Billboard = 1, Hidden = 2 };

    hv::Ref<hv::GameObject> theMesh;  ///< set in the scene
    hv::Ref<hv::GameObject> theBB;    ///< set in the scene

    void SetMESH();
    void SetBB();
    void SetNO();
    int state() const { return state_; }
    /// Times the objects were switched (each operation that changed the state counts once).
    int switches() const { return switches_; }

private:
    void apply(State s, bool mesh, bool billboard);
    int state_ = Unset;
    int switches_ = 0;
};

}  // namespace game
