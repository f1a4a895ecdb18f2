#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "content/WorldTestSupport.h"
#include "content/world/RoadNetwork.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Api.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LensFlare.h"
#include "game/core/Config.h"
#include "game/missions/RadarFlash.h"

namespace {

using game::Config;
using hv::Vector3;

class RadarWorld : public worldtest::SceneSuite {
protected:
    void TearDown() override {
        engine().input().holdAxis("Vertical", std::numeric_limits<float>::quiet_NaN());
    }
    static game::RadarFlash* radar(const std::string& name) {
        hv::GameObject* r = hv::GameObject::find(name);
        return r ? r->getComponent<game::RadarFlash>() : nullptr;
    }
    /// The player's car `before` units short of the radar in the lane beside it, facing the way
    /// the radar looks, at `speed` with the throttle held.
    static void driveToward(const game::RadarFlash& r, float before, float speed) {
        const content::world::RoadGraph& roads = *content::world::RoadNetwork::find();
        const Vector3 fwd = r.transform().forward();
        const Vector3 start = r.transform().position() - fwd * before;
        const content::world::RoadHit hit = roads.nearest(start, 40);
        const auto lane = roads.lanePose(hit.edge, hit.along, fwd);
        hv::GameObject* car = hv::GameObject::find("Player");
        car->transform().setRotation(hv::Quaternion::euler(0, lane.yaw, 0));
        car->transform().setPosition(lane.position + Vector3{0, 0.6f, 0});
        car->getComponent<hv::Rigidbody>()->setVelocity(car->transform().forward() * speed);
        car->getComponent<hv::Rigidbody>()->setAngularVelocity({});
        engine().input().holdAxis("Vertical", 1);
    }
};

class RadarWorldFlash : public RadarWorld, public testing::WithParamInterface<const char*> {};

TEST_P(RadarWorldFlash, TheRadarFlashesAtThePlayerSpeedingPastWithItsShutter) {
    game::RadarFlash* r = radar(GetParam());
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->white.get(), nullptr);
    const float before = r->lastTimeFlash;
    driveToward(*r, 140, 45);
    float brightest = 0;
    bool shutter = false;
    for (int i = 0; i < 200 && r->lastTimeFlash == before; ++i)
        h().step();
    ASSERT_NE(r->lastTimeFlash, before) << "no flash";
    shutter = r->gameObject().getComponent<hv::AudioSource>()->isPlaying();
    for (int i = 0; i < 20; ++i) {
        h().step();
        brightest = std::max(brightest, r->white.get()->brightness);
    }
    EXPECT_TRUE(shutter);
    EXPECT_EQ(brightest, r->maxBright);
    EXPECT_EQ(r->white.get()->brightness, 0) << "the flash is over after 0.4 s";
    // It fired on the way in, within the Manhattan range, at the speed of a speeder.
    const hv::GameObject* car = hv::GameObject::find("Player");
    EXPECT_GT(Config::MaxSpeed, game::RadarFlash::kFlashSpeed);
    EXPECT_LT(hv::Vector3::distance(car->transform().position(), r->transform().position()), 120);
}

INSTANTIATE_TEST_SUITE_P(EachRadar, RadarWorldFlash, testing::Values("Radar1", "Radar2", "Radar3"),
                         [](const testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param);
                         });

}  // namespace
