#pragma once

#include <memory>

namespace hv {
class Engine;
class GuiSkin;
}  // namespace hv

namespace content {

/// Registers the interface assets: the GUI skin "MainGui" with every named style of the game,
/// the guidance arrow "img/fleche", and the dialogs' images ("ui/star_on", "ui/star_off",
/// "ui/pause", "ui/ctrl_gyro1" ... "ui/ctrl_wheel2", "ui/promo").
void registerUiAssets(hv::Engine& engine);

/// A fresh copy of the game's skin (what "MainGui" loads): labels drawn over the 3D world get a
/// dark outline or shadow so they read on sky, grass and asphalt alike.
std::shared_ptr<hv::GuiSkin> makeMainGuiSkin(hv::Engine& engine);

}  // namespace content
