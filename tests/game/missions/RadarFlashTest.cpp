#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Api.h"
#include "engine/render/LensFlare.h"
#include "game/core/Config.h"
#include "game/core/SceneLookup.h"
#include "game/missions/ManageMission.h"
#include "game/missions/MissionWorlds.h"
#include "game/missions/RadarFlash.h"
#include "game/player/CarPhysics.h"

namespace hv::test {
namespace {

using game::Config;

constexpr Vector3 kRadar{0, 0, 200};

TestWorldSpec radarWorld() {
    TestWorldSpec s = threeMarkerWorld();
    s.radars = {kRadar};
    return s;
}

class RadarFlashTest : public MissionWorldTest {
protected:
    void SetUp() override {
        MissionWorldTest::SetUp();
        build(radarWorld());
        // The radar reads the speed that the car's physics component measures; here it is
        // written directly, so the car can speed while standing at one place.
        car().addComponent<game::CarPhysics>()->setEnabled(false);
        h.step(2);
    }
    game::RadarFlash& radar() {
        return *game::findObjectAnywhere("Radar1")->getComponent<game::RadarFlash>();
    }
    float brightness() { return radar().white.get()->brightness; }
    /// One frame with the car at `offset` from the radar, going at `speed`.
    void frameAt(const Vector3& offset, float speed) {
        car().transform().setPosition(kRadar + offset + Vector3{0, 0.5f, 0});
        car().getComponent<game::CarPhysics>()->Speed = speed;
        h.step();
    }
    /// Whether the radar started a flash since the last call.
    bool newFlash() {
        flashTime_ = radar().lastTimeFlash;
        const bool f = flashTime_ != lastSeen_;
        lastSeen_ = flashTime_;
        return f;
    }

    float flashTime_ = -1000, lastSeen_ = -1000;
};

TEST_F(RadarFlashTest, TheWorldsRadarsAreWiredToTheirFlareAndShutter) {
    game::RadarFlash& r = radar();
    ASSERT_NE(r.white.get(), nullptr);
    EXPECT_EQ(r.white.get()->gameObject().name, "Flash");
    EXPECT_EQ(r.lastTimeFlash, -1000);
    EXPECT_EQ(brightness(), 0);
    const AudioSource* shutter = r.gameObject().getComponent<AudioSource>();
    ASSERT_NE(shutter, nullptr);
    ASSERT_NE(shutter->clip(), nullptr);
    EXPECT_GT(shutter->clip()->length(), 0.05f);
    EXPECT_LT(shutter->clip()->length(), 0.5f);
    EXPECT_FALSE(shutter->isPlaying());
    EXPECT_EQ(manager().Radar1.get(), &r.gameObject());
}

struct PassCase {
    const char* name;
    Vector3 offset;  ///< car relative to the radar
    float speed;
    bool flashes;
};

void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.name;
}

class RadarPassTest : public RadarFlashTest, public testing::WithParamInterface<PassCase> {};

TEST_P(RadarPassTest, OnlyACarAboveSpeed32WithinManhattan80IsFlashed) {
    const PassCase& c = GetParam();
    frameAt(c.offset, c.speed);
    frameAt(c.offset, c.speed);
    EXPECT_EQ(newFlash(), c.flashes);
    EXPECT_EQ(radar().enableFlash, c.flashes);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RadarPassTest,
    testing::Values(PassCase{"fast and close", {5, 0, -20}, 40, true},
                    PassCase{"just above 32", {5, 0, -20}, 32.5f, true},
                    PassCase{"exactly 32", {5, 0, -20}, 32, false},
                    PassCase{"slow", {5, 0, -20}, 20, false},
                    PassCase{"fast in reverse", {5, 0, -20}, -40, false},
                    PassCase{"Manhattan 79", {40, 0, -39}, 40, true},
                    // Only 57 units away in a straight line, but 80 by X plus Z.
                    PassCase{"Manhattan 80", {40, 0, -40}, 40, false},
                    PassCase{"height does not count", {5, 30, -20}, 40, true}),
    [](const testing::TestParamInfo<PassCase>& i) {
        std::string n = i.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST_F(RadarFlashTest, AFlashRisesToFullIn0_1sHoldsAndFallsBackWithItsShutterSound) {
    radar().activeFlash();
    EXPECT_TRUE(radar().gameObject().getComponent<AudioSource>()->isPlaying());
    std::vector<float> seen;
    for (int i = 0; i < 30; ++i) {
        h.step();
        seen.push_back(brightness());
    }
    const float full = radar().maxBright;
    const float dt = h.frameSeconds();
    // Rising: the phase grows by ten per second, the flare with it.
    EXPECT_NEAR(seen[2], full * 3 * dt * 10, full * 0.01f);
    const auto at = [&](float t) { return seen[static_cast<size_t>(t / dt + 0.5f) - 1]; };
    EXPECT_EQ(at(0.12f), full);
    EXPECT_EQ(at(0.2f), full);
    EXPECT_LT(at(0.25f), full);
    EXPECT_GT(at(0.25f), 0);
    EXPECT_EQ(at(0.33f), 0);
    EXPECT_FALSE(radar().enableFlash);
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), full);
}

TEST_F(RadarFlashTest, ACarSpeedingOnTheSpotIsFlashedOnceEverySixSeconds) {
    std::vector<float> flashes;
    for (int i = 0; i < static_cast<int>(14.5f / h.frameSeconds()); ++i) {
        frameAt({3, 0, -10}, 45);
        if (newFlash()) flashes.push_back(radar().lastTimeFlash);
    }
    ASSERT_EQ(flashes.size(), 3u);
    // Six seconds apart, give or take the frame that the refresh tick may have skipped.
    EXPECT_NEAR(flashes[1] - flashes[0], 6, 2 * h.frameSeconds());
    EXPECT_NEAR(flashes[2] - flashes[1], 6, 2 * h.frameSeconds());
}

TEST_F(RadarFlashTest, NoFlashInTheFrameOfTheDetailRefreshTick) {
    frameAt({3, 0, -200}, 45);  // speeding, still far away
    ASSERT_FALSE(newFlash());
    Config::refreshObjectQuality = true;  // the radar looks before the quality manager clears it
    frameAt({3, 0, -10}, 45);
    EXPECT_FALSE(newFlash());
    frameAt({3, 0, -10}, 45);
    EXPECT_TRUE(newFlash());
}

TEST_F(RadarFlashTest, AMissionsFlashRestartsARunningOne) {
    radar().activeFlash();
    h.step(4);
    const float before = brightness();
    ASSERT_GT(before, 0);
    radar().activeFlash();
    EXPECT_EQ(radar().timeFlash, 0);
    EXPECT_EQ(radar().sensFlash, 1);
    h.step();
    EXPECT_LT(brightness(), before);
}

}  // namespace
}  // namespace hv::test
