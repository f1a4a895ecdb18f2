/*
 * Builds the marked parking space that ends a course: a blinking floor, painted lines with a sign,
 * and a trigger carrying the EndMission component. The meshes and materials are made on first use
 * and shared through the engine's resources. The bay's local +z is the direction a car drives in,
 * and every offset here relies on that.
 */
#include "content/missions/ParkingBay.h"

#include <memory>

#include "content/art/Palette.h"
#include "content/art/ShapeKit.h"
#include "content/missions/CourseKit.h"
#include "engine/core/Api.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/missions/Clignote.h"
#include "game/missions/EndMission.h"

namespace content::missions {

using hv::Vector3;
namespace p = art::palette;

namespace {
constexpr float kBayWidth = 3.4f;
constexpr float kBayLength = 6;
constexpr float kLine = 0.15f;
constexpr hv::Color kBayFloor{0.25f, 0.85f, 0.4f, 0.55f};

/// Materials and meshes shared by every bay, made once per engine context.
struct BayArt : hv::Asset {
    std::shared_ptr<hv::Material> floor;  ///< each bay blinks its own copy
    std::shared_ptr<hv::Material> paint;
    std::shared_ptr<hv::Mesh> floorMesh, outline;

    BayArt() {
        floor = std::make_shared<hv::Material>("ParkingBayFloor");
        floor->setColor(kBayFloor);
        floor->setRenderMode(hv::RenderMode::Transparent);
        floor->setUnlit(true);
        paint = std::make_shared<hv::Material>("ParkingBayPaint");
        paint->setColor(hv::Color::white());

        hv::MeshBuilder f;
        // The floor is 3.1 by 5.85 and ends at z 2.925, exactly where the head line begins. It
        // lies 0.01 below the lines so that the surfaces do not flicker against each other.
        art::ShapeKit(f).decal({0, 0.05f, 0}, kBayWidth - 2 * kLine, kBayLength - kLine);
        floorMesh = f.build("ParkingBayFloor");

        hv::MeshBuilder b;
        art::ShapeKit k(b);
        k.color(p::kLineWhite);
        const float x = kBayWidth / 2, z = kBayLength / 2;
        // Two sides and the head are painted; the end at -z stays open as the way in.
        k.decal({-x, 0.06f, 0}, kLine, kBayLength);
        k.decal({x, 0.06f, 0}, kLine, kBayLength);
        k.decal({0, 0.06f, z}, kBayWidth, kLine);
        // The sign at the head of the bay: a post and a blue plate with a white P.
        k.color(p::kMetalDark).column({x + 0.6f, 0, z + 0.3f}, 0.06f, 2.4f, 6);
        k.color(p::kSignBlue).block({x + 0.6f, 2.0f, z + 0.3f}, {0.9f, 0.9f, 0.06f});
        k.color(p::kLineWhite);
        // The letter sits just in front of the plate, on the -z side, where an arriving driver
        // sees it. Its stem is at -x, which is that driver's left.
        const Vector3 o{x + 0.6f, 2.0f, z + 0.26f};
        k.block(o + Vector3{-0.17f, 0.15f, 0}, {0.12f, 0.6f, 0.02f});
        k.block(o + Vector3{0.02f, 0.69f, 0}, {0.3f, 0.1f, 0.02f});
        k.block(o + Vector3{0.02f, 0.43f, 0}, {0.3f, 0.1f, 0.02f});
        k.block(o + Vector3{0.17f, 0.48f, 0}, {0.1f, 0.26f, 0.02f});
        outline = b.build("ParkingBayOutline");
    }
};

constexpr const char* kBayArt = "mission/parking-bay-art";

}  // namespace

// Places a bay centred on (x, z) at ground height, heading `yaw` degrees, and returns the object
// with the trigger. `armed` sets only the floor's initial warning state; the trigger and
// EndMission are added either way.
hv::GameObject* parkingBay(const CourseKit& kit, hv::Transform& parent, float x, float z, float yaw,
                           bool armed) {
    hv::Resources& res = hv::Engine::get().resources();
    if (!res.hasAsset(kBayArt))
        res.registerAsset(kBayArt, [] { return std::make_shared<BayArt>(); });
    const auto art = res.load<BayArt>(kBayArt);

    // The bay's head (its sign) lies ahead of a car driving in.
    hv::GameObject* bay = placeChild(parent, "EndMission", kit.ground(x, z), yaw);
    // The trigger is 2.8 by 3.6, which is 0.3 inside each side and 1.2 inside each end, so a car
    // that merely touches the border has not reached it. Its centre at half the height of 3 puts
    // the bottom on the ground.
    bay->addComponent<hv::BoxCollider>(Vector3{kBayWidth - 0.6f, 3, kBayLength - 2.4f},
                                       Vector3{0, 1.5f, 0})
        ->setIsTrigger(true);
    drawMesh(*bay, art->floorMesh, art->floor);
    auto* warn = bay->addComponent<game::Clignote>();
    warn->isWarning = armed;
    warn->colorWarn = {1, 0.6f, 0.1f, 0.75f};
    bay->addComponent<game::EndMission>();

    // The lines and sign are drawn by a child with its own material, apart from the floor that
    // blinks.
    hv::GameObject* outline = hv::createObject("Outline", &bay->transform());
    drawMesh(*outline, art->outline, art->paint);
    return bay;
}

}  // namespace content::missions
