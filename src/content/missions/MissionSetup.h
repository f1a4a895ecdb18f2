#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

namespace game {
class ManageLimit;
class ManageMission;
class RadarFlash;
class StarsMain;
class StartMission;
}  // namespace game

namespace content {

/// What one mission marker changes for its mission (the marker's scene values).
struct MarkerSetup {
    int ID = 1;
    std::string Desc;
    float CamAngleY = 12;
    float Speed_M = 0;
    /// Names of the scene objects hidden during the mission.
    std::vector<std::string> HideObject_M;
    /// Full size of the trigger volume when the marker has no collider yet.
    hv::Vector3 triggerSize{9, 4, 9};
    /// The rating stars' shape, one mesh for every marker (a new one when unset).
    std::shared_ptr<hv::Mesh> starShape;
};

/// Resource paths of the missions' effects and sounds (registered with the templates).
inline constexpr const char* kBalloonExplode = "fx/BalloonExplode";
inline constexpr const char* kMissionStartSound = "sound/mission-start";
inline constexpr const char* kStarPickupSound = "sound/star-pickup";
inline constexpr const char* kRadarShutterSound = "sound/radar-shutter";

// The builders below attach the missions' components to holder objects that a scene builder
// made, inside its build (World::BuildScope), so every component's fields are set before it
// awakes. Holders keep their place and name.

/// The mission manager, its start sound, the markers' star materials and the radars
/// ("Radar1" to "Radar3", when they exist), on "Missions". Add it before the markers, which
/// find it among their parents.
game::ManageMission* addMissionManager(hv::GameObject& missions);

/// Makes `radar` (a roadside radar with its lens flare on the child "Flash") flash at the
/// player's car, with its shutter sound.
game::RadarFlash* addRadarFlash(hv::GameObject& radar);

/// Makes `marker` (a child of "Missions" with the children "SpawnStart" and "ReSpawn") the
/// marker of `setup`: the StartMission component, a trigger volume unless it has a collider,
/// two particle effects, three star shapes and the label.
game::StartMission* addMarker(hv::GameObject& marker, const MarkerSetup& setup);

/// The star collection on "MainStars" and one pickup on each child, with a trigger volume
/// unless it has a collider. A star's number is the one its name ends with ("BonusStar7"),
/// else its place among the children (1, 2, …).
game::StarsMain* addStars(hv::GameObject& mainStars);

/// The world limit: `holder` shows `sign` while the car is outside the playable square.
/// `sign` must not be `holder` or above it (it is switched off).
game::ManageLimit* addWorldLimit(hv::GameObject& holder, hv::GameObject& sign);

/// The quality manager with the detail-refresh tick and the object-detail manager on `fps`
/// ("Fps"), and the mission debug panel when Config::DEBUG is set.
void addWorldDetail(hv::GameObject& fps);

/// All of the above on the world scene's holders, once they and the objects they refer to
/// exist: "Missions" with one child per marker (its values from the world's marker table by
/// the mission id its name ends with, "Mission12", else by its place), the radars "Radar1" to
/// "Radar3" (each with its flash), "MainStars", "WorldLimit" with its child "LimitSign", and "Fps"
/// (made when missing). The props that missions hide get DistanceObject and "Terrain" its
/// TerrainDetail. Missing holders are skipped; a scene whose "Missions" already has its manager is
/// left as it is.
void addMissionComponents();

}  // namespace content
