/*
 * Hooks the menu and garage into the engine by name: the music and both scenes are passed as
 * callbacks that build them, and the car list adds its own entries.
 */
#include "content/menu/MenuContent.h"

#include "content/cars/CarList.h"
#include "content/menu/MenuArt.h"
#include "content/menu/MenuScenes.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace content {

void registerMenuAndGarage(hv::Engine& engine) {
    engine.resources().registerAsset("sound/menu-music", [] { return MenuArt::menuMusic(); });
    registerCarList(engine);
    engine.scenes().registerScene("Menu", [] { buildMenuScene(); });
    engine.scenes().registerScene("Garage", [] { buildGarageScene(); });
}

}  // namespace content
