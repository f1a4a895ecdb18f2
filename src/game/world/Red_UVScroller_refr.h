#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"

namespace game {

/// Scrolls the distortion and refraction layers of a water material: both texture offsets
/// "_DistortTex" and "_RefractionLayer" of the material in slot targetMaterialSlot move by
/// (speedX, speedY) per second. Each enabling starts the scroll again from (0, 0).
class Red_UVScroller_refr : public hv::Component {
public:
    static constexpr const char* kDistort = "_DistortTex";
    static constexpr const char* kRefraction = "_RefractionLayer";

    int targetMaterialSlot = 0;
    float speedX = 0;
    float speedY = 0.5f;

    hv::Vector2 scroll() const { return {scrollX_, scrollY_}; }

    void onEnable() override;
    void start() override;
    void update() override;

private:
    hv::Material* target();
    void setOffsets(hv::Vector2 o);
    hv::Ref<hv::Renderer> renderer_;
    float scrollX_ = 0, scrollY_ = 0;
};

}  // namespace game
