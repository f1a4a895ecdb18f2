/*
 * Takes a picture of one scenery model and then quits. Command-line options are checked and stored
 * in a `BillboardRequest` held by the engine's resources; the scene's builder reads it, sets up
 * camera, light and model, and hands the settings to a `CreateBB` on the camera. `BillboardStudio`
 * on the same camera polls that component each update and ends the run. The options have to be
 * applied before the scene is built, because the builder copies their values.
 */
#include "content/scenes/BillboardStudio.h"

#include <memory>
#include <vector>

#include "content/art/SceneryModels.h"
#include "engine/core/Api.h"
#include "engine/core/Log.h"
#include "engine/math/ParseWhole.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace content {

namespace {

using art::Model;

// The name serves as the option's value, as the name of the model's object in the scene and as the
// stem of the default file name.
struct Named {
    const char* name;
    Model model;
};

/// The scenery that may stand in the distance as a flat picture.
const std::vector<Named>& table() {
    static const std::vector<Named> list = {
        {"Pine", Model::Pine},
        {"BroadTree", Model::BroadTree},
        {"Bush", Model::Bush},
        {"HouseA", Model::HouseA},
        {"HouseB", Model::HouseB},
        {"HouseC", Model::HouseC},
        {"HouseD", Model::HouseD},
        {"Shop", Model::Shop},
        {"Church", Model::Church},
        {"Temple", Model::Temple},
        {"FarmHouse", Model::FarmHouse},
        {"Barn", Model::Barn},
        {"Silo", Model::Silo},
        {"Hangar", Model::Hangar},
        {"ControlTower", Model::ControlTower},
    };
    return list;
}

// Matches the exact spelling, case included, and gives null for an unknown name. The result points
// into the static table, so it may be kept.
const Named* find(const std::string& name) {
    for (const Named& n : table())
        if (name == n.name) return &n;
    return nullptr;
}

void buildStudio() {
    hv::Engine& engine = hv::Engine::get();
    const BillboardRequest& req = BillboardRequest::of(engine);
    // Nothing but the model, so that only it is opaque in the picture.
    hv::RenderSettings& look = hv::renderSettings();
    look.fog = false;
    look.ambientLight = {0.55f, 0.56f, 0.6f, 1};

    hv::GameObject* cam = hv::createObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->addComponent<hv::Camera>();
    camera->clearFlags = hv::CameraClearFlags::SolidColor;
    // Zero alpha leaves the pixels that the model does not cover transparent.
    camera->backgroundColor = {0, 0, 0, 0};
    hv::GameObject* sun = hv::createObject("Sun");
    sun->transform().setEulerAngles({40, 30, 0});
    auto* light = sun->addComponent<hv::Light>();
    light->type = hv::LightType::Directional;

    const Named* named = find(req.model);
    // `applyOption` refuses unknown names, so this is the case of a scene opened with no model
    // asked for. Neither the snapshot nor the component that quits is added then, and the scene
    // simply stays open.
    if (!named) return;
    const art::ModelLibrary lib;
    hv::GameObject* model = hv::createObject(named->name);
    model->addComponent<hv::MeshFilter>()->mesh = lib.shared(named->model);
    auto mat = std::make_shared<hv::Material>("StudioScenery");
    model->addComponent<hv::MeshRenderer>()->setSharedMaterial(mat);

    auto* shot = cam->addComponent<game::CreateBB>();
    shot->objectToRender = model;
    shot->imageWidth = shot->imageHeight = req.size;
    // Without a file name the model names the picture: "Pine" gives "Pine.png".
    shot->outputPath = req.output.empty() ? req.model + ".png" : req.output;
    cam->addComponent<BillboardStudio>()->snapshot = shot;
}

}  // namespace

// Registers the asset on first use, so options can be applied before the scene has been set up.
// Callers write through the returned reference, which relies on the resources handing out the same
// object on later loads.
BillboardRequest& BillboardRequest::of(hv::Engine& engine) {
    hv::Resources& res = engine.resources();
    if (!res.hasAsset(kAssetPath))
        res.registerAsset(kAssetPath, [] { return std::make_shared<BillboardRequest>(); });
    return *res.load<BillboardRequest>(kAssetPath);
}

std::string BillboardRequest::names() {
    std::string s;
    for (const Named& n : table())
        s += (s.empty() ? "" : ", ") + std::string(n.name);
    return s;
}

// Each value is checked before `of` is called, so a refused option leaves the request as it was.
// The empty result lets the caller try the key elsewhere.
std::optional<bool> BillboardRequest::applyOption(hv::Engine& engine, const std::string& key,
                                                  const std::string& value, std::string& error) {
    if (key == "billboard") {
        if (!find(value)) {
            error = "--billboard: no model '" + value + "' (" + names() + ")";
            return false;
        }
        of(engine).model = value;
        return true;
    }
    if (key == "billboard-out") {
        if (value.empty()) {
            error = "--billboard-out needs a file name";
            return false;
        }
        of(engine).output = value;
        return true;
    }
    if (key == "billboard-size") {
        int n = 0;
        // The range is tested only after a successful parse; 8 and 2048 themselves are accepted.
        if (!hv::parseWhole(value, n) || n < 8 || n > 2048) {
            error = "--billboard-size wants 8..2048 pixels, got '" + value + "'";
            return false;
        }
        of(engine).size = n;
        return true;
    }
    return std::nullopt;
}

// Waits while the snapshot exists and is unfinished. A missing snapshot counts as done, so the run
// ends instead of waiting forever. The message depends on whether there is an image, not on
// whether its file was written.
void BillboardStudio::update() {
    const game::CreateBB* shot = snapshot.get();
    if (shot && !shot->finished) return;
    if (!shot || !shot->image) hv::Log::info("billboard studio: no picture was taken");
    hv::Engine::get().requestQuit();
}

void registerBillboardStudio(hv::Engine& engine) {
    engine.scenes().registerScene(BillboardRequest::kSceneName, [] { buildStudio(); });
}

}  // namespace content
