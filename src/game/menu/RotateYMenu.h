#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

/// Turns one of three scene-set cars about its vertical axis; SetCarActive picks which. Until a
/// car has been picked it turns nothing.
class RotateYMenu : public hv::Component {
public:
    hv::Ref<hv::GameObject> Car1, Car2, Car3;  ///< set in the scene
    float rotationSpeedInit = 30;              ///< degrees per second

    /// Picks Car1 (0), Car2 (1) or Car3 (2); any other value keeps the previous choice.
    void SetCarActive(int i);
    /// The car being turned, or nullptr.
    hv::GameObject* activeCar() const;

    void update() override;

private:
    int active_ = -1;
};

}  // namespace game
