/*
 * Tests the stars scattered over the free-drive world: collecting them, saving them, the banner,
 * and when they are visible. Three stars are placed around the car's start, and teleports take the
 * car through them. Progress is checked both in Config and in the stored preferences, because a
 * collected star has to survive a restart, which restartGame() reproduces with a new engine on the
 * same preference file. Preferences a test wants to preset must be written before start().
 */
#include <gtest/gtest.h>

#include "content/ContentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Api.h"
#include "engine/gui/GuiSystem.h"
#include "game/core/Config.h"
#include "game/core/PrefKeys.h"
#include "game/missions/ManageMission.h"
#include "game/missions/MissionWorlds.h"
#include "game/missions/StarsMain.h"
#include "game/missions/StarsOne.h"

namespace hv::test {
namespace {

using game::Config;
using game::PrefKeys;

// The car starts at the origin, outside both nearer stars, so neither is collected before a test
// moves it.
constexpr Vector3 kNearStar{40, 0.5f, 0};
constexpr Vector3 kOtherStar{-60, 0.5f, 0};
constexpr Vector3 kFarStar{0, 0.5f, 700};  // beyond the high level's 600

// Car starts at the origin; the one marker's respawn point is there too.
TestWorldSpec starWorld() {
    TestWorldSpec s;
    s.carStart = {0, 0.5f, 0};
    s.markers = {{4, {0, 0, -300}, {0, 0.5f, -260}, {0, 0.5f, 0}}};
    s.stars = {kNearStar, kOtherStar, kFarStar};
    return s;
}

// The text names the fixed reward of 3 stars and then the running count out of 10, so it also
// tells which pickup raised the banner.
std::string banner(int found) {
    return "你找到了3个星星! (" + std::to_string(found) + " / 10)";
}

bool guiShows(const std::string& text) {
    return GuiSystem::current()->findText(text) != nullptr;
}

class StarCollectionTest : public MissionWorldTest {
protected:
    void start() {
        build(starWorld());
        h.step();
    }
    /// A process restart: a new engine on the same preference file and a fresh game state.
    void restartGame() {
        // The old world is cleared while its engine still exists. Config is static and outlives
        // the engine, so it needs its own reset, or the old totals would hide a failure to load
        // the saved ones. Systems and content are then registered anew, before start() builds the
        // world.
        world().clear();
        h.restart();
        Config::resetForTests();
        content::installSystems(engine());
        content::registerAll(engine());
        start();
    }
};

TEST_F(StarCollectionTest, DrivingThroughAStarCollectsItForGood) {
    start();
    // Totals are compared with this starting value, so the test does not depend on how many stars
    // a new game begins with.
    const int starsBefore = Config::STARS;
    teleport(kNearStar);
    EXPECT_FALSE(star(0).Available);
    EXPECT_FALSE(star(0).gameObject().activeSelf());
    // Stored stars are numbered from 1 while star() counts from 0, so star(0) is saved under key
    // 1.
    EXPECT_EQ(prefs().getInt(PrefKeys::star(1)), 1);
    EXPECT_EQ(prefs().getInt("findstars"), 1);
    EXPECT_EQ(Config::STARS, starsBefore + 3);
    EXPECT_EQ(prefs().getInt("stars"), Config::STARS);
    EXPECT_TRUE(guiShows(banner(1)));
    EXPECT_TRUE(stars().gameObject().getComponent<AudioSource>()->isPlaying());
    const GameObject* balloon = GameObject::find("BalloonExplode");
    ASSERT_NE(balloon, nullptr);
    EXPECT_NEAR(Vector3::distance(balloon->transform().position(), kNearStar + Vector3{0, 1, 0}), 0,
                1e-3f);

    teleport(kOtherStar);
    EXPECT_EQ(Config::STARS, starsBefore + 6) << "three per star";
    EXPECT_TRUE(guiShows(banner(2)));
}

TEST_F(StarCollectionTest, ACollectedStarStaysCollectedAfterARestart) {
    start();
    teleport(kNearStar);
    const int total = Config::STARS;

    restartGame();
    EXPECT_FALSE(star(0).Available);
    EXPECT_FALSE(star(0).gameObject().activeSelf());
    EXPECT_TRUE(star(1).Available);
    EXPECT_EQ(stars().findStars, 1);
    // The total comes back from the preferences unchanged: loading a collected star must not pay
    // its three stars again.
    EXPECT_EQ(Config::STARS, total);

    teleport(kNearStar);
    EXPECT_EQ(Config::STARS, total) << "nothing to collect twice";
    teleport(kOtherStar);
    EXPECT_EQ(stars().findStars, 2);
    EXPECT_EQ(prefs().getInt("findstars"), 2);
}

TEST_F(StarCollectionTest, TheTenthStarsBannerShowsForFourSeconds) {
    // Written before start() so that the game begins with nine found and the next pickup is the
    // tenth.
    prefs().setInt("findstars", 9);
    start();
    teleport(kNearStar);
    EXPECT_TRUE(guiShows(banner(10)));
    run(3.8f);
    EXPECT_TRUE(guiShows(banner(10)));
    // Now 4.1 s after the pickup; the check before was at 3.8 s, so the end of the banner lies
    // between the two.
    run(0.3f);
    EXPECT_FALSE(guiShows(banner(10)));
}

TEST_F(StarCollectionTest, StarsAreHiddenAndCannotBeCollectedDuringAMission) {
    start();
    // Driving onto the marker starts the launch here, instead of a direct call to the manager.
    teleport({0, 0.8f, -300});
    run(1.6f);
    manager().onClickLaunchMission();
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(star(i).gameObject().activeSelf());
    teleport(kNearStar);
    run(1.2f);  // past a refresh tick: distance thinning waits for free drive
    // Hidden is not the same as collected: the star stays available, which is what lets it return
    // after the mission.
    EXPECT_TRUE(star(0).Available);
    EXPECT_FALSE(star(0).gameObject().activeSelf());
    EXPECT_EQ(prefs().getInt("findstars"), 0);

    manager().WinMission();
    // Winning is followed by leaving the win screen, and the stars are checked only after both.
    manager().onClickWinEndMission();
    EXPECT_TRUE(star(0).gameObject().activeSelf()) << "shown again after the mission";
}

TEST_F(StarCollectionTest, InFreeDriveOnlyStarsWithinTheObjectDistanceShow) {
    start();
    h.step();  // the spawn's forced tick reaches the stars
    ASSERT_FLOAT_EQ(Config::ObjectDistance, 600) << "the default quality is high";
    EXPECT_TRUE(star(0).gameObject().activeSelf());
    EXPECT_FALSE(star(2).gameObject().activeSelf()) << "700 away";

    teleport({0, 0.5f, 150});  // now 550 from the far star, 190 from the near one
    // Visibility is brought up to date on a tick and not at the moment of the teleport, so the
    // wait has to cover one.
    run(1.1f);
    EXPECT_TRUE(star(2).gameObject().activeSelf());
    EXPECT_TRUE(star(0).gameObject().activeSelf());
}

}  // namespace
}  // namespace hv::test
