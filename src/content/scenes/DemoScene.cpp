/*
 * Registers two small scenes that need none of the game's world. The first is put together from
 * coloured boxes made by one helper, with a camera, a light and two local components that show
 * per-frame updates and GUI drawing at work. The second creates a single object carrying the
 * game's start-up component.
 */
#include "content/scenes/DemoScene.h"

#include "engine/core/Api.h"
#include "engine/gui/Gui.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/StartUp.h"

namespace content {

namespace {

/// Turns its object about +Y at a steady rate.
class Spinner : public hv::Component {
public:
    // At 45 a full turn takes 8 seconds; scaling by the frame time below keeps that pace at any
    // frame rate.
    float degreesPerSecond = 45;
    void update() override {
        transform().rotate(hv::Vector3{0, degreesPerSecond * hv::Time::deltaTime(), 0});
    }
};

/// A caption in the corner, through the immediate GUI.
class DemoCaption : public hv::Component {
public:
    // An immediate GUI keeps nothing between calls, so the label is issued again on each one.
    void onGUI() override { hv::Gui::label({20, 20, 400, 40}, "Halvorine 引擎演示"); }
};

// Each call makes its own mesh and material, so changing one box's colour leaves the others alone.
// The object is returned for callers that add components, as the spinning box does.
hv::GameObject* box(const char* name, hv::Vector3 pos, hv::Vector3 size, hv::Color color) {
    hv::GameObject* obj = hv::createObject(name);
    obj->transform().setPosition(pos);
    obj->addComponent<hv::MeshFilter>()->mesh = hv::MeshBuilder::box(size);
    auto material = std::make_shared<hv::Material>(name);
    material->setColor(color);
    obj->addComponent<hv::MeshRenderer>()->setSharedMaterial(material);
    return obj;
}

}  // namespace

void registerDemoScene(hv::Engine& engine) {
    engine.scenes().registerScene("Demo", [] {
        hv::GameObject* camera = hv::createObject("Main Camera");
        camera->tag = "MainCamera";
        camera->transform().setPosition({0, 3, -8});
        camera->transform().lookAt({0, 0.5f, 0});
        camera->addComponent<hv::Camera>();
        camera->addComponent<DemoCaption>();

        hv::GameObject* sun = hv::createObject("Sun");
        sun->transform().setRotation(hv::Quaternion::euler(50, -30, 0));
        sun->addComponent<hv::Light>();

        // Centred half its thickness below zero, so that its top lies at y = 0 and the unit boxes
        // at y = 0.5 rest on it.
        box("Ground", {0, -0.05f, 0}, {20, 0.1f, 20}, {0.35f, 0.55f, 0.3f, 1});
        // At y = 1 this box hovers half a unit above the ground while it turns.
        box("Box", {0, 1, 0}, {1, 1, 1}, {0.9f, 0.8f, 0.2f, 1})->addComponent<Spinner>();
        box("RedBox", {3, 0.5f, 0}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
        box("BlueBox", {-3, 0.5f, 0}, {1, 1, 1}, {0.1f, 0.2f, 0.9f, 1});
    });
}

// The builder adds no camera or light, and `StartUp` keeps its default settings.
void registerEmptyScene(hv::Engine& engine) {
    engine.scenes().registerScene(
        "Empty", [] { hv::createObject("StartUp")->addComponent<game::StartUp>(); });
}

}  // namespace content
