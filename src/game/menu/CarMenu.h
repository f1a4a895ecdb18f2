#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

/// Marks where the menu's showcase car stands. When created it builds the showcase model of the
/// selected car ("carModel/Car" + Config::CAR) at its own position, rotation and scale, paints
/// it with the player's colour when the car may be painted, and names it "Player".
///
/// The car joins the marker's parent, so a marker placed on a turntable turns its car with it;
/// a marker at the root leaves the car at the root.
class CarMenu : public hv::Component {
public:
    /// "carModel/Car" + car number.
    static std::string modelPath(int carNumber);

    void awake() override;
};

}  // namespace game
