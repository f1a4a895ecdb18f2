/*
 * Checks the traffic option from its text to the cars it puts on the roads. The first test feeds
 * texts to content::applyOption and reads the result back through TrafficDensityOption; the second
 * applies the option before the scene loads and then reads the running TrafficSystem. Both go
 * through static state, so the value or the config is set anew for each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/ContentRegistry.h"
#include "content/world/TrafficDensity.h"
#include "game/core/Config.h"
#include "platform/traffic/TrafficSystem.h"
#include "support/EngineFixture.h"

namespace {

using content::world::TrafficDensityOption;

TEST(TrafficOption, TakesAWholeNumberOfCarsUpToAHundredAndNothingElse) {
    hv::test::Harness h;
    const struct {
        const char* text;
        int cars;  ///< -1: refused
    } cases[] = {{"0", 0}, {"7", 7},   {"100", 100}, {"-1", -1}, {"101", -1},        {"ten", -1},
                 {"", -1}, {"5x", -1}, {"3.5", -1},  {" 4", -1}, {"99999999999", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // 33 is none of the accepted values, so a refused text must leave it in place and an
        // accepted one must replace it.
        TrafficDensityOption::set(h.engine(), 33);
        std::string error;
        const bool ok = content::applyOption(h.engine(), "traffic", c.text, error);
        EXPECT_EQ(ok, c.cars >= 0);
        EXPECT_EQ(TrafficDensityOption::get(), ok ? c.cars : 33);
        if (!ok) {
            EXPECT_NE(error.find("--traffic"), std::string::npos) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos);
        }
    }
}

TEST(TrafficOption, SetsTheCarsOnTheWorldsRoadsWhateverTheQuality) {
    for (int cars : {0, 60}) {
        SCOPED_TRACE(cars);
        game::Config::resetForTests();
        game::Config::Quality = -1;  // low: 12 cars without the option
        hv::test::Harness h(1.0f / 30);
        content::installSystems(h.engine());
        content::registerAll(h.engine());
        std::string error;
        ASSERT_TRUE(content::applyOption(h.engine(), "traffic", std::to_string(cars), error));
        ASSERT_TRUE(h.engine().loadSceneNow("FreeFlight"));
        h.runFor(3);
        traffic::TrafficSystem* s = traffic::TrafficSystem::find();
        ASSERT_NE(s, nullptr);
        game::Config::Quality = 1;  // the pause menu's change does not override the option
        h.runFor(3);
        EXPECT_EQ(s->density(), cars);
        // The pool has a floor of 40: 0 cars still give a pool of 40, and 60 give 60.
        EXPECT_EQ(s->poolCount(), std::max(cars, 40));
        // More than 40 active cars can only come from a pool grown past that floor.
        if (cars == 0)
            EXPECT_EQ(s->stats().active, 0);
        else
            EXPECT_GT(s->stats().active, 40);
        h.engine().world().clear();
    }
    game::Config::resetForTests();
}

}  // namespace
