#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/GuiStyle.h"
#include "engine/math/Rect.h"
#include "game/core/ScreenLayout.h"

namespace game {

class CarPhysics;
class ManageGUI;

/// A plain speed readout at the bottom centre of the screen: km/h with one decimal, no unit.
class ToolSpeed : public hv::Component, public ScreenLayout {
public:
    hv::Ref<ManageGUI> myGui;
    hv::Ref<CarPhysics> myAircraft;
    bool initFont = false;
    hv::Rect rectLabel;
    int tailleTexte = 0;

    void awake() override;
    void start() override;
    /// Places itself again for the new window size (after the control layout did).
    void onScreenResized() override;
    void onGUI() override;

private:
    void findPartners();
    void layout();

    hv::GuiStyle style_;
    std::string text_;  // as last drawn, rebuilt only when the shown number changes
    long shown_ = -1;
};

}  // namespace game
