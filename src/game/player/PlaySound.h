#pragma once

#include "engine/core/Component.h"

namespace game {

/// Plays the object's sound once, two seconds after the object is created.
class PlaySound : public hv::Component {
public:
    PlaySound();
    void start() override;

private:
    void playsound();
};

}  // namespace game
