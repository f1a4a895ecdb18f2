/*
 * Adds the world map to an existing button and builds the dashboard, taking every picture from the
 * engine's resources by its path. The dashboard's two halves live on different objects, the trip
 * saver on the dialog canvas and the tool board on its own root, and are linked to each other at
 * the end.
 */
#include "content/ui/DriveHud.h"

#include "content/ui/DashboardArt.h"
#include "engine/audio/AudioSourceDef.h"
#include "engine/core/Api.h"
#include "engine/render/Texture.h"
#include "game/ui/MapGui.h"
#include "game/ui/ToolBoard.h"
#include "game/ui/ToolSpeed.h"
#include "game/ui/UIActive.h"

namespace content {

namespace {
hv::TextureRef picture(const char* path) {
    return hv::Engine::get().resources().load<hv::Texture>(path);
}
}  // namespace

void addMap(hv::GameObject& mapButton) {
    auto* map = mapButton.addComponent<game::MapGui>();
    map->txtMap = picture("img/map");
    map->txtPlayer = picture(dashart::kMapCar);
    map->txtLevel = picture(dashart::kMapMarker);
    map->txtStarOn = picture("ui/star_on");
    map->txtStarOff = picture("ui/star_off");
    hv::addAudioSource(mapButton, {.clip = "sound/camera-zoom", .bus = hv::AudioBus::Ui});
}

hv::GameObject* buildDashboard(hv::GameObject& canvas) {
    // The scope stays open until the function returns, so the pictures and both links are set
    // before it closes.
    hv::World::BuildScope build(hv::Engine::get().world());
    // The saver wakes first: its first activation, inside the build, finds nothing loaded and
    // writes nothing.
    auto* save = canvas.addComponent<game::UIActive>();
    hv::GameObject* dash = hv::createObject("Dashboard");
    auto* board = dash->addComponent<game::ToolBoard>();
    board->JaugeWater = picture(dashart::kGaugeFrame);
    board->JaugeFill = picture(dashart::kGaugeFill);
    board->SpeedTxt = picture(dashart::kSpeedPlate);
    board->DistTxt = picture(dashart::kTripPlate);
    dash->addComponent<game::ToolSpeed>();
    save->myTool = board;
    board->tripSave = save;
    return dash;
}

}  // namespace content
