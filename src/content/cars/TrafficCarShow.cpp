/*
 * Builds a display row with one car of every traffic model on flat ground. Both scenes go through
 * build(), whose flag changes only the sun and the ambient and sky colours; the cars' lamps are
 * not set here. The cars are instantiated from the templates that registerTrafficCars registers,
 * so those must exist before either scene is built.
 */
#include "content/cars/TrafficCarShow.h"

#include <memory>

#include "content/art/TrafficCarModels.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Api.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "platform/traffic/TrafficDriver.h"

namespace content {

namespace {

using hv::GameObject;
using hv::Vector3;

constexpr int kGroundLayer = 9;

/// Holds every car of the show on its brake, as a driver at a red light would.
class HoldBrakes : public hv::Component {
public:
    // Looks the drivers up anew at each physics step, because this component is added to the row
    // before the cars are instantiated under it.
    void fixedUpdate() override {
        for (auto* d : gameObject().getComponentsInChildren<traffic::TrafficDriver>())
            d->command(0, 1, 0, false, hv::Time::deltaTime());
    }
};

void build(bool night) {
    GameObject* cam = hv::createObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().setPosition({5, 2.2f, 9});
    // Aimed after the position is set, since the direction depends on where the camera stands.
    cam->transform().lookAt({-2, 0.7f, -0.5f});
    cam->addComponent<hv::Camera>()->farClipPlane = 600;
    cam->addComponent<hv::AudioListener>();
    GameObject* sun = hv::createObject("Sun");
    // From behind the camera, so the cars' fronts and sides are lit.
    sun->transform().setEulerAngles({night ? 30.0f : 40.0f, 200, 0});
    sun->addComponent<hv::Light>()->intensity = night ? 0.12f : 1.1f;
    // Without a render system the colours are skipped and the rest of the scene is still built.
    if (hv::RenderSystem* rs = hv::RenderSystem::find()) {
        rs->settings().ambientLight =
            night ? hv::Color{0.1f, 0.11f, 0.16f, 1} : hv::Color{0.42f, 0.44f, 0.48f, 1};
        rs->settings().skyTopColor =
            night ? hv::Color{0.02f, 0.03f, 0.08f, 1} : hv::Color{0.25f, 0.48f, 0.85f, 1};
        rs->settings().skyHorizonColor =
            night ? hv::Color{0.08f, 0.1f, 0.18f, 1} : hv::Color{0.72f, 0.83f, 0.93f, 1};
    }

    GameObject* ground = hv::createObject("Ground");
    // A box 2 high centred at -1 has its top at y = 0; the drawn plane lies 0.001 above that.
    ground->transform().setPosition({0, -1, 0});
    ground->addComponent<hv::BoxCollider>(Vector3{300, 2, 300});
    GameObject* look = hv::createObject("GroundLook", &ground->transform());
    look->transform().setPosition({0, 0.001f, 0});
    look->addComponent<hv::MeshFilter>()->mesh = hv::MeshBuilder::plane({300, 300});
    auto m = std::make_shared<hv::Material>("TrafficShowGround");
    m->setColor({0.3f, 0.31f, 0.33f, 1});
    look->addComponent<hv::MeshRenderer>()->setSharedMaterial(m);
    ground->setLayerRecursively(kGroundLayer);

    GameObject* row = hv::createObject("TrafficCars");
    row->addComponent<HoldBrakes>();
    for (int i = 0; i < art::kTrafficModelCount; ++i) {
        const auto model = static_cast<art::TrafficModel>(i);
        // Cars stand 5.5 apart in x, each 0.6 further from the camera in z: index 0 is at x -12, z
        // 0 and index 2 at x -1, z -1.2.
        const Vector3 at{-12 + 5.5f * static_cast<float>(i), 0.1f, -0.6f * static_cast<float>(i)};
        hv::instantiate(art::trafficTemplatePath(model), at, hv::Quaternion::euler(0, 20, 0),
                        &row->transform());
    }
}

}  // namespace

void registerTrafficCarShow(hv::Engine& engine) {
    engine.scenes().registerScene("TrafficCars", [] { build(false); });
    engine.scenes().registerScene("TrafficCarsNight", [] { build(true); });
}

}  // namespace content
