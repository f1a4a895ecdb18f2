/*
 * Checks that a text is read as a number only when the number fills the whole text, fits the
 * target type and, for floats, is finite. The table tests hand the parser an output that already
 * holds a marker value, so one call shows both the returned flag and whether a failed read left
 * the caller's value alone.
 */
#include "engine/math/ParseWhole.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace {

struct IntCase {
    std::string_view text;
    bool ok;
    int value;
};

TEST(ParseWhole, IntegersMustFillTheText) {
    const IntCase cases[] = {
        {"0", true, 0},           {"42", true, 42},
        {"-7", true, -7},         {"2147483647", true, 2147483647},
        {"", false, 0},           {" 1", false, 0},
        {"1 ", false, 0},         {"12x", false, 0},
        {"+3", false, 0},         {"1.5", false, 0},
        {"2147483648", false, 0}, {"0x10", false, 0},
    };
    for (const auto& c : cases) {
        // No case expects -99, so an output that was never written cannot pass for a parsed value.
        int out = -99;
        EXPECT_EQ(hv::parseWhole(c.text, out), c.ok) << "'" << c.text << "'";
        EXPECT_EQ(out, c.ok ? c.value : -99)
            << "a failed read must leave the default: '" << c.text << "'";
    }
}

TEST(ParseWhole, UnsignedRejectsMinusAndOverflow) {
    uint32_t out = 5;
    EXPECT_FALSE(hv::parseWhole("-1", out));
    EXPECT_FALSE(hv::parseWhole("4294967296", out));
    // Neither failed call may write: "-1" must not wrap round to 4294967295, and 4294967296 is one
    // more than 32 bits can hold.
    EXPECT_EQ(out, 5u);
    EXPECT_TRUE(hv::parseWhole("4294967295", out));
    EXPECT_EQ(out, 4294967295u);
}

struct FloatCase {
    std::string_view text;
    bool ok;
    float value;
};

TEST(ParseWhole, FloatsMustBeWholeAndFinite) {
    const FloatCase cases[] = {
        {"0.5", true, 0.5f}, {"-2", true, -2.0f}, {"1e3", true, 1000.0f}, {".25", true, 0.25f},
        {"nan", false, 0},   {"inf", false, 0},   {"-inf", false, 0},     {"1e99", false, 0},
        {"0.5s", false, 0},  {"", false, 0},      {"1,5", false, 0},
    };
    for (const auto& c : cases) {
        float out = -99.0f;
        EXPECT_EQ(hv::parseWhole(c.text, out), c.ok) << "'" << c.text << "'";
        EXPECT_FLOAT_EQ(out, c.ok ? c.value : -99.0f) << "'" << c.text << "'";
    }
}

}  // namespace
