#include <gtest/gtest.h>

#include "game/core/Config.h"
#include "game/missions/ManageLimit.h"
#include "game/missions/MissionWorlds.h"

namespace hv::test {
namespace {

using game::Config;

class WorldLimitTest : public MissionWorldTest {
protected:
    void SetUp() override {
        MissionWorldTest::SetUp();
        TestWorldSpec spec;
        spec.carStart = {1200, 0.5f, 0};
        spec.markers = {{4, {1100, 0, -300}, {1100, 0.5f, -260}, {1200, 0.5f, 0}}};
        build(spec);
        h.step(2);  // the spawn's forced tick, seen by everyone within two frames
    }
    bool signShown() { return object("LimitSign")->activeSelf(); }
    /// Runs frames until the next tick has been seen by every component: the frame that
    /// raises it and the one after (components made before the quality manager see it there).
    void untilTick() {
        do
            h.step();
        while (!Config::refreshObjectQuality);
        h.step();
    }
    /// Frames until the sign shows `shown`, at most two seconds' worth.
    int framesUntil(bool shown) {
        for (int frames = 0; frames < 120; ++frames) {
            if (signShown() == shown) return frames;
            h.step();
        }
        return -1;
    }
};

TEST_F(WorldLimitTest, TheSignFollowsTheCarAcrossTheLimitWithinOneTick) {
    EXPECT_FALSE(signShown()) << "inside at the start";
    const Vector3 outside[] = {
        {1250.5f, 0.5f, 0}, {-1251, 0.5f, 20}, {0, 0.5f, 1260}, {30, 0.5f, -1300}};
    const int framesPerTick = static_cast<int>(1.0f / h.frameSeconds()) + 1;
    for (const Vector3& p : outside) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.z);
        untilTick();
        teleport(p);
        EXPECT_FALSE(signShown()) << "only a tick frame looks";
        const int shownAfter = framesUntil(true);
        EXPECT_GE(shownAfter, 0);
        EXPECT_LE(shownAfter, framesPerTick);

        untilTick();
        teleport({1249.5f, 0.5f, 1249.5f});
        const int hiddenAfter = framesUntil(false);
        EXPECT_GE(hiddenAfter, 0);
        EXPECT_LE(hiddenAfter, framesPerTick);
    }
}

}  // namespace
}  // namespace hv::test
