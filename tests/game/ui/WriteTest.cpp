/*
 * Sets HUD texts and game state, runs frames and reads back what was drawn: texts, colours, boxes
 * and the arrow's matrix. The calls on the HUD only change what it will show, so h.step() or
 * h.runFor() has to come before any check of the drawing. The objective, mission label, pause text
 * and banner are set by calls, while the counter lines follow the current mission, the mission
 * step and the scores in Config. The arrow and the wrong-way alert also depend on where "Beacon"
 * lies relative to the car.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/gui/GuiSkin.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/ui/HudCounters.h"
#include "game/ui/Write.h"

namespace game::test {
namespace {

class WriteTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        h.step();  // the HUD is created and started
    }
    /// The arrow's draw command of the last frame, or nullptr.
    const hv::GuiDrawCommand* arrow() {
        // The arrow is known by its texture. The test for a set texture keeps a missing arrow
        // texture from matching a command that has none.
        for (const hv::GuiDrawCommand& c : hv::GuiSystem::current()->drawList())
            if (c.kind == hv::GuiDrawKind::Texture && c.texture &&
                c.texture == hud().arrowTexture())
                return &c;
        return nullptr;
    }
    /// A counter mission running: type 31 shows "剩余时间 : 10 秒" and "车祸 : 2 米".
    void runRescue() {
        useMission(Config::typeRescue);
        RunState::setForTests(MissionStep::InGame);
        Config::winScore = "10";
        Config::currentScore = 2;
    }
    // Moves the beacon if there is one, so repeated calls never leave two objects of that name.
    hv::GameObject* beaconAt(hv::Vector3 p) {
        hv::GameObject* b = hv::GameObject::find("Beacon");
        if (!b) b = hv::createObject("Beacon");
        b->transform().setPosition(p);
        return b;
    }
};

// Goes up and down the layers: the mission label hides objective, banner, counters and arrow, and
// the pause text hides the label.
TEST_F(WriteTest, PauseWinsOverMissionLabelWhichWinsOverTheRest) {
    runRescue();
    beaconAt({0, 0, 10});
    hud().ecrireTopLeft("救援", 0, true);
    hud().ecrireLimit(true, "需要加油!");
    h.step();
    EXPECT_TRUE(shows("救援"));
    EXPECT_TRUE(shows("需要加油!"));
    EXPECT_TRUE(shows("剩余时间 : 10 秒"));
    EXPECT_TRUE(shows("车祸 : 2 米"));
    EXPECT_NE(arrow(), nullptr);

    hud().ecrireMission("任务完成 !", 0);
    h.step();
    EXPECT_TRUE(shows("任务完成 !"));
    EXPECT_EQ(texts().size(), 1u);
    EXPECT_EQ(arrow(), nullptr);

    Config::nbMission = 7;
    hud().ecrirePause();
    h.step();
    EXPECT_TRUE(shows("暂停 : 任务 7"));
    EXPECT_EQ(texts().size(), 1u);

    // The mission label was only covered, so it returns without being set again.
    hud().clearPause();
    h.step();
    EXPECT_TRUE(shows("任务完成 !"));
    // Clear drops every text that was set by a call. The two counter lines survive, as they are
    // made from the mission and its scores.
    hud().Clear();
    h.step();
    EXPECT_TRUE(texts().size() == 2u && shows("剩余时间 : 10 秒")) << "only the counters stay";
}

TEST_F(WriteTest, PauseTextWithoutAMission) {
    // The number is set for both halves, so only the mission step decides whether it is shown: not
    // with None, but already while Loading.
    Config::nbMission = 7;
    RunState::setForTests(MissionStep::None);
    hud().ecrirePause();
    h.step();
    EXPECT_TRUE(shows("暂停"));
    RunState::setForTests(MissionStep::Loading);
    hud().ecrirePause();
    h.step();
    EXPECT_TRUE(shows("暂停 : 任务 7"));
}

TEST_F(WriteTest, HiddenGuiKeepsOnlyTheBanner) {
    runRescue();
    beaconAt({0, 0, 10});
    hud().ecrireTopLeft("救援", 0, true);
    hud().ecrireLimit(true, "需要加油!");
    Config::showGUI = false;
    h.step();
    // The banner alone ignores showGUI; once it is switched off as well, nothing is drawn.
    EXPECT_TRUE(shows("需要加油!"));
    EXPECT_FALSE(shows("救援"));
    EXPECT_FALSE(shows("剩余时间 : 10 秒"));
    EXPECT_EQ(arrow(), nullptr);
    hud().ecrireLimit(false, "需要加油!");
    h.step();
    EXPECT_TRUE(texts().empty());
}

TEST_F(WriteTest, ObjectiveColourByCodeAndThreeKeepsThePreviousOne) {
    struct Step {
        int code;
        hv::Color expected;
    };
    // Code 1 is red, 2 green and 0 white; 3 and the unknown 7 keep the colour before them, so the
    // last row stays white and does not return to green.
    const Step steps[] = {{1, kHudRed},
                          {3, kHudRed},
                          {2, kHudGreen},
                          {7, kHudGreen},
                          {0, hv::Color::white()},
                          {3, hv::Color::white()}};
    int i = 0;
    for (const Step& s : steps) {
        // Each step gets a text of its own, so a match cannot come from the step before.
        std::string msg = "目标 " + std::to_string(i++);
        hud().ecrireTopLeft(msg, s.code, false);
        h.step();
        auto t = drawn(msg);
        ASSERT_TRUE(t) << msg;
        EXPECT_FLOAT_EQ(t->color.r, s.expected.r) << msg;
        EXPECT_FLOAT_EQ(t->color.g, s.expected.g) << msg;
    }
}

TEST_F(WriteTest, TopRightBoxRuleScalesWithTheScreen) {
    engine().screen().width = 1200;
    engine().screen().height = 600;
    // The ratios are set to fit the new size: 1200 / 800 = 1.5 and 600 / 480 = 1.25. They differ,
    // so a size scaled by the wrong one shows up.
    Config::WidthRatio = 1.5f;
    Config::HeightRatio = 1.25f;
    hud().ecrireTopLeft("追捕汽车", 0, false);
    h.step();
    auto t = drawn("追捕汽车");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->fontSize, 29);  // round(19 × 1.5)
    const hv::GuiStyle& style = Config::guiskin->style("GameLabelTopLeft");
    hv::Vector2 text = gui().fonts().measure("追捕汽车", 29, style.textOptions(0));
    const float pad = 15;  // round(10 × 1.5), once as the style's padding, once in the box
    EXPECT_FLOAT_EQ(t->rect.width, text.x + 2 * pad);
    EXPECT_FLOAT_EQ(t->rect.x + t->rect.width, 1200) << "flush with the right edge";
    // The offset from the top follows HeightRatio, 12 × 1.25 = 15, while the extra height below
    // follows WidthRatio, 4 × 1.5 = 6.
    EXPECT_FLOAT_EQ(t->rect.y, 12 * 1.25f);
    EXPECT_FLOAT_EQ(t->rect.height, text.y + 4 * 1.5f);

    hud().ecrireMission("任务失败", 1);
    h.step();
    EXPECT_EQ(drawn("任务失败")->fontSize, 45);  // round(30 × 1.5)
    hud().ecrirePause();
    h.step();
    EXPECT_EQ(drawn("暂停")->fontSize, 33);  // round(22 × 1.5)
}

TEST_F(WriteTest, MissionLabelCarriesThePendingFailureReason) {
    hud().hasFailedExplication = true;
    hud().failedExplication = "你掉进水里了";
    hud().ecrireMission("任务失败", 1);
    h.step();
    auto t = drawn("任务失败\n你掉进水里了");
    ASSERT_TRUE(t);
    EXPECT_FLOAT_EQ(t->color.r, kHudRed.r);
    hud().Clear();
    // Clear removes the label as well as the reason, so the label has to be set again to show that
    // it now comes alone.
    hud().ecrireMission("任务失败", 1);
    h.step();
    EXPECT_TRUE(shows("任务失败")) << "Clear drops the explanation";
}

TEST_F(WriteTest, TwoCounterLinesShareTheWiderWidth) {
    runRescue();
    Config::winScore = "1";
    // The nearest float is 1234567.875, which the line shows as 1234567.9.
    Config::currentScore = 1234567.9f;  // makes line 2 the wider one
    h.step();
    auto l1 = drawn("剩余时间 : 1 秒");
    auto l2 = drawn("车祸 : 1234567.9 米");
    ASSERT_TRUE(l1 && l2);
    hv::FontLibrary& fonts = gui().fonts();
    const hv::GuiSkin& skin = *Config::guiskin;
    float w1 = fonts.measure(l1->text, 15, skin.style("GameLabelLeft").textOptions(0)).x;
    float w2 = fonts.measure(l2->text, 13, skin.style("GameLabelLeft2").textOptions(0)).x;
    ASSERT_GT(w2, w1);
    // Both boxes take the wider text plus 20, a padding of 10 counted twice on each side's
    // account, so their left edges line up at the same right edge of 800.
    EXPECT_FLOAT_EQ(l1->rect.width, w2 + 20);
    EXPECT_FLOAT_EQ(l2->rect.width, l1->rect.width);
    EXPECT_FLOAT_EQ(l1->rect.x, l2->rect.x);
    EXPECT_FLOAT_EQ(l1->rect.x + l1->rect.width, 800);
    EXPECT_FLOAT_EQ(l2->rect.y, l1->rect.y + l1->rect.height + 1) << "moved by its height + WR";
    EXPECT_FLOAT_EQ(l1->rect.y, 6) << "6 × HR below the top without an objective label";

    hud().ecrireTopLeft("救援", 0, false);
    h.step();
    auto label = drawn("救援");
    auto below = drawn("剩余时间 : 1 秒");
    // With an objective label the counters start 6 below its bottom edge instead of 6 below the
    // top of the screen.
    EXPECT_FLOAT_EQ(below->rect.y, label->rect.y + label->rect.height + 6);
}

TEST_F(WriteTest, CounterLinesOnlyWhileTheMissionRuns) {
    runRescue();
    // The mission and its scores stay the same throughout, so only the mission step hides and
    // shows the lines.
    RunState::setForTests(MissionStep::Loading);
    h.step();
    EXPECT_FALSE(shows("剩余时间 : 10 秒"));
    RunState::setForTests(MissionStep::InGame);
    h.step();
    EXPECT_TRUE(shows("剩余时间 : 10 秒"));
}

TEST_F(WriteTest, FollowMissionSwitchesToItsFinalLineUntilClear) {
    useMission(Config::typeFollowMe, 30, 45);
    RunState::setForTests(MissionStep::InGame);
    // A negative score stands for no value yet and is drawn as "--".
    Config::currentScore = -1;
    h.step();
    EXPECT_TRUE(shows("行程 : -- 米"));
    EXPECT_TRUE(shows("总行程 : -- 米"));
    Config::winScore = "80.5";
    // From here the total comes from winScore, 80.5, and no longer shows the dashes; Clear goes
    // back to the running lines.
    hud().changeTextFin();
    h.step();
    EXPECT_TRUE(shows("总行程 : 80.5 米"));
    EXPECT_FALSE(shows("总行程 : -- 米"));
    hud().Clear();
    h.step();
    EXPECT_TRUE(shows("行程 : -- 米"));
}

TEST_F(WriteTest, ArrowTurnsByTheBearingAboutItsCentre) {
    struct Case {
        float carYaw;
        hv::Vector3 target;
        float bearing;
    };
    // The bearing is the target's direction minus the car's yaw, positive to the right: a car at
    // yaw 90 with the target straight along +Z gives 0 - 90 = -90. Height plays no part, as the
    // target at y = 5 behind the car still gives 180.
    const Case cases[] = {{0, {10, 0, 10}, 45},
                          {0, {0, 5, -10}, 180},
                          {90, {0, 0, 10}, -90},
                          {90, {10, 0, 0}, 0},
                          {0, {-10, 0, 10}, -45}};
    for (const Case& c : cases) {
        player()->transform().setRotation(hv::Quaternion::euler(0, c.carYaw, 0));
        beaconAt(c.target);
        hud().ecrireTopLeft("目标", 0, true);
        h.step(2);
        SCOPED_TRACE(std::to_string(c.carYaw) + " -> " + std::to_string(c.bearing));
        EXPECT_NEAR(std::abs(hud().bearing()), std::abs(c.bearing), 0.01f);
        // Straight behind may come out as 180 or -180, so the sign is checked only for the other
        // cases.
        if (std::abs(c.bearing) < 179) {
            EXPECT_NEAR(hud().bearing(), c.bearing, 0.01f);
        }
        const hv::GuiDrawCommand* a = arrow();
        ASSERT_NE(a, nullptr);
        hv::Rect r = a->rect;
        // The tip (top middle of the box) turned about the box centre, clockwise on screen.
        hv::Vector3 tip = a->matrix.multiplyPoint3x4({r.x + r.width / 2, r.y, 0});
        // Screen y grows downwards, so the vertical difference is taken as centre minus tip. The
        // angle then starts at straight up and grows clockwise, like the bearing.
        float angle = std::atan2(tip.x - (r.x + r.width / 2), (r.y + r.height / 2) - tip.y);
        // 57.29578 turns radians into degrees, and the remainder makes -180 and 180 count as
        // equal.
        EXPECT_NEAR(std::remainder(angle * 57.29578f - c.bearing, 360.f), 0, 0.05f);
        // The box is 54 wide, so 27 is its middle; a point that the matrix leaves in place is the
        // centre of the turn.
        hv::Vector3 centre = a->matrix.multiplyPoint3x4({r.x + 27, r.y + 27, 0});
        EXPECT_NEAR(centre.x, r.x + 27, 1e-3f);
        EXPECT_NEAR(centre.y, r.y + 27, 1e-3f);
    }
}

TEST_F(WriteTest, ArrowSitsLeftOfTheObjectiveOverlappingATenth) {
    beaconAt({0, 0, 10});
    hud().ecrireTopLeft("完成巡逻", 0, true);
    h.step();
    auto label = drawn("完成巡逻");
    const hv::GuiDrawCommand* a = arrow();
    ASSERT_TRUE(label && a);
    EXPECT_FLOAT_EQ(a->rect.width, 54);
    // The arrow starts 48.6 left of the label and is 54 wide, so its last 5.4 lie over the label.
    EXPECT_FLOAT_EQ(a->rect.x, label->rect.x - 0.9f * 54);
    EXPECT_FLOAT_EQ(a->rect.y, 2);
}

TEST_F(WriteTest, NoArrowWithoutTargetOrCar) {
    hv::GameObject* beacon = beaconAt({0, 0, 10});
    hud().ecrireTopLeft("目标", 0, true);
    h.step();
    ASSERT_NE(arrow(), nullptr);
    hv::destroy(beacon);
    h.step(2);
    EXPECT_EQ(arrow(), nullptr) << "a destroyed target is no target";
    // A live target is put back first, so the missing arrow can only be due to the false argument.
    beaconAt({0, 0, 10});
    hud().ecrireTopLeft("目标", 0, false);
    h.step();
    EXPECT_EQ(arrow(), nullptr) << "not asked for";
}

class WrongWayTest : public WriteTest {
protected:
    // The race has to be the current mission before ecrireTopLeft is called, as that call arms the
    // detection for races only.
    void SetUp() override {
        WriteTest::SetUp();
        useMission(Config::typeRace);
        RunState::setForTests(Step::InGame);
        beacon_ = beaconAt({0, 0, -50});  // behind the car
        hud().ecrireTopLeft("完成比赛", 0, true);
    }
    bool alertShown() { return shows("!! 错误的方式 !!"); }
    hv::GameObject* beacon_ = nullptr;
};

TEST_F(WrongWayTest, RisesAfterTwoSecondsAndFallsAtOneAndAHalfTimesTheRate) {
    // 1.95 s and then 2.05 s in all bracket the two seconds that the car may head the wrong way
    // before the alert shows.
    h.runFor(1.95f);
    EXPECT_FALSE(alertShown());
    h.runFor(0.1f);
    EXPECT_TRUE(hud().isAlertActive());
    EXPECT_TRUE(alertShown());
    float up = hud().alertTimer();
    EXPECT_GT(up, 2.f);

    beacon_->transform().setPosition({0, 0, 50});
    // The timer falls 1.5 times as fast as it rose: about 2.05 takes some 1.37 s. The alert stays
    // until the timer has run out and does not end when it drops below 2 again.
    float fall = up / 1.5f;
    h.runFor(fall - 0.05f);
    EXPECT_TRUE(alertShown()) << "still running down";
    h.runFor(0.1f);
    EXPECT_FALSE(hud().isAlertActive());
    EXPECT_FALSE(alertShown());
    EXPECT_LE(hud().alertTimer(), 0.f);
    EXPECT_GT(hud().alertTimer(), -0.03f) << "not clamped, but stops once at or below 0";
}

TEST_F(WrongWayTest, SideOnChangesNothingAndOnlyRacesInStepOneCount) {
    h.runFor(1);
    float t = hud().alertTimer();
    // At exactly 90 degrees the timer neither rises nor falls. It also stands still in the next
    // part, where the beacon is behind but the step is not InGame.
    beacon_->transform().setPosition({50, 0, 0});  // exactly 90 degrees
    h.runFor(1);
    EXPECT_FLOAT_EQ(hud().alertTimer(), t);

    beacon_->transform().setPosition({0, 0, -50});
    RunState::setForTests(Step::InGameButNotReady);
    h.runFor(3);
    EXPECT_FLOAT_EQ(hud().alertTimer(), t);

    useMission(Config::typeRescue);
    // Setting the objective again under a rescue mission leaves the detection unarmed, so 3 s of
    // heading away bring no alert.
    hud().ecrireTopLeft("救援", 0, true);
    RunState::setForTests(Step::InGame);
    h.runFor(3);
    EXPECT_FALSE(alertShown()) << "not armed outside races";
}

TEST_F(WrongWayTest, ArmedDetectionOwnsTheBanner) {
    beacon_->transform().setPosition({0, 0, 50});
    hud().ecrireLimit(true, "需要加油!");
    // The car faces the beacon, so no alert is due, yet the limit text stays hidden: an armed
    // detection decides alone whether the banner shows.
    h.step();
    EXPECT_FALSE(shows("需要加油!"));
    hud().Clear();
    // Clear also dropped the limit text, so it has to be asked for again.
    hud().ecrireLimit(true, "需要加油!");
    h.step();
    EXPECT_TRUE(shows("需要加油!")) << "Clear disarms it";
}

}  // namespace
}  // namespace game::test
