/*
 * Creates the objects that shine at night and hands them to the components that control them.
 * Street lamps and lit windows register their lights and glowing quads with a NightLamp, and the
 * moon goes to the scene's DayNightCycle. The lamp heads and window pieces come from the world
 * art, so they must have been collected beforehand.
 */
#include "content/world/NightScenery.h"

#include "content/art/NightLamp.h"
#include "content/world/DayNightCycle.h"
#include "engine/core/Api.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/BillboardLook.h"

namespace content::world {

namespace {

/// A camera-facing quad of `mat`.
hv::GameObject* sprite(const char* name, hv::Transform* parent,
                       const std::shared_ptr<hv::Material>& mat, float size) {
    // The quad is one unit wide and scaled to size. Shadows are off because a flat quad that keeps
    // turning to the camera would cast one that moves with the view.
    hv::GameObject* g = hv::createObject(name, parent);
    g->addComponent<hv::MeshFilter>()->mesh = hv::MeshBuilder::quad({1, 1});
    auto* r = g->addComponent<hv::MeshRenderer>();
    r->setSharedMaterial(mat);
    r->castShadows = false;
    r->receiveShadows = false;
    g->transform().setLocalScale({size, size, size});
    g->addComponent<game::BillboardLook>();
    return g;
}

void streetLamps(const WorldArt& art) {
    hv::GameObject* root = hv::createObject("StreetLamps");
    // Each head gets its own NightLamp, holding one point light and one glow. The glow sits at the
    // head itself, the light a little below it.
    for (const hv::Vector3& head : art.lampHeads) {
        hv::GameObject* lampObj = hv::createObject("StreetLamp", &root->transform());
        lampObj->transform().setPosition(head);
        auto* lamp = lampObj->addComponent<art::NightLamp>();
        hv::GameObject* bulb = hv::createObject("Bulb", &lampObj->transform());
        // Just under the shade, so the post's own head is lit from below.
        bulb->transform().setLocalPosition({0, -0.25f, 0});
        auto* light = bulb->addComponent<hv::Light>();
        light->type = hv::LightType::Point;
        light->color = {1, 0.84f, 0.6f, 1};
        light->range = StreetLampLook::kRange;
        light->intensity = StreetLampLook::kIntensity;
        lamp->lights.push_back(light);
        lamp->glows.push_back(sprite("Glow", &lampObj->transform(), art.materials.lampGlow,
                                     StreetLampLook::kGlowSize));
    }
}

/// The houses' lit windows: one lamp switching every chunk's panes.
void litWindows(const WorldArt& art) {
    // Returns before the root is made, so a world without lit panes gets no empty object.
    if (art.litWindows.empty()) return;
    hv::GameObject* root = hv::createObject("LitWindows");
    auto* lamp = root->addComponent<art::NightLamp>();
    for (const ChunkBatch::Piece& p : art.litWindows) {
        hv::GameObject* g = hv::createObject(p.mesh->name.c_str(), &root->transform());
        g->addComponent<hv::MeshFilter>()->mesh = p.mesh;
        auto* r = g->addComponent<hv::MeshRenderer>();
        r->setSharedMaterial(art.materials.litWindow);
        r->castShadows = false;
        r->receiveShadows = false;
        r->cullInFog = true;
        lamp->glows.push_back(g);
    }
}

void moon(const WorldArt& art) {
    // The cycle must already be in the scene, otherwise no moon is made.
    auto* cycle = hv::findObjectOfType<DayNightCycle>();
    if (!cycle) return;
    // Made without a parent, so no other object's transform affects where the cycle puts it.
    hv::GameObject* m = sprite("Moon", nullptr, art.materials.moon, 70);
    // Starts hidden; from here on the cycle holds the pointer to it.
    m->setActive(false);
    cycle->moon = m;
}

}  // namespace

void buildNightScenery(const WorldArt& art) {
    streetLamps(art);
    litWindows(art);
    moon(art);
}

}  // namespace content::world
