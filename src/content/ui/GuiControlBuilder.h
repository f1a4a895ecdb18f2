#pragma once

#include <functional>

namespace hv {
class GameObject;
}

namespace content {

/// What a scene adds to the driving controls it builds.
struct GuiControlOptions {
    /// Called on "MapButton" inside the build, before the layout starts: the place to add the
    /// map, which the layout starts once the map button is placed.
    std::function<void(hv::GameObject& mapButton)> decorateMapButton;
    /// The in-game advertisement element the layout shows when play starts (may be null).
    hv::GameObject* gamead = nullptr;
};

/// Builds the on-screen driving controls of the world scene as the root "GuiControl" (the
/// control layout ManageGUI) with the child "AllControls", which holds "LeftPad" (throttle
/// with its knob "MobilePad"), "RightPad" (steering pad with its knob), "SteerPad" (steering
/// wheel), "BreakButton" (beacons and siren), "MapButton" (map button rectangle) and
/// "CenterPad" (camera drag area, in pixels). The layout places and starts every widget as it
/// awakes, so call this after start-up has set the device class and screen ratios (the scene's
/// StartUp object first), and while "PauseBox" is active if the pause button should work.
/// The control pictures must be registered (registerControlAssets).
hv::GameObject* buildGuiControl(const GuiControlOptions& options = {});

}  // namespace content
