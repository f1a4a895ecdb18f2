/*
 * Pins how numbers become display text and how text is read back as a number. Table-driven cases
 * cover the shortest form and the fixed-decimals form, and single checks cover parsing.
 */
#include <gtest/gtest.h>

#include "game/core/HudFormat.h"

namespace game {
namespace {

TEST(HudFormat, ShortestGeneralForm) {
    const std::pair<float, const char*> cases[] = {
        {2, "2"}, {2.5f, "2.5"}, {45, "45"}, {0.1f, "0.1"}, {-1, "-1"}, {0, "0"}, {1e7f, "1e+07"},
    };
    for (const auto& [v, text] : cases)
        EXPECT_EQ(HudFormat::shortFloat(v), text) << v;
}

TEST(HudFormat, FixedRoundsHalvesAwayFromZero) {
    const std::tuple<float, int, const char*> cases[] = {
        {12.25f, 1, "12.3"}, {12.35f, 1, "12.4"}, {12.349f, 1, "12.3"}, {0.05f, 1, "0.1"},
        {-2.25f, 1, "-2.3"}, {9.96f, 1, "10.0"},  {99.5f, 0, "100"},    {93.f, 0, "93"},
        {62.62f, 0, "63"},   {0, 1, "0.0"},       {7, 2, "7.00"},
    };
    for (const auto& [v, decimals, text] : cases)
        EXPECT_EQ(HudFormat::fixed(v, decimals), text) << v << " with " << decimals;
}

// Blanks around a number are accepted, but the whole text must be numeric: a unit after the digits
// makes the parse fail, as does an empty text.
TEST(HudFormat, ParsesScoreTexts) {
    float v = 0;
    EXPECT_TRUE(HudFormat::parseNumber("45.5", v));
    EXPECT_EQ(v, 45.5f);
    EXPECT_TRUE(HudFormat::parseNumber(" 30 ", v));
    EXPECT_EQ(v, 30.f);
    EXPECT_FALSE(HudFormat::parseNumber("", v));
    EXPECT_FALSE(HudFormat::parseNumber("--", v));
    EXPECT_FALSE(HudFormat::parseNumber("12 米", v));
}

}  // namespace
}  // namespace game
