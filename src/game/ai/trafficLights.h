#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace game {

/// The visual cycle of a crossing's lamps and pedestrian signals. Signal 1 shows red, red,
/// green, yellow while signal 2 shows green, yellow, red, red; the phases take 35 %, 15 %, 35 %
/// and 15 % of the cycle. Nothing else reads the lights.
class trafficLights : public hv::Component {
public:
    hv::Ref<hv::GameObject> traffic1RED, traffic1REDs, traffic1YELLOW, traffic1GREEN,
        traffic1GREENs;
    hv::Ref<hv::GameObject> traffic2RED, traffic2REDs, traffic2YELLOW, traffic2GREEN,
        traffic2GREENs;
    hv::Ref<hv::GameObject> traffic1DUDE, traffic2DUDE;
    std::shared_ptr<hv::Texture> redDudeTex, greenDudeTex, darkTexture, lightsTexture;
    /// Time left in the current cycle (seconds); its value in the scene is the cycle length.
    float changeInterval = 0;

    void start() override;
    void update() override;

    /// The cycle length copied before the first frame.
    float cycleLength() const { return changeInterval2; }

private:
    void phase1();
    void phase11();
    void phase2();
    void phase22();
    void lamp(const hv::Ref<hv::GameObject>& obj, bool lit);
    void figure(const hv::Ref<hv::GameObject>& obj, bool walking);
    void setTexture(const hv::Ref<hv::GameObject>& obj, const std::shared_ptr<hv::Texture>& tex);

    float changeInterval2 = 0;
};

}  // namespace game
