#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game {

/// The car's blob shadow: lays the quad "OmbrePlane" on the ground under the car, tilted to
/// the slope, turned with the car and fading as the car leaves the ground. Over water the quad
/// moves one unit ahead onto the surface with a faint fixed opacity, together with the
/// water-effect quad "WatterPlane". One short downward ray per frame against water and ground.
class Ombre : public hv::Component {
public:
    static constexpr int kWaterLayer = 4;
    static constexpr float kRayLength = 20;
    static constexpr float kWaterAlpha = 0.14f;
    static constexpr float kMinAlpha = 0.1f;
    static constexpr float kGroundLift = 0.12f;
    static constexpr float kWaterLift = 0.1f;
    static constexpr float kTiltInverseSpeed = 6;

    float distance = 10;
    float aAlpha = -0.063043475f;
    float bAlpha = 0.7304348f;
    int layerMaskGun = 528;
    bool isWatter = false;
    hv::Vector3 newPosition;
    std::shared_ptr<hv::Material> material;
    hv::Ref<hv::GameObject> ombrePlane;
    hv::Ref<hv::GameObject> watterEffect;

    /// Opacity over ground for a ray of length `d`: d × aAlpha + bAlpha, at least 0.1.
    float groundAlpha(float d) const;
    /// Whether the shadow quad is drawn this frame.
    bool shadowShown() const;

    void start() override;
    void update() override;

private:
    void show(bool on);
    hv::Ref<hv::Renderer> shadowRenderer_;
};

}  // namespace game
