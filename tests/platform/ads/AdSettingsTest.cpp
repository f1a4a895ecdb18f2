/*
 * Checks how text options become advertising settings: first the defaults, then single keys
 * applied to a plain settings object, and last the KEY=VALUE form that changes the service
 * installed in the engine. A refused value must return false, fill the error text and leave the
 * settings as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdTestSupport.h"
#include "platform/ads/AdSettings.h"

namespace ads {
namespace {

TEST(AdSettings, DefaultsSuitAStandAloneBuild) {
    AdSettings s;
    EXPECT_TRUE(s.switch302);
    EXPECT_FALSE(s.switch301);
    EXPECT_FALSE(s.switch310);
    EXPECT_EQ(s.states.at("400"), std::vector<std::string>{"1"});
    EXPECT_EQ(s.states.at("902"), std::vector<std::string>{"0"});
    EXPECT_FALSE(s.notice.empty());
}

// A key, a value and a check run on the settings after apply. The checks capture nothing, so they
// convert to plain function pointers.
struct Accepted {
    const char* key;
    const char* value;
    bool (*check)(const AdSettings&);
};

TEST(AdSettings, AcceptsEveryKnownKey) {
    const Accepted cases[] = {
        {"301", "1", [](const AdSettings& s) { return s.switch301; }},
        {"302", "off", [](const AdSettings& s) { return !s.switch302; }},
        {"310", "TRUE", [](const AdSettings& s) { return s.switch310; }},
        {"400", "0",
         [](const AdSettings& s) { return s.states.at("400") == std::vector<std::string>{"0"}; }},
        {"902", "1,more",
         [](const AdSettings& s) {
             return s.states.at("902") == std::vector<std::string>{"1", "more"};
         }},
        {"notice", "适度游戏", [](const AdSettings& s) { return s.notice == "适度游戏"; }},
        {"video", "2.5", [](const AdSettings& s) { return s.videoSeconds == 2.5f; }},
    };
    for (const Accepted& c : cases) {
        // Fresh settings for each case keep one key's change from hiding another's failure.
        AdSettings s;
        std::string error;
        EXPECT_TRUE(s.apply(c.key, c.value, error)) << c.key << ": " << error;
        EXPECT_TRUE(c.check(s)) << c.key << "=" << c.value;
    }
}

TEST(AdSettings, RejectsBadValuesAndKeepsTheSettings) {
    // nan compares false with every number, so a check for too low or too high alone would let it
    // pass.
    const std::pair<const char*, const char*> cases[] = {
        {"301", "maybe"}, {"310", ""},       {"video", "0"},   {"video", "-1"},
        {"video", "61"},  {"video", "fast"}, {"video", "nan"}, {"volume", "1"},
    };
    for (const auto& [key, value] : cases) {
        AdSettings s;
        std::string error;
        EXPECT_FALSE(s.apply(key, value, error)) << key << "=" << value;
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(s.switch301);
        EXPECT_FALSE(s.switch310);
        EXPECT_EQ(s.videoSeconds, 5.f);
    }
}

using AdOption = test::AdTest;

TEST_F(AdOption, CommandLineFormReachesTheEnginesService) {
    std::string error;
    ASSERT_TRUE(applyOption("301=1", error)) << error;
    EXPECT_TRUE(ads().remoteSwitch(301));
    ASSERT_TRUE(applyOption("notice=a=b", error)) << error;  // only the first '=' splits
    EXPECT_EQ(ads().noticeText(), "a=b");
    // Without '=' the error names the expected form. An empty key or a bad value fails too, and
    // 302 keeps its default of on.
    EXPECT_FALSE(applyOption("301", error));
    EXPECT_NE(error.find("KEY=VALUE"), std::string::npos);
    EXPECT_FALSE(applyOption("=1", error));
    EXPECT_FALSE(applyOption("302=perhaps", error));
    EXPECT_TRUE(ads().remoteSwitch(302));
}

}  // namespace
}  // namespace ads
