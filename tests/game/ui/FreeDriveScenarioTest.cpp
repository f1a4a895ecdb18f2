// The free drive played on the real world, headless: what was driven survives a pause and a
// new process, an empty tank meets the refuel stop and drives on full, and stored values that
// no drive could have left put the car on a road with a full tank.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "content/world/WorldModel.h"
#include "engine/core/Api.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/UiButton.h"
#include "engine/gui/UiText.h"
#include "game/core/Config.h"
#include "game/core/SceneLookup.h"
#include "game/core/Utils.h"
#include "game/flow/MyGame.h"
#include "game/menu/Menu46.h"
#include "game/missions/ManageMission.h"
#include "game/missions/StartMission.h"
#include "game/ui/ToolBoard.h"
#include "support/GameFixture.h"

namespace game::test {
namespace {

using hv::Vector3;

class FreeDrive : public hv::test::GameTest {
protected:
    /// Loads the world and waits until the car may start.
    void enterWorld() {
        ASSERT_TRUE(engine().loadSceneNow("FreeFlight"));
        h.runFor(MyGame::kOpeningDelay + 0.2f);
        ASSERT_EQ(Config::Step, Config::stepInGameButNotReady);
    }
    /// A new process on the same store.
    void restartProcess() {
        h.restart();
        Config::resetForTests();
        content::installSystems(engine());
        content::registerAll(engine());
    }
    /// Full throttle at full lock: the car circles where it is, on and around its road.
    void driveInCircles(float seconds) {
        engine().input().holdAxis("Vertical", 1);
        engine().input().holdAxis("Horizontal", 1);
        h.runFor(seconds);
        engine().input().resetAxes();
    }
    hv::GameObject& car() { return *hv::GameObject::find("Player"); }
    ToolBoard& dashboard() { return *hv::GameObject::find("Dashboard")->getComponent<ToolBoard>(); }
    ManageMission& missions() {
        return *findObjectAnywhere("Missions")->getComponent<ManageMission>();
    }
    /// Presses the retained button named `name` (somewhere under the dialog canvas).
    bool press(const char* name) {
        hv::GameObject* obj = findObjectAnywhere(name);
        auto* b = obj ? obj->getComponent<hv::UiButton>() : nullptr;
        if (!b || !obj->activeInHierarchy()) return false;
        hv::GuiSystem::current()->layoutNow();
        return hv::GuiSystem::current()->clickAt(b->screenRect().center());
    }
    /// Planar distance from the car to the nearest marker's respawn point.
    float distanceToNearestRespawn() {
        float best = 1e9f;
        for (const hv::Ref<StartMission>& m : missions().allMission)
            if (const StartMission* s = m.get())
                best = std::min(best, Utils::DistanceFast(car().transform().position(),
                                                          s->ReSpawn->transform().position()));
        return best;
    }
};

TEST_F(FreeDrive, WhatWasDrivenBeforeAPauseIsThereInTheNextProcessAndOnTheMenu) {
    enterWorld();
    driveInCircles(20);
    ASSERT_EQ(Config::MissionStep, Config::mstepNone) << "the drive stayed free";

    // The back key: the pause dialog opens.
    engine().input().raw().keys[static_cast<size_t>(hv::Key::Escape)] = true;
    h.step(1);
    engine().input().raw().keys[static_cast<size_t>(hv::Key::Escape)] = false;
    h.step(1);
    ASSERT_EQ(Config::Step, Config::stepPause);
    const Vector3 left = car().transform().position();
    const float trip = Config::DistanceKM, top = Config::MaxSpeed;
    const float fuel = dashboard().FillFuelCL;
    EXPECT_GT(trip, 0.5f) << "20 s of driving: several hundred units";
    EXPECT_LT(fuel, 1.f);

    restartProcess();
    enterWorld();
    EXPECT_EQ(Config::DistanceKM, trip);
    const Vector3 back = car().transform().position();
    EXPECT_LT(std::fabs(back.x - left.x) + std::fabs(back.z - left.z), 0.5f)
        << "the car is where it was left: " << back.x << "," << back.z;
    EXPECT_NEAR(back.y, left.y, 1.0f);
    EXPECT_EQ(dashboard().FillFuelCL, fuel);
    EXPECT_EQ(Config::MaxSpeed, top);

    restartProcess();
    ASSERT_TRUE(engine().loadSceneNow("Menu"));
    h.step(2);
    const Menu46* menu = hv::findObjectOfType<Menu46>();
    ASSERT_NE(menu, nullptr);
    char km[32];
    std::snprintf(km, sizeof km, "%.1f", static_cast<double>(trip));
    EXPECT_EQ(menu->KMtext->text, "总行程: " + std::string(km) + " 千米");
    EXPECT_NE(menu->Speedtext->text, "最大速度: 0 千米/时");
}

TEST_F(FreeDrive, AnEmptyTankStopsTheCarForTheRefuelDialogThenItDrivesOnFull) {
    hv::prefs().setFloat("fuel", 0.002f);  // 0.06 km left: 20 units
    enterWorld();
    driveInCircles(4);
    ASSERT_EQ(Config::Step, Config::stepRefuel) << "ran dry";
    EXPECT_EQ(dashboard().FillFuelCL, 1.f);
    EXPECT_EQ(hv::prefs().getFloat("fuel", 0), 1.f);
    h.runFor(ManageMission::kRefuelDelay + 0.1f);
    ASSERT_TRUE(findObjectAnywhere("UIRefuel")->activeInHierarchy()) << "the refuel dialog";
    // The dialog saved the trip as it opened.
    EXPECT_EQ(hv::prefs().getFloat("distancekm", -1), Config::DistanceKM);
    h.runFor(4);  // the wait before its button
    ASSERT_TRUE(press("BtGoFUEL"));
    h.step(1);
    ASSERT_EQ(Config::Step, Config::stepInGameButNotReady);
    const float trip = Config::DistanceKM;
    driveInCircles(2);
    EXPECT_EQ(Config::Step, Config::stepInGame);
    EXPECT_GT(Config::DistanceKM, trip);
    EXPECT_LT(dashboard().FillFuelCL, 1.f);
    EXPECT_GT(dashboard().FillFuelCL, 0.99f) << "a full tank, a little used";
}

struct BadPlace {
    const char* name;
    float x, y, z;
    bool lake;  // put it in the middle of the lake instead
};

class StoredPlace : public FreeDrive, public ::testing::WithParamInterface<BadPlace> {};

TEST_P(StoredPlace, ThatNoCarCanStandOnStartsTheCarAtTheNearestRespawnPoint) {
    BadPlace p = GetParam();
    if (p.lake) {
        const auto& lake = content::world::WorldModel::get(engine())->water().lake();
        p.x = lake.center.x;
        p.z = lake.center.y;
    }
    hv::prefs().setFloat("lastposX", p.x);
    hv::prefs().setFloat("lastposY", p.y);
    hv::prefs().setFloat("lastposZ", p.z);
    enterWorld();
    EXPECT_LT(distanceToNearestRespawn(), 1.f);
    int lines = 0;
    for (const std::string& l : engine().log().lines())
        lines += l.find("nearest respawn point") != std::string::npos;
    EXPECT_EQ(lines, 1);
    h.runFor(1);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady) << "not lost in water";
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Store, StoredPlace,
                         ::testing::Values(BadPlace{"in_the_lake", 0, 0.5f, 0, true},
                                           BadPlace{"under_the_ground", 267, -60, 1202, false},
                                           BadPlace{"not_a_number", kNaN, 38, 1202, false},
                                           BadPlace{"far_outside", 5000, 40, -5000, false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(FreeDrive, AStoredTankAndTripThatCannotBeLoadFullAndZero) {
    hv::prefs().setFloat("fuel", kNaN);
    hv::prefs().setFloat("distancekm", -5);
    enterWorld();
    EXPECT_EQ(dashboard().FillFuelCL, 1.f);
    EXPECT_EQ(hv::prefs().getFloat("fuel", 0), 1.f);
    EXPECT_EQ(Config::DistanceKM, 0.f);
    EXPECT_NE(hv::GuiSystem::current()->findText("0.0 千米"), nullptr);
}

}  // namespace
}  // namespace game::test
