#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/TextureRef.h"
#include "engine/math/Rect.h"
#include "game/core/MissionBoard.h"
#include "game/core/PartnerRef.h"
#include "game/core/ScreenLayout.h"

namespace game {

class CarPhysics;
class ManageGUI;
class UIActive;

/// The dashboard of the world scene, top-left under the pause button: the car's speed in
/// km/h and, in free drive, the fuel gauge and the trip total in km. It adds the distance
/// driven in free drive to the trip, burns fuel with it and starts the refuel stop when the
/// tank is empty.
///
/// Fuel rule: the tank empties with the trip, never with time or in missions. A full tank
/// lasts kFullTankKm of trip (10 000 world units: a little over three minutes at the police
/// car's top speed); at 0 the tank is refilled at once and the mission manager's refuel stop
/// runs, after which the player drives on with a full tank.
class ToolBoard : public hv::Component, public ScreenLayout {
public:
    /// Trip kilometres per world unit driven.
    static constexpr float kKmPerUnit = 0.003f;
    /// Trip kilometres a full tank lasts.
    static constexpr float kFullTankKm = 30;
    /// Size of the dashboard's pictures on the 800-pixel virtual screen (256 × 50 at 0.45).
    static constexpr float kPlateScale = 0.45f;

    hv::Ref<ManageGUI> myGui;
    hv::Rect rectLabelSpeed, rectImgSpeed;
    hv::Ref<CarPhysics> myAircraft;
    bool initFont = false;
    int tailleTexte = 0;
    hv::TextureRef JaugeWater;  ///< set in the scene: the gauge's frame
    hv::TextureRef JaugeFill;   ///< set in the scene: the gauge's fill
    hv::TextureRef SpeedTxt;    ///< set in the scene: the speed's plate
    hv::TextureRef DistTxt;     ///< set in the scene: the trip's plate
    hv::Rect rectTexture, rectTextureFill;
    hv::Rect rectLabelKm, rectImgDist;
    float fillwaterMax = 0, fillwaterMin = 0;
    float FillFuelCL = 1;  ///< fuel level: 1 full, 0 empty
    PartnerRef<MissionBoard> manageMission;
    /// Set in the scene: the trip saver, asked to save when the application loses the focus or
    /// quits (closing the window), so nothing driven is lost.
    hv::Ref<UIActive> tripSave;

    /// True once the stored fuel, trip and top speed are loaded (at creation).
    bool loaded() const { return loaded_; }
    /// The car's speed in units per second (0 without a car).
    float carSpeed() const;

    void awake() override;
    void start() override;
    /// Places itself again for the new window size (after the control layout did).
    void onScreenResized() override;
    void update() override;
    void onGUI() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

private:
    void findPartners();
    void layout();
    void refuel();
    void saveTrip();

    bool loaded_ = false;
    // The texts as last drawn, rebuilt only when the shown number changes.
    std::string speedText_, tripText_;
    long shownSpeed_ = -1;
    long shownTrip_ = -1;
};

}  // namespace game
