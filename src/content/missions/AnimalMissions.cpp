#include "content/missions/AnimalMissions.h"

#include <cmath>
#include <vector>

#include "content/art/AnimalModels.h"
#include "content/art/AnimalSounds.h"
#include "content/missions/CourseKit.h"
#include "content/missions/MissionTemplates.h"
#include "content/world/RoadGraph.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSourceDef.h"
#include "engine/core/Api.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/BirdExtOne.h"
#include "game/ai/SanglierOne.h"
#include "game/ai/WolfCheck.h"
#include "game/ai/WolfOne.h"
#include "game/missions/BirdExt.h"
#include "game/missions/SanglierMain.h"

namespace content::missions {

using hv::GameObject;
using hv::Vector3;

namespace {

constexpr int kGroundLayer = 9;
constexpr int kWaterLayer = 4;
constexpr int kCarLayer = 8;

std::shared_ptr<hv::AudioClip> clipAt(const char* path) {
    return hv::Engine::get().resources().load<hv::AudioClip>(path);
}

/// A sound source in the world: loud near, fading out over `reach`.
hv::AudioSource* voice(GameObject& g, const char* clip, float reach, float volume = 1) {
    return hv::addAudioSource(g, {.clip = clip,
                                  .volume = volume,
                                  .spatialBlend = 1,
                                  .minDistance = 4,
                                  .maxDistance = reach});
}

GameObject* placed(hv::Transform& parent, const char* name, const Vector3& at, float yaw) {
    GameObject* g = hv::createObject(name, &parent);
    g->transform().setPosition(at);
    g->transform().setRotation(hv::Quaternion::euler(0, yaw, 0));
    return g;
}

/// A four-legged animal's body: it stands on the ground, is pushed by the car, never tips.
void body(GameObject& g, art::Animal kind, float mass) {
    const auto art = hv::Engine::get().resources().load<art::AnimalArt>(art::AnimalArt::kAssetPath);
    const art::AnimalKind& k = art->kind(kind);
    auto* rb = g.addComponent<hv::Rigidbody>();
    rb->setMass(mass);
    rb->setDrag(0.5f);
    rb->setConstraints(hv::RigidbodyConstraints::FreezeRotation);
    g.addComponent<hv::BoxCollider>(k.bodySize, k.bodyCentre);
    g.setLayerRecursively(kAnimalLayer);
}

/// The animals pass through the scenery (fences, trunks, walls) but stand on the ground, swim
/// into the water volumes and are hit by the car.
void keepAnimalsApart(hv::Engine& engine) {
    hv::PhysicsWorld& physics = hv::PhysicsWorld::install(engine);
    for (int layer = 0; layer < 32; ++layer)
        physics.setLayerCollision(
            kAnimalLayer, layer,
            layer == kGroundLayer || layer == kWaterLayer || layer == kCarLayer);
}

// --- Boars crossing ---

/// How a boar moves once awake.
enum class Move { Walk, Run, RunWeaving, WalkWeaving, Circle };

/// One boar of a group: `along` the road from the group's place, on `side` (+1 right of the
/// road's own direction, −1 left) `setback` from the centre line, facing across the road.
struct Boar {
    float along;
    float side;
    float setback;
    Move move;
    float speed = 0;     ///< units per physics step once up to speed
    float distMove = 0;  ///< 0: across the road to the same setback on the other side
    float wake = 0;      ///< ActiveDist; 0: early for the slow ones, later for runners
    float scale = 1;
};

/// A group of boars waiting in the woods at the road point nearest (x, z).
struct Crossing {
    float x, z;
    std::vector<Boar> boars;
};

/// A magpie on the verge and the two points of its flight.
struct Magpie {
    Vector3 perch, first, last;  ///< (x, height above ground, z)
};

struct CrossingSpec {
    int id;
    std::vector<Crossing> crossings;
    float goalX, goalZ;
    std::vector<Magpie> magpies;
};

/// Distances (planar, Manhattan) at which the boars wake: a slow one early enough to be well on
/// its way when a careful driver comes by.
constexpr float kWakeSlow = 105;
constexpr float kWakeFast = 75;

constexpr float kWalk = 0.07f;  // 3.5 units a second
constexpr float kTrot = 0.11f;  // 5.5
constexpr float kRun = 0.19f;   // 9.5

void boar(const CourseKit& kit, hv::Transform& parent, const Crossing& group, const Boar& b,
          int index) {
    const RoadPlace p = kit.place(group.x, group.z);
    const Vector3 spot = p.centre + p.tangent * b.along + p.right * (b.side * b.setback);
    const float yaw = world::yawOf(p.right * -b.side);
    GameObject* g = placed(parent, "Sanglier", kit.ground(spot.x, spot.z), yaw);
    art::buildAnimal(*g, art::Animal::Boar, b.scale);
    body(*g, art::Animal::Boar, 80 * b.scale);
    voice(*g, art::kBoarGruntSound, 120);
    auto* one = g->addComponent<game::SanglierOne>();
    one->ID = index % 3;
    const bool slow = b.move == Move::Walk || b.move == Move::WalkWeaving;
    one->ActiveDist = b.wake > 0 ? b.wake : slow ? kWakeSlow : kWakeFast;
    one->maxSpeed = b.speed;
    one->accMove = b.speed / 12;
    one->distMove = b.distMove > 0 ? b.distMove : 2 * b.setback + 2;
    switch (b.move) {
        case Move::Walk:
            one->typeMoveSlow = true;
            break;
        case Move::Run:
            one->typeMoveFast = true;
            break;
        case Move::RunWeaving:
            one->typeMoveFast = true;
            one->typeTurnZigZag = true;
            one->accRot = 5;
            one->aRot = 1.2f;
            break;
        case Move::WalkWeaving:
            one->typeMoveSlow = true;
            one->typeTurnZigZag = true;
            one->accRot = 3;
            one->aRot = 0.8f;
            break;
        case Move::Circle:
            one->typeTurnCircle = true;
            one->accRot = 1.5f;
            break;
    }
}

void magpie(const CourseKit& kit, hv::Transform& parent, const Magpie& m, int index) {
    auto onGround = [&](const Vector3& v) { return kit.ground(v.x, v.z) + Vector3{0, v.y, 0}; };
    GameObject* g = placed(parent, "Pie", onGround(m.perch), static_cast<float>(index * 77 % 360));
    art::buildAnimal(*g, art::Animal::Bird, 1.6f);
    voice(*g, art::kBirdChirpSounds[0], 90, 0.7f);
    auto* bird = g->addComponent<game::BirdExtOne>();
    for (const char* chirp : art::kBirdChirpSounds)
        bird->birdSound.push_back(clipAt(chirp));
    bird->flySound = clipAt(art::kBirdWingsSound);
    bird->firstCHECK = placed(parent, "BirdPoint", onGround(m.first), 0);
    bird->verylastCHECK = placed(parent, "BirdPoint", onGround(m.last), 0);
    bird->ID = index;
    bird->MinDistance = 14;
    bird->RotateY = 110;
}

GameObject* crossing(const CrossingSpec& spec) {
    keepAnimalsApart(hv::Engine::get());
    CourseKit kit(hv::Engine::get());
    GameObject* mission = kit.missionRoot(spec.id);
    hv::Transform& root = *mission->transform().parent();
    // The mission's own sound is the squeal of a boar that was hit.
    if (auto* s = mission->getComponent<hv::AudioSource>())
        s->setClip(clipAt(art::kBoarSquealSound));
    mission->addComponent<game::SanglierMain>();
    int index = 0;
    for (const Crossing& c : spec.crossings)
        for (const Boar& b : c.boars)
            boar(kit, mission->transform(), c, b, index++);
    index = 0;
    for (const Magpie& m : spec.magpies)
        magpie(kit, mission->transform(), m, index++);
    kit.goal(root, spec.goalX, spec.goalZ, true);
    kit.beacon(root, kit.onRoad(spec.goalX, spec.goalZ));
    return &root.gameObject();
}

// Mission 7: south down the lake road through the woods, round the bend by the lake and east
// toward the farm; four groups cross, the goal stands on the straight after the bend.
const CrossingSpec& lakeRoad() {
    static const CrossingSpec spec = {
        7,
        {
            {-560,
             -735,
             {{0, 1, 11, Move::Run, kRun},
              {4, 1, 14, Move::Walk, kWalk},
              {-3, -1, 9, Move::WalkWeaving, kWalk, 0, 0, 0.7f}}},
            {-560,
             -840,
             {{0, -1, 10, Move::Run, kRun},
              {5, -1, 12, Move::Run, kTrot},
              {9, -1, 14, Move::Walk, kWalk},
              {-6, 1, 8, Move::Circle, 0, 0, 0, 0.7f}}},
            {-505,
             -985,
             {{0, 1, 10, Move::RunWeaving, kRun},
              {-4, 1, 13, Move::Walk, kWalk},
              {4, -1, 11, Move::Run, kTrot}}},
            {-420,
             -1058,
             {{0, -1, 11, Move::Run, kRun},
              {3, -1, 13, Move::Walk, kWalk},
              {-4, 1, 10, Move::WalkWeaving, kWalk, 0, 0, 0.75f}}},
        },
        -340,
        -1060,
        {{{-572, 1.2f, -690}, {-640, 22, -760}, {-700, 9, -900}},
         {{-548, 1.2f, -905}, {-470, 25, -880}, {-400, 10, -820}}},
    };
    return spec;
}

// Mission 19: east along the south road past the hamlet and into the woods on the bend; the
// clock is shorter and the groups closer together.
const CrossingSpec& southRoad() {
    static const CrossingSpec spec = {
        19,
        {
            {570,
             -1060,
             {{0, 1, 10, Move::Run, kRun},
              {5, 1, 13, Move::Walk, kWalk},
              {-4, -1, 9, Move::Circle, 0, 0, 0, 0.7f}}},
            {650,
             -1050,
             {{0, -1, 11, Move::RunWeaving, kRun},
              {-4, -1, 13, Move::Walk, kWalk},
              {4, 1, 10, Move::Run, kTrot}}},
            {725,
             -1013,
             {{0, 1, 10, Move::Run, kRun},
              {5, 1, 12, Move::Run, kTrot},
              {9, 1, 14, Move::WalkWeaving, kWalk, 0, 0, 0.75f}}},
        },
        800,
        -972,
        {{{590, 1.2f, -1072}, {640, 24, -1140}, {700, 9, -1200}},
         {{700, 1.2f, -1012}, {740, 26, -950}, {810, 10, -1010}}},
    };
    return spec;
}

// --- Herding the wolves ---

struct Wolf {
    Vector3 at;  ///< x, z (y ignored)
    float yaw;   ///< facing away from the house, toward its first waypoint
    std::vector<Vector3> chain;
};

// Mission 8: five wolves around the farm house (165, -880), each facing away from it; driven
// from the house side, each runs off along its chain into the fields and the hills.
const std::vector<Wolf>& farmWolves() {
    static const std::vector<Wolf> wolves = {
        {{172, 0, -902}, 215, {{162, 0, -920}, {152, 0, -946}, {148, 0, -982}}},
        {{135, 0, -915}, 265, {{112, 0, -918}, {80, 0, -921}, {48, 0, -926}}},
        {{138, 0, -872}, 290, {{118, 0, -864}, {95, 0, -850}, {68, 0, -835}}},
        {{158, 0, -856}, 350, {{154, 0, -832}, {145, 0, -802}, {132, 0, -775}}},
        {{172, 0, -848}, 0, {{172, 0, -825}, {168, 0, -795}, {160, 0, -765}}},
    };
    return wolves;
}

GameObject* herding() {
    keepAnimalsApart(hv::Engine::get());
    CourseKit kit(hv::Engine::get());
    GameObject* mission = kit.missionRoot(8);
    hv::Transform& root = *mission->transform().parent();
    if (auto* s = mission->getComponent<hv::AudioSource>()) {
        s->setClip(clipAt(art::kWolfHowlSound));
        s->volume = 0.6f;
    }
    auto* herd = mission->addComponent<game::BirdExt>();
    GameObject* hurt = placed(mission->transform(), "AudioHurt", {}, 0);
    herd->audioHurt = hv::addAudioSource(*hurt, {.clip = art::kWolfYelpSound});
    GameObject* ok = placed(mission->transform(), "AudioOk", {}, 0);
    herd->audioOk = hv::addAudioSource(*ok, {.clip = art::kHerdGoneSound});
    herd->succes = clipAt(art::kHerdDoneSound);
    herd->clip1 = clipAt(art::kSheepBleatSounds[0]);
    herd->clip2 = clipAt(art::kSheepBleatSounds[1]);
    herd->clip3 = clipAt(art::kSheepBleatSounds[2]);

    for (const Wolf& w : farmWolves()) {
        std::vector<game::WolfCheck*> checks;
        for (const Vector3& c : w.chain) {
            GameObject* g = placed(mission->transform(), "WolfCheck", kit.ground(c.x, c.z), 0);
            checks.push_back(g->addComponent<game::WolfCheck>());
        }
        for (size_t i = 0; i + 1 < checks.size(); ++i)
            checks[i]->nextId = checks[i + 1];
        GameObject* g = placed(mission->transform(), "Wolf", kit.ground(w.at.x, w.at.z), w.yaw);
        art::buildAnimal(*g, art::Animal::Wolf);
        body(*g, art::Animal::Wolf, 40);
        voice(*g, art::kWolfGrowlSound, 100);
        auto* one = g->addComponent<game::WolfOne>();
        if (!checks.empty()) one->firstCheck = checks.front();
    }
    return &root.gameObject();
}

}  // namespace

void registerAnimalMissions(hv::Engine& engine) {
    art::registerAnimalArt(engine);
    hv::Resources& res = engine.resources();
    res.registerTemplate(missionTemplatePath(7), [] { return crossing(lakeRoad()); });
    res.registerTemplate(missionTemplatePath(19), [] { return crossing(southRoad()); });
    res.registerTemplate(missionTemplatePath(8), [] { return herding(); });
}

}  // namespace content::missions
