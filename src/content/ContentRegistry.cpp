/*
 * Ties the game's content to the engine: which subsystems run, which scenes and assets exist,
 * which scene comes first, what a run's report holds and which extra options are accepted. State
 * lives in the engine context or in the classes called, not here. installSystems expects a fresh
 * context, and registerAll must come before defaultScene, which looks for names among the
 * registered scenes. The report sections pair a name with a writer that reads the game's state
 * when it is called.
 */
#include "content/ContentRegistry.h"

#include <cmath>
#include <utility>

#include "content/cars/CarContent.h"
#include "content/cars/TrafficCars.h"
#include "content/menu/MenuContent.h"
#include "content/missions/MissionTemplates.h"
#include "content/scenes/AnimalShow.h"
#include "content/scenes/BillboardStudio.h"
#include "content/scenes/DemoScene.h"
#include "content/scenes/FreeFlightScene.h"
#include "content/services/ServiceTemplates.h"
#include "content/ui/ControlArt.h"
#include "content/ui/DashboardArt.h"
#include "content/ui/UiAssets.h"
#include "content/world/SceneryReport.h"
#include "content/world/TrafficDensity.h"
#include "content/world/Viewpoints.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/text/TtfText.h"
#include "engine/gui/GuiSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "game/core/Config.h"
#include "game/menu/Menu46.h"
#include "game/player/SafetyNet.h"
#include "platform/ads/AdService.h"

namespace content {

void installSystems(hv::Engine& engine) {
    // Subsystems run in this order each frame: physics steps, then the render model (particles,
    // animations), audio, and last the GUI pass that backends draw after.
    hv::PhysicsWorld::install(engine);
    hv::RenderSystem::install(engine);
    hv::AudioSystem::install(engine);
    hv::FontLibrary::Options fonts;
    fonts.backend = hv::ttfTextBackend();
    fonts.fontPathVariable = "HALVORINE_FONT";
    hv::GuiSystem::install(engine, std::move(fonts));
    ads::AdService::install(engine);
}

void registerAll(hv::Engine& engine) {
    // Closing the window from the main menu asks first, as the back key there does.
    engine.setCloseHandler([] { return game::Menu46::interceptQuit(); });
    registerDemoScene(engine);
    registerAnimalShow(engine);
    registerBillboardStudio(engine);
    registerEmptyScene(engine);
    registerServiceTemplates(engine);
    registerMenuAndGarage(engine);
    registerUiAssets(engine);
    registerControlAssets(engine);
    registerDashboardAssets(engine);
    registerCars(engine);
    registerWorld(engine);
    // Last: a mission whose own template is registered above keeps it.
    registerMissionTemplates(engine);
}

// Takes the first registered name in order of preference: with Menu absent and FreeFlight present
// the answer is FreeFlight. Demo is the last resort and is returned without asking whether it
// exists, so a scene of that name has to stay registered.
std::string defaultScene(hv::Engine& engine) {
    // The authoring command opens its studio instead of the game.
    if (!BillboardRequest::of(engine).model.empty()) return BillboardRequest::kSceneName;
    for (const char* name : {"Menu", "FreeFlight", "TestGround"})
        if (engine.scenes().hasScene(name)) return name;
    return "Demo";
}

namespace {
// The writer looks up the current GUI when it runs, so the section can be made before there is
// one. Without a GUI it still writes an empty array, which keeps the report valid JSON.
ReportSection guiSection() {
    return {"gui", [](hv::JsonWriter& j) {
                j.beginArray();
                if (hv::GuiSystem* gui = hv::GuiSystem::current()) {
                    for (const hv::GuiText& t : gui->texts()) {
                        j.beginObject();
                        j.key("text").value(t.text);
                        // One array of x, y, width and height, opened here and closed at the end
                        // of the next line.
                        j.key("rect").beginArray().value(t.rect.x).value(t.rect.y);
                        j.value(t.rect.width).value(t.rect.height).endArray();
                        j.endObject();
                    }
                }
                j.endArray();
            }};
}

ReportSection configSection() {
    return {"config", [](hv::JsonWriter& j) {
                j.beginObject();
                // The described values are JSON text already, so they go in raw; value() would
                // quote them as strings.
                for (const auto& [name, json] : game::Config::describe())
                    j.key(name).raw(json);
                j.endObject();
            }};
}
}  // namespace

namespace {
/// What the world's edge did: cars caught and how far the player's car got.
ReportSection safetyNetSection() {
    return {"safetyNet", [](hv::JsonWriter& j) {
                const game::SafetyNet* net = game::SafetyNet::find();
                // Null rather than an object of zeros lets a reader tell a missing net from one
                // that caught nothing.
                if (!net) {
                    j.null();
                    return;
                }
                j.beginObject();
                j.key("caught").value(net->caught());
                j.key("playerCaught").value(net->playerCaught());
                j.key("floorY").value(net->floorY);
                j.key("halfSize").value(net->halfSize);
                j.key("playerFarthest").value(net->playerFarthest());
                j.key("playerLowest");
                // JSON cannot express infinity or NaN, so a lowest point that is not finite
                // becomes null.
                if (std::isfinite(net->playerLowest()))
                    j.value(net->playerLowest());
                else
                    j.null();
                j.endObject();
            }};
}
}  // namespace

std::vector<ReportSection> reportSections() {
    return {guiSection(),       configSection(),        playerReportSection(),
            safetyNetSection(), trafficReportSection(), world::sceneryReportSection()};
}

bool applyOption(hv::Engine& engine, const std::string& key, const std::string& value,
                 std::string& error) {
    if (key == "debug") {
        // A plain switch: the value given with it is not looked at.
        game::Config::DEBUG = true;
        return true;
    }
    if (key == "ads") return ads::applyOption(value, error);
    // An empty optional means the key belongs to someone else and the search goes on. The test is
    // on the optional, not on the bool inside, so a known key with a bad value stops here with
    // false and its own error.
    if (auto known = world::WorldStart::applyOption(engine, key, value, error)) return *known;
    if (auto known = BillboardRequest::applyOption(engine, key, value, error)) return *known;
    if (key == "traffic") return world::TrafficDensityOption::parse(engine, value, error);
    // Reached when nobody claimed the key: "foo" gives "option --foo is not available in this
    // build".
    error = "option --" + key + " is not available in this build";
    return false;
}

}  // namespace content
