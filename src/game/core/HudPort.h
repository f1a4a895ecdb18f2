#pragma once

#include <string>

#include "engine/core/Component.h"

namespace hv {
class GameObject;
}

namespace game {

/// The in-game HUD as the parts below the interface see it (the player's car, AI actors): the
/// text calls and the failure explanation that the next mission label carries. `Write` on
/// "Main Camera" implements it; a part finds it with getComponent<HudPort>() and never depends
/// on the HUD's full class.
class HudPort : public hv::Component {
public:
    /// A failure explanation is to be appended to the next mission label.
    bool hasFailedExplication = false;
    std::string failedExplication;

    /// Sets the failure explanation shown under the next mission label.
    void explainFailure(const std::string& why) {
        hasFailedExplication = true;
        failedExplication = why;
    }

    /// Shows the objective label `msg`: colour 2 green, 1 red, 0 white, any other keeps the
    /// previous one; `radar` asks for the guidance arrow.
    virtual void ecrireTopLeft(const std::string& msg, int color, bool radar) = 0;
    /// Points the guidance arrow at `target`.
    virtual void changeBeacon(hv::GameObject* target) = 0;
    /// Shows (`write`) or hides the limit banner, keeping `msg` as its text.
    virtual void ecrireLimit(bool write, const std::string& msg) = 0;
    /// Shows the mission label `msg` (red unless `color` is 0).
    virtual void ecrireMission(const std::string& msg, int color) = 0;
    /// Hides everything that belongs to a mission.
    virtual void Clear() = 0;
};

}  // namespace game
