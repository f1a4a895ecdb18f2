#pragma once

// The names that the content builders give and the game looks up: scene objects, scenes and
// the delayed-call methods. A builder and its lookup both use the constant, so a renamed object
// cannot silently leave a lookup empty.

namespace game::names {

// --- Scene objects of the world scene ---
inline constexpr const char* Player = "Player";
inline constexpr const char* MainCamera = "Main Camera";
inline constexpr const char* Missions = "Missions";
inline constexpr const char* GuiControl = "GuiControl";
inline constexpr const char* TrafficCarsContainer = "TrafficCarsContainer";
inline constexpr const char* AllControls = "AllControls";
inline constexpr const char* PauseBox = "PauseBox";
inline constexpr const char* MapButton = "MapButton";
inline constexpr const char* IntroCam = "IntroCam";
inline constexpr const char* Canvas = "Canvas";
inline constexpr const char* ClicButton = "ClicButton";
inline constexpr const char* MainStars = "MainStars";
inline constexpr const char* Fps = "Fps";
inline constexpr const char* SteerPad = "SteerPad";
inline constexpr const char* RightPad = "RightPad";
// Inside a mission template.
inline constexpr const char* Mission = "Mission";
inline constexpr const char* EndMission = "EndMission";

// --- Scenes ---
inline constexpr const char* SceneFreeFlight = "FreeFlight";
inline constexpr const char* SceneMenu = "Menu";
inline constexpr const char* SceneGarage = "Garage";

// --- Delayed-call methods ---
inline constexpr const char* LaunchLoadingMission = "LaunchLoadingMission";
inline constexpr const char* LoadingFuelStart = "LoadingFuelStart";
inline constexpr const char* WinMission = "WinMission";
inline constexpr const char* LostMission = "LostMission";
inline constexpr const char* ShowWinDialog = "ShowWinDialog";
inline constexpr const char* FIN = "FIN";

}  // namespace game::names
