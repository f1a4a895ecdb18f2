/*
 * Turns plain x and z coordinates into mission objects standing on the world's roads: gates,
 * goals, cones, barriers, banners, beacons and crate stacks. A position is first snapped to the
 * nearest road by place, then given its height from the world's surface, and placeChild and
 * drawMesh make the object under the parent the caller passes in. Meshes and materials used by
 * many objects come from one CourseArt asset, so registerCourseArt has to run before the first
 * CourseKit is constructed, because the constructor loads that asset. The kit keeps nothing about
 * the mission being built; checkpoints stay unconnected until chain links them.
 */
#include "content/missions/CourseKit.h"

#include "content/art/CourseProps.h"

#include <algorithm>
#include <cmath>

#include "content/art/SceneryModels.h"
#include "content/missions/MissionSetup.h"
#include "content/world/WorldModel.h"
#include "engine/audio/AudioSourceDef.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Api.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "game/missions/Beacon.h"
#include "game/missions/BeaconRing.h"
#include "game/missions/CheckWarn.h"
#include "game/missions/Clignote.h"
#include "game/missions/ConeTouched.h"
#include "game/missions/DemolitionOne.h"
#include "game/missions/EndMission.h"
#include "game/missions/GrassTouched.h"

namespace content::missions {

using hv::GameObject;
using hv::Vector3;

namespace {

// Both sounds are registered and later named by audio sources through these paths, so each
// constant keeps the two ends in step.
constexpr const char* kCheckpointSound = "sound/checkpoint";
constexpr const char* kCrateSound = "sound/crate-break";

constexpr float kGateHeight = 4.5f;
constexpr float kGateDepth = 2.5f;
/// Width of each grass volume and the length of one piece along the road.
constexpr float kGrassWidth = 3;
constexpr float kGrassPiece = 12;
/// The ring column over a target.
constexpr float kColumnHeight = 36;
// The rings are spread evenly over kColumnHeight, 36 / 8 = 4.5 units apart.
constexpr int kRings = 8;
constexpr float kRingRadius = 3.2f;
/// The crates of one blocking object.
constexpr float kCrateSize = 1.1f;
constexpr float kCrateMass = 18;
/// The concrete barriers beside a road: one block, and its distance beyond the asphalt.
constexpr float kBarrierLength = 3;
constexpr float kBarrierHeight = 0.9f;
constexpr float kBarrierWidth = 0.6f;
// Measured from the asphalt's edge to the near face of the block, not to its middle; barriersAlong
// adds half the block's width.
constexpr float kBarrierSetback = 1.2f;
constexpr float kBarrierGap = 1.5f;
constexpr int kWreckLayer = 11;
/// The race banner over the road.
constexpr float kBannerHeight = 5.2f;
constexpr float kBannerDepth = 1.1f;
/// Repetitions of the chequer across a banner (four cells each way per repetition).
constexpr float kBannerRepeat = 10;

// Makes a new material on each call. Sharing comes from CourseArt holding the result, so a call
// per object would give every object its own.
std::shared_ptr<hv::Material> material(const char* name, hv::Color c,
                                       hv::RenderMode mode = hv::RenderMode::Opaque) {
    auto m = std::make_shared<hv::Material>(name);
    m->setColor(c);
    m->setRenderMode(mode);
    return m;
}

/// Bright diagonal bands on a paler ground: the checkpoints' pattern, tiled across a gate.
std::shared_ptr<hv::Texture> bandTexture() {
    constexpr int n = 64;
    auto t = std::make_shared<hv::Texture>(n, n);
    t->name = "CheckpointBands";
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Bands run diagonally, 16 texels wide: x + y = 10 is bright, x + y = 20 is pale. The
            // pattern repeats every 32 texels and the texture is 64 wide, so tiled copies join
            // without a seam.
            const bool band = ((x + y) / 16) % 2 == 0;
            // The four top and bottom rows are fully bright and opaque, which draws a solid line
            // along both edges of the gate.
            const float edge = (y < 4 || y >= n - 4) ? 1.0f : 0.0f;
            const float v = std::max(band ? 1.0f : 0.55f, edge);
            t->setPixel(x, y, {v, v, v, band || edge > 0 ? 1.0f : 0.6f});
        }
    t->apply();
    return t;
}

/// The chequered flag of the goal.
std::shared_ptr<hv::Texture> chequerTexture() {
    constexpr int n = 32;
    auto t = std::make_shared<hv::Texture>(n, n);
    t->name = "GoalChequer";
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Cells are 8 texels wide, so there are four each way. The even count keeps light and
            // dark alternating where the texture repeats along a banner.
            const float v = ((x / 8) + (y / 8)) % 2 == 0 ? 1.0f : 0.12f;
            t->setPixel(x, y, {v, v, v, 1});
        }
    t->apply();
    return t;
}

/// A two-sided panel `w` wide and `h` high standing on its lower edge, across local z.
std::shared_ptr<hv::Mesh> panel(float w, float h) {
    hv::MeshBuilder b;
    const float x = w * 0.5f;
    // The second quad lists the same corners in the opposite order so that it faces the other way.
    // The goal and banner materials are not set double-sided and rely on this to show from both
    // directions.
    b.addQuad({-x, 0, 0}, {-x, h, 0}, {x, h, 0}, {x, 0, 0});
    b.addQuad({x, 0, 0}, {x, h, 0}, {-x, h, 0}, {-x, 0, 0});
    return b.build("Panel");
}

/// A concrete road barrier standing on y = 0 along local z: a sloped grey block with red and
/// white reflector bands along its top.
std::shared_ptr<hv::Mesh> barrier() {
    hv::MeshBuilder b;
    b.setColor({0.72f, 0.71f, 0.68f, 1});
    b.addBox({0, 0.2f, 0}, {kBarrierWidth, 0.4f, kBarrierLength});
    // The upper block rests on the 0.4 high base: its centre is 0.4 + 0.25 = 0.65 and its height
    // 0.5, so it ends at kBarrierHeight, 0.9.
    b.addBox({0, 0.4f + (kBarrierHeight - 0.4f) / 2, 0},
             {kBarrierWidth * 0.55f, kBarrierHeight - 0.4f, kBarrierLength});
    const int bands = 4;
    for (int i = 0; i < bands; ++i) {
        b.setColor(i % 2 == 0 ? hv::Color{0.85f, 0.12f, 0.1f, 1}
                              : hv::Color{0.95f, 0.95f, 0.92f, 1});
        // Centres of four equal bands over the length of 3: -1.125, -0.375, 0.375 and 1.125, each
        // band 0.75 long.
        const float z =
            -kBarrierLength / 2 + kBarrierLength * (static_cast<float>(i) + 0.5f) / bands;
        // Slightly wider than the block behind it (0.57 against 0.55 of the width), so the
        // coloured faces stand proud of the concrete instead of lying in the same plane.
        b.addBox({0, kBarrierHeight - 0.08f, z},
                 {kBarrierWidth * 0.57f, 0.12f, kBarrierLength / bands});
    }
    return b.build("RoadBarrier");
}

/// A band of a ring (an open short cylinder), one per ring of a column.
std::shared_ptr<hv::Mesh> ringMesh() {
    hv::MeshBuilder b;
    b.addCylinder({}, kRingRadius, kRingRadius, 0.35f, 24, false);
    return b.build("BeaconRing");
}

}  // namespace

// The position is set after parenting and is in world space, so callers building nested objects,
// such as the rings of a beacon, pass world points and not offsets from the parent.
GameObject* placeChild(hv::Transform& parent, const char* name, const Vector3& at, float yaw) {
    GameObject* g = hv::createObject(name, &parent);
    g->transform().setPosition(at);
    g->transform().setRotation(hv::Quaternion::euler(0, yaw, 0));
    return g;
}

// Each call adds one filter and one renderer, so an object takes a single mesh and material. A
// piece in a second material goes into a child, as the gate's frame and the banner's flag do.
void drawMesh(GameObject& g, std::shared_ptr<hv::Mesh> mesh, std::shared_ptr<hv::Material> m) {
    g.addComponent<hv::MeshFilter>()->mesh = std::move(mesh);
    g.addComponent<hv::MeshRenderer>()->setSharedMaterial(std::move(m));
}

CourseArt::CourseArt() {
    checkpoint = material("Checkpoint", {0, 0.3f, 1, 0.57f}, hv::RenderMode::Transparent);
    checkpoint->setMainTexture(bandTexture());
    checkpoint->setUnlit(true);
    checkpoint->setDoubleSided(true);
    goal = material("Goal", hv::Color::white());
    goal->setMainTexture(chequerTexture());
    goal->setUnlit(true);
    banner = material("Banner", hv::Color::white());
    // Reuses the goal's texture, so the goal must be set up first. A separate material is needed
    // because the texture scale belongs to the material and would otherwise change the goal as
    // well.
    banner->setMainTexture(goal->mainTexture());
    banner->setUnlit(true);
    // Ten repetitions give 40 cells across. On a road with a half width of 4 the banner is 11
    // wide, so a cell is 11 / 40 = 0.275 wide, the same as its height of 1.1 / 4.
    banner->setTextureScale("_MainTex", {kBannerRepeat, 1});
    ring = material("BeaconRing", {1, 0.55f, 0.1f, 0.8f}, hv::RenderMode::Additive);
    ring->setUnlit(true);
    ring->setDoubleSided(true);
    crate = material("Crate", {0.72f, 0.5f, 0.26f, 1});
    scenery = material("Props", hv::Color::white());
    cone = art::ModelLibrary().shared(art::Model::Cone);
    crateMesh = hv::MeshBuilder::box({kCrateSize, kCrateSize, kCrateSize});
    barrierMesh = barrier();
}

// Registers factories only; the art is built when something first loads it.
void registerCourseArt(hv::Engine& engine) {
    hv::Resources& res = engine.resources();
    res.registerAsset(CourseArt::kAssetPath, [] { return std::make_shared<CourseArt>(); });
    res.registerAsset(kCheckpointSound, [] {
        return hv::ClipSynth::melody("checkpoint", hv::Waveform::Square,
                                     {{880, 0.07f}, {1320, 0.12f}}, {0.005f, 0.04f, 0.6f, 0.05f},
                                     0.5f);
    });
    res.registerAsset(kCrateSound, [] {
        return hv::ClipSynth::tone("crate-break", hv::Waveform::Noise, 200, 0.35f,
                                   {0.002f, 0.1f, 0.3f, 0.2f}, 0.7f);
    });
}

CourseKit::CourseKit(hv::Engine& engine)
    : model_(world::WorldModel::get(engine)),
      art_(engine.resources().load<CourseArt>(CourseArt::kAssetPath)) {}

const world::RoadGraph& CourseKit::roads() const {
    return model_->roads();
}

// The tangent is the road edge's own direction, whichever way the mission drives it. Everything
// derived from it follows suit: a positive offset lies to the right of the edge's direction, which
// is the left for a car coming the other way.
RoadPlace CourseKit::place(float x, float z) const {
    const world::RoadGraph& g = roads();
    world::RoadHit hit = g.nearest({x, 0, z}, 200);
    // The first search reaches 200 units; only when it finds no road does the second one look
    // across practically the whole world.
    if (hit.edge < 0) hit = g.nearest({x, 0, z}, 1e6f);
    RoadPlace p;
    p.edge = hit.edge;
    p.along = hit.along;
    p.centre = model_->onSurface(hit.point.x, hit.point.z);
    p.tangent = hit.tangent;
    p.right = world::rightOf(hit.tangent);
    p.halfWidth = g.edges()[static_cast<size_t>(hit.edge)].halfWidth();
    p.yaw = world::yawOf(hit.tangent);
    return p;
}

Vector3 CourseKit::onRoad(float x, float z, float offset) const {
    const RoadPlace p = place(x, z);
    const Vector3 q = p.centre + p.right * offset;
    // The height is looked up again at the shifted point, since the surface there may be higher or
    // lower than at the centre line.
    return model_->onSurface(q.x, q.z);
}

Vector3 CourseKit::ground(float x, float z) const {
    return model_->onSurface(x, z);
}

// The returned object is the child "Mission", not the root; the root is reached as its parent. An
// id of 7 names the root "M7-prefab".
GameObject* CourseKit::missionRoot(int id) const {
    GameObject* root = hv::createObject("M" + std::to_string(id) + "-prefab");
    GameObject* mission = hv::createObject("Mission", &root->transform());
    hv::addAudioSource(*mission, {.clip = kCheckpointSound});
    return mission;
}

game::CheckWarn* CourseKit::checkpoint(hv::Transform& parent, float x, float z, float offset,
                                       float width) const {
    const RoadPlace p = place(x, z);
    // With a half width of 4 the default gate is 10 wide. The tiling further down is then 10 / 4 =
    // 2.5, which lround takes to 3; the lower limit of 1 matters for gates narrower than 2, which
    // would round to 0.
    const float w = width > 0 ? width : 2 * p.halfWidth + 2;
    GameObject* g = placeChild(parent, "Checkpoint", onRoad(x, z, offset), p.yaw);
    // A trigger, so the car drives through it. The centre is raised by half the height to put the
    // bottom of the box at the object's origin, on the road.
    g->addComponent<hv::BoxCollider>(Vector3{w, kGateHeight, kGateDepth},
                                     Vector3{0, kGateHeight / 2, 0})
        ->setIsTrigger(true);
    drawMesh(*g, panel(w, kGateHeight), art_->checkpoint);
    addGateFrame(*g, w);
    auto* check = g->addComponent<game::CheckWarn>();
    // One repetition of the pattern every four units across the gate.
    check->TilingX = std::max(1, static_cast<int>(std::lround(w / 4)));
    check->TilingY = 1;
    check->color1 = {0, 0.3f, 1, 1};
    return check;
}

void CourseKit::addGateFrame(GameObject& gate, float width) const {
    // Posts at both ends standing on the ground and a banner over the top, so that the band
    // between them reads as a gate to drive through.
    GameObject* frame = hv::createObject("Frame", &gate.transform());
    drawMesh(*frame, art::course::gate(width, kGateHeight + 1.0f), art_->scenery);
}

void CourseKit::chain(const std::vector<game::CheckWarn*>& checks) {
    // Written as i + 1 < size because size() - 1 would wrap around for an empty list. The first
    // checkpoint's previousCheck and the last one's nextCheck are left untouched, so a list of one
    // changes nothing.
    for (size_t i = 0; i + 1 < checks.size(); ++i) {
        checks[i]->nextCheck = checks[i + 1];
        checks[i + 1]->previousCheck = checks[i];
    }
}

// The trigger and EndMission are added whether or not the goal is armed; the flag only sets the
// blinker's starting state, and the returned object lets the caller reach it later.
GameObject* CourseKit::goal(hv::Transform& parent, float x, float z, bool armed) const {
    const RoadPlace p = place(x, z);
    const float w = 2 * p.halfWidth + 2;
    GameObject* g = placeChild(parent, "EndMission", p.centre, p.yaw);
    g->addComponent<hv::BoxCollider>(Vector3{w, kGateHeight, 3}, Vector3{0, kGateHeight / 2, 0})
        ->setIsTrigger(true);
    drawMesh(*g, panel(w, kGateHeight), art_->goal);
    addGateFrame(*g, w);
    auto* warn = g->addComponent<game::Clignote>();
    warn->isWarning = armed;
    warn->colorWarn = {1, 0.25f, 0.1f, 1};
    g->addComponent<game::EndMission>();
    return g;
}

void CourseKit::cone(hv::Transform& parent, float x, float z, float offset) const {
    const RoadPlace p = place(x, z);
    // Starts 0.02 above the surface so that the solid box does not begin in contact with the
    // ground.
    GameObject* g = placeChild(parent, "Cone", onRoad(x, z, offset) + Vector3{0, 0.02f, 0}, p.yaw);
    drawMesh(*g, art_->cone, art_->scenery);
    auto* body = g->addComponent<hv::Rigidbody>();
    body->setMass(4);
    g->addComponent<hv::BoxCollider>(Vector3{0.5f, 0.75f, 0.5f}, Vector3{0, 0.375f, 0});
    g->addComponent<game::ConeTouched>();
}

void CourseKit::grassAlong(hv::Transform& parent, Vector3 from, Vector3 to, float margin) const {
    const world::RoadGraph& g = roads();
    const world::RoadHit a = g.nearest(from, 200), b = g.nearest(to, 200);
    // Both points must snap to the same road edge, otherwise nothing is placed. A longer course
    // needs one call per edge.
    if (a.edge < 0 || a.edge != b.edge) return;
    const world::RoadEdge& e = g.edges()[static_cast<size_t>(a.edge)];
    const float lo = std::min(a.along, b.along), hi = std::max(a.along, b.along);
    // Distance to the middle of the volume: a half width of 4 and a margin of 1 give 4 + 1 + 1.5 =
    // 6.5, so the near side lies at 5, exactly the margin beyond the asphalt.
    const float setback = e.halfWidth() + margin + kGrassWidth / 2;
    for (float s = lo; s < hi; s += kGrassPiece) {
        // The last piece is cut to what remains: a stretch of 30 gives pieces of 12, 12 and 6.
        // Each takes its direction from its own middle, so the row follows bends.
        const float len = std::min(kGrassPiece, hi - s);
        const float mid = s + len / 2;
        const Vector3 c = g.pointAt(a.edge, mid);
        const Vector3 t = g.tangentAt(a.edge, mid);
        const Vector3 r = world::rightOf(t);
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 q = c + r * (side * setback);
            GameObject* grass = placeChild(parent, "Grass", ground(q.x, q.z), world::yawOf(t));
            // The extra half unit of length makes neighbours overlap, covering the joints where
            // the road turns. The box reaches from 1 below the ground to 3 above it, which allows
            // for uneven terrain.
            grass
                ->addComponent<hv::BoxCollider>(Vector3{kGrassWidth, 4, len + 0.5f},
                                                Vector3{0, 1, 0})
                ->setIsTrigger(true);
            grass->addComponent<game::GrassTouched>();
        }
    }
}

void CourseKit::barriersAlong(hv::Transform& parent, Vector3 from, Vector3 to) const {
    const world::RoadGraph& g = roads();
    const world::RoadHit a = g.nearest(from, 200), b = g.nearest(to, 200);
    if (a.edge < 0 || a.edge != b.edge) return;
    const world::RoadEdge& e = g.edges()[static_cast<size_t>(a.edge)];
    const float lo = std::min(a.along, b.along), hi = std::max(a.along, b.along);
    const float setback = e.halfWidth() + kBarrierSetback + kBarrierWidth / 2;
    // Only whole blocks are placed, every 4.5 units. A stretch of 10 takes blocks at 0 and 4.5;
    // one at 9 would end at 12, past the stretch. Anything shorter than 3 gets none.
    for (float s = lo; s + kBarrierLength <= hi; s += kBarrierLength + kBarrierGap) {
        const float mid = s + kBarrierLength / 2;
        const Vector3 c = g.pointAt(a.edge, mid);
        const Vector3 t = g.tangentAt(a.edge, mid);
        const Vector3 r = world::rightOf(t);
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 q = c + r * (side * setback);
            GameObject* block = placeChild(parent, "Barrier", ground(q.x, q.z), world::yawOf(t));
            drawMesh(*block, art_->barrierMesh, art_->scenery);
            block->addComponent<hv::BoxCollider>(
                Vector3{kBarrierWidth, kBarrierHeight, kBarrierLength},
                Vector3{0, kBarrierHeight / 2, 0});
            block->setLayer(kWreckLayer);
        }
    }
}

void CourseKit::banner(hv::Transform& parent, float x, float z) const {
    const RoadPlace p = place(x, z);
    const float w = 2 * p.halfWidth + 3;
    GameObject* g = placeChild(parent, "FinishBanner", p.centre, p.yaw);
    hv::MeshBuilder posts;
    posts.setColor({0.85f, 0.85f, 0.87f, 1});
    for (float side : {-1.0f, 1.0f})
        posts.addCylinder({side * w / 2, (kBannerHeight + kBannerDepth) / 2, 0}, 0.12f, 0.1f,
                          kBannerHeight + kBannerDepth, 8, true);
    drawMesh(*g, posts.build("BannerPosts"), art_->scenery);
    GameObject* flag =
        placeChild(g->transform(), "Chequer", p.centre + Vector3{0, kBannerHeight, 0}, p.yaw);
    drawMesh(*flag, panel(w, kBannerDepth), art_->banner);
}

GameObject* CourseKit::beacon(hv::Transform& parent, const Vector3& at) const {
    GameObject* g = placeChild(parent, "Beacon", at, 0);
    auto* b = g->addComponent<game::Beacon>();
    // World heights fixed at build time; moving the beacon afterwards would leave this range
    // behind.
    b->minY = at.y;
    b->maxY = at.y + kColumnHeight;
    const auto mesh = ringMesh();
    // Ring heights run from 0 to 31.5 above the base, leaving one full spacing free below maxY.
    for (int i = 0; i < kRings; ++i) {
        GameObject* ring =
            placeChild(g->transform(), "Ring",
                       at + Vector3{0, kColumnHeight * static_cast<float>(i) / kRings, 0}, 0);
        drawMesh(*ring, mesh, art_->ring);
        ring->addComponent<game::BeaconRing>();
    }
    GameObject* glow = placeChild(g->transform(), "Glow", at + Vector3{0, 0.5f, 0}, 0);
    auto* e = glow->addComponent<hv::ParticleEmitter>();
    e->emissionRate = 16;
    e->lifetime = 2.2f;
    e->startSize = 1.2f;
    e->endSize = 0.3f;
    e->startColor = {1, 0.6f, 0.15f, 0.9f};
    e->endColor = {1, 0.2f, 0.1f, 0};
    e->velocity = {0, 3, 0};
    e->randomVelocity = {1, 0.5f, 1};
    e->emitterExtents = {kRingRadius, 0, kRingRadius};
    // Enough for the steady state: 16 particles a second living 2.2 seconds is about 35 at once.
    e->maxParticles = 48;
    return g;
}

void CourseKit::clearingObject(hv::Transform& parent, const Vector3& at, float yaw) const {
    GameObject* g = placeChild(parent, "Obstacle", at, yaw);
    // The trigger is larger than the stack, which is about 2.3 wide and 2.2 high, so the car
    // enters it before touching a crate. It belongs to the parent and stays in place when the
    // crates fall.
    g->addComponent<hv::BoxCollider>(Vector3{4, 3, 3.5f}, Vector3{0, 1.5f, 0})->setIsTrigger(true);
    hv::addAudioSource(*g, {.clip = kCrateSound});
    g->addComponent<game::DemolitionOne>()->balloonExplode = kBalloonExplode;
    // Two crates side by side and one on top, loose: a body frozen until the car touches it
    // (BeginKine) meets the car as a wall for that first contact and stops it dead.
    const Vector3 local[] = {{-0.6f, 0, 0}, {0.6f, 0, 0}, {0, kCrateSize, 0}};
    for (const Vector3& l : local) {
        // The offset is turned by hand because placeChild takes world points. Adding half a crate
        // puts the lower centres at 0.55 and the upper one at 1.65, and the sideways 0.6 leaves a
        // gap of 0.1 between the lower two.
        const Vector3 p = at + hv::Quaternion::euler(0, yaw, 0) * l + Vector3{0, kCrateSize / 2, 0};
        GameObject* crate = placeChild(g->transform(), "Crate", p, yaw);
        drawMesh(*crate, art_->crateMesh, art_->crate);
        auto* body = crate->addComponent<hv::Rigidbody>();
        body->setMass(kCrateMass);
        crate->addComponent<hv::BoxCollider>(Vector3{kCrateSize, kCrateSize, kCrateSize});
    }
}

}  // namespace content::missions
