#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace game {

/// The record of one car model, on the model objects of the garage and of the menu's showcase.
/// Every field is set by the scene that holds the models.
class CarInfo : public hv::Component {
public:
    std::string ID;       ///< used in the keys "iap-" + ID and "color-" + ID + "-r"/"-g"/"-b"
    std::string Name;     ///< display name
    float Acc100 = 50;    ///< acceleration rating, 0 to 100
    float Speed100 = 50;  ///< top-speed rating, 0 to 100
    float Hand100 = 50;   ///< handling rating, 0 to 100
    std::shared_ptr<hv::Material> MainTexture;  ///< body material whose colour shows the paint
    hv::Color defaultColor = hv::Color::white();
    bool canColor = false;
    int StarToUnlock = 0;  ///< stars the car costs; 0: not a star car
    float Price = 0;       ///< non-zero with StarToUnlock 0: unlocked by a rewarded video
    bool TimeToUnlock = false;
    bool DateToUnlock = false;
};

}  // namespace game
