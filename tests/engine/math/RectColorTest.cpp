/*
 * Checks the edge rules of rectangles, the conversion between float and byte colours, and colour
 * arithmetic. Rectangles own their minimum edges but not their maximum ones, so neighbours that
 * share an edge neither overlap nor both contain a point on it. Colours are clamped when turned
 * into bytes or blended with lerp, but not when added, subtracted or scaled.
 */
#include <gtest/gtest.h>

#include "MathExpect.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace hv {
namespace {

TEST(Rect, ContainsIncludesMinEdgesAndExcludesMaxEdges) {
    // The values are x, y, width and height, so the rectangle runs from 10 to 40 across and from
    // 20 to 60 up.
    const Rect r{10, 20, 30, 40};
    struct Case {
        Vector2 p;
        bool inside;
    };
    const Case cases[] = {
        {{10, 20}, true},     {{25, 40}, true},      {{39.99f, 59.99f}, true},
        {{40, 30}, false},    {{20, 60}, false},     {{40, 60}, false},
        {{9.99f, 30}, false}, {{20, 19.99f}, false}, {{10, 59.99f}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.contains(c.p), c.inside) << c.p;
}

TEST(Rect, OverlapsNeedsSharedInterior) {
    const Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.overlaps({5, 5, 10, 10}));
    EXPECT_TRUE(r.overlaps({2, 2, 1, 1}));      // inside
    EXPECT_TRUE(r.overlaps({-5, -5, 20, 20}));  // around
    EXPECT_FALSE(r.overlaps({10, 0, 5, 5}));    // touches the right edge only
    EXPECT_FALSE(r.overlaps({0, -5, 5, 5}));    // touches the bottom edge only
    EXPECT_FALSE(r.overlaps({-5, 0, 5, 5}));    // touches the left edge only
    EXPECT_FALSE(r.overlaps({0, 10, 5, 5}));    // touches the top edge only
    EXPECT_FALSE(r.overlaps({20, 20, 1, 1}));
}

TEST(Rect, DerivedValues) {
    // The factory takes edges while the braces take a size: 4 - 1 = 3 wide and 8 - 2 = 6 high.
    const Rect r = Rect::minMaxRect(1, 2, 4, 8);
    EXPECT_EQ(r, (Rect{1, 2, 3, 6}));
    EXPECT_NE(r, (Rect{1, 2, 3, 7}));
    EXPECT_EQ(r.xMin(), 1.0f);
    EXPECT_EQ(r.yMin(), 2.0f);
    EXPECT_EQ(r.xMax(), 4.0f);
    EXPECT_EQ(r.yMax(), 8.0f);
    EXPECT_EQ(r.center(), (Vector2{2.5f, 5}));
    EXPECT_EQ(r.size(), (Vector2{3, 6}));
    EXPECT_EQ(r.position(), (Vector2{1, 2}));
}

TEST(Color32, FromColorRoundsAndClamps) {
    struct Case {
        float v;
        uint8_t byte;
    };
    // Scaling is by 255 with rounding: 0.498 gives 126.99 and so 127, and 0.003 gives 0.765 and so
    // 1. Values outside 0 to 1 must clamp, since a plain cast to a byte could wrap.
    const Case cases[] = {
        {0.0f, 0},     {1.0f, 255},         {0.5f, 128},  // 127.5 rounds up
        {0.498f, 127}, {124.0f / 255, 124}, {0.2f, 51},  {1.5f, 255},
        {-0.3f, 0},    {0.001f, 0},         {0.003f, 1},
    };
    for (const Case& c : cases) {
        const Color32 k = Color32::fromColor({c.v, c.v, c.v, c.v});
        EXPECT_EQ(k.r, c.byte) << c.v;
        EXPECT_EQ(k.a, c.byte) << c.v;
    }
    // Four different channel values would expose swapped channels, which the equal ones above
    // cannot.
    const Color32 mixed = Color32::fromColor({0.0f, 0.29803923f, 1.0f, 0.5686275f});
    EXPECT_EQ(mixed, (Color32{0, 76, 255, 145}));
}

TEST(Color32, EveryByteSurvivesARoundTrip) {
    for (int i = 0; i < 256; ++i) {
        const auto b = static_cast<uint8_t>(i);
        // Green runs against red and blue, so a mix-up between them shows up here.
        const Color32 k{b, static_cast<uint8_t>(255 - i), b, 255};
        EXPECT_EQ(Color32::fromColor(k.toColor()), k) << i;
    }
    EXPECT_EQ((Color32{255, 0, 51, 255}).toColor(), (Color{1, 0, 0.2f, 1}));
}

TEST(Color, LerpAndOperators) {
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    // Alpha is blended like the other channels, from 0 to 0.25.
    EXPECT_EQ(Color::lerp(Color::clear(), Color::red(), 0.25f), (Color{0.25f, 0, 0, 0.25f}));
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 7.0f), Color::white());
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), -1.0f), Color::black());
    EXPECT_EQ(Color::white() * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(0.5f * Color::white(), Color::white() * 0.5f);
    EXPECT_EQ(Color::yellow() * Color::cyan(), Color::green());
    // Sums are not clamped, so the two opaque alphas add up to 2.
    EXPECT_EQ(Color::red() + Color::blue(), (Color{1, 0, 1, 2}));
    // Alpha is subtracted too, so two opaque colours leave 0.
    EXPECT_EQ(Color::magenta() - Color::blue(), (Color{1, 0, 0, 0}));
    EXPECT_NE(Color::gray(), Color::white());
}

}  // namespace
}  // namespace hv
