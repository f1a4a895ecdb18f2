/*
 * Makes the showroom set in code: each part's mesh is generated with vertex colours, wrapped in an
 * object with its own material and placed around the origin. `build` first overwrites the engine's
 * shared render settings, then creates the parts and lights as separate root objects and hands
 * back only the turntable. `camera` is independent of it and can be called before or after. The
 * parts fit together through radii and heights, some of them written as plain numbers, so a change
 * to one usually needs a matching change to its neighbours.
 */
#include "content/menu/Showroom.h"

#include <cmath>
#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSourceDef.h"
#include "engine/core/Api.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/menu/RotationModel.h"

namespace content {

namespace {

// A new material for each call, so changing one part's material, as `build` does for the wall,
// leaves the others alone.
std::shared_ptr<hv::Material> material(const char* name, bool unlit = false) {
    auto m = std::make_shared<hv::Material>(name);
    m->setUnlit(unlit);
    return m;
}

hv::GameObject* model(const char* name, std::shared_ptr<hv::Mesh> mesh,
                      std::shared_ptr<hv::Material> mat, hv::Transform* parent = nullptr) {
    hv::GameObject* g = hv::createObject(name, parent);
    g->addComponent<hv::MeshFilter>()->mesh = std::move(mesh);
    auto* r = g->addComponent<hv::MeshRenderer>();
    r->castShadows = false;
    r->setSharedMaterial(std::move(mat));
    return g;
}

// Six rings of 48 tiles, each 2.2 wide. The first runs from 3.3 to 5.5, leaving a hole under the
// turntable, and the last from 14.3 to 16.5, where the wall stands. The 3.3 equals
// `kTurntableRadius` but is not tied to it, so both must change together.
std::shared_ptr<hv::Mesh> floorMesh() {
    hv::MeshBuilder mb;
    // Concentric tiles, darker toward the wall, so the floor reads as a room and not a void.
    constexpr int rings = 6, segments = 48;
    for (int r = 0; r < rings; ++r) {
        const float r0 = 3.3f + 2.2f * static_cast<float>(r);
        const float r1 = r0 + 2.2f;
        const float shade = 0.2f - 0.022f * static_cast<float>(r);
        for (int s = 0; s < segments; ++s) {
            const float a0 = 2 * hv::mathf::PI * static_cast<float>(s) / segments;
            const float a1 = 2 * hv::mathf::PI * static_cast<float>(s + 1) / segments;
            // A checkerboard. It closes without a seam because the number of segments is even.
            const float tint = (s + r) % 2 == 0 ? 1.f : 0.85f;
            mb.setColor({shade * tint, shade * tint * 1.05f, shade * tint * 1.25f, 1});
            const hv::Vector3 a{r0 * std::sin(a0), 0, r0 * std::cos(a0)};
            const hv::Vector3 b{r1 * std::sin(a0), 0, r1 * std::cos(a0)};
            const hv::Vector3 c{r1 * std::sin(a1), 0, r1 * std::cos(a1)};
            const hv::Vector3 d{r0 * std::sin(a1), 0, r0 * std::cos(a1)};
            // The corner order decides which way the tile faces; reversing it would turn the floor
            // over.
            mb.addQuad(a, b, c, d);
        }
    }
    return mb.build("ShowroomFloor");
}

std::shared_ptr<hv::Mesh> wallMesh() {
    hv::MeshBuilder mb;
    // Seen from inside: the cylinder's faces point outward, so the material draws both sides.
    mb.setColor({0.07f, 0.1f, 0.2f, 1});
    // Centred at y = 4 and 8 high, so it stands on the floor. Its radius must match the outer edge
    // of the last floor ring.
    mb.addCylinder({0, 4, 0}, 16.5f, 16.5f, 8, 48, false);
    mb.setColor({0.2f, 0.45f, 0.9f, 1});
    // The coloured strips stand 0.2 inside the wall, so they do not share its surface and flicker
    // against it.
    mb.addCylinder({0, 2.2f, 0}, 16.3f, 16.3f, 0.08f, 48, false);
    mb.setColor({0.9f, 0.2f, 0.2f, 1});
    mb.addCylinder({0, 2.5f, 0}, 16.3f, 16.3f, 0.08f, 48, false);
    return mb.build("ShowroomWall");
}

std::shared_ptr<hv::Mesh> turntableMesh() {
    hv::MeshBuilder mb;
    mb.setColor({0.32f, 0.34f, 0.38f, 1});
    mb.addCylinder({0, 0.05f, 0}, Showroom::kTurntableRadius + 0.1f, Showroom::kTurntableRadius,
                   0.1f, 48, true);
    // Spokes on the top show the table turning.
    mb.setColor({0.42f, 0.45f, 0.5f, 1});
    // Each bar spans the whole table, so six of them 30 degrees apart make twelve spokes. The bars
    // end 0.15 short of the rim.
    for (int i = 0; i < 6; ++i) {
        const float a = hv::mathf::PI * static_cast<float>(i) / 6;
        // Set only after the cylinder has been added, which therefore stays unturned. The centre
        // lies half a bar's thickness above the top, so the bar rests on the table without sinking
        // in.
        mb.setTransform(hv::Matrix4::trs({0, Showroom::kTurntableTop + 0.002f, 0},
                                         hv::Quaternion::euler(0, a * 180 / hv::mathf::PI, 0),
                                         hv::Vector3::one()));
        mb.addBox({}, {0.06f, 0.004f, 2 * Showroom::kTurntableRadius - 0.3f});
    }
    return mb.build("Turntable");
}

// 24 lamps, 15 degrees apart, just outside the table's edge. The count must stay even for the two
// colours to alternate all the way round. The ring is an object of its own, so it stands still
// while the table turns.
std::shared_ptr<hv::Mesh> lampRingMesh() {
    hv::MeshBuilder mb;
    constexpr int lamps = 24;
    for (int i = 0; i < lamps; ++i) {
        const float a = 2 * hv::mathf::PI * static_cast<float>(i) / lamps;
        const float r = Showroom::kTurntableRadius + 0.18f;
        mb.setColor(i % 2 == 0 ? hv::Color{0.55f, 0.75f, 1, 1} : hv::Color{1, 0.9f, 0.6f, 1});
        mb.addBox({r * std::sin(a), 0.03f, r * std::cos(a)}, {0.12f, 0.05f, 0.12f});
    }
    return mb.build("LampRing");
}

void light(const char* name, hv::Vector3 euler, hv::Color color, float intensity) {
    hv::GameObject* g = hv::createObject(name);
    g->transform().setEulerAngles(euler);
    auto* l = g->addComponent<hv::Light>();
    l->color = color;
    l->intensity = intensity;
}

}  // namespace

hv::GameObject* Showroom::build(float turnSpeed) {
    hv::RenderSettings& rs = hv::renderSettings();
    rs.ambientLight = {0.32f, 0.34f, 0.42f, 1};
    rs.fog = false;
    rs.skyTopColor = {0.04f, 0.06f, 0.14f, 1};
    rs.skyHorizonColor = {0.1f, 0.14f, 0.26f, 1};

    model("Floor", floorMesh(), material("ShowroomFloor"));
    auto wall = material("ShowroomWall");
    // Needed because the camera looks at the inner side of the wall, which is its back.
    wall->setDoubleSided(true);
    model("Backdrop", wallMesh(), wall);
    model("LampRing", lampRingMesh(), material("ShowroomLamps", true));

    light("KeyLight", {40, 30, 0}, {1, 0.97f, 0.92f, 1}, 1.05f);
    // Its yaw is 170 degrees from the key light's, so it lights the side the key leaves dark, at
    // less than half the strength.
    light("FillLight", {25, 200, 0}, {0.55f, 0.65f, 1, 1}, 0.45f);

    hv::GameObject* table = model("Turntable", turntableMesh(), material("Turntable"));
    // At speed 0 the component is left out altogether, so code that looks for a `RotationModel` on
    // the table must expect none.
    if (turnSpeed != 0) table->addComponent<game::RotationModel>()->speed = turnSpeed;
    return table;
}

hv::GameObject* Showroom::camera(hv::Vector3 position, hv::Vector3 target, float fieldOfView) {
    hv::GameObject* g = hv::createObject("Main Camera");
    g->tag = "MainCamera";
    g->transform().setPosition(position);
    // Must follow `setPosition`, since the direction is worked out from where the camera stands.
    // `target` has to differ from `position`, or there is no direction to look in.
    g->transform().lookAt(target);
    auto* cam = g->addComponent<hv::Camera>();
    cam->fieldOfView = fieldOfView;
    cam->nearClipPlane = 0.2f;
    // Ample for a room 33 units across; a camera placed much farther out would start to lose the
    // far wall.
    cam->farClipPlane = 80;
    cam->clearFlags = hv::CameraClearFlags::Skybox;
    g->addComponent<hv::AudioListener>();
    hv::addAudioSource(
        *g, {.clip = "sound/menu-music", .volume = 0.6f, .loop = true, .bus = hv::AudioBus::Music});
    return g;
}

}  // namespace content
