/*
 * Checks the two textual ways of steering a simulation run: command-line options, parsed into one
 * options object, and input scripts, whose timed lines are parsed first and then applied to an
 * Input. Both parsers return failure and fill an error string the caller passes in. The script
 * tests call apply() with rising times and read the input state after each call, so every check
 * depends on the events applied before it.
 */
#include <gtest/gtest.h>

#include "app/runner/InputScript.h"
#include "app/runner/SimOptions.h"

namespace hv::sim {
namespace {

TEST(SimOptions, ParsesEveryOption) {
    std::string err;
    auto o =
        parseSimOptions({"--scene", "Menu",   "--frames",  "30",         "--dt",        "0.02",
                         "--seed",  "7",      "--prefs",   "p.txt",      "--screen",    "2340x1080",
                         "--dpi",   "400",    "--axis",    "Vertical=1", "--press",     "Escape@2",
                         "--find",  "Player", "--find",    "Missions",   "--report",    "-",
                         "--ads",   "302=0",  "--traffic", "12",         "--audio-wav", "run.wav"},
                        err);
    ASSERT_TRUE(o) << err;
    EXPECT_EQ(o->scene, "Menu");
    EXPECT_EQ(o->frames, 30);
    EXPECT_FLOAT_EQ(o->dt, 0.02f);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->prefsPath, "p.txt");
    EXPECT_EQ(o->screenWidth, 2340);
    EXPECT_EQ(o->screenHeight, 1080);
    EXPECT_FLOAT_EQ(o->dpi, 400);
    ASSERT_EQ(o->heldAxes.size(), 1u);
    EXPECT_EQ(o->heldAxes[0].first, "Vertical");
    ASSERT_EQ(o->keyPresses.size(), 1u);
    EXPECT_FLOAT_EQ(o->keyPresses[0].second, 2);
    EXPECT_EQ(o->finds.size(), 2u);
    EXPECT_EQ(o->reportPath, "-");
    EXPECT_EQ(o->audioWav, "run.wav");
    // Here `extra` takes the options without a field of their own, as name and value text in
    // command-line order: --ads comes first, then --traffic with its leading dashes gone and "12"
    // still a string.
    ASSERT_EQ(o->extra.size(), 2u);
    EXPECT_EQ(o->extra[0].second, "302=0");
    EXPECT_EQ(o->extra[1].first, "traffic");
    EXPECT_EQ(o->extra[1].second, "12");
}

TEST(SimOptions, RejectsBadArgumentsWithOneLine) {
    // Each row is a complete argument list that must fail. "nan" needs a check of its own kind,
    // since every ordering comparison with NaN is false and a plain `dt <= 0` would let it
    // through. "0x5" has the form of a screen size but a width of zero.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},
        {"--frames", "-3"},
        {"--frames", "ten"},
        {"--dt", "0"},
        {"--dt", "nan"},
        {"--screen", "800"},
        {"--screen", "0x5"},
        {"--dpi", "-1"},
        {"--axis", "Vertical"},
        {"--axis", "Roll=1"},
        {"--press", "Escape"},
        {"--press", "Hyper@1"},
        {"--press", "Escape@-1"},
        {"--bogus"},
        {"--scene", ""},
        {"--traffic"},
        {"--audio-wav"},
        {"--audio-wav", ""},
    };
    for (const auto& args : bad) {
        std::string err;
        EXPECT_FALSE(parseSimOptions(args, err)) << args[0];
        EXPECT_FALSE(err.empty());
        EXPECT_EQ(err.find('\n'), std::string::npos);
    }
}

TEST(InputScriptTest, AppliesEventsWhenDue) {
    InputScript s;
    std::string err;
    ASSERT_TRUE(
        s.parse("# drive, then back\n"
                "0 axis Vertical 1\n"
                "0.5 key Escape press\n"
                "1 mouse 100 50 down\n"
                "1.5 touch 2 down 10 20\n"
                "2 touch 2 up 10 20\n"
                "2 tilt 0.3\n"
                "2.5 axis Vertical release\n",
                err))
        << err;
    Input in;
    s.apply(0.1f, in);
    EXPECT_EQ(in.getAxis("Vertical"), 1.f);
    EXPECT_FALSE(in.raw().keys[static_cast<size_t>(Key::Escape)]);
    // An event is due when the time equals its own: the press written for 0.5 is already down
    // here.
    s.apply(0.5f, in);
    EXPECT_TRUE(in.raw().keys[static_cast<size_t>(Key::Escape)]);
    // No script line releases Escape; the apply() after the one that pressed it does.
    s.apply(0.6f, in);
    EXPECT_FALSE(in.raw().keys[static_cast<size_t>(Key::Escape)]) << "a press lasts one frame";
    s.apply(1.f, in);
    EXPECT_TRUE(in.raw().mouseButtons[0]);
    EXPECT_EQ(in.raw().mousePosition, (Vector2{100, 50}));
    s.apply(1.5f, in);
    ASSERT_EQ(in.raw().fingers.size(), 1u);
    EXPECT_EQ(in.raw().fingers[0].id, 2);
    // Two lines share the time 2, and one call applies both: the finger goes up and the tilt is
    // set.
    s.apply(2.f, in);
    EXPECT_TRUE(in.raw().fingers.empty());
    EXPECT_FLOAT_EQ(in.raw().acceleration.x, 0.3f);
    s.apply(3.f, in);
    EXPECT_TRUE(s.finished());
    in.beginFrame(0.1f);
    EXPECT_EQ(in.getAxis("Vertical"), 0.f);
}

TEST(InputScriptTest, ReportsTheLineOfAnError) {
    struct Case {
        const char* text;
        const char* where;
    };
    for (Case c : {Case{"0 key Escape down\nx key A down\n", "line 2"},
                   Case{"1 key Hyper down\n", "line 1"}, Case{"1 axis Roll 1\n", "line 1"},
                   Case{"1 mouse 5\n", "line 1"}, Case{"\n\n2 touch 1 wiggle 1 1\n", "line 3"},
                   Case{"-1 tilt 0\n", "line 1"}, Case{"1 jump\n", "line 1"}}) {
        InputScript s;
        std::string err;
        EXPECT_FALSE(s.parse(c.text, err)) << c.text;
        EXPECT_EQ(err.rfind(c.where, 0), 0u) << err;
    }
}

}  // namespace
}  // namespace hv::sim
