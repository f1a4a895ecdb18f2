/*
 * Draws the car's speed in a label centred near the bottom edge. Layout fixes the rectangle and
 * text size at start and on resize; drawing then rebuilds its private style once and its text when
 * the shown tenth changes.
 */
#include "game/ui/ToolSpeed.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiSkin.h"
#include "game/core/Config.h"
#include "game/core/HudFormat.h"
#include "game/player/CarPhysics.h"
#include "game/ui/ManageGUI.h"

namespace game {

void ToolSpeed::findPartners() {
    if (!myAircraft)
        if (hv::GameObject* car = hv::GameObject::find("Player"))
            myAircraft = car->getComponent<CarPhysics>();
    if (!myGui)
        if (hv::GameObject* gui = hv::GameObject::find("GuiControl"))
            myGui = gui->getComponent<ManageGUI>();
}

void ToolSpeed::awake() {
    findPartners();
}

void ToolSpeed::start() {
    findPartners();
    layout();
}

void ToolSpeed::onScreenResized() {
    layout();
    // Makes the next draw rebuild the style, which still holds the old text size.
    initFont = false;
}

void ToolSpeed::layout() {
    tailleTexte = static_cast<int>(std::lround(20 * Config::WidthRatio));
    const float t = static_cast<float>(tailleTexte);
    const float padY8 = myGui ? myGui->padY_8 : 0;
    // Ten text heights wide and centred: on an 800-pixel screen with a ratio of 1, the label spans
    // 300 to 500. Without the control layout the bottom margin is 0.
    rectLabel = {static_cast<float>(hv::Screen::width()) / 2 - 5 * t,
                 static_cast<float>(hv::Screen::height()) - t - padY8, 10 * t, t};
}

void ToolSpeed::onGUI() {
    if (!initFont) {
        // Its own copy of the speed style: the dashboard sizes the skin's for its smaller line.
        style_ = Config::guiskin ? Config::guiskin->style("GameLabelSpeed")
                                 : hv::GuiSkin::builtInLabel();
        style_.fontSize = tailleTexte;
        style_.alignment = hv::TextAnchor::MiddleCenter;
        initFont = true;
    }
    const CarPhysics* car = myAircraft.get();
    // No car reads as speed 0, so the label is still drawn.
    const float kmh = (car ? car->Speed : 0) * Config::SpeedAdjust;
    const long tenths = std::lround(kmh * 10);
    if (tenths != shown_) {
        shown_ = tenths;
        // A car at rest (or creeping back a hair) reads 0.0, not -0.0.
        text_ = HudFormat::fixed(tenths == 0 ? 0.f : kmh, 1);
    }
    hv::Gui::label(rectLabel, text_, style_);
}

}  // namespace game
