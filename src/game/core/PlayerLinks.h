#pragma once

#include "engine/core/Component.h"

namespace game {

// The player's car talks to partners on other scene objects: the mission manager ("Missions"),
// the control layout ("GuiControl") and the map ("MapButton"). Each derives from the small base
// below that carries exactly what the car needs, so the car finds it with getComponent<Base>()
// and never depends on the partner's full class.

/// The mission manager as the car sees it: the two ways a run is lost.
class RunLossHandler : public hv::Component {
public:
    /// The car hit a traffic car: the run is lost as a traffic crash.
    virtual void ZhuangChe() = 0;
    /// The current run is lost (the car fell into water, or a mission's own rule).
    virtual void LostMission() = 0;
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

}  // namespace game
