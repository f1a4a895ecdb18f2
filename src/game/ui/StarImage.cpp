/*
 * Draws the image's filled part as one textured command, adding a matrix only when the object is
 * scaled or turned.
 */
#include "game/ui/StarImage.h"

#include "engine/core/Transform.h"
#include "engine/gui/GuiDrawList.h"
#include "engine/math/Matrix4.h"

namespace game {

void StarImage::draw(hv::UiDrawContext& ctx) const {
    const hv::Vector3& scale = transform().localScale();
    // A star scaled to zero on either axis has no area, so no command is queued.
    if (scale.x == 0 || scale.y == 0) return;
    hv::Rect r, uv;
    filledArea(ctx.rect, r, uv);
    if (r.width <= 0 || r.height <= 0) return;
    hv::GuiDrawCommand& c = ctx.list.add(hv::GuiDrawKind::Texture, hv::GuiDrawSource::Retained);
    c.rect = r;
    c.texture = texture;
    c.texCoords = uv;
    c.color = color * ctx.tint;
    c.tint = ctx.tint;
    c.scaleMode = preserveAspect ? hv::ScaleMode::ScaleToFit : hv::ScaleMode::StretchToFill;
    const hv::Quaternion& rot = transform().localRotation();
    if (scale.x == 1 && scale.y == 1 && rot == hv::Quaternion::identity()) return;
    // Moves the centre to the origin, scales and turns, then moves back. With centre (100, 50) and
    // scale 2, the point (110, 50) lands on (120, 50).
    hv::Vector2 centre = ctx.rect.center();
    c.matrix =
        hv::Matrix4::trs({centre.x, centre.y, 0}, rot, {scale.x, scale.y, 1}) *
        hv::Matrix4::trs({-centre.x, -centre.y, 0}, hv::Quaternion::identity(), hv::Vector3::one());
}

}  // namespace game
