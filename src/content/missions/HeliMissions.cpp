#include "content/missions/HeliMissions.h"

#include <memory>
#include <string>
#include <vector>

#include "content/art/HelicopterModel.h"
#include "content/art/HelicopterSounds.h"
#include "content/art/ProceduralTextures.h"
#include "content/missions/CourseKit.h"
#include "content/missions/MissionTemplates.h"
#include "content/missions/ParkingBay.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSourceDef.h"
#include "engine/core/Api.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "game/ai/AiMove.h"
#include "game/ai/AiPhysique.h"
#include "game/ai/AiPointToPointMove.h"
#include "game/ai/HeliRotate.h"
#include "game/ai/HeliScratch.h"
#include "game/ai/HeliSearchlight.h"
#include "game/ai/RotorBlur.h"
#include "game/missions/FollowMeCopter.h"
#include "game/missions/ParcoursInit.h"

namespace content::missions {

using hv::GameObject;
using hv::Vector3;
namespace heli = art::helicopter;

namespace {

constexpr const char* kRotorSound = "sound/heli-rotor";
constexpr const char* kRotorStopSound = "sound/heli-stop";
constexpr const char* kScrapeSound = "sound/heli-scrape";
constexpr const char* kHeliArt = "mission/helicopter-art";

/// Display metres of the gap beyond which the chase is lost.
constexpr float kDistanceFailed = 60;
constexpr float kCruise = 12;     ///< height over the ground between waypoints
constexpr float kLanding = 0.3f;  ///< the skids' height over the landing spot

/// One waypoint: its ground point, its height over the ground, how near counts as reached.
struct Waypoint {
    float x, z;
    float height = kCruise;
    float reach = 12;
    bool lastScoring = false;
};

struct Bay {
    float x, z, yaw;
};

struct HeliCourse {
    int id;
    float ratioSpeed;
    float startX, startZ, startYaw;
    std::vector<Waypoint> waypoints;  ///< the last one is where it lands
    Bay bay;
};

// Mission 3: from the east road over the taxiway, round the field between the runway and the
// control tower (clear of the parked planes), back along the east road, west on the main road
// to the signalled crossing, up the avenue, west along the church's street and down street
// x 110 to the parking lot.
const HeliCourse& airfieldChase() {
    static const HeliCourse c{3,
                              1.6f,
                              935,
                              268,
                              90,
                              {{975, 266},
                               {1008, 262},
                               {1024, 236},
                               {1014, 206},
                               {985, 195},
                               {952, 204},
                               {935, 222},
                               {914, 255},
                               {880, 269},
                               {750, 270},
                               {500, 270},
                               {290, 270},
                               {212, 270},
                               {200, 282},
                               {200, 348},
                               {188, 360},
                               {122, 360},
                               {110, 348},
                               {110, 292, kCruise, 12, true},
                               {80, 212, kLanding, 3}},
                              {60, 245, 180}};
    return c;
}

// Mission 14: east along the lake road, north at the farm's junction up the farm road and the
// long avenue to the village, west along street z 180 to the parking lot.
const HeliCourse& lakeChase() {
    static const HeliCourse c{14,
                              1.8f,
                              -28,
                              -1061,
                              90,
                              {{100, -1060},
                               {188, -1060},
                               {200, -1048},
                               {200, -650},
                               {200, -300},
                               {200, 0},
                               {200, 168},
                               {188, 180},
                               {122, 180, kCruise, 12, true},
                               {85, 235, kLanding, 3}},
                              {60, 205, 0}};
    return c;
}

// Mission 24: up the north connector, west along the long straight, round the north-west
// link's bends down to the ring, south on the ring's west side and east on the main road to
// the parking lot.
const HeliCourse& northChase() {
    static const HeliCourse c{24,
                              2.1f,
                              -100,
                              1090,
                              0,
                              {{-100, 1186},
                               {-116, 1202},
                               {-300, 1202},
                               {-460, 1202},
                               {-510, 1189},
                               {-547, 1152},
                               {-560, 1100},
                               {-560, 700},
                               {-547, 650},
                               {-510, 613},
                               {-462, 600},
                               {-450, 588},
                               {-450, 282},
                               {-438, 270},
                               {-200, 270},
                               {-20, 270, kCruise, 12, true},
                               {75, 210, kLanding, 3}},
                              {45, 245, 90}};
    return c;
}

/// The helicopter's meshes and materials, made once per engine context.
struct HeliArt : hv::Asset {
    std::shared_ptr<hv::Mesh> fuselage, mainRotor, tailRotor, mainDisc, tailDisc, beam, spot;
    std::shared_ptr<hv::Material> body, disc, light, glow;

    HeliArt() {
        fuselage = heli::fuselage();
        mainRotor = heli::mainRotor();
        tailRotor = heli::tailRotor();
        mainDisc = heli::rotorDisc(heli::kMainRotorRadius, false);
        tailDisc = heli::rotorDisc(heli::kTailRotorRadius, true);
        beam = heli::beamCone();
        spot = hv::MeshBuilder::plane({2, 2});
        body = std::make_shared<hv::Material>("Helicopter");
        body->setColor(hv::Color::white());
        disc = std::make_shared<hv::Material>("RotorDisc");
        disc->setColor({0.12f, 0.12f, 0.13f, 0.3f});
        disc->setRenderMode(hv::RenderMode::Transparent);
        disc->setDoubleSided(true);
        light = std::make_shared<hv::Material>("SearchlightBeam");
        light->setColor({1, 0.95f, 0.75f, 0.1f});
        light->setRenderMode(hv::RenderMode::Additive);
        light->setUnlit(true);
        light->setDoubleSided(true);
        glow = std::make_shared<hv::Material>("SearchlightSpot");
        glow->setColor({1, 0.96f, 0.82f, 0.6f});
        glow->setMainTexture(art::glowTexture(64));
        glow->setRenderMode(hv::RenderMode::Additive);
        glow->setUnlit(true);
    }
};

hv::AudioSource* sound3d(GameObject& g, const char* clip, bool loop) {
    return hv::addAudioSource(
        g, {.clip = clip, .loop = loop, .spatialBlend = 1, .minDistance = 14, .maxDistance = 420});
}

GameObject* drawn(hv::Transform& parent, const char* name, const Vector3& local,
                  std::shared_ptr<hv::Mesh> mesh, std::shared_ptr<hv::Material> m) {
    GameObject* g = hv::createObject(name, &parent);
    g->transform().setLocalPosition(local);
    drawMesh(*g, std::move(mesh), std::move(m));
    return g;
}

/// A rotor on `model`: the spinner with its blades and its blur disc.
template <typename Spinner>
void rotor(const HeliArt& art, hv::Transform& model, const char* name, const Vector3& at,
           std::shared_ptr<hv::Mesh> blades, std::shared_ptr<hv::Mesh> disc, float spin) {
    GameObject* r = hv::createObject(name, &model);
    r->transform().setLocalPosition(at);
    auto* spinner = r->addComponent<Spinner>();
    spinner->rotationSpeedInit = spin;
    drawn(r->transform(), "Blades", {}, std::move(blades), art.body);
    GameObject* d = drawn(r->transform(), "Disc", {}, std::move(disc), art.disc);
    auto* blur = r->addComponent<game::RotorBlur>();
    blur->rotor = spinner;
    blur->disc = d;
}

/// The police helicopter "AI" hovering at `at` facing `yaw`, with its flight, autopilot and
/// chase components; the searchlight's beam and spot go under `root`.
GameObject* helicopter(const HeliCourse& c, const Vector3& at, hv::Transform& root) {
    hv::Resources& res = hv::Engine::get().resources();
    const auto art = res.load<HeliArt>(kHeliArt);
    GameObject* ai = placeChild(root, "AI", at, c.startYaw);
    auto* body = ai->addComponent<hv::Rigidbody>();
    body->setMass(1400);
    body->setUseGravity(false);
    body->setConstraints(hv::RigidbodyConstraints::FreezeRotation);
    ai->addComponent<hv::BoxCollider>(Vector3{1.9f, 2.0f, 5.2f}, Vector3{0, 1.4f, 0.3f});
    sound3d(*ai, kRotorSound, true);
    ai->addComponent<game::AiPhysique>()->ratioSpeed = c.ratioSpeed;
    ai->addComponent<game::AiMove>();
    ai->addComponent<game::AiPointToPointMove>();
    auto* chase = ai->addComponent<game::FollowMeCopter>();
    chase->DistanceFailed = kDistanceFailed;
    chase->heliStop = res.load<hv::AudioClip>(kRotorStopSound);

    GameObject* model = drawn(ai->transform(), "AIModele", {}, art->fuselage, art->body);
    rotor<game::HeliRotateY>(*art, model->transform(), "ai_pale1", {0, heli::kMastHeight, 0},
                             art->mainRotor, art->mainDisc, 620);
    rotor<game::HeliRotateX>(*art, model->transform(), "ai_pale2",
                             {heli::kTailRotorX, heli::kTailRotorY, heli::kTailRotorZ},
                             art->tailRotor, art->tailDisc, 1500);

    GameObject* skids = hv::createObject("Skids", &ai->transform());
    skids->addComponent<hv::BoxCollider>(Vector3{2.3f, 0.3f, 3.8f}, Vector3{0, 0.15f, 0.4f});
    auto* scratch = skids->addComponent<game::HeliScratch>();
    scratch->myAudio = sound3d(*skids, kScrapeSound, false);

    GameObject* lamp = hv::createObject("Searchlight", &model->transform());
    lamp->transform().setLocalPosition({0, heli::kLampY, heli::kLampZ});
    auto* light = lamp->addComponent<game::HeliSearchlight>();
    GameObject* beam = hv::createObject("SearchlightBeam", &root);
    drawMesh(*beam, art->beam, art->light);
    GameObject* spot = hv::createObject("SearchlightSpot", &root);
    drawMesh(*spot, art->spot, art->glow);
    light->beam = beam;
    light->spot = spot;
    return ai;
}

GameObject* build(const HeliCourse& c) {
    hv::Engine& engine = hv::Engine::get();
    CourseKit kit(engine);
    GameObject* mission = kit.missionRoot(c.id);
    hv::Transform& root = *mission->transform().parent();
    helicopter(c, kit.onRoad(c.startX, c.startZ) + Vector3{0, kCruise, 0}, root);

    // The waypoints, each pointing at the next; the course starts at "ParcoursPos1".
    GameObject* course = hv::createObject("Course", &root);
    std::vector<GameObject*> points;
    for (size_t i = 0; i < c.waypoints.size(); ++i) {
        const Waypoint& w = c.waypoints[i];
        GameObject* p =
            hv::createObject("ParcoursPos" + std::to_string(i + 1), &course->transform());
        p->transform().setPosition(kit.ground(w.x, w.z) + Vector3{0, w.height, 0});
        auto* init = p->addComponent<game::ParcoursInit>();
        init->minDistanceOK = w.reach;
        init->isLastScoring = w.lastScoring;
        points.push_back(p);
    }
    for (size_t i = 0; i + 1 < points.size(); ++i)
        points[i]->getComponent<game::ParcoursInit>()->nextId = {points[i + 1]};
    // The parking space waits until the score is fixed.
    parkingBay(kit, root, c.bay.x, c.bay.z, c.bay.yaw, false);
    return &root.gameObject();
}

}  // namespace

void registerHeliMissions(hv::Engine& engine) {
    hv::Resources& res = engine.resources();
    res.registerAsset(kHeliArt, [] { return std::make_shared<HeliArt>(); });
    res.registerAsset(kRotorSound, [] { return art::rotorLoopClip(); });
    res.registerAsset(kRotorStopSound, [] { return art::rotorStopClip(); });
    res.registerAsset(kScrapeSound, [] { return art::skidScrapeClip(); });
    for (const HeliCourse* c : {&airfieldChase(), &lakeChase(), &northChase()})
        res.registerTemplate(missionTemplatePath(c->id), [c] { return build(*c); });
}

}  // namespace content::missions
