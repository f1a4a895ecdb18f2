/*
 * Loads the saved fuel and trip at creation, advances both from the car's speed each frame of free
 * drive, and draws them with the speed. Trip total and top speed live in Config, while the fuel
 * level is kept here as a share of a full tank. Layout depends on the pause button's rectangle and
 * the width ratio, so it runs at start and after each resize, and drawing then picks up the new
 * font size.
 */
#include "game/ui/ToolBoard.h"

#include <cmath>

#include "engine/core/Api.h"
#include "engine/core/Time.h"
#include "engine/gui/Gui.h"
#include "game/core/Config.h"
#include "game/core/HudFormat.h"
#include "game/core/PrefKeys.h"
#include "game/core/RunState.h"
#include "game/core/TripStore.h"
#include "game/player/CarPhysics.h"
#include "game/ui/GameStyle.h"
#include "game/ui/ManageGUI.h"
#include "game/ui/UIActive.h"

namespace game {

namespace {
constexpr int kGuiDepth = 2;
// Where the fill runs inside the gauge picture (of 256 pixels): from 58 to 245.
constexpr float kFillFrom = 58.f / 256.f, kFillTo = 245.f / 256.f;
// Where the texts start on the plates (76 of 256 pixels), after the icon.
constexpr float kLabelFrom = 76.f / 256.f;
constexpr hv::Color kEmptyTank{0.18f, 0.18f, 0.22f, 0.85f};
}  // namespace

void ToolBoard::findPartners() {
    if (!manageMission) manageMission = PartnerRef<MissionBoard>::find("Missions");
    if (!myGui)
        if (hv::GameObject* gui = hv::GameObject::find("GuiControl"))
            myGui = gui->getComponent<ManageGUI>();
    if (!myAircraft)
        if (hv::GameObject* car = hv::GameObject::find("Player"))
            myAircraft = car->getComponent<CarPhysics>();
}

void ToolBoard::awake() {
    findPartners();
    hv::PlayerPrefs& prefs = hv::prefs();
    bool refill = false;
    FillFuelCL = TripStore::fuel(prefs, refill);
    // A raised refill flag means the stored fuel is replaced by a full tank, saved right away.
    if (refill) {
        writePref(prefs, PrefKeys::fuel, 1.f);
        prefs.save();
    }
    Config::DistanceKM = readPref(prefs, PrefKeys::distancekm);
    Config::MaxSpeed = readPref(prefs, PrefKeys::maxspeed);
    loaded_ = true;
}

void ToolBoard::start() {
    findPartners();
    layout();
}

void ToolBoard::onScreenResized() {
    layout();
    // The text size has just changed, so the next draw must pass it to the skin again.
    initFont = false;
}

// Stacks three plates under the pause button: speed, fuel, trip. At a width ratio of 1 a plate is
// 115.2 by 22.5 pixels, its text starts at 34.2, and the fuel fill runs from 26.1 to 110.25.
// Without the control layout the stack starts at the top of the screen.
void ToolBoard::layout() {
    const float WR = Config::WidthRatio;
    const float w = 256 * kPlateScale * WR, h = 50 * kPlateScale * WR;
    tailleTexte = static_cast<int>(std::lround(16 * WR));
    const ManageGUI* gui = myGui.get();
    const float pauseBottom = gui ? gui->rectPause.y + gui->rectPause.height : 0;
    const float labelW = 6.f * static_cast<float>(tailleTexte);
    rectImgSpeed = {0, pauseBottom - 2 * WR, w, h};
    rectLabelSpeed = {kLabelFrom * w, rectImgSpeed.y, labelW, h};
    fillwaterMax = kFillTo * w;
    fillwaterMin = kFillFrom * w;
    rectTexture = {0, rectImgSpeed.yMax() + 4 * WR, w, h};
    rectTextureFill = {rectTexture.x + fillwaterMin, rectTexture.y, 0, h};
    rectImgDist = {0, rectTexture.yMax() + 4 * WR, w, h};
    rectLabelKm = {kLabelFrom * w, rectImgDist.y, labelW, h};
}

float ToolBoard::carSpeed() const {
    const CarPhysics* car = myAircraft.get();
    return car ? car->Speed : 0;
}

void ToolBoard::update() {
    if (!RunState::isDriving() || RunState::inMission()) return;
    if (!myAircraft) findPartners();
    // The absolute speed makes reversing add to the trip and burn fuel too. At 50 units per
    // second, a 0.02 s frame covers 1 unit: 0.003 km, or 0.0001 of the tank.
    const float km = std::fabs(carSpeed()) * hv::Time::deltaTime() * kKmPerUnit;
    Config::DistanceKM += km;
    FillFuelCL -= km / kFullTankKm;
    if (FillFuelCL <= 0) refuel();
}

void ToolBoard::refuel() {
    // Filled before anything else, so the next update does not find an empty tank and start a
    // second refuel stop.
    FillFuelCL = 1;
    hv::PlayerPrefs& prefs = hv::prefs();
    writePref(prefs, PrefKeys::fuel, 1.f);
    prefs.save();
    // The back key may leave for the menu during the refuel banner, before any dialog saves.
    saveTrip();
    if (MissionBoard* missions = manageMission.get()) missions->LoadingRefuel();
}

void ToolBoard::onGUI() {
    hv::Gui::setDepth(kGuiDepth);
    hv::Gui::setSkin(Config::guiskin);
    if (!initFont) {
        setGameFontSize("GameLabelSpeed", tailleTexte);
        setGameFontSize("GameLabelDist", static_cast<int>(std::lround(0.8f * tailleTexte)));
        initFont = true;
    }
    const long speed = std::lround(carSpeed() * Config::SpeedAdjust);
    // Text is rebuilt when the rounded number changes, not every draw. The shown value starts at
    // -1, so a car at rest still gets its "0" on the first draw.
    if (speed != shownSpeed_) {
        shownSpeed_ = speed;
        speedText_ = std::to_string(speed) + " 千米/时";
    }
    hv::Gui::drawTexture(rectImgSpeed, SpeedTxt);
    hv::Gui::label(rectLabelSpeed, speedText_, "GameLabelSpeed");

    if (RunState::inMission()) return;
    const float level = std::fmax(0.f, FillFuelCL);
    {
        // The empty part of the tank: the whole bar, darkened, under the fill.
        hv::GuiColorScope dark(kEmptyTank);
        hv::Gui::drawTexture({rectTextureFill.x, rectTextureFill.y, fillwaterMax - fillwaterMin,
                              rectTextureFill.height},
                             JaugeFill);
    }
    // Width and texture range shrink together, so the picture is cut off at the level instead of
    // squeezed. At half a tank, 84.15 pixels become about 42 and show the left half of the
    // texture. The frame is drawn afterwards, on top.
    rectTextureFill.width = (fillwaterMax - fillwaterMin) * level;
    hv::Gui::drawTextureWithTexCoords(rectTextureFill, JaugeFill, {0, 0, level, 1});
    hv::Gui::drawTexture(rectTexture, JaugeWater);
    hv::Gui::drawTexture(rectImgDist, DistTxt);
    // Compared in tenths, the precision shown: 12.31 and 12.34 km both give 123 and keep the text,
    // 12.36 gives 124 and rebuilds it.
    const long trip = std::lround(Config::DistanceKM * 10);
    if (trip != shownTrip_) {
        shownTrip_ = trip;
        tripText_ = HudFormat::fixed(Config::DistanceKM, 1) + " 千米";
    }
    hv::Gui::label(rectLabelKm, tripText_, "GameLabelDist");
}

void ToolBoard::saveTrip() {
    if (UIActive* saver = tripSave.get()) saver->SaveTrip();
}

void ToolBoard::onApplicationPause(bool paused) {
    // Only going into the pause saves; coming back changes nothing.
    if (paused) saveTrip();
}

void ToolBoard::onApplicationQuit() {
    saveTrip();
}

}  // namespace game
