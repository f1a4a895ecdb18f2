#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "engine/core/Api.h"
#include "engine/gui/GuiSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Config.h"
#include "game/core/HudFormat.h"
#include "game/core/PrefKeys.h"
#include "game/core/RunState.h"
#include "game/missions/CourseTestKit.h"
#include "game/missions/ManageMission.h"
#include "game/missions/MissionWorlds.h"
#include "game/missions/StartMission.h"
#include "game/player/PlayerMove.h"
#include "game/ui/Write.h"

namespace hv::test {
namespace {

using game::Config;
using game::RunState;
using game::Step;

// The course of mission 4 (cones) or 10 (grass) in the small test world, launched through its
// marker and driven by moving the car into the volumes.
class CheckpointCourseTest : public MissionWorldTest {
protected:
    void play(size_t markerIndex, bool stayActive = false) {
        course::registerCheckpointCourse(4, stayActive);
        course::registerCheckpointCourse(10, stayActive);
        build(threeMarkerWorld());
        h.step();
        manager().PreLaunchMission(&marker(markerIndex));
        run(1.6f);
        manager().onClickLaunchMission();
        h.step();
    }
    void throttle() {
        car().getComponent<game::PlayerMove>()->Forward(1);
        ASSERT_EQ(Config::Step, Config::stepInGame);
    }
    game::CheckMain& main() {
        return *GameObject::find("Mission")->getComponent<game::CheckMain>();
    }
    /// The checkpoints in chain order, found through the links (unlit ones are inactive).
    std::vector<game::CheckWarn*> checks() {
        std::vector<game::CheckWarn*> out;
        for (game::CheckWarn* c = main().firstCheck.get(); c; c = c->nextCheck.get())
            out.push_back(c);
        return out;
    }
    void pass(size_t i) { teleport(course::kChecks.at(i)); }
    void passAllBut(size_t last) {
        for (size_t i = 0; i < last; ++i)
            pass(i);
    }
    /// Enters the last checkpoint with the course time at `seconds`: the time is set again
    /// before each frame until the physics step of a frame (which runs before the frame's
    /// update adds time) has seen the car arrive.
    void finishAt(float seconds) {
        car().transform().setPosition(course::kChecks.back());
        for (int i = 0; i < 10 && !main().isFinnished; ++i) {
            main().mytime = seconds;
            h.step();
        }
        ASSERT_TRUE(main().isFinnished);
    }
    /// Moves the car far from every volume.
    void away() { teleport({course::kX - 60, 0.8f, 100}); }
};

TEST_F(CheckpointCourseTest, OnlyTheLitCheckpointCountsAndTheArrowFollowsIt) {
    play(0);
    const auto c = checks();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_TRUE(c[0]->isActive);
    EXPECT_TRUE(c[0]->gameObject().activeSelf());
    EXPECT_FALSE(c[1]->gameObject().activeSelf());
    EXPECT_EQ(c[0]->thisRenderer->color(), (Color{0, 0.29803923f, 1, 0.5686275f}));
    throttle();

    // Driving: the first checkpoint goes out, the second lights, and the arrow turns to it.
    pass(0);
    EXPECT_FALSE(c[0]->gameObject().activeSelf());
    EXPECT_TRUE(c[1]->isActive);
    EXPECT_EQ(main().currentCheck.get(), c[1]);
    away();
    const game::Write& hud = *GameObject::find("Main Camera")->getComponent<game::Write>();
    const Vector3 car = this->car().transform().position();
    const Vector3 to = course::kChecks[1] - car;
    const float expected = std::atan2(to.x, to.z) * 57.29578f;  // the car faces +z
    EXPECT_NEAR(hud.bearing(), expected, 0.5f);

    // Before the first throttle (step 5) the lit checkpoint ignores the car.
    RunState::setForTests(Step::InGameButNotReady);
    pass(1);
    EXPECT_EQ(main().currentCheck.get(), c[1]);
    EXPECT_FALSE(main().isFinnished);
}

TEST_F(CheckpointCourseTest, TheGoalIsIgnoredUntilTheLastCheckpointThenWinsAfterItsWait) {
    play(0);
    throttle();
    teleport(course::kGoal);
    run(1.2f);
    EXPECT_EQ(Config::Step, Config::stepInGame);
    const game::Clignote& warn = *GameObject::find("EndMission")->getComponent<game::Clignote>();
    EXPECT_FALSE(warn.isWarning);

    away();
    for (size_t i = 0; i < course::kChecks.size(); ++i)
        pass(i);
    EXPECT_TRUE(main().isFinnished);
    EXPECT_TRUE(warn.isWarning);
    const float frozen = main().mytime;
    run(0.5f);
    EXPECT_EQ(main().mytime, frozen) << "time stops at the last checkpoint";

    teleport(course::kGoal);
    run(0.6f);
    EXPECT_EQ(Config::Step, Config::stepInGame) << "the goal waits 0.8 s";
    run(0.3f);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    run(1.1f);  // the win dialog opens after its jingle and stores the rating
    EXPECT_EQ(prefs().getInt(game::PrefKeys::mission(4), 0), 3);
    EXPECT_EQ(prefs().getInt("stars", 0), 3);
}

struct RatingCase {
    float time;
    int touches;
    int stars;
    const char* score;
};

void PrintTo(const RatingCase& c, std::ostream* os) {
    *os << c.time << " s, " << c.touches << " touches";
}

class CheckpointRatingTest : public CheckpointCourseTest,
                             public testing::WithParamInterface<RatingCase> {};

TEST_P(CheckpointRatingTest, StarsFromTheRoundedTimeAndTheTouches) {
    const RatingCase& c = GetParam();
    play(0);
    throttle();
    passAllBut(2);
    for (int i = 0; i < c.touches; ++i)
        main().TouchCone();
    finishAt(c.time);
    EXPECT_EQ(Config::winNbStar, c.stars);
    EXPECT_EQ(Config::winScore, c.score);
    EXPECT_EQ(Config::currentScore, static_cast<float>(c.touches));
}

// Mission 4: two stars up to 45 s, the third for touching nothing; an exact half of a tenth
// goes to the even tenth (450.5 tenths is 45.0, 451.5 is 45.2).
INSTANTIATE_TEST_SUITE_P(
    Mission4, CheckpointRatingTest,
    testing::Values(RatingCase{45.0f, 0, 3, "45.0"}, RatingCase{45.0f, 1, 2, "45.0"},
                    RatingCase{45.1f, 0, 1, "45.1"}, RatingCase{45.1f, 2, 1, "45.1"},
                    RatingCase{45.05f, 0, 3, "45.0"}, RatingCase{45.15f, 0, 1, "45.2"},
                    RatingCase{44.96f, 1, 2, "45.0"}, RatingCase{12.34f, 0, 3, "12.3"}));

bool shown(const std::string& text, const Color& color) {
    for (const GuiText& t : GuiSystem::current()->texts())
        if (t.text == text) return t.color == color;
    return false;
}

TEST_F(CheckpointCourseTest, TheObjectiveFollowsTheOptionAndTheEndSaysWellDoneInGreen) {
    play(0);
    h.step();
    EXPECT_TRUE(shown("完成巡逻", Color::white()));
    throttle();
    for (size_t i = 0; i < course::kChecks.size(); ++i)
        pass(i);
    EXPECT_TRUE(shown("干得不错 !", Color{0, 0.88f, 0, 1}));
}

TEST_F(CheckpointCourseTest, TheHighSpeedPatrolNamesItsSpeed) {
    play(1);
    h.step();
    EXPECT_TRUE(shown("高速240 千米/时 \n完成巡逻", Color::white()));
}

TEST_F(CheckpointCourseTest, TenthsRoundHalfToEven) {
    EXPECT_FLOAT_EQ(game::CheckMain::roundToTenth(59.85f), 59.8f);  // 598.5 tenths
    EXPECT_FLOAT_EQ(game::CheckMain::roundToTenth(59.95f), 60.0f);  // 599.5 tenths
    EXPECT_FLOAT_EQ(game::CheckMain::roundToTenth(59.86f), 59.9f);
}

TEST_F(CheckpointCourseTest, ConesAndGrassCountInPlayAlsoAfterTheLastCheckpoint) {
    play(0);
    // Touches before the first throttle do not count.
    teleport(course::kCone);
    away();
    teleport(course::kGrass);
    away();
    EXPECT_EQ(Config::currentScore, 0);
    EXPECT_FALSE(main().isTouchCone);

    throttle();
    teleport(course::kCone);
    away();
    const float afterCone = Config::currentScore;
    EXPECT_GE(afterCone, 1) << "one touch per collider of the car that meets the cone";
    EXPECT_TRUE(main().isTouchCone);
    teleport(course::kGrass);
    away();
    EXPECT_GT(Config::currentScore, afterCone);

    // Finished within the time but touched: two stars, fixed from then on.
    for (size_t i = 0; i < course::kChecks.size(); ++i)
        pass(i);
    EXPECT_EQ(Config::winNbStar, 2);
    const float atFinish = Config::currentScore;
    away();
    teleport(course::kCone);
    away();
    EXPECT_GT(Config::currentScore, atFinish);
    EXPECT_EQ(Config::winNbStar, 2);
}

TEST_F(CheckpointCourseTest, TimeRunsOnlyWhileDrivingAndShowsWithOneDecimal) {
    play(1);  // mission 10, the grass course
    EXPECT_EQ(Config::winScore, "0");
    run(1);
    EXPECT_EQ(main().mytime, 0) << "the clock waits for the first throttle";
    throttle();
    run(2);
    EXPECT_NEAR(main().mytime, 2, 0.05f);
    EXPECT_EQ(Config::winScore, game::HudFormat::fixed(main().mytime, 1));
    EXPECT_TRUE(main().isCheckpointMainMission);
}

TEST_F(CheckpointCourseTest, AStayActiveCheckpointStaysInTheSceneTransparentWhenUnlit) {
    play(0, true);
    const auto c = checks();
    EXPECT_TRUE(c[1]->gameObject().activeSelf());
    EXPECT_EQ(c[1]->thisRenderer->color(), (Color{0, 0, 0, 0}));
    EXPECT_FALSE(c[2]->gameObject().activeSelf());
    throttle();
    pass(0);
    EXPECT_TRUE(c[1]->isActive);
    pass(1);
    EXPECT_FALSE(c[1]->isActive);
    EXPECT_TRUE(c[1]->gameObject().activeSelf());
    EXPECT_EQ(c[1]->thisRenderer->color(), (Color{0, 0, 0, 0}));
    // Unlit, it no longer takes the car.
    away();
    pass(1);
    EXPECT_EQ(main().currentCheck.get(), c[2]);
}

}  // namespace
}  // namespace hv::test
