/*
 * Checks how an hour of the day becomes a sun height, a light and a sky. The elevation is read
 * straight from the hour, while the light and the render settings are read after an explicit
 * apply. The last test lets game time run instead and watches the hour move and wrap at midnight.
 */
#include <gtest/gtest.h>

#include "content/world/DayNightCycle.h"
#include "engine/core/Api.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace {

using content::world::DayNightCycle;

class DayNightCycleTest : public hv::test::EngineTest {
protected:
    void SetUp() override {
        hv::RenderSystem::install(engine());
        hv::GameObject* sun = hv::createObject("Sun");
        light = sun->addComponent<hv::Light>();
        cycle = hv::createObject("DayNight")->addComponent<DayNightCycle>();
        cycle->sun = light;
    }
    hv::RenderSettings& settings() { return hv::RenderSystem::find()->settings(); }
    hv::Light* light = nullptr;
    DayNightCycle* cycle = nullptr;
};

TEST_F(DayNightCycleTest, SunRisesAtSixCulminatesAtNoonAndSetsAtEighteen) {
    struct Case {
        float hour, elevation;
    };
    // The heights fit 70 times the sine of the day's angle: nine o'clock is 3 of 12 daylight
    // hours, so 45 degrees, and 70 × 0.7071 = 49.497.
    for (const Case& c : {Case{6, 0}, Case{12, 70}, Case{18, 0}, Case{0, -70}, Case{9, 49.497f}}) {
        cycle->hour = c.hour;
        EXPECT_NEAR(cycle->sunElevation(), c.elevation, 0.01f) << c.hour;
    }
}

TEST_F(DayNightCycleTest, DayIsBrightAndBlueNightIsDark) {
    cycle->hour = 12;
    cycle->apply();
    // Kept as a copy, because settings() returns a reference whose colours the midnight apply
    // overwrites.
    const hv::Color noonSky = settings().skyTopColor;
    const float noonLight = light->intensity;
    // At noon the light points down steeply (its forward has a large negative y).
    EXPECT_LT(light->transform().forward().y, -0.9f);
    EXPECT_GT(noonSky.b, noonSky.r);
    EXPECT_EQ(settings().sun.get(), light);
    cycle->hour = 0;
    cycle->apply();
    EXPECT_LT(light->intensity, noonLight / 4);
    EXPECT_LT(settings().skyTopColor.b, noonSky.b / 2);
    EXPECT_EQ(settings().flareStrength, 0);
    EXPECT_LT(light->transform().forward().y, 0);  // the moon still lights from above
}

TEST_F(DayNightCycleTest, HoursAdvanceWithGameTimeAndWrap) {
    cycle->dayLengthSeconds = 24;  // one hour per second
    // One second on from 23.5 is 24.5, which must come back as 0.5.
    cycle->hour = 23.5f;
    h.runFor(1);
    EXPECT_NEAR(cycle->hour, 0.5f, 0.05f);
    // With game time stopped the same run must leave the hour where it was.
    hv::Time::setTimeScale(0);
    h.runFor(1);
    EXPECT_NEAR(cycle->hour, 0.5f, 0.05f);
}

}  // namespace
