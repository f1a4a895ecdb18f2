#include "content/missions/MissionSetup.h"

#include <memory>
#include <utility>

#include "content/art/SceneryModels.h"
#include "content/missions/MissionTemplates.h"
#include "content/world/MarkerTable.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSourceDef.h"
#include "engine/core/Api.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TextMesh.h"
#include "game/core/Config.h"
#include "game/core/SceneLookup.h"
#include "game/missions/DebugMission.h"
#include "game/missions/DistanceObject.h"
#include "game/missions/ManageLimit.h"
#include "game/missions/ManageMission.h"
#include "game/missions/RadarFlash.h"
#include "game/missions/StarsMain.h"
#include "game/missions/StarsOne.h"
#include "game/missions/StartMission.h"
#include "game/world/BillboardLook.h"
#include "game/world/ManageObject.h"
#include "game/world/ManageQuality.h"
#include "game/world/TerrainDetail.h"

namespace content {

namespace {
constexpr float kStarPickupRadius = 2.5f;
constexpr hv::Color kMarkerGlow{1.0f, 0.78f, 0.15f, 0.9f};
constexpr hv::Color kStarLit{1.0f, 0.85f, 0.1f, 1};
constexpr hv::Color kStarUnlit{0.35f, 0.35f, 0.38f, 1};
/// The radar flash's flare at full flash: a white burst about half the screen high.
constexpr float kRadarFlashBright = 2.5f;
/// The shutter is heard near the radar and fades out over a few hundred units.
constexpr float kShutterNear = 15;
constexpr float kShutterFar = 300;

std::shared_ptr<hv::Material> starMaterial(const char* name, hv::Color c) {
    auto m = std::make_shared<hv::Material>(name);
    m->setColor(c);
    m->setUnlit(true);
    return m;
}

hv::ParticleEmitter* addGlow(hv::GameObject& marker, const char* name, float height) {
    hv::GameObject* obj = hv::createObject(name, &marker.transform());
    obj->transform().setLocalPosition({0, height, 0});
    auto* e = obj->addComponent<hv::ParticleEmitter>();
    e->emissionRate = 12;
    e->lifetime = 1.6f;
    e->startSize = 0.6f;
    e->endSize = 0.1f;
    e->startColor = kMarkerGlow;
    e->endColor = {kMarkerGlow.r, kMarkerGlow.g, kMarkerGlow.b, 0};
    e->velocity = {0, 1.5f, 0};
    e->randomVelocity = {0.6f, 0.3f, 0.6f};
    e->emitterExtents = {3, 0, 3};
    e->maxParticles = 40;
    return e;
}

/// Distance (at level-of-detail bias 1) within which a marker's rating stars are drawn. A star
/// is 0.9 units across: at the default quality it is left out where it would be a pixel of 720
/// lines (560 units), at full quality where the fog ends; unlit, the fog would not hide it.
constexpr float kRatingStarDistance = 1400;
/// The same for the dark plate behind a marker's label, 1.7 units high: a pixel high at the
/// default quality's limit (1060 units), its label long unreadable there.
constexpr float kLabelPlateDistance = 2650;

hv::MeshRenderer* addStarShape(hv::GameObject& marker, const char* name, float x,
                               std::shared_ptr<hv::Mesh> shape,
                               const std::shared_ptr<hv::Material>& material) {
    hv::GameObject* obj = hv::createObject(name, &marker.transform());
    obj->transform().setLocalPosition({x, 5.2f, 0});
    obj->transform().setLocalScale({0.45f, 0.45f, 0.45f});
    obj->addComponent<hv::MeshFilter>()->mesh = std::move(shape);
    auto* r = obj->addComponent<hv::MeshRenderer>();
    r->setSharedMaterial(material);
    r->lodFar = kRatingStarDistance;
    return r;
}

hv::GameObject* child(hv::GameObject& parent, const char* name) {
    hv::Transform* t = parent.transform().find(name);
    return t ? &t->gameObject() : nullptr;
}

// The number a holder's name ends with ("Mission12" → 12), or 0 when it has none.
int trailingNumber(const std::string& name) {
    size_t i = name.size();
    while (i > 0 && name[i - 1] >= '0' && name[i - 1] <= '9')
        --i;
    if (i == name.size() || name.size() - i > 6) return 0;
    return std::stoi(name.substr(i));
}

const world::MarkerPlacement* placementFor(int id) {
    for (const world::MarkerPlacement& p : world::markerTable())
        if (p.ID == id) return &p;
    return nullptr;
}

MarkerSetup setupOf(const world::MarkerPlacement& p) {
    MarkerSetup s;
    s.ID = p.ID;
    s.Desc = p.Desc;
    s.CamAngleY = p.CamAngleY;
    s.Speed_M = p.Speed_M;
    for (const char* name : p.HideObject_M)
        if (name) s.HideObject_M.emplace_back(name);
    s.triggerSize = {world::kMarkerTriggerSize[0], world::kMarkerTriggerSize[1],
                     world::kMarkerTriggerSize[2]};
    return s;
}

// The props that missions move out of the way come and go with the distance to the car.
void tagMissionProps() {
    for (const world::MarkerPlacement& p : world::markerTable())
        for (const char* name : p.HideObject_M) {
            hv::GameObject* group = name ? game::findObjectAnywhere(name) : nullptr;
            if (!group) continue;
            for (hv::GameObject* prop : group->transform().children())
                if (!prop->getComponent<game::DistanceObject>())
                    prop->addComponent<game::DistanceObject>();
        }
}
}  // namespace

game::ManageMission* addMissionManager(hv::GameObject& missions) {
    auto* manager = missions.addComponent<game::ManageMission>();
    manager->StarOn = starMaterial("StarOn", kStarLit);
    manager->StarOff = starMaterial("StarOff", kStarUnlit);
    hv::addAudioSource(missions, {.clip = kMissionStartSound});
    manager->Radar1 = game::findObjectAnywhere("Radar1");
    manager->Radar2 = game::findObjectAnywhere("Radar2");
    manager->Radar3 = game::findObjectAnywhere("Radar3");
    return manager;
}

game::RadarFlash* addRadarFlash(hv::GameObject& radar) {
    auto* flash = radar.addComponent<game::RadarFlash>();
    flash->maxBright = kRadarFlashBright;
    if (hv::GameObject* lamp = child(radar, "Flash"))
        if (auto* flare = lamp->getComponent<hv::LensFlare>()) {
            // A flash lasts a quarter of a second: it shows at once, without the usual fade-in.
            flare->fadeSpeed = 0;
            flare->brightness = 0;
            flash->white = flare;
        }
    hv::AudioSource* sound = hv::addAudioSource(radar, {.clip = kRadarShutterSound});
    sound->spatialBlend = 1;
    sound->minDistance = kShutterNear;
    sound->maxDistance = kShutterFar;
    return flash;
}

game::StartMission* addMarker(hv::GameObject& marker, const MarkerSetup& setup) {
    auto* m = marker.addComponent<game::StartMission>();
    m->ID = setup.ID;
    m->Desc = setup.Desc;
    m->CamAngleY = setup.CamAngleY;
    m->Speed_M = setup.Speed_M;
    for (const std::string& name : setup.HideObject_M)
        if (hv::GameObject* obj = game::findObjectAnywhere(name)) m->HideObject_M.emplace_back(obj);
    m->SpawnStart = child(marker, "SpawnStart");
    m->ReSpawn = child(marker, "ReSpawn");

    if (!marker.getComponent<hv::Collider>()) {
        auto* trigger = marker.addComponent<hv::BoxCollider>(
            setup.triggerSize, hv::Vector3{0, setup.triggerSize.y / 2, 0});
        trigger->setIsTrigger(true);
    }
    m->emit1 = addGlow(marker, "Glow1", 0.2f);
    m->emit2 = addGlow(marker, "Glow2", 2.0f);

    const game::ManageMission* manager = marker.getComponentInParent<game::ManageMission>();
    const std::shared_ptr<hv::Material> off = manager ? manager->StarOff : nullptr;
    const std::shared_ptr<hv::Mesh> star = setup.starShape ? setup.starShape : art::starMesh();
    m->Star1 = addStarShape(marker, "Star1", -1.1f, star, off);
    m->Star2 = addStarShape(marker, "Star2", 0, star, off);
    m->Star3 = addStarShape(marker, "Star3", 1.1f, star, off);

    hv::GameObject* label = hv::createObject("Label", &marker.transform());
    label->transform().setLocalPosition({0, 6.6f, 0});
    auto* text = label->addComponent<hv::TextMesh>();
    text->anchor = hv::TextAnchor::MiddleCenter;
    text->alignment = hv::TextAlignment::Center;
    // A fine raster at a bold size in warm white, on a dark plate just behind it, so that the
    // label stands out against a pale sky as well as the fields.
    text->fontSize = 48;
    text->characterSize = 0.26f;
    text->color = {1, 0.93f, 0.7f, 1};
    hv::GameObject* plate = hv::createObject("LabelPlate", &label->transform());
    plate->transform().setLocalPosition({0, 0, 0.08f});
    plate->addComponent<hv::MeshFilter>()->mesh = hv::MeshBuilder::quad({5.6f, 1.7f});
    auto* plateRenderer = plate->addComponent<hv::MeshRenderer>();
    auto plateMaterial = std::make_shared<hv::Material>("MarkerLabelPlate");
    plateMaterial->setColor({0.03f, 0.06f, 0.16f, 0.78f});
    plateMaterial->setRenderMode(hv::RenderMode::Transparent);
    plateMaterial->setUnlit(true);
    plateMaterial->setDoubleSided(true);
    plateRenderer->setSharedMaterial(plateMaterial);
    plateRenderer->castShadows = false;
    plateRenderer->lodFar = kLabelPlateDistance;
    // Turned to the view plane, the label reads the right way round from every side.
    label->addComponent<game::BillboardLook>();
    m->Text = text;
    return m;
}

game::StarsMain* addStars(hv::GameObject& mainStars) {
    auto* main = mainStars.addComponent<game::StarsMain>();
    main->balloonExplode = kBalloonExplode;
    hv::addAudioSource(mainStars, {.clip = kStarPickupSound});
    int position = 0;
    for (hv::GameObject* star : mainStars.transform().children()) {
        ++position;
        auto* one = star->addComponent<game::StarsOne>();
        const int named = trailingNumber(star->name);
        one->ID = named > 0 ? named : position;
        if (!star->getComponent<hv::Collider>())
            star->addComponent<hv::SphereCollider>(kStarPickupRadius)->setIsTrigger(true);
    }
    return main;
}

game::ManageLimit* addWorldLimit(hv::GameObject& holder, hv::GameObject& sign) {
    auto* limit = holder.addComponent<game::ManageLimit>();
    limit->thisGameobject = &sign;
    return limit;
}

void addWorldDetail(hv::GameObject& fps) {
    fps.addComponent<game::ManageQuality>();
    fps.addComponent<game::ManageObject>();
    if (game::Config::DEBUG) fps.addComponent<game::DebugMission>();
}

void addMissionComponents() {
    hv::GameObject* missions = game::findObjectAnywhere("Missions");
    // Once is enough: a scene that already has its manager has all of it.
    if (missions && missions->getComponent<game::ManageMission>()) return;
    if (missions) {
        addMissionManager(*missions);
        const auto& table = world::markerTable();
        const std::shared_ptr<hv::Mesh> star = art::starMesh();
        size_t position = 0;
        const std::vector<hv::GameObject*> markers = missions->transform().children();
        for (hv::GameObject* marker : markers) {
            if (!child(*marker, "ReSpawn")) continue;
            const world::MarkerPlacement* p = placementFor(trailingNumber(marker->name));
            if (!p && position < table.size()) p = &table[position];
            ++position;
            if (!p) continue;
            MarkerSetup setup = setupOf(*p);
            setup.starShape = star;
            addMarker(*marker, setup);
        }
    }
    for (const char* name : {"Radar1", "Radar2", "Radar3"})
        if (hv::GameObject* radar = game::findObjectAnywhere(name))
            if (!radar->getComponent<game::RadarFlash>()) addRadarFlash(*radar);
    if (hv::GameObject* stars = game::findObjectAnywhere("MainStars")) addStars(*stars);
    if (hv::GameObject* holder = game::findObjectAnywhere("WorldLimit"))
        if (hv::GameObject* sign = child(*holder, "LimitSign")) addWorldLimit(*holder, *sign);
    tagMissionProps();
    if (hv::GameObject* terrain = game::findObjectAnywhere("Terrain"))
        if (!terrain->getComponent<game::TerrainDetail>())
            terrain->addComponent<game::TerrainDetail>();
    hv::GameObject* fps = game::findObjectAnywhere("Fps");
    if (!fps) fps = hv::createObject("Fps");
    addWorldDetail(*fps);
}

}  // namespace content
