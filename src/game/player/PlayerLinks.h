#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// The player's car talks to a few partners that live on other scene objects: the mission
// manager ("Missions"), the HUD ("Main Camera"), the control layout ("GuiControl"), the map
// ("MapButton") and the advertising service ("IASController"). Each partner derives from the
// small base below that carries exactly what the car needs, so the car finds it with
// getComponent<Base>() and never depends on the partner's full class.

/// The mission manager as the car sees it: the two ways a run is lost.
class RunLossHandler : public hv::Component {
public:
    /// The car hit a traffic car: the run is lost as a traffic crash.
    virtual void ZhuangChe() = 0;
    /// The current run is lost (the car fell into water, or a mission's own rule).
    virtual void LostMission() = 0;
};

/// The HUD's failure explanation, appended to the next mission label of the loss screen.
class FailureExplanationHolder : public hv::Component {
public:
    bool hasFailedExplication = false;
    std::string failedExplication;
};

/// The control layout's beacon button.
class BeaconButtonView : public hv::Component {
public:
    /// onoff true shows the "off" picture (siren and beacons off), false the "on" picture.
    virtual void RefreshBreakTexture(bool onoff) = 0;
};

/// The map's whole-map view.
class WholeMapView : public hv::Component {
public:
    virtual void wholemapShow() = 0;
    virtual void wholemapHide() = 0;
};

/// The advertising service's remote switches (301: bumping traffic is forgiven).
class RemoteSwitches : public hv::Component {
public:
    /// True when the numbered remote switch is on.
    virtual bool remoteSwitch(int number) const = 0;
};

}  // namespace game
