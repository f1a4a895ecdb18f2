#pragma once

#include "engine/core/Ref.h"
#include "engine/gui/GuiTexture.h"
#include "engine/gui/TextureRef.h"
#include "engine/math/Rect.h"
#include "game/core/PartnerRef.h"
#include "game/core/PlayerLinks.h"
#include "game/core/ScreenLayout.h"
#include "game/player/GuiButton.h"
#include "game/player/GuiButtonRect.h"
#include "game/player/GuiPad.h"
#include "game/player/GuiPadHorizontale.h"
#include "game/player/GuiPadVertical.h"
#include "game/player/GuiSteerWheel.h"
#include "game/ui/ControlPads.h"
#include "game/ui/MapStart.h"

namespace game {

class PauseGui;

/// The control layout on "GuiControl": sizes the on-screen driving controls for the device
/// class, places them for right- or left-handed play, tints them and starts each widget once
/// its rectangle is set, all when it is created. It also owns the beacon button's two pictures
/// and draws the pause button (top-left corner) in its GUI pass. Without a touch platform the
/// driving controls are hidden (nothing to draw or touch: the keyboard and pad drive); the map
/// and pause buttons stay. A resized window places everything again.
class ManageGUI : public BeaconButtonView, public ControlPads, public ScreenLayout {
public:
    /// The tint of the pads, the wheel and the beacon button: grey at 100/255.
    static constexpr hv::Color kTint{0.5f, 0.5f, 0.5f, 0.39215687f};

    hv::Ref<hv::GuiTexture> guiSteerPad;
    hv::Ref<GuiSteerWheel> padSteerPad;
    hv::Ref<hv::GuiTexture> guiLeftPad;
    hv::Ref<GuiPadVertical> padLeftPad;
    hv::Ref<hv::GuiTexture> guiRightPad;
    hv::Ref<GuiPadHorizontale> padRightPad;
    hv::Ref<hv::GuiTexture> guiCenterPad;
    hv::Ref<GuiPad> padCenterPad;
    /// The pause button, GUI coordinates (top-left origin, y down).
    hv::Rect rectPause;
    hv::Ref<GuiButton> buttonBreak;
    hv::Ref<hv::GuiTexture> guiBreak;
    hv::Ref<GuiButtonRect> buttonMap;
    PartnerRef<MapStart> myMap;
    hv::TextureRef Break0;  ///< "img/break0": siren and beacons off
    hv::TextureRef Break1;  ///< "img/break1": on
    float size_Pad = 0;
    float size_OneBTX = 0;
    float size_CameraX = 0;
    float pad_8 = 0;
    float padY_8 = 0;
    float pad_32 = 0;
    hv::Ref<PauseGui> pauseMenu;
    hv::Ref<hv::GameObject> gamead;  ///< set in the scene

    /// true shows Break0 (siren and beacons off), false Break1.
    void RefreshBreakTexture(bool onoff) override;

    hv::GameObject* steerPadObject() const override;
    hv::GameObject* rightPadObject() const override;
    bool touchControls() const override;
    void onScreenResized() override;

    void awake() override;
    void start() override;
    void onGUI() override;

private:
    void computeSizes();
    void findControls();
    void placeControls();
    void hideDrivingControls();
};

}  // namespace game
