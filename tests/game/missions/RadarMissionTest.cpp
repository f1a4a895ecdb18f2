/*
 * Plays the radar missions in a test world: a template built here supplies the controller, the
 * speeding car and two stars, and the tests step through frames and read the outcome from the
 * global Config values, the HUD, the camera and the radars. launch() has to come before main() and
 * speeder(), because both look up objects that exist only once the mission has been created.
 * chase() then takes a test past the opening and into the step in which contact counts. Contact
 * reaches the controller physically through push(), or by direct calls to currentlyCollide() where
 * a test needs an exact amount of it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Api.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gui/GuiSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/ai/AIChecks.h"
#include "game/ai/AIMain.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/core/SceneLookup.h"
#include "game/missions/ManageMission.h"
#include "game/missions/MissionWorlds.h"
#include "game/missions/RadarCollide.h"
#include "game/missions/RadarFlash.h"
#include "game/missions/RadarMain.h"
#include "game/missions/RadarStar.h"
#include "game/player/CameraMove.h"
#include "game/player/GyroManage.h"
#include "game/player/PlayerMove.h"
#include "game/ui/Write.h"
#include "platform/vehicle/VehicleController.h"

namespace hv::test {
namespace {

using game::Config;
using game::RunState;
using game::Step;

// The radar missions' marker (2, 9, 15 or 21) north-west of the others; its start point faces
// north. The speeding car waits 30 units ahead with its path further north; the two stars lie
// east of the start.
constexpr Vector3 kMarker{-200, 0, 300};
constexpr Vector3 kStart{-200, 0.5f, 340};
constexpr Vector3 kSpeeder{-200, 0.5f, 370};
// The stars are 50 and 80 units east of the start and 30 apart, far more than their trigger radius
// of 2.5, so a teleport to one does not pick up the other.
constexpr Vector3 kStar1{-150, 0.5f, 340};
constexpr Vector3 kStar2{-120, 0.5f, 340};
constexpr Vector3 kRadars[] = {{-190, 0, 320}, {-190, 0, 400}, {-190, 0, 480}};

// trafficLight selects the red-light variant, which flashes no radar. Without a route the car's
// firstCheck stays unset, and the controller takes that as an escape on its first frame.
struct TemplateOptions {
    bool trafficLight = false;
    bool withRoute = true;
};

/// The template of a radar mission in the test world: the controller with its sound, the
/// speeding car (a floating body with its AI logic but no driver, so it stays where the test
/// puts it) and the two stars.
void registerRadarTemplate(int id, TemplateOptions o) {
    // The id and options are captured by value because the lambda can run after this function has
    // returned, when the mission is launched.
    Engine::get().resources().registerTemplate(
        "mission/M" + std::to_string(id) + "-prefab", [id, o] {
            GameObject* r = createObject("M" + std::to_string(id) + "-prefab");
            // The fixture finds the controller by the name "Mission", so renaming this object
            // breaks main() and everything built on it.
            GameObject* mission = createObject("Mission", &r->transform());
            mission->addComponent<AudioSource>();
            auto* main = mission->addComponent<game::RadarMain>();
            main->isTraficLight = o.trafficLight;

            GameObject* car = createObject("Speeder", &r->transform());
            car->transform().setPosition(kSpeeder);
            auto* body = car->addComponent<Rigidbody>();
            body->setUseGravity(false);
            body->setMass(1000);
            car->addComponent<BoxCollider>(Vector3{2, 1.4f, 4.4f});
            auto* ai = car->addComponent<game::AIMain>();
            // The path has a single group of checks 300 units north of the car, at z = 670. The
            // car never gets there by itself, having no driver.
            if (o.withRoute) {
                GameObject* g = createObject("Group", &r->transform());
                g->transform().setPosition(kSpeeder + Vector3{0, 0, 300});
                ai->firstCheck = g->addComponent<game::AIChecks>();
            }
            // The two are linked both ways: the car's RadarCollide holds the controller that
            // contact is meant for, and the controller holds the car, which is also how speeder()
            // finds it.
            car->addComponent<game::RadarCollide>()->myMission = main;
            main->myAICar = ai;

            int n = 0;
            for (const Vector3& at : {kStar1, kStar2}) {
                // The counter is raised before use, so the names are RadarStar1 and RadarStar2;
                // the star test looks one of them up by that name.
                GameObject* star =
                    createObject("RadarStar" + std::to_string(++n), &mission->transform());
                star->transform().setPosition(at);
                // A trigger reports the car's entry without stopping it, so a star can be driven
                // through.
                star->addComponent<SphereCollider>(2.5f)->setIsTrigger(true);
                star->addComponent<game::RadarStar>();
            }
            return r;
        });
}

// The radar marker is appended after the three of threeMarkerWorld(), which gives it index 3;
// launch() relies on that position.
TestWorldSpec radarMissionWorld(int id) {
    TestWorldSpec s = threeMarkerWorld();
    s.markers.push_back({id, kMarker, kStart, kMarker, 0, 0, 12, {}});
    s.radars.assign(std::begin(kRadars), std::end(kRadars));
    return s;
}

class RadarMissionTest : public MissionWorldTest {
protected:
    /// Launches mission `id` from its marker; the template's first frame has not run yet.
    void launch(int id, TemplateOptions o = {}) {
        // The template has to be registered before the launch asks for it by mission id, and the
        // id must match the marker's.
        registerRadarTemplate(id, o);
        build(radarMissionWorld(id));
        h.step();
        manager().PreLaunchMission(&marker(3));
        run(1.6f);
        manager().onClickLaunchMission();
        // Taken right after the launch, so the opening's events can be checked against the
        // mission's own start, such as the flash 2 s later.
        launchedAt_ = Time::time();
    }
    game::RadarMain& main() {
        return *GameObject::find("Mission")->getComponent<game::RadarMain>();
    }
    game::AIMain& speeder() { return *main().myAICar.get(); }
    // Radars are numbered from 1 to 3, as in their object names, not from 0.
    game::RadarFlash& radar(int i) {
        return *game::findObjectAnywhere("Radar" + std::to_string(i))
                    ->getComponent<game::RadarFlash>();
    }
    game::Write& hud() { return *GameObject::find("Main Camera")->getComponent<game::Write>(); }
    game::CameraMove& camera() {
        return *GameObject::find("Main Camera")->getComponent<game::CameraMove>();
    }
    bool sirenOn() { return car().getComponent<game::GyroManage>()->isActive; }
    /// Past the opening, with the first throttle given (step 1).
    void chase() {
        // The siren is the last event of the opening and is on by 3.1 s after the launch, so 3.2 s
        // puts all of it behind.
        run(3.2f);
        car().getComponent<game::PlayerMove>()->Forward(1);
        // A failed ASSERT in a helper returns only from the helper; the calling test carries on
        // and may report further failures that follow from this one.
        ASSERT_EQ(Config::Step, Config::stepInGame);
    }
    /// The player's car pressed against the speeding car's tail for `seconds`, then pulled
    /// away again.
    void push(float seconds) {
        // The speeding car's box ends 2.2 units behind its centre, so 4.3 units between the
        // centres leave 2.1 for the front half of the player's car.
        const Vector3 at = speeder().transform().position() - Vector3{0, 0, 4.3f};
        car().transform().setPosition(at);
        for (float t = 0; t < seconds; t += h.frameSeconds()) {
            // Both held straight, the player's car driving into the other's tail.
            for (GameObject* g : {&car(), &speeder().gameObject()}) {
                g->transform().setRotation(Quaternion::identity());
                g->getComponent<Rigidbody>()->setAngularVelocity({});
                // Clearing the velocities each frame removes what the last collision response
                // added. Without it the cars would bounce apart or spin, and the contact would
                // break off early.
                g->getComponent<Rigidbody>()->setVelocity({});
            }
            // Set after the reset above, which would otherwise wipe it out; this push north is
            // what keeps the bodies touching.
            car().getComponent<Rigidbody>()->setVelocity({0, 0, 3});
            h.step();
        }
        // 30 units back is clear of the other car, and the short run lets the physics notice that
        // the contact has ended before the test goes on.
        car().transform().setPosition(at - Vector3{0, 0, 30});
        car().getComponent<Rigidbody>()->setVelocity({});
        run(0.1f);
    }

    float launchedAt_ = 0;
};

// --- Which radar flashes ---

struct RadarChoice {
    // The radar number is the one in the expected object's name, so 2 stands for "Radar2".
    float opt1;
    int radar;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RadarChoice. It makes a failure report show the option instead of raw bytes.
void PrintTo(const RadarChoice& c, std::ostream* os) {
    *os << "opt1 " << c.opt1;
}

class RadarChoiceTest : public MissionWorldTest, public testing::WithParamInterface<RadarChoice> {};

TEST_P(RadarChoiceTest, Opt1PicksTheRadarAndAnyOtherValueRadar3) {
    build(radarMissionWorld(2));
    h.step();
    // The choice needs only the manager and its radars, so no mission has to be launched.
    const GameObject* chosen = game::RadarMain::radarFor(manager(), GetParam().opt1);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->name, "Radar" + std::to_string(GetParam().radar));
}

// The option must match exactly: 1.5 is not rounded to radar 1 or 2, and like 0 and -1 it ends at
// radar 3.
INSTANTIATE_TEST_SUITE_P(Options, RadarChoiceTest,
                         testing::Values(RadarChoice{1, 1}, RadarChoice{2, 2}, RadarChoice{3, 3},
                                         RadarChoice{0, 3}, RadarChoice{1.5f, 3},
                                         RadarChoice{-1, 3}));

TEST_F(RadarMissionTest, AMissingRadarIsLoggedOnceAndRadar3FlashesInstead) {
    build(radarMissionWorld(2));
    h.step();
    manager().Radar2 = nullptr;
    // The size is taken before the call so that exactly one new line can be demanded, whatever
    // building the world has already logged.
    const size_t before = Engine::get().log().lines().size();
    EXPECT_EQ(game::RadarMain::radarFor(manager(), 2)->name, "Radar3");
    const auto& lines = Engine::get().log().lines();
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_NE(lines.back().find("Radar2"), std::string::npos);
    // With the fallback gone as well there is nothing left to return, so a request for either
    // radar gives null and callers have to allow for it.
    manager().Radar3 = nullptr;
    EXPECT_EQ(game::RadarMain::radarFor(manager(), 2), nullptr);
    EXPECT_EQ(game::RadarMain::radarFor(manager(), 3), nullptr);
}

// --- The opening ---

TEST_F(RadarMissionTest, TheOpeningHoldsTheCarTurnsTheCameraFlashesAndForcesTheSiren) {
    launch(9);  // opt1 2: Radar2
    h.step();
    EXPECT_EQ(main().myRadar.get(), &radar(2));
    EXPECT_EQ(Config::winScore, "0");
    EXPECT_EQ(Config::currentScore, 0);
    EXPECT_EQ(Config::currentScore2, 0);
    EXPECT_NE(GuiSystem::current()->findText("追赶并撞车\n将其拦下"), nullptr);
    EXPECT_GE(camera().rotateView.y, game::RadarMain::kRoadsideTurn);
    // The car is held: pressing the throttle moves nothing but the step.
    car().getComponent<game::PlayerMove>()->Forward(1);
    h.step();
    // The brake is still on one frame after the throttle was pressed, so the hold wins over the
    // player's input.
    EXPECT_GT(car().getComponent<VehicleController>()->brakeInput, 0);
    EXPECT_FALSE(camera().isRetourAngleNormal);
    EXPECT_FALSE(sirenOn());

    // Stops just short of the flash due at 2 s. The next 0.1 s passes it, which pins the moment
    // from both sides.
    while (Time::time() - launchedAt_ < 1.95f)
        h.step();
    // -1000 is what lastTimeFlash holds while a radar has not flashed, so the same value on the
    // other two shows that they stayed dark.
    EXPECT_EQ(radar(2).lastTimeFlash, -1000);
    run(0.1f);
    EXPECT_NEAR(radar(2).lastTimeFlash - launchedAt_, 2, 0.05f);
    EXPECT_EQ(radar(1).lastTimeFlash, -1000);
    EXPECT_EQ(radar(3).lastTimeFlash, -1000);
    run(0.55f);  // 2.6 s: hold over, camera on its way back
    EXPECT_TRUE(camera().isRetourAngleNormal);
    EXPECT_FALSE(sirenOn());
    run(0.5f);  // 3.1 s
    EXPECT_TRUE(sirenOn());
    // The countdown goes below zero once the hold has run out, and is not stopped at 0.
    EXPECT_LT(main().waitBeforeStart, 0);
}

TEST_F(RadarMissionTest, TheRedLightRunnerHasNoFlashAndTheSirenComesOnWhenTheHoldEnds) {
    launch(21, {.trafficLight = true});
    h.step();
    // A radar is still chosen for the red-light runner although it does not flash here.
    EXPECT_EQ(main().myRadar.get(), &radar(3));
    while (Time::time() - launchedAt_ < 2.25f)
        h.step();
    // Asked for at 2 s and 2.2 s, while the hold still switched the siren off and kept the view
    // turned every frame: both come when the hold ends at 2.4 s.
    EXPECT_FALSE(sirenOn());
    EXPECT_FALSE(camera().isRetourAngleNormal);
    // This leads from about 2.25 s to 2.55 s, across the end of the hold.
    run(0.3f);
    EXPECT_TRUE(sirenOn());
    EXPECT_TRUE(camera().isRetourAngleNormal);
    // By now more than 4 s have passed, well beyond the 2 s at which the other variant flashes, so
    // a late flash would show up below.
    run(2);
    EXPECT_TRUE(sirenOn());
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(radar(i).lastTimeFlash, -1000) << i;
}

// --- Arrest ---

TEST_F(RadarMissionTest, ContactTimeAddsUpOverSeparateContactsAndNeverDecays) {
    launch(2);
    chase();
    push(1.0f);
    const float first = Config::currentScore2;
    // One second of the five is 20 %. The lower bound leaves room for frames of the push in which
    // no contact was registered, the upper one for a partial percent rounded up.
    EXPECT_GE(first, 10);
    EXPECT_LE(first, 21);
    // The share is rounded up, so 0.97 s gives 19.4 and shows as 20. The small amount taken off
    // keeps float noise from lifting an exact 20 to 21.
    EXPECT_EQ(Config::currentScore2, std::ceil(main().timeArrest / 5 * 100 - 1e-3f));
    run(3);  // apart: nothing is lost
    EXPECT_EQ(Config::currentScore2, first);
    push(1.0f);
    EXPECT_GE(Config::currentScore2, first + 10);
    EXPECT_EQ(Config::Step, Config::stepInGame);
}

TEST_F(RadarMissionTest, OneStepOfContactShowsAtLeastOnePercent) {
    launch(2);
    chase();
    main().currentlyCollide();
    EXPECT_EQ(Config::currentScore2, 1);  // a 60th of a second of 5 s is 0.3 %, rounded up
    EXPECT_FLOAT_EQ(main().timeArrest, Time::deltaTime());
}

TEST_F(RadarMissionTest, TwoContactsOfHalfTheArrestTimeCompleteItAt100Percent) {
    launch(2);
    chase();
    // At 60 frames a second, half of the 5 s is 150 steps. Rounding matters because a quotient of
    // 149.99 would be cut to 149 by the cast alone.
    const int steps = static_cast<int>(std::lround(main().TimeToArrest / 2 / Time::deltaTime()));
    for (int i = 0; i < steps; ++i)
        main().currentlyCollide();
    EXPECT_EQ(Config::currentScore2, 50);
    EXPECT_FALSE(main().isFinnished);
    // One call fewer than in the first half, so 299 of 300 steps are done.
    for (int i = 0; i < steps - 1; ++i)
        main().currentlyCollide();
    // 99.7 % shows as 100 and arrests.
    EXPECT_EQ(Config::currentScore2, 100);
    // The call that completes the contact time also decides the mission and stops the car; only
    // the win step is given time to follow.
    EXPECT_TRUE(main().isFinnished);
    EXPECT_TRUE(speeder().isFinnish);
    run(1.2f);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Config::winNbStar, 1);
    EXPECT_EQ(Config::winScore, "0");
}

TEST_F(RadarMissionTest, PushingTheSpeedingCarArrestsItAfterFiveSecondsOfContact) {
    launch(2);
    chase();
    push(2.5f);
    EXPECT_FALSE(main().isFinnished);
    // Each push may register slightly less contact than its length, so up to four more are
    // allowed. The loop ends at the first arrest, which keeps the time bounds below meaningful.
    for (int i = 0; i < 4 && !main().isFinnished; ++i) {
        push(1);
    }
    ASSERT_TRUE(main().isFinnished);
    EXPECT_EQ(Config::currentScore2, 100);
    // Arrested in the physics step that took the contact past 99 %.
    EXPECT_GT(main().timeArrest, 0.99f * 5);
    EXPECT_LE(main().timeArrest, 0.99f * 5 + 0.021f);
    EXPECT_TRUE(speeder().isFinnish);
}

TEST_F(RadarMissionTest, ContactOutsideSteps1And5DoesNotCount) {
    launch(2);
    chase();
    // Set after chase(), which needs the normal step itself. The contact is as physical as in the
    // other tests, so only the step can be what keeps it from counting.
    RunState::setForTests(Step::Pause);
    push(1.0f);
    EXPECT_EQ(Config::currentScore2, 0);
    EXPECT_EQ(main().timeArrest, 0);
}

// --- Stars and rating ---

struct StarCase {
    // The rating is one more than the stars picked up, since the arrest alone earns one; the score
    // is the number picked up, as text.
    int picked;
    int stars;
    const char* score;
};

void PrintTo(const StarCase& c, std::ostream* os) {
    *os << c.picked << " picked";
}

class RadarRatingTest : public RadarMissionTest, public testing::WithParamInterface<StarCase> {};

TEST_P(RadarRatingTest, TheStarsPickedUpRateTheArrest) {
    const StarCase& c = GetParam();
    launch(15);
    chase();
    for (int i = 0; i < c.picked; ++i)
        teleport(i == 0 ? kStar1 : kStar2);
    EXPECT_EQ(Config::currentScore, c.picked);
    // 0.01 s is shorter than one frame of about 0.017 s, so a single contact call completes the
    // arrest.
    main().TimeToArrest = 0.01f;
    main().currentlyCollide();
    // Rating and score are fixed at the arrest itself, before the win step is reached.
    EXPECT_EQ(Config::winNbStar, c.stars);
    EXPECT_EQ(Config::winScore, c.score);
    run(1.2f);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
}

INSTANTIATE_TEST_SUITE_P(Missions, RadarRatingTest,
                         testing::Values(StarCase{0, 1, "0"}, StarCase{1, 2, "1"},
                                         StarCase{2, 3, "2"}));

TEST_F(RadarMissionTest, AStarCountsOnceAndNotAfterTheArrest) {
    launch(2);
    chase();
    teleport(kStar1);
    // One unit from the centre is still inside the 2.5 radius, so this would count again if the
    // star were still active.
    teleport(kStar1 + Vector3{0, 0, 1});
    EXPECT_EQ(Config::currentScore, 1);
    EXPECT_FALSE(object("RadarStar1")->activeSelf());
    main().TimeToArrest = 0.01f;
    main().currentlyCollide();
    ASSERT_EQ(Config::winNbStar, 2);
    // The second star has not been touched before, so only the decided mission can keep it from
    // counting.
    teleport(kStar2);
    EXPECT_EQ(Config::currentScore, 1);
    EXPECT_EQ(Config::winNbStar, 2);
    EXPECT_EQ(Config::winScore, "1");
}

TEST_F(RadarMissionTest, WreckingTheSpeedingCarWinsWithTheStarsSoFar) {
    launch(2);
    chase();
    teleport(kStar1);
    // No contact time is needed here: destroying the car ends the chase as a win, and the one star
    // picked up gives a rating of 2.
    speeder().CarDestroy();
    h.step();
    EXPECT_TRUE(main().isFinnished);
    EXPECT_EQ(Config::winNbStar, 2);
    run(1.2f);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
}

// --- Escape ---

TEST_F(RadarMissionTest, TheSpeedingCarReachingTheEndOfItsPathLosesTheMission) {
    launch(2);
    chase();
    // The loss is triggered directly, which spares the test a drive along the whole path.
    main().MissionFailed();
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_TRUE(hud().hasFailedExplication);
    EXPECT_EQ(hud().failedExplication, "罪犯逃走了!");
    // Decided: contact and stars change nothing any more.
    main().currentlyCollide();
    EXPECT_EQ(Config::currentScore2, 0);
}

TEST_F(RadarMissionTest, ASpeedingCarWithoutAPathLosesAtOnceAndEndsTheOpening) {
    launch(2, {.withRoute = false});
    // One frame is enough, as the missing path is noticed when the controller first runs, while
    // the opening is still in progress.
    h.step();
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_TRUE(main().isFinnished);
    EXPECT_EQ(hud().failedExplication, "罪犯逃走了!");
    EXPECT_TRUE(camera().isRetourAngleNormal);
    // 4 s go beyond both the flash due at 2 s and the siren due about a second later, so calls
    // left pending would have taken effect.
    run(4);
    // The opening's calls were cancelled: no flash and no siren over the loss dialog.
    EXPECT_EQ(radar(1).lastTimeFlash, -1000);
    EXPECT_FALSE(sirenOn());
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
}

}  // namespace
}  // namespace hv::test
