#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/CarDriver.h"
#include "autoplay/DrivePath.h"
#include "autoplay/RoutePlanner.h"
#include "content/ContentRegistry.h"
#include "content/world/RoadNetwork.h"
#include "engine/core/Api.h"
#include "game/core/Config.h"
#include "game/core/MissionControl.h"
#include "game/core/RunState.h"
#include "game/core/SceneNames.h"
#include "platform/traffic/TrafficSystem.h"
#include "support/EngineFixture.h"

namespace {

using hv::Vector3;
using traffic::TrafficDriver;

// Ten minutes of free drive in every run; half an hour with HALVORINE_LONG_TESTS=1 in the
// environment. Two under the sanitizers, which run the world many times slower.
float soakSeconds() {
#if defined(__SANITIZE_ADDRESS__)
    return 120;
#else
    const char* longRuns = std::getenv("HALVORINE_LONG_TESTS");
    return longRuns && std::string(longRuns) == "1" ? 1800.0f : 600.0f;
#endif
}

TEST(TrafficSoak, FreeDriveRoundTheRingAtFullDensityLeavesNoCarStuckOffTheRoadOrLost) {
    game::Config::resetForTests();
    game::Config::Quality = 1;  // high: the most cars
    hv::test::Harness h(1.0f / 30);
    content::installSystems(h.engine());
    content::registerAll(h.engine());
    ASSERT_TRUE(h.engine().loadSceneNow("FreeFlight"));
    h.step(2);
    hv::GameObject* player = hv::GameObject::find("Player");
    ASSERT_NE(player, nullptr);
    const content::world::RoadGraph& roads = *content::world::RoadNetwork::find();
    const float kSoakSeconds = soakSeconds();
    // A lap takes the autopilot about two minutes among the traffic: laps to spare.
    const std::vector<Vector3> loop =
        autoplay::ringLaps(roads, static_cast<int>(kSoakSeconds / 100) + 2);
    player->transform().setPosition(loop.front() + Vector3{0, 0.6f, 0});
    player->transform().setRotation(hv::Quaternion::lookRotation(loop[3] - loop[0]));
    autoplay::SpeedLimits limits;
    limits.topSpeed = 24;
    autoplay::CarDriver driver;
    driver.follow(player, autoplay::DrivePath(loop, limits));

    traffic::TrafficSystem* system = traffic::TrafficSystem::find();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->density(), 40);
    // Stuck cars are not taken away here, so that every one shows.
    system->settings.stuckSeconds = 1e9f;
    // Seconds each car has stood with no reason to: a car waits for a red light, for the
    // player, for a crashed car and in a queue behind any of these; a car whose queue leads to
    // nothing of the kind is stuck.
    std::vector<float> unexplained(static_cast<size_t>(system->poolCount()), 0.0f);
    auto excused = [&](const TrafficDriver& d) {
        const TrafficDriver* c = &d;
        for (int hops = 0; hops < system->poolCount() && c; ++hops) {
            if (c->crashed || c->hold() == TrafficDriver::Hold::Signal ||
                c->hold() == TrafficDriver::Hold::Player)
                return true;
            if (c->hold() != TrafficDriver::Hold::Car) return false;
            c = system->car(c->leader());
        }
        return false;
    };
    float worstStand = 0;
    int offRoad = 0, outside = 0, samples = 0, crashLosses = 0;
    float driven = 0;
    Vector3 last = player->transform().position();
    const int frames = static_cast<int>(kSoakSeconds * 30);
    hv::GameObject* missions = hv::GameObject::find(game::names::Missions);
    ASSERT_NE(missions, nullptr);
    constexpr int kRefuelFrames = 3 * 30;
    int refuelFrames = 0;
    for (int f = 0; f < frames; ++f) {
        driver.drive(h.engine().input());
        h.step();
        if (game::Config::Step == game::Config::stepFinFailed) ++crashLosses;
        // The tank runs dry every few minutes: the driver takes the refuel stop as a player
        // does, through its dialog, once it shows.
        if (game::RunState::is(game::Step::Refuel)) {
            auto* control = missions->getComponent<game::MissionControl>();
            if (++refuelFrames == kRefuelFrames && control) control->onClickLoadingRefuelEnd();
        } else {
            refuelFrames = 0;
        }
        if (f % 30) continue;
        const Vector3 p = player->transform().position();
        driven += std::hypot(p.x - last.x, p.z - last.z);
        last = p;
        for (int i = 0; i < system->poolCount(); ++i) {
            const TrafficDriver* d = system->car(i);
            if (!d->gameObject().activeSelf()) {
                unexplained[static_cast<size_t>(i)] = 0;
                continue;
            }
            const Vector3 q = d->transform().position();
            ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
            ++samples;
            if (std::hypot(q.x - p.x, q.z - p.z) > system->settings.despawn + 30) ++outside;
            if (d->crashed) continue;
            if (roads.distanceToRoad(q) > 1.0f) ++offRoad;
            float& t = unexplained[static_cast<size_t>(i)];
            t = d->stoppedFor() <= 0 ? 0.0f : excused(*d) ? t : t + 1.0f;
            worstStand = std::max(worstStand, t);
        }
    }
    EXPECT_GT(driven, kSoakSeconds * 12);  // the player really drove the ring
    EXPECT_GT(samples, static_cast<int>(kSoakSeconds) * 30);
    EXPECT_EQ(offRoad, 0);
    EXPECT_EQ(outside, 0);
    EXPECT_LT(worstStand, 60);
    EXPECT_EQ(crashLosses, 0);
    EXPECT_GT(system->stats().spawned, 40);
    h.engine().world().clear();
    game::Config::resetForTests();
}

}  // namespace
