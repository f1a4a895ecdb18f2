/*
 * Builds the scenery that moves and gives each moving piece the component that drives it. Fixed
 * pieces hang under one root object; a turning piece is a child of the tower, house, pole or mast
 * that carries it, so it is placed in that carrier's own frame and follows its position and yaw.
 * Heights come from the world model's surface, so the pieces follow the terrain. The lake and the
 * rivers are not made here but looked up by name in the scene, which is why the water has to exist
 * before this code runs.
 */
#include "content/world/LivingScenery.h"

#include <algorithm>
#include <string>

#include "content/art/MillModels.h"
#include "content/world/WorldBounds.h"
#include "engine/core/Api.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/Muehlenrad.h"
#include "game/world/Red_UVScroller_refr.h"
#include "game/world/RotateY.h"
#include "game/world/SinRotate.h"
#include "game/world/TextureAnimatorLac.h"

namespace content::world {

using art::MillModels;
using hv::GameObject;
using hv::Quaternion;
using hv::Vector3;

namespace {

// The mesh is handed over to the new object, while the material is set as shared, so all pieces
// built with the scenery material use the same one.
GameObject* part(const char* name, GameObject* parent, std::shared_ptr<hv::Mesh> mesh,
                 const std::shared_ptr<hv::Material>& mat) {
    GameObject* g = hv::createObject(name, parent ? &parent->transform() : nullptr);
    g->addComponent<hv::MeshFilter>()->mesh = std::move(mesh);
    g->addComponent<hv::MeshRenderer>()->setSharedMaterial(mat);
    return g;
}

void standAt(GameObject* g, Vector3 p, float yaw) {
    g->transform().setPosition(p);
    g->transform().setRotation(Quaternion::euler(0, yaw, 0));
}

void windmill(const WorldModel& model, const WorldArt& art, GameObject* root) {
    const Vec2 at = LivingSceneryLayout::kWindmill;
    GameObject* tower = part("Windmill", root, MillModels::windmillTower(), art.materials.scenery);
    // Lowered by 0.3 so that the foot of the tower still reaches into the ground where the land
    // falls away a little from the centre point.
    standAt(tower, model.onSurface(at.x, at.y) - Vector3{0, 0.3f, 0},
            LivingSceneryLayout::kWindmillYaw);
    // The box is 12 high and centred 6 up, so it spans from the tower's origin to 12 above it. The
    // sails get no collider.
    tower->addComponent<hv::BoxCollider>(Vector3{5.6f, 12, 5.6f}, Vector3{0, 6, 0});
    GameObject* sails =
        part("WindmillSails", tower, MillModels::windmillSails(), art.materials.scenery);
    sails->transform().setLocalPosition({0, MillModels::kHubY, MillModels::kHubZ});
    sails->addComponent<game::Muehlenrad>();
}

void waterMill(const WorldModel& model, const WorldArt& art, GameObject* root) {
    // A world without rivers gets no water mill.
    if (model.water().rivers().empty()) return;
    const auto& line = model.water().centreLine(0);
    // This guard also keeps size() - 2 below from wrapping round, as the size is unsigned.
    if (line.size() < 3) return;
    // Picks a sample by its share of the point count, not by measured length. With 101 points it
    // is 99 * 0.32 = 31.68, so i = 31. The factor is below 1, so i + 1 is still a valid index.
    const size_t i = static_cast<size_t>(static_cast<float>(line.size() - 2) *
                                         LivingSceneryLayout::kWaterMillAlong);
    const Vector3 a = line[i], b = line[i + 1];
    const float flow = yawOf(b - a);
    const Vector3 across = rightOf(directionOf(flow));
    // The house's centre stands 4.6 outside the shore's half width. Its box is 7.2 wide, so the
    // near wall is 1.0 outside that line, while the wheel, 5.0 from the centre on the river side,
    // hangs 0.4 inside it.
    const float shore = model.water().profile().shoreHalfWidth;
    // The house on the bank, its wheel side over the water's edge.
    const Vector3 housePos = a + across * (shore + 4.6f);
    GameObject* house =
        part("WaterMill", root, MillModels::waterMillHouse(), art.materials.scenery);
    // The house's -x side faces the river.
    standAt(house, model.onSurface(housePos.x, housePos.z), flow);
    house->addComponent<hv::BoxCollider>(Vector3{7.2f, 6, 6.2f}, Vector3{0, 3, 0});
    GameObject* wheel = part("MillWheel", house, MillModels::millWheel(), art.materials.scenery);
    // Axle across the house's x: the wheel's own z points along it.
    wheel->transform().setLocalPosition({-5.0f, 2.0f, 0});
    wheel->transform().setLocalRotation(Quaternion::euler(0, 90, 0));
    // The house stands on the surface, so its own height serves as the bank's height.
    const float groundY = house->transform().position().y;
    // Sunk to the axle's height over the water, so that the paddles dip into it.
    const float axleY = std::max(kWaterLevel + MillModels::kWheelRadius - 0.7f, groundY + 0.5f);
    // Set in world space: x and z keep the place found through the house's frame, and only the
    // provisional height of 2.0 is replaced. The wheel's lowest point is then 0.7 under the water,
    // unless a high bank forces the axle up to 0.5 above the ground.
    wheel->transform().setPosition(
        {wheel->transform().position().x, axleY, wheel->transform().position().z});
    wheel->addComponent<game::Muehlenrad>();
}

void flag(const WorldArt& art, GameObject* root, const WorldModel& model, Vec2 at, int colour,
          float hz, float phase) {
    GameObject* pole = part("FlagPole", root, MillModels::flagPole(), art.materials.scenery);
    standAt(pole, model.onSurface(at.x, at.y), 0);
    GameObject* cloth = part("Flag", pole, MillModels::flagCloth(colour), art.materials.scenery);
    cloth->transform().setLocalPosition({0, MillModels::kFlagTop, 0});
    cloth->transform().setLocalEulerAngles({0, 90, 0});  // streaming downwind (south)
    auto* swing = cloth->addComponent<game::SinRotate>();
    swing->HzX = hz;
    swing->DistX = 28;
    swing->phase = phase;
}

void flagsAndInstruments(const WorldModel& model, const WorldArt& art, GameObject* root) {
    struct Flag {
        Vec2 at;
        int colour;
    };
    const Flag flags[] = {{{124, 444}, 0},
                          {{186, 444}, 0},  // church square
                          {{-1066, 618}, 1},
                          {{-1094, 618}, 1},  // temple gate
                          {{944, 196}, 2}};   // control tower
    // The rate repeats every three flags but the phase keeps growing: flags 0 and 3 both get 1.1,
    // with phases 0 and 2.7.
    int n = 0;
    for (const Flag& f : flags) {
        // Neighbours out of step, so that a row of flags does not swing as one.
        flag(art, root, model, f.at, f.colour, 1.1f + 0.15f * static_cast<float>(n % 3),
             0.9f * static_cast<float>(n));
        ++n;
    }

    // The airfield's anemometer beside the windsock: cups that whirl.
    GameObject* mast =
        part("Anemometer", root, MillModels::anemometerMast(), art.materials.scenery);
    standAt(mast, model.onSurface(1052, 462), 0);
    GameObject* cups =
        part("AnemometerCups", mast, MillModels::anemometerCups(), art.materials.scenery);
    cups->transform().setLocalPosition({0, MillModels::kMastTop, 0});
    cups->addComponent<game::RotateY>();

    // A weathervane on the barn's ridge, veering slowly.
    const hv::Bounds barn = art.models->get(art::Model::Barn).bounds();
    GameObject* vane = part("Weathervane", root, MillModels::weathervane(), art.materials.scenery);
    // The vane hangs under the root, not under the barn, so this point must change along with the
    // barn's. The top of the model's bounds gives the ridge height, less 0.1 to seat the foot in
    // the roof.
    standAt(vane, model.onSurface(108, -935) + Vector3{0, barn.max().y - 0.1f, 0}, 90);
    auto* veer = vane->addComponent<game::SinRotate>();
    veer->HzX = 0.25f;
    veer->DistX = 40;
}

void waterMotion() {
    if (GameObject* lake = hv::GameObject::find("Lake")) {
        auto* wobble = lake->addComponent<game::TextureAnimatorLac>();
        wobble->Speed = {0.35f, 0.22f};
        wobble->Amplitude = {0.015f, 0.012f};
    }
    GameObject* water = hv::GameObject::find("Water");
    if (!water) return;
    for (GameObject* g : water->transform().children()) {
        // rfind with position 0 tests for a name that begins with "River". Only direct children of
        // the water object are looked at, and those without a renderer are passed over.
        if (g->name.rfind("River", 0) != 0 || !g->getComponent<hv::MeshRenderer>()) continue;
        auto* flow = g->addComponent<game::Red_UVScroller_refr>();
        flow->speedY = 0.05f;
    }
}

}  // namespace

// Each call makes a new root with a full set of pieces, so it is meant to run once per scene.
void buildLivingScenery(const WorldModel& model, const WorldArt& art) {
    GameObject* root = hv::createObject("LivingScenery");
    windmill(model, art, root);
    waterMill(model, art, root);
    flagsAndInstruments(model, art, root);
    waterMotion();
}

}  // namespace content::world
