/*
 * Turns the text components on layers the camera sees into plain label records, skipping empty
 * texts and testing neither distance nor view frustum.
 */
#include "engine/backend/sdl/WorldLabels.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TransformMatrix.h"

namespace hv {

void collectWorldLabels(RenderSystem& rs, const Camera& camera, std::vector<WorldLabel>& out) {
    out.clear();
    for (TextMesh* t : rs.textMeshes()) {
        if (t->text.empty() || !camera.seesLayer(t->gameObject().layer())) continue;
        WorldLabel l;
        l.text = &t->text;
        l.fontSize = t->fontSize > 0 ? t->fontSize : 10;
        l.lineHeight = t->lineHeight();
        // Relies on the anchor values running row by row from upper left: 5 gives 5 % 3 = 2, so x
        // is 1, and 5 / 3 = 1, so y is 0.5.
        const int a = static_cast<int>(t->anchor);
        l.anchorX = static_cast<float>(a % 3) * 0.5f;
        l.anchorY = static_cast<float>(a / 3) * 0.5f;
        l.align = static_cast<int>(t->alignment);
        l.color = t->color;
        l.model = localToWorldMatrix(t->transform());
        out.push_back(l);
    }
}

}  // namespace hv
