#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace game {

/// Keeps a flat sprite parallel to the view plane: each frame the object's forward and up axes
/// become the main camera's (distant lamp glows, birds, far trees).
class BillboardLook : public hv::Component {
public:
    hv::Ref<hv::Camera> cam;  ///< the main camera when created

    void awake() override;
    void update() override;
};

}  // namespace game
