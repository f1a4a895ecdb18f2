/*
 * Turns the water layout into scene objects under one parent, keeping what is drawn apart from
 * what is touched. The surfaces are one mesh per river piece, made by the river tool from control
 * objects, and a flat disc for the lake. The touch volumes are box triggers worked out from the
 * layout's centre lines and the lake's radii, not from those meshes, so a new shape has to come
 * from the layout to reach both.
 */
#include "content/world/Water.h"

#include <cmath>

#include "content/world/WorldBounds.h"
#include "engine/core/Api.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/WaterTop.h"
#include "game/world/CurvePoint.h"
#include "game/world/RiverTool.h"

namespace content::world {

using hv::Vector3;

namespace {

/// A trigger volume of water: from the bed up to the surface, on the water layer.
void volume(hv::GameObject& obj) {
    // Layer and check go on the object that holds the boxes, so one call covers however many
    // colliders it carries.
    obj.setLayer(kWaterLayer);
    obj.addComponent<game::WaterTop>();
}

void river(const WorldModel& world, const WorldArt& art, const RiverPiece& piece,
           hv::Transform& parent) {
    hv::GameObject* obj = hv::createObject("River", &parent);
    auto* tool = obj->addComponent<game::IRiverTool>();
    tool->init();  // names it River1, River2, ...
    tool->mat = art.materials.water;
    tool->segment = piece.segment;
    tool->Smoothness = 1;
    tool->MeshWidth = world.water().profile().meshMargin;
    // Needs init() to have run, because the group of controls takes the name it gave the river.
    hv::GameObject* controls = hv::createObject(obj->name + "Controls", &parent);
    for (const RiverControl& c : piece.controls) {
        hv::GameObject* cp = hv::createObject("CurvePoint", &controls->transform());
        cp->transform().setLocalPosition({c.position.x, kWaterLevel, c.position.y});
        cp->transform().setLocalScale({c.size, c.size, c.size});
        cp->addComponent<game::ICurvePoint>()->color = c.color;
        // Points go in along the curve, in the order of the piece's controls, and all must be
        // there before rebuild().
        tool->points.push_back(cp);
    }
    // The shipped river keeps the mesh built here: no rebuilding while the game runs.
    tool->rebuild();
    tool->UpdateMesh = false;
    obj->setLayer(kWaterLayer);
}

void riverVolumes(const WorldModel& world, hv::Transform& parent) {
    const WaterProfile& pr = world.water().profile();
    // With a bed depth of 4 the boxes are 4.5 tall: they reach half a unit into the bed and end at
    // the water level.
    const float bottom = kWaterLevel - pr.bedDepth - 0.5f;
    const float height = kWaterLevel - bottom;
    for (size_t r = 0; r < world.water().rivers().size(); ++r) {
        const auto& line = world.water().centreLine(r);
        // Each box spans two samples, and min() clips the last one: 31 samples end with 28 to 30,
        // 30 samples with 28 to 29. Adding on the left instead of subtracting from size() keeps an
        // empty line from wrapping round.
        for (size_t i = 0; i + 2 < line.size() + 1; i += 2) {
            const Vector3 a = line[i], b = line[std::min(i + 2, line.size() - 1)];
            // Equal ends give the box no heading to turn to.
            if (a == b) continue;
            const Vector3 mid = (a + b) * 0.5f;
            if (std::fabs(mid.x) > kWorldHalf || std::fabs(mid.z) > kWorldHalf) continue;
            const float len = (flat(b) - flat(a)).magnitude();
            hv::GameObject* v = hv::createObject(kRiverVolumeName, &parent);
            v->transform().setPosition({mid.x, bottom + height * 0.5f, mid.z});
            v->transform().setRotation(hv::Quaternion::euler(0, yawOf(b - a), 0));
            // The extra 6 carries a box 3 past each end, so neighbours overlap where the river
            // bends.
            v->addComponent<hv::BoxCollider>(Vector3{2 * pr.shoreHalfWidth, height, len + 6})
                ->setIsTrigger(true);
            volume(*v);
        }
    }
}

void lake(const WorldModel& world, const WorldArt& art, hv::Transform& parent) {
    const LakeShape& l = world.water().lake();
    const float margin = world.water().profile().meshMargin + 2;
    hv::MeshBuilder mb;
    mb.setColor(hv::Color::white());
    const int seg = 48;
    const Vector3 c{l.center.x, kWaterLevel, l.center.y};
    const uint32_t centre = mb.addVertex(c, Vector3::up(), {0.5f, 0.5f});
    // Goes up to seg inclusive: rim vertex 48 repeats vertex 0, so the last triangle can use
    // centre + 49 without wrapping its index.
    for (int i = 0; i <= seg; ++i) {
        const float a = 2 * hv::mathf::PI * static_cast<float>(i) / seg;
        const Vector3 p{c.x + (l.radii.x + margin) * std::sin(a), kWaterLevel,
                        c.z + (l.radii.y + margin) * std::cos(a)};
        mb.addVertex(p, Vector3::up(), {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int i = 0; i < seg; ++i) {
        // Angles grow clockwise seen from above, so (centre, i, i + 1) faces up.
        mb.addTriangle(centre, centre + 1 + static_cast<uint32_t>(i),
                       centre + 2 + static_cast<uint32_t>(i));
    }
    hv::GameObject* surface = hv::createObject("Lake", &parent);
    surface->addComponent<hv::MeshFilter>()->mesh = mb.build("LakeMesh");
    surface->addComponent<hv::MeshRenderer>()->setSharedMaterial(art.materials.water);
    surface->setLayer(kWaterLayer);

    // Strips across the lake, each as wide as the shore allows at its middle.
    hv::GameObject* water = hv::createObject(kLakeVolumeName, &parent);
    const float bottom = kWaterLevel - 8;
    const float height = kWaterLevel - bottom;
    const float strip = 20;
    // With half-axes of 190 and 150, x runs from -180 to 180 in 19 strips. At x = 180, u is 0.947
    // and halfZ about 48, so that box is 96 deep, while the middle one is 300.
    for (float x = -l.radii.x + strip / 2; x < l.radii.x; x += strip) {
        const float u = x / l.radii.x;
        const float halfZ = l.radii.y * std::sqrt(std::max(0.0f, 1 - u * u));
        if (halfZ < 2) continue;
        water
            ->addComponent<hv::BoxCollider>(
                Vector3{strip + 0.5f, height, 2 * halfZ},
                Vector3{l.center.x + x, bottom + height * 0.5f, l.center.y})
            ->setIsTrigger(true);
    }
    volume(*water);
}

}  // namespace

void buildWater(const WorldModel& world, const WorldArt& art, hv::Transform& parent) {
    for (const RiverPiece& piece : world.water().rivers())
        river(world, art, piece, parent);
    riverVolumes(world, parent);
    lake(world, art, parent);
}

}  // namespace content::world
