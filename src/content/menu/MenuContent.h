#pragma once

namespace hv {
class Engine;
}

namespace content {

/// Registers the scenes "Menu" and "Garage", the garage's cars ("car/Car2" on and every
/// "carModel/CarN") and the menu music "sound/menu-music".
void registerMenuAndGarage(hv::Engine& engine);

}  // namespace content
