#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"

namespace content::art {

/// Ambient brightness (luma of the scene's ambient light, which the world's day-night cycle
/// lowers toward the night) below which lamps are lit: a little after sunset.
inline constexpr float kDarkAmbient = 0.27f;

/// Whether the world is dark enough for lamps to be on.
bool worldIsDark();

/// Lamps that light up at dusk and go out at dawn: its lights are enabled and its glows (the
/// bright bulbs and halos) shown only while the world is dark. The sky is looked at about once
/// a second (the night comes slowly), at a different frame for each lamp.
class NightLamp : public hv::Component {
public:
    std::vector<hv::Ref<hv::Light>> lights;
    std::vector<hv::Ref<hv::GameObject>> glows;

    bool lit() const { return lit_ == 1; }

    void onEnable() override;
    void update() override;

private:
    void apply(bool on);
    int lit_ = -1;  // -1 until the first look
    float check_ = 0;
};

}  // namespace content::art
