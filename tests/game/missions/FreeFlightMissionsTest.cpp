/*
 * Plays the missions in the full world scene. The fixture registers a scene that builds the world
 * and then adds the mission components, loads it, and lets the tests reach its objects by name.
 * One test reads the state at the start, one carries the car into a marker and on through the
 * launch, and one collects a star and then leaves the playable square. Delayed effects are checked
 * only after the harness has been run past them.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/missions/MissionSetup.h"
#include "content/scenes/FreeFlightScene.h"
#include "engine/core/Api.h"
#include "game/core/Config.h"
#include "game/core/SceneLookup.h"
#include "game/core/Utils.h"
#include "game/missions/ManageMission.h"
#include "game/missions/StarsMain.h"
#include "game/missions/StarsOne.h"
#include "game/missions/StartMission.h"
#include "support/GameFixture.h"

namespace hv::test {
namespace {

using game::Config;

// The world scene with the missions' components on its holders, as the scene builder will
// attach them. One scene for the whole suite: the world takes a while to build.
class FreeFlightMissionsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The world has to be built first, since the components go onto objects it creates, and
        // the scene has to be registered before it can be loaded by name.
        engine().scenes().registerScene("FreeFlightMissions", [] {
            content::world::buildFreeFlight();
            content::addMissionComponents();
        });
        ASSERT_TRUE(engine().loadSceneNow("FreeFlightMissions"));
        h.step(2);
    }
    game::ManageMission& manager() {
        return *game::findObjectAnywhere("Missions")->getComponent<game::ManageMission>();
    }
    GameObject& car() { return *game::findObjectAnywhere("Player"); }
    /// Puts the car at `p` and runs until the physics has seen it there.
    void teleport(const Vector3& p) {
        car().transform().setPosition(p);
        h.runFor(0.05f);
    }
};

TEST_F(FreeFlightMissionsTest, EveryMissionHasItsMarkerAndTheGameStartsInFreeDrive) {
    const auto& markers = manager().allMission;
    ASSERT_EQ(markers.size(), 25u);
    // A set drops duplicates, so 25 entries from 25 markers prove that no two markers share an ID.
    std::set<int> ids;
    for (const auto& ref : markers) {
        const game::StartMission* m = ref.get();
        ASSERT_NE(m, nullptr);
        ids.insert(m->ID);
        EXPECT_EQ(m->gameObject().name, "Mission" + std::to_string(m->ID));
        EXPECT_TRUE(m->SpawnStart);
        EXPECT_TRUE(m->ReSpawn);
        EXPECT_EQ(m->nbMission, m->ID);
        EXPECT_TRUE(m->gameObject().activeSelf());
    }
    EXPECT_EQ(ids.size(), 25u);
    EXPECT_TRUE(manager().Radar1 && manager().Radar2 && manager().Radar3);

    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    // A fresh installation finds the car where the store's default puts it, on the road.
    const Vector3 at = car().transform().position();
    EXPECT_LT(game::Utils::DistanceFast(at, {267, 38, 1202}), 1.0f);

    const game::StarsMain& stars =
        *game::findObjectAnywhere("MainStars")->getComponent<game::StarsMain>();
    ASSERT_EQ(stars.allStars.size(), 10u);
    std::set<int> starIds;
    for (const auto& s : stars.allStars)
        starIds.insert(s->ID);
    // With ten stars in the list, equality with this set of ten also rules out a repeated ID.
    EXPECT_EQ(starIds, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(FreeFlightMissionsTest, DrivingIntoAMarkerLoadsAndLaunchesItsMission) {
    const game::StartMission* seven = nullptr;
    for (const auto& ref : manager().allMission)
        if (ref->ID == 7) seven = ref.get();
    ASSERT_NE(seven, nullptr);
    teleport(seven->transform().position() + Vector3{0, 1, 0});
    EXPECT_EQ(Config::Step, Config::stepLoadingMission);
    EXPECT_EQ(Config::nbMission, 7);
    // The dialog opens about 1.5 seconds after the marker is entered, so it is up once 1.6 seconds
    // have run.
    h.runFor(1.6f);
    EXPECT_TRUE(game::findObjectAnywhere("LoadingMissionBox")->activeInHierarchy());

    manager().onClickLaunchMission();
    EXPECT_NE(GameObject::find("M7-prefab"), nullptr);
    EXPECT_LT(
        Vector3::distance(car().transform().position(), seven->SpawnStart->transform().position()),
        1e-3f);
    EXPECT_FALSE(seven->gameObject().activeSelf());
}

TEST_F(FreeFlightMissionsTest,
       AStarOfTheWorldIsCollectedAndTheLimitSignShowsBeyondThePlayableSquare) {
    game::StarsMain& stars =
        *game::findObjectAnywhere("MainStars")->getComponent<game::StarsMain>();
    game::StarsOne& first = *stars.allStars.front().get();
    // The total is read beforehand because the test measures what this star adds, which is 3, and
    // does not depend on the count starting at zero.
    const int total = Config::STARS;
    first.gameObject().setActive(true);  // however far it is from the spawn point
    teleport(first.transform().position());
    EXPECT_FALSE(first.Available);
    EXPECT_EQ(Config::STARS, total + 3);
    EXPECT_EQ(prefs().getInt("star-" + std::to_string(first.ID)), 1);

    const GameObject* sign = game::findObjectAnywhere("LimitSign");
    ASSERT_NE(sign, nullptr);
    EXPECT_FALSE(sign->activeSelf());
    // An x of 1300 lies outside the square. The sign gets 1.1 seconds to appear instead of being
    // expected at once.
    teleport({1300, 60, 0});
    h.runFor(1.1f);
    EXPECT_TRUE(sign->activeSelf());
}

}  // namespace
}  // namespace hv::test
