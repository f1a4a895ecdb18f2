#pragma once

namespace hv {
class GameObject;
}

namespace content {

/// Puts the map on the map button `mapButton` ("MapButton"): MapGui with the world map
/// "img/map", its marks and its sound. Meant for GuiControlOptions::decorateMapButton.
void addMap(hv::GameObject& mapButton);

/// Builds the root object "Dashboard" (ToolBoard and ToolSpeed) and puts the trip saver
/// UIActive on the dialog canvas `canvas`, whose every dialog saves the trip. Call it after the
/// dialogs and the driving controls; the dashboard's pictures must be registered
/// (registerDashboardAssets).
hv::GameObject* buildDashboard(hv::GameObject& canvas);

}  // namespace content
