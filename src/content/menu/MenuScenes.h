#pragma once

namespace content {

/// Builds the scene "Menu": title screen with the player's statistics and the showcase car on
/// the turntable, options, about (credits and the privacy policy), the loading screen of the
/// world and the quit dialog. Called by the scene manager.
void buildMenuScene();

/// Builds the scene "Garage": the car list on the turntable, the orbiting camera, the car's
/// name and bars, page dots, the lock panel, the paint picker and the toast.
void buildGarageScene();

}  // namespace content
