/*
 * Builds drivable obstacle courses from plain tables of coordinates. Each course is a static
 * ObstacleCourse filled on first use; build() turns one into an object tree, with the stars under
 * the mission object, the solid props and painted arrows under a "Props" sibling, and a parking
 * bay at the end. The helpers take ground heights from CourseKit, so the tables hold only x and z,
 * and they share one set of materials and meshes through the engine's resources. The same tables
 * answer obstacleLine(), so the painted arrows and the line given to callers cannot drift apart.
 */
#include "content/missions/ObstacleMissions.h"

#include <cmath>
#include <memory>

#include "content/art/CourseProps.h"
#include "content/art/SceneryModels.h"
#include "content/missions/CourseKit.h"
#include "content/missions/MissionSetup.h"
#include "content/missions/MissionTemplates.h"
#include "content/missions/ParkingBay.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Api.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "game/missions/DebugMission.h"
#include "game/missions/ParcoursMain.h"
#include "game/missions/ParcoursStar.h"
#include "game/missions/ParkingMain.h"
#include "game/missions/ParkingStar.h"

namespace content::missions {

using hv::GameObject;
using hv::Vector3;
namespace course = art::course;

namespace {

struct Spot {
    float x, z;
};

/// Two barrels across the line at (x, z), `gap` apart between them, the pair facing `yaw`.
struct BarrelGate {
    float x, z, yaw, gap;
};

/// A row of tyre stacks from one point to another.
struct TyreWall {
    Spot from, to;
};

/// A gate of posts and banner, `gap` wide, crossed facing `yaw`.
struct PostGate {
    float x, z, yaw, gap;
};

/// A kicker ramp whose foot is at (x, z), rising toward `yaw`.
struct Ramp {
    float x, z, yaw;
    float width = 4, length = 6, height = 0.9f;
};

// A bonus star over (x, z). `lift` is the height of its centre above the ground; the tables below
// leave it out and so get 1.1.
struct Star {
    float x, z;
    float lift = 1.1f;
};

// The parking space's centre and the heading of a car driving into it, in degrees: 0 is +z, 90 is
// +x, 180 is -z.
struct Bay {
    float x, z, yaw;
};

// Everything build() needs for one course, in world coordinates. `id` and `bay` have no default
// value, so each course must set both; an empty list just leaves out that kind of prop.
struct ObstacleCourse {
    int id;
    // Picks both the controller in build() and the star component in star(), so the two kinds
    // always match within a course.
    bool parking = false;  ///< a parking mission's stars and controller, not the course's
    std::vector<CourseLinePoint> line;
    std::vector<BarrelGate> barrelGates;
    std::vector<Spot> barrels;
    std::vector<TyreWall> walls;
    std::vector<PostGate> gates;
    std::vector<Ramp> ramps;
    std::vector<Star> stars;
    Bay bay;
};

// The wanted distance between neighbouring tyre stacks; tyreWall() stretches or shrinks it a
// little so that a stack lands on each end of the wall.
constexpr float kTyreSpacing = 0.82f;
constexpr float kBarrelMass = 12;
constexpr float kStarRadius = 2.0f;
constexpr float kArrowEvery = 9;

// Mission 18, the village's parking lot (x 37..93, z 197..253), its cars away: in from street
// x 20 through the gate on the west side, an S of barrel gates down the aisle, the bend under
// the east wall, over the jump northward, and along the north wall into a space of the north
// row.
const ObstacleCourse& parkingLotCourse() {
    // Built once, on the first call, and kept until the program ends, which is why references and
    // pointers into it may be held.
    static const ObstacleCourse c = [] {
        ObstacleCourse s;
        s.id = 18;
        // Each entry is x, z and speed. The line ends at speed 0, 4 units past the bay's centre,
        // so it leads right through the space.
        s.line = {{21.5f, 197, 12}, {21.5f, 205, 9}, {26, 212, 8}, {32, 218.5f, 8}, {38, 220, 8},
                  {48, 216, 7},     {58, 223, 7},    {68, 216, 7}, {77, 216.5f, 8}, {84, 221, 8},
                  {86, 228, 10},    {86, 236, 10},   {86, 244, 8}, {83, 248.5f, 6}, {74, 250, 6},
                  {65, 249.5f, 5},  {59, 246, 4},    {56, 241, 4}, {56, 236, 0}};
        s.gates = {{38, 220, 90, 5}};
        // These centres are also points of the line above, and z swings 216, 223, 216 to make the
        // S. Move a gate and its line point together, or the arrows will lead into a barrel.
        s.barrelGates = {{48, 216, 90, 4.2f}, {58, 223, 90, 4.2f}, {68, 216, 90, 4.2f}};
        // The first two walls leave the west side open from z 216.6 to 223.4, around the gate at z
        // 220. The last one separates the aisle from the row with the parking space.
        s.walls = {{{37.5f, 198}, {37.5f, 216.6f}}, {{37.5f, 223.4f}, {37.5f, 252.5f}},
                   {{92.5f, 198}, {92.5f, 252.5f}}, {{40, 253}, {92, 253}},
                   {{40, 197.5f}, {92, 197.5f}},    {{62, 228}, {79, 228}}};
        // The foot is at z 229 and yaw 0 rises toward +z, so with the default length of 6 the lip
        // is near z 235, and the star at z 244 waits beyond the jump.
        s.ramps = {{86, 229, 0}};
        s.stars = {{58, 223}, {86, 244}};
        s.bay = {56, 240, 180};
        return s;
    }();
    return c;
}

// Mission 23, down the airfield's runway (x 1018..1042) from the apron's end southward: the
// start gate, a chicane of tyre walls from either edge, a barrel slalom on the centre line, the
// narrow gate, the jump, and a parking stand near the runway's south end.
const ObstacleCourse& runwayCourse() {
    static const ObstacleCourse c = [] {
        ObstacleCourse s;
        s.id = 23;
        // The x values follow the props below: 1036.5 at z 70 and 1024 at z 50 pass the open ends
        // of the two chicane walls, then 1033 and 1027 alternate around the barrels at x 1030.
        s.line = {{1030, 100, 11}, {1030, 90, 10},  {1033, 78, 9},   {1036.5f, 70, 8},
                  {1031, 60, 8},   {1024, 50, 8},   {1026, 40, 8},   {1033, 28, 7},
                  {1027, 16, 7},   {1033, 4, 7},    {1027, -8, 7},   {1029, -17, 8},
                  {1030, -25, 9},  {1030, -33, 11}, {1030, -44, 11}, {1030, -56, 9},
                  {1030, -66, 7},  {1030, -76, 5},  {1030, -82, 4},  {1030, -90, 0}};
        s.gates = {{1030, 90, 180, 6}, {1030, -25, 180, 4.4f}};
        // The first wall starts at the west edge and stops at x 1032.5, the second starts at x
        // 1027.5 and reaches the east edge. They overlap by 5 units in x, so no straight run
        // clears both.
        s.walls = {{{1018.5f, 70}, {1032.5f, 70}},  {{1027.5f, 50}, {1041.5f, 50}},
                   {{1041.5f, 95}, {1041.5f, -95}}, {{1018.5f, 95}, {1018.5f, -95}},
                   {{1024, -70}, {1024, -88}},      {{1036, -70}, {1036, -88}}};
        s.barrels = {{1030, 28}, {1030, 16}, {1030, 4}, {1030, -8}};
        // Yaw 180 rises toward -z, from the foot at z -38 to about z -44; the star at z -56 lies
        // past the landing side.
        s.ramps = {{1030, -38, 180, 4, 6, 1.0f}};
        s.stars = {{1033, 4}, {1030, -56}};
        s.bay = {1030, -80, 180};
        return s;
    }();
    return c;
}

// The parking mission's fixture, from mission 18's start: a star on street x 20, one at the
// lot's entrance, and a space at the head of the aisle.
const ObstacleCourse& parkingFixture() {
    static const ObstacleCourse c = [] {
        ObstacleCourse s;
        // Shares id 18 with the parking lot course so that missionRoot() gets the same mission
        // number; it is registered under a path of its own, and obstacleLine(18) does not return
        // its line.
        s.id = 18;
        s.parking = true;
        s.line = {{21.5f, 197, 10}, {21.5f, 212, 8}, {30, 226, 6},
                  {42, 234, 5},     {52, 240, 4},    {62, 240, 0}};
        s.stars = {{21.5f, 212}, {42, 234}};
        s.bay = {56, 240, 90};
        return s;
    }();
    return c;
}

/// The meshes and materials the courses share, made once per engine context.
struct ObstacleArt : hv::Asset {
    // Only pieces of fixed size are kept here. Walls, post gates and ramps depend on a course's
    // measurements, so their meshes are built for each object.
    std::shared_ptr<hv::Material> props, star, arrow;
    std::shared_ptr<hv::Mesh> barrel, stack, paintedStack, starMesh, arrowMesh;

    ObstacleArt() {
        props = std::make_shared<hv::Material>("CourseProps");
        props->setColor(hv::Color::white());
        star = std::make_shared<hv::Material>("CourseStar");
        star->setColor({1, 0.85f, 0.2f, 1});
        star->setUnlit(true);
        arrow = std::make_shared<hv::Material>("CourseArrow");
        arrow->setColor({1, 1, 1, 0.85f});
        arrow->setRenderMode(hv::RenderMode::Transparent);
        arrow->setUnlit(true);
        barrel = course::barrel();
        stack = course::tyreStack(false);
        paintedStack = course::tyreStack(true);
        starMesh = art::starMesh(0.3f);
        arrowMesh = course::groundArrow(2.2f);
    }
};
constexpr const char* kObstacleArt = "mission/obstacle-art";

// Heading from `a` to `b` in degrees, with x as the first argument of atan2 so that 0 points along
// +z. From (40, 253) to (92, 253) it is atan2(52, 0), which is 90.
float yawFrom(const Spot& a, const Spot& b) {
    return std::atan2(b.x - a.x, b.z - a.z) * hv::mathf::RAD2DEG;
}

// One loose barrel with its origin at the base, hence the collider centre at half the height. It
// has a Rigidbody, unlike the walls and gates, and starts 0.01 above the ground so that it does
// not begin in contact.
void barrel(const CourseKit& kit, const ObstacleArt& art, hv::Transform& parent, float x, float z) {
    GameObject* g = placeChild(parent, "Barrel", kit.ground(x, z) + Vector3{0, 0.01f, 0}, 0);
    drawMesh(*g, art.barrel, art.props);
    g->addComponent<hv::Rigidbody>()->setMass(kBarrelMass);
    g->addComponent<hv::BoxCollider>(
        Vector3{2 * course::kBarrelRadius, course::kBarrelHeight, 2 * course::kBarrelRadius},
        Vector3{0, course::kBarrelHeight / 2, 0});
}

// One object per wall: its stacks merged into one mesh over one solid box.
void tyreWall(const CourseKit& kit, const ObstacleArt& art, hv::Transform& parent,
              const TyreWall& w) {
    const float dx = w.to.x - w.from.x, dz = w.to.z - w.from.z;
    const float len = std::hypot(dx, dz);
    // Rounds to whole intervals and keeps at least one, since n divides below. A wall of 18.6
    // gives 22.7, so n is 23: 24 stacks about 0.81 apart.
    const int n = std::max(1, static_cast<int>(std::round(len / kTyreSpacing)));
    const Vector3 base = kit.ground(w.from.x, w.from.z);
    GameObject* g = placeChild(parent, "TyreWall", base, yawFrom(w.from, w.to));
    hv::MeshBuilder b;
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const Vector3 at = kit.ground(w.from.x + dx * t, w.from.z + dz * t);
        // The object is already turned along the wall, so a stack's place is just a distance on
        // local z. Its height is taken relative to the first stack, which lets the mesh follow
        // uneven ground.
        b.setTransform(hv::Matrix4::trs({0, at.y - base.y, len * t}, hv::Quaternion::identity(),
                                        Vector3::one()));
        b.addMesh(i % 4 == 0 ? *art.paintedStack : *art.stack);
    }
    drawMesh(*g, b.build("TyreWall"), art.props);
    // The box runs one tyre radius past both end stacks, whose centres lie on the end points. It
    // stays level at the first stack's height, so walls belong on nearly flat ground.
    g->addComponent<hv::BoxCollider>(
        Vector3{2 * course::kTyreRadius, course::kTyreStackHeight, len + 2 * course::kTyreRadius},
        Vector3{0, course::kTyreStackHeight / 2, len / 2});
}

void postGate(const CourseKit& kit, const ObstacleArt& art, hv::Transform& parent,
              const PostGate& gate) {
    GameObject* g = placeChild(parent, "Gate", kit.ground(gate.x, gate.z), gate.yaw);
    drawMesh(*g, course::gate(gate.gap), art.props);
    // Half a post is added so that `gap` is the clear width between the inner faces: a gap of 5
    // puts each face 2.5 from the middle.
    const float off = gate.gap / 2 + course::kGatePostSize / 2;
    // Only the posts get colliders; the banner is drawn but not solid, so a car passes beneath it
    // freely.
    for (float side : {-1.0f, 1.0f}) {
        GameObject* post = hv::createObject("Post", &g->transform());
        post->transform().setLocalPosition({side * off, 0, 0});
        post->addComponent<hv::BoxCollider>(
            Vector3{course::kGatePostSize, course::kGatePostHeight, course::kGatePostSize},
            Vector3{0, course::kGatePostHeight / 2, 0});
    }
}

void ramp(const CourseKit& kit, const ObstacleArt& art, hv::Transform& parent, const Ramp& r) {
    GameObject* g = placeChild(parent, "Ramp", kit.ground(r.x, r.z), r.yaw);
    drawMesh(*g, course::ramp(r.width, r.length, r.height), art.props);
    // Collision uses a mesh of its own, made from the same three measurements as the drawn one;
    // pass equal values to both or the car will ride on something other than what is seen.
    g->addComponent<hv::MeshCollider>(course::rampCollision(r.width, r.length, r.height));
}

void star(const CourseKit& kit, const ObstacleArt& art, GameObject& mission, const Star& s,
          bool parking) {
    GameObject* g =
        placeChild(mission.transform(), "Star", kit.ground(s.x, s.z) + Vector3{0, s.lift, 0}, 0);
    // A trigger, so the car drives through it. The radius of 2 is generous next to the drawn
    // shape, and a near pass still counts as contact.
    g->addComponent<hv::SphereCollider>(kStarRadius)->setIsTrigger(true);
    if (parking)
        g->addComponent<game::ParkingStar>();
    else
        g->addComponent<game::ParcoursStar>();
    // The shape is a child so that its 0.9 scale does not shrink the trigger or the emitter on the
    // star itself.
    GameObject* shape = hv::createObject("Shape", &g->transform());
    shape->transform().setLocalScale({0.9f, 0.9f, 0.9f});
    drawMesh(*shape, art.starMesh, art.star);
    auto* e = g->addComponent<hv::ParticleEmitter>();
    e->emissionRate = 10;
    e->lifetime = 1.2f;
    e->startSize = 0.35f;
    e->endSize = 0.05f;
    e->startColor = {1, 0.95f, 0.5f, 0.9f};
    e->endColor = {1, 0.8f, 0.2f, 0};
    e->velocity = {0, 0.8f, 0};
    e->randomVelocity = {0.6f, 0.4f, 0.6f};
    e->emitterExtents = {0.6f, 0.6f, 0.2f};
    e->maxParticles = 16;
}

// Arrows painted along the line, one every few units, pointing the way on.
void arrows(const CourseKit& kit, const ObstacleArt& art, hv::Transform& parent,
            const std::vector<CourseLinePoint>& line) {
    // Both distances are measured from the start of the whole line, not of a segment, which keeps
    // the spacing even across corners. The first arrow comes at 4.5, then 13.5, 22.5 and so on.
    float next = kArrowEvery / 2, walked = 0;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Spot a{line[i].x, line[i].z}, b{line[i + 1].x, line[i + 1].z};
        const float len = std::hypot(b.x - a.x, b.z - a.z);
        const float yaw = yawFrom(a, b);
        // In the parking lot the first segment is 8 long and holds the arrow at 4.5 (t 0.56, z
        // 201.5); the one at 13.5 falls 5.5 into the second. `next` is never behind `walked` here,
        // so a segment of length zero skips the loop and its division.
        for (; next < walked + len; next += kArrowEvery) {
            const float t = (next - walked) / len;
            const float x = a.x + (b.x - a.x) * t, z = a.z + (b.z - a.z) * t;
            GameObject* g =
                placeChild(parent, "Arrow", kit.ground(x, z) + Vector3{0, 0.04f, 0}, yaw);
            drawMesh(*g, art.arrowMesh, art.arrow);
        }
        walked += len;
    }
}

GameObject* build(const ObstacleCourse& c) {
    hv::Engine& engine = hv::Engine::get();
    hv::Resources& res = engine.resources();
    // The first course built registers the shared art; later ones, the fixture included, find it
    // there and load it by the same key.
    if (!res.hasAsset(kObstacleArt))
        res.registerAsset(kObstacleArt, [] { return std::make_shared<ObstacleArt>(); });
    const auto art = res.load<ObstacleArt>(kObstacleArt);
    CourseKit kit(engine);
    GameObject* mission = kit.missionRoot(c.id);
    // missionRoot() hands back the inner mission object; its parent is the template's root, which
    // also holds the props and the bay and is what this function returns.
    hv::Transform& root = *mission->transform().parent();
    // The pick-up chime of the stars, not the checkpoint's.
    if (auto* sound = mission->getComponent<hv::AudioSource>())
        sound->setClip(res.load<hv::AudioClip>(kStarPickupSound));
    if (c.parking)
        mission->addComponent<game::ParkingMain>();
    else
        mission->addComponent<game::ParcoursMain>();

    hv::GameObject* props = hv::createObject("Props", &root);
    for (const BarrelGate& g : c.barrelGates) {
        const float a = g.yaw * hv::mathf::DEG2RAD;
        // Across the line: the gate's right-hand side.
        const float rx = std::cos(a), rz = -std::sin(a);
        // A barrel radius is added so that `gap` is free space: a gap of 4.2 sets the barrel
        // centres 2.1 plus one radius from the line.
        const float off = g.gap / 2 + course::kBarrelRadius;
        for (float side : {-1.0f, 1.0f})
            barrel(kit, *art, props->transform(), g.x + side * off * rx, g.z + side * off * rz);
    }
    for (const Spot& b : c.barrels)
        barrel(kit, *art, props->transform(), b.x, b.z);
    for (const TyreWall& w : c.walls)
        tyreWall(kit, *art, props->transform(), w);
    for (const PostGate& g : c.gates)
        postGate(kit, *art, props->transform(), g);
    for (const Ramp& r : c.ramps)
        ramp(kit, *art, props->transform(), r);
    for (const Star& s : c.stars)
        star(kit, *art, *mission, s, c.parking);
    arrows(kit, *art, props->transform(), c.line);
    parkingBay(kit, root, c.bay.x, c.bay.z, c.bay.yaw, true);
    return &root.gameObject();
}

}  // namespace

// Searches the two catalogue courses only. The pointer leads into static data, so it stays valid
// and the caller must not free it.
const std::vector<CourseLinePoint>* obstacleLine(int id) {
    for (const ObstacleCourse* c : {&parkingLotCourse(), &runwayCourse()})
        if (c->id == id) return &c->line;
    return nullptr;
}

// Must run before registerMissionTemplates() fills the free paths, as it does there. The functions
// capture nothing and look the engine up when called, so each call builds a new tree from the same
// tables.
void registerObstacleMissions(hv::Engine& engine) {
    hv::Resources& res = engine.resources();
    res.registerTemplate(missionTemplatePath(18), [] { return build(parkingLotCourse()); });
    res.registerTemplate(missionTemplatePath(23), [] { return build(runwayCourse()); });
    res.registerTemplate(game::DebugMission::kParkingFixture,
                         [] { return build(parkingFixture()); });
}

}  // namespace content::missions
