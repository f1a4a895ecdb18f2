#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class HeliRotate;

/// Shows a rotor's blur disc while it spins fast; once it slows the blades are seen alone, as
/// the eye sees a real rotor.
class RotorBlur : public hv::Component {
public:
    hv::Ref<HeliRotate> rotor;     ///< set in the scene
    hv::Ref<hv::GameObject> disc;  ///< set in the scene
    float blurFrom = 150;          ///< degrees per second

    void lateUpdate() override;
};

}  // namespace game
