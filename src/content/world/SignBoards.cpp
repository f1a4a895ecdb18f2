#include "content/world/SignBoards.h"

#include "engine/core/Api.h"
#include "engine/render/TextMesh.h"

namespace content::world {

void buildSignBoards(const WorldArt& art) {
    if (art.signFaces.empty()) return;
    hv::GameObject* root = hv::createObject("SignBoards");
    for (const SignFace& face : art.signFaces) {
        if (face.text.empty()) continue;
        hv::GameObject* g = hv::createObject("SignText", &root->transform());
        g->transform().setPosition(face.position);
        // World text reads from a camera looking along its +z; the board faces along the
        // sign's +z, towards the driver, so the text turns round to face the same way.
        g->transform().setRotation(hv::Quaternion::euler(0, face.yawDeg + 180, 0));
        auto* text = g->addComponent<hv::TextMesh>();
        text->text = face.text;
        text->anchor = hv::TextAnchor::MiddleCenter;
        text->alignment = hv::TextAlignment::Center;
        // A fine raster, about a third of the board's height, in the board's white.
        text->fontSize = 48;
        text->characterSize = 0.07f;
        text->color = {0.96f, 0.97f, 1, 1};
    }
}

}  // namespace content::world
