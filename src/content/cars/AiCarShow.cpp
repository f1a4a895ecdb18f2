/*
 * Registers a scene that lines up nine AI cars and sets them driving round a closed ring of goals.
 * When the scene is loaded, the registered function makes the camera and sun, then the ground,
 * then the ring, and last the cars, because each car is handed the ring's first goal as it is
 * built. The looks come from the art code; the other settings in the spec are the same for every
 * car.
 */
#include "content/cars/AiCarShow.h"

#include "content/art/SpeederModels.h"

#include <vector>

#include "content/cars/AiCars.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Api.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/ai/AIChecks.h"
#include "game/ai/AIMain.h"

namespace content {

namespace {

using hv::GameObject;
using hv::Vector3;

constexpr int kGroundLayer = 9;
constexpr float kField = 600;

void field() {
    GameObject* ground = hv::createObject("Ground");
    // The box is 2 high and centred at y -1, so its top is at y 0, where the cars are set down.
    ground->transform().setPosition({0, -1, 0});
    ground->addComponent<hv::BoxCollider>(Vector3{kField, 2, kField});
    GameObject* look = hv::createObject("GroundLook", &ground->transform());
    look->transform().setPosition({0, 0.001f, 0});
    look->addComponent<hv::MeshFilter>()->mesh = hv::MeshBuilder::plane({kField, kField});
    auto m = std::make_shared<hv::Material>("AiCarShowGround");
    m->setColor({0.32f, 0.33f, 0.35f, 1});
    look->addComponent<hv::MeshRenderer>()->setSharedMaterial(m);
    // This comes last so that the visible plane, a child of the ground, gets the layer too.
    ground->setLayerRecursively(kGroundLayer);
}

// A loop of goal groups, 120 × 240 round the lineup, closed so the cars never stop.
game::AIChecks* loop() {
    const std::vector<Vector3> corners = {{0, 0, 120},   {60, 0, 150},  {90, 0, 60},
                                          {90, 0, -60},  {60, 0, -100}, {-60, 0, -100},
                                          {-90, 0, -60}, {-90, 0, 60},  {-60, 0, 150}};
    GameObject* path = hv::createObject("Path");
    std::vector<game::AIChecks*> groups;
    for (const Vector3& c : corners) {
        GameObject* g = hv::createObject("Group", &path->transform());
        g->transform().setPosition(c);
        groups.push_back(g->addComponent<game::AIChecks>());
    }
    // Linking waits until all groups exist, since each points at the one after it. The modulo
    // joins the ends: with nine groups, index 8 gets (8 + 1) % 9 = 0.
    for (size_t i = 0; i < groups.size(); ++i)
        groups[i]->nextId = groups[(i + 1) % groups.size()];
    return groups.front();
}

}  // namespace

void registerAiCarShow(hv::Engine& engine) {
    engine.scenes().registerScene("AiCars", [] {
        GameObject* cam = hv::createObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().setPosition({-8, 3.5f, 17});
        cam->transform().lookAt({-1, 0.6f, 6});
        cam->addComponent<hv::Camera>()->farClipPlane = 800;
        cam->addComponent<hv::AudioListener>();
        GameObject* sun = hv::createObject("Sun");
        sun->transform().setEulerAngles({45, 35, 0});
        sun->addComponent<hv::Light>()->intensity = 1.1f;
        field();

        game::AIChecks* first = loop();
        const std::vector<art::AiCarLook> looks = {
            art::racerLook(0),
            art::racerLook(1),
            art::racerLook(2),
            art::gangsterLook(0),
            art::limousineLook(),
            art::civilianLook(1),
            art::speederLook(art::SpeederKind::SportsSaloon),
            art::speederLook(art::SpeederKind::Pickup),
            art::speederLook(art::SpeederKind::Hatchback),
        };
        GameObject* cars = hv::createObject("AiCars");
        for (size_t i = 0; i < looks.size(); ++i) {
            AiCarSpec spec;
            spec.look = looks[i];
            spec.WaitPlayerStart = false;
            spec.topSpeed = 18;
            // Cars stand 5 apart, from x -12.5 for the first to 27.5 for the ninth, all at z 6 and
            // sharing one first goal at z 120.
            const float x = -12.5f + 5.0f * static_cast<float>(i);
            buildAiCar(spec, cars->transform(), {x, 0, 6}, 0, first, "AiCar" + std::to_string(i));
        }
    });
}

}  // namespace content
