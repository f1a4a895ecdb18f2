#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "support/GameFixture.h"

namespace game {
class ManageMission;
class StarsMain;
class StarsOne;
class StartMission;
}  // namespace game

namespace hv::test {

/// One mission marker of a small test world: the marker's place, its start and respawn
/// points (poses with a yaw in degrees) and its mission values.
struct TestMarker {
    int ID = 1;
    Vector3 position;
    Vector3 spawnStart;
    Vector3 reSpawn;
    float reSpawnYaw = 0;
    float Speed_M = 0;
    float CamAngleY = 12;
    std::vector<std::string> hide;  ///< names of objects of the test world hidden by it
};

/// A small world with the object names of "FreeFlight": the start-up, "Player" (a floating
/// car on layer 8 with two colliders, its vehicle controller, beacons and commands), "Main
/// Camera" (camera and HUD), the real dialog canvas, "AllControls", "TrafficCarsContainer",
/// "MainStars", "Missions" with its markers, "WorldLimit"/"LimitSign" and "Fps", all given
/// their components by the missions' content set-up.
struct TestWorldSpec {
    Vector3 carStart{0, 1, 0};
    std::vector<TestMarker> markers;
    std::vector<Vector3> stars;
    /// Roadside radars "Radar1", "Radar2", ... (each with its flash), facing +z.
    std::vector<Vector3> radars;
    /// Extra plain objects (for markers to hide), at the origin.
    std::vector<std::string> props;
    /// Runs on the manager once the markers exist, before anything awakes (test options).
    std::function<void(game::ManageMission&)> configure;
};

/// A game engine with a test world built in it.
class MissionWorldTest : public GameTest {
protected:
    /// Builds the world (outside a frame); the first frame has not run yet.
    void build(const TestWorldSpec& spec);
    /// Runs frames for `seconds` of game time.
    void run(float seconds) { h.runFor(seconds); }

    GameObject& car() const;
    game::ManageMission& manager() const;
    game::StartMission& marker(size_t index) const;
    game::StarsMain& stars() const;
    game::StarsOne& star(size_t index) const;
    /// Moves the car (rotation kept) and runs frames until two physics steps have seen it there.
    void teleport(const Vector3& p);
    /// The object named `name`, active or not (nullptr when none).
    static GameObject* object(const std::string& name);
    /// True while the loading dialog's panel is shown.
    static bool loadingShown();
    static bool panelShown(const char* name);

    TestWorldSpec spec_;
};

}  // namespace hv::test
