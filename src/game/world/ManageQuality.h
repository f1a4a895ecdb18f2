#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/QualityControl.h"

namespace hv {
class Camera;
}

namespace game {

class TerrainDetail;

/// The world's quality manager on "Fps": turns the quality level (Config::Quality: −1 low,
/// 0 medium, 1 high) into terrain, vegetation, camera and object distances, and raises the
/// detail-refresh tick (Config::refreshObjectQuality) for one frame about once per second.
/// Every distance-based switch of the world acts only in a tick frame.
class ManageQuality : public hv::Component, public QualityControl {
public:
    float refreshObjectQualityHZ = 1;  ///< period of the refresh tick, seconds

    // Three-value tables are indexed by level (low, medium, high); two-value tables are the
    // ends of a linear blend by the level's blend value.
    std::array<float, 3> PixelError_C{};
    /// Multisamples of the frame by level (low, medium, high).
    static constexpr std::array<int, 3> kAntiAliasing_C{0, 2, 4};
    std::array<float, 2> BaseMapDistance_C{};
    std::array<float, 2> TreeDistance_C{};
    std::array<float, 2> TreeBillboard_C{};
    std::array<float, 2> TreeFadeBillboard_C{};
    std::array<float, 3> ObjectDistance_C{};
    std::array<float, 3> CameraDistance_C{};
    std::array<float, 3> GrassDistance_C{};

    // The values in force.
    float PixelError = 0;
    float BaseMapDistance = 0;
    float TreeDistance = 0;
    float TreeBillboard = 0;
    float TreeFadeBillboard = 0;
    float CameraDistance = 0;
    float ObjectDistance = 0;
    float GrassDistance = 0;
    bool Fog = false;
    bool Anisotropic = false;

    std::vector<hv::Ref<TerrainDetail>> terrains;
    hv::Ref<hv::Camera> mainCamera;

    /// Applies a level: `i` is its blend value (0 low, 0.5 medium, 1 high) and must match
    /// Config::Quality, which picks the three-value entries.
    void SetQuality(float i) override;

    void awake() override;
    void start() override;
    void update() override;
};

}  // namespace game
