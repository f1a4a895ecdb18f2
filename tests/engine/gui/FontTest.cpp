/*
 * Checks how FontLibrary turns text into line breaks, pixel sizes and rasters: with an installed
 * font, with no usable font, and with a font file named by an environment variable. Each test
 * builds its own libraries, so cache contents and counters start from nothing, while log lines are
 * read from the fixture's engine. Expected sizes are either ratios of the font size or come from
 * the library's own measure calls. The cache tests tell a hit from a miss by renderCount and
 * measureCount, so the order of the calls in them is part of the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gui/FontLibrary.h"
#include "support/EngineFixture.h"

namespace hv::test {
namespace {

// The game's texts are Chinese; the build installs WenQuanYi Micro Hei for them.
class FontTest : public EngineTest {
protected:
    // No font variable unless the application names one.
    static FontLibrary::Options systemOnly() { return installedFonts(); }
    // Counts lines, not occurrences: a line that holds the needle twice adds one. It reads the
    // whole engine log, so lines written before the step under test count too.
    size_t logLinesWith(const std::string& needle) {
        const auto& lines = engine().log().lines();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](auto& l) {
            return l.find(needle) != std::string::npos;
        }));
    }
};

TEST_F(FontTest, ChineseTextIsMeasuredWithTheRealFont) {
    FontLibrary fonts(systemOnly());
    ASSERT_TRUE(fonts.hasFont()) << "fonts-wqy-microhei must be installed";
    // hasFont alone would also pass with some other system font, and the size ratios below are
    // chosen for this one.
    EXPECT_NE(fonts.fontPath().find("wqy"), std::string::npos) << fonts.fontPath();

    // The tolerances below scale with the size, so a small font is held to the same relative
    // accuracy as a large one.
    for (int size : {12, 16, 24, 40}) {
        SCOPED_TRACE(size);
        Vector2 full = fonts.measure("任务完成 !", size);
        Vector2 two = fonts.measure("任务", size);
        // Four ideographs make at least twice the width of two; 1.8 leaves slack. At size 16 the
        // pair is about 32 wide, so the full text must exceed about 58.
        EXPECT_GT(full.x, two.x * 1.8f) << "four ideographs and more are wider than two";
        // Ideographs are square: two of them are about two ems wide.
        EXPECT_NEAR(two.x, 2.f * static_cast<float>(size), 0.15f * static_cast<float>(size));
        // A line is about 1.2 em high: at size 40 that is 48, give or take 4.8.
        EXPECT_NEAR(full.y, 1.2f * static_cast<float>(size), 0.12f * static_cast<float>(size));
        // Exact equality matters here, because other tests compute heights as a line count times
        // lineHeight.
        EXPECT_EQ(full.y, fonts.lineHeight(size));

        // Ratios are compared instead of exact values, since sizes in whole pixels need not double
        // exactly.
        Vector2 doubled = fonts.measure("任务完成 !", size * 2);
        EXPECT_NEAR(doubled.x / full.x, 2.f, 0.1f);
        EXPECT_NEAR(doubled.y / full.y, 2.f, 0.15f);
    }
    // The estimate used without a font gives each narrow character half an em, so both strings
    // would be 40 wide at size 20. Only real glyph widths make the first one smaller.
    EXPECT_LT(fonts.measure("iiii", 20).x, fonts.measure("WWWW", 20).x)
        << "a proportional font, not an estimate";
}

TEST_F(FontTest, LinesStackAndWrapAtSpacesOrBetweenIdeographs) {
    FontLibrary fonts(systemOnly());
    ASSERT_TRUE(fonts.hasFont());
    const int size = 20;
    float lh = fonts.lineHeight(size);
    // Width is the maximum over the lines and height is the line count times the line height, so
    // the shorter first line affects only the height.
    Vector2 two = fonts.measure("任务\n任务完成", size);
    EXPECT_EQ(two.y, 2 * lh);
    EXPECT_EQ(two.x, fonts.measure("任务完成", size).x) << "the widest line";
    // The number of lines is the number of breaks plus one: "a\n" has two, and the empty string
    // still has one line although its width is 0.
    EXPECT_EQ(fonts.measure("a\n", size).y, 2 * lh) << "a trailing break opens a line";
    EXPECT_EQ(fonts.measure("", size).y, lh);
    EXPECT_EQ(fonts.measure("", size).x, 0);

    // The wrap width is not stored but measured from fitsOneLine, so the cases do not depend on
    // the font's exact glyph widths.
    struct Case {
        std::string text;
        std::string fitsOneLine;
        std::vector<std::string> lines;
    };
    // Ideographs break without any space between them. Where a break falls on a space, the space
    // belongs to neither line: "beta" has no trailing one and "gamma" no leading one.
    const std::vector<Case> cases = {
        {"任务完成任务完成", "任务完成", {"任务完成", "任务完成"}},
        {"alpha beta gamma", "alpha beta", {"alpha beta", "gamma"}},
        {"前往 police station", "前往 police", {"前往 police", "station"}},
        {"short", "short", {"short"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextOptions o;
        // One spare pixel keeps the measured text on one line, yet is too little for the next word
        // or ideograph.
        o.wrapWidth = fonts.measure(c.fitsOneLine, size).x + 1;
        std::vector<std::string> lines;
        fonts.layoutLines(c.text, size, o, lines);
        EXPECT_EQ(lines, c.lines);
        // measure must wrap exactly as layoutLines does; two expected lines give a height of 2 *
        // lh.
        Vector2 m = fonts.measure(c.text, size, o);
        EXPECT_LE(m.x, o.wrapWidth);
        EXPECT_EQ(m.y, lh * static_cast<float>(c.lines.size()));
    }

    // The text has no space to break at, so the wrap must split the word itself. Eight letters in
    // the width of about three need at least three lines; the exact count depends on the glyph
    // widths.
    TextOptions narrow;
    narrow.wrapWidth = fonts.measure("abc", size).x + 1;
    std::vector<std::string> lines;
    fonts.layoutLines("abcdefgh", size, narrow, lines);
    ASSERT_GE(lines.size(), 3u) << "a word wider than the line breaks between letters";
    std::string joined;
    for (const auto& l : lines) {
        EXPECT_LE(fonts.measure(l, size).x, narrow.wrapWidth) << l;
        joined += l;
    }
    // Splitting a word neither drops a letter nor adds a hyphen.
    EXPECT_EQ(joined, "abcdefgh");
}

TEST_F(FontTest, WithoutAnyFontSizesAreEstimatedAndOneLineIsLogged) {
    FontLibrary::Options o = installedFonts();
    // Both ways to a font must be closed: the named path does not exist and the system lookup is
    // switched off. With only the first, the library could still fall back to a system font.
    o.fontPath = "/nonexistent/font.ttf";
    o.useSystemFonts = false;
    FontLibrary fonts(o);
    EXPECT_FALSE(fonts.hasFont());
    EXPECT_EQ(fonts.fontPath(), "");
    // Two wide characters at one em are 2 * 20 = 40; the two narrow ones below are 2 * 10 = 20.
    EXPECT_EQ(fonts.measure("任务", 20).x, 40) << "wide characters take an em";
    EXPECT_EQ(fonts.measure("ab", 20).x, 20) << "narrow ones half";
    // Two lines of 1.2 * 20 = 24 pixels each.
    EXPECT_EQ(fonts.measure("ab\nc", 20).y, 48);
    auto raster = fonts.rasterize("任务", 20, Color::white());
    // Callers get an empty raster, not null, so they can read its width without a check.
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(raster->width, 0);
    // The measures and the raster request above all ran without a font, yet the message appears
    // once.
    EXPECT_EQ(logLinesWith("no usable font"), 1u);
}

TEST_F(FontTest, WithoutATextBackendNoFileOpensAndSizesAreEstimated) {
    // Serves only to find a path that is known to open, so a bad path cannot be why the second
    // library has no font.
    FontLibrary installed(systemOnly());
    ASSERT_TRUE(installed.hasFont());
    // Default options plus the path, without whatever else installedFonts sets up.
    FontLibrary::Options bare;
    bare.fontPath = installed.fontPath();
    FontLibrary fonts(bare);
    EXPECT_FALSE(fonts.hasFont());
    EXPECT_EQ(fonts.measure("任务", 20).x, 40);
    EXPECT_EQ(fonts.rasterize("任务", 20, Color::white())->width, 0);
}

TEST_F(FontTest, TheApplicationsVariableChoosesTheFontFile) {
    const char* dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(dejavu)) GTEST_SKIP() << "needs a second font file";
    const char* variable = "QUARRY_TEST_FONT";
    FontLibrary::Options named = installedFonts();
    named.fontPathVariable = variable;

    // The variable is set before the library is constructed. It belongs to the process, not to the
    // fixture, which is why the test unsets it at the end.
    setenv(variable, dejavu, 1);
    {
        FontLibrary fonts(named);
        EXPECT_EQ(fonts.fontPath(), dejavu);
    }
    {
        // The variable is still set at this point, but these options do not name it.
        FontLibrary fonts(systemOnly());
        EXPECT_NE(fonts.fontPath(), dejavu) << "a variable the application did not name";
    }
    setenv(variable, "/nonexistent/x.ttf", 1);
    {
        FontLibrary fonts(named);
        EXPECT_TRUE(fonts.hasFont()) << "a bad override falls back to the system font";
        EXPECT_NE(fonts.fontPath(), "/nonexistent/x.ttf");
        // The fallback is not silent: the path that failed is logged, and just once.
        EXPECT_EQ(logLinesWith("/nonexistent/x.ttf"), 1u);
    }
    unsetenv(variable);
}

TEST_F(FontTest, RasterisedTextIsCachedWithLeastRecentlyUsedEviction) {
    FontLibrary fonts(systemOnly());
    ASSERT_TRUE(fonts.hasFont());
    // Room for two entries makes the third distinct text push one out.
    fonts.setRasterCacheCapacity(2);
    auto a = fonts.rasterize("任务", 20, Color::white());
    EXPECT_EQ(fonts.rasterize("任务", 20, Color::white()), a) << "unchanged text is reused";
    // renderCount grows only when a raster is really drawn; the repeated request was a hit.
    EXPECT_EQ(fonts.renderCount(), 1u);

    auto b = fonts.rasterize("任务", 20, Color::red());
    EXPECT_NE(b, a) << "colour is part of the key";
    fonts.rasterize("任务", 20, Color::white());  // a is now the most recent
    fonts.rasterize("完成", 20, Color::white());  // evicts b
    EXPECT_EQ(fonts.rasterCacheSize(), 2u);
    // The three renders are white, red and the second text. The repeat of the white one only
    // renewed its place.
    EXPECT_EQ(fonts.renderCount(), 3u);
    EXPECT_EQ(fonts.rasterize("任务", 20, Color::white()), a);
    EXPECT_EQ(fonts.renderCount(), 3u);
    // Red was evicted, so this is a miss and the fourth render.
    auto b2 = fonts.rasterize("任务", 20, Color::red());
    EXPECT_EQ(fonts.renderCount(), 4u);
    // Rendering the same text again gives a new id, so the id stands for one raster and not for
    // its contents.
    EXPECT_NE(b2->id, b->id);
    EXPECT_EQ(b->width, b2->width) << "an evicted raster stays valid for its holder";

    // Wrap widths half a pixel apart that round to the same integer break the text differently.
    const float fits = fonts.measure("alpha beta", 20).x;
    TextOptions wide, narrow;
    // A text exactly as wide as the wrap width stays on one line; only a wider one breaks.
    wide.wrapWidth = fits;
    narrow.wrapWidth = fits - 0.5f;
    auto oneLine = fonts.rasterize("alpha beta", 20, Color::white(), wide);
    auto twoLines = fonts.rasterize("alpha beta", 20, Color::white(), narrow);
    EXPECT_NE(oneLine, twoLines);
    // A second line adds about 24 pixels at size 20, so a margin of 10 clearly separates one line
    // from two.
    EXPECT_GT(twoLines->height, oneLine->height + 10) << "the narrow one holds two lines";
}

TEST_F(FontTest, MeasuredSizesAreCachedByWhatTheyDependOnAndMatchAFreshMeasure) {
    FontLibrary fonts(systemOnly());
    ASSERT_TRUE(fonts.hasFont());
    const int size = 20;
    // Exactly the width of "alpha beta": half a pixel less wraps it, and the two wrap widths
    // round to the same integer.
    const float fits = FontLibrary(systemOnly()).measure("alpha beta", size).x;
    // The cases below rely on this: for a whole width w, w - 0.5 rounds up to w again, so a cache
    // key made from rounded widths would mix up the two.
    ASSERT_EQ(fits, std::round(fits)) << "the font gives whole pixels";
    struct Case {
        std::string text;
        int size;
        bool bold;
        float wrapWidth;
    };
    // Each row differs from every other in text, size, weight or wrap width, so each must be a
    // miss the first time.
    const std::vector<Case> cases = {
        {"任务完成 !", size, false, 0},           {"任务完成 !", size, true, 0},
        {"任务完成 !", 2 * size, false, 0},       {"任务完成 !\n加速", size, false, 0},
        {"alpha beta", size, false, 0},           {"alpha beta", size, false, fits},
        {"alpha beta", size, false, fits - 0.5f},
    };
    // The width above was measured by a separate library, so "alpha beta" is still a new key for
    // this one.
    uint64_t measured = fonts.measureCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " " + std::to_string(c.size) + (c.bold ? " bold " : " ") +
                     std::to_string(c.wrapWidth));
        TextOptions o;
        o.bold = c.bold;
        o.wrapWidth = c.wrapWidth;
        // An empty cache gives the reference value. If the key of the shared library left out a
        // field, it would return another row's size and differ from this.
        FontLibrary fresh(systemOnly());
        const Vector2 want = fresh.measure(c.text, c.size, o);
        EXPECT_EQ(fonts.measure(c.text, c.size, o), want);
        EXPECT_EQ(fonts.measureCount(), ++measured) << "a new key is measured";
        // Neither alignment nor an effect nor repeating changes the size: no new measure.
        o.align = TextAlign::Center;
        o.effect = TextEffect::Outline;
        EXPECT_EQ(fonts.measure(c.text, c.size, o), want);
        EXPECT_EQ(fonts.measureCount(), measured);
    }
    TextOptions wide, narrow;
    wide.wrapWidth = fits;
    narrow.wrapWidth = fits - 0.5f;
    // These two keys are the last ones of the loop: the cached entries must keep one line and two
    // lines apart.
    EXPECT_EQ(fonts.measure("alpha beta", size, wide).y, fonts.lineHeight(size));
    EXPECT_EQ(fonts.measure("alpha beta", size, narrow).y, 2 * fonts.lineHeight(size));
}

TEST_F(FontTest, TheSizeCacheIsBoundedAndEvictsTheLeastRecentlyUsed) {
    FontLibrary::Options o = systemOnly();
    // The limit is set through the options, so it holds from the first measure on.
    o.sizeCacheCapacity = 2;
    FontLibrary fonts(o);
    ASSERT_TRUE(fonts.hasFont());
    const Vector2 a = fonts.measure("任务", 20);
    fonts.measure("完成", 20);
    fonts.measure("任务", 20);  // the most recent again
    fonts.measure("加速", 20);  // evicts 完成
    EXPECT_EQ(fonts.sizeCacheSize(), 2u);
    // Three different texts were measured; the repeat was a hit.
    EXPECT_EQ(fonts.measureCount(), 3u);
    EXPECT_EQ(fonts.measure("任务", 20), a);
    EXPECT_EQ(fonts.measureCount(), 3u);
    // It was evicted above, so it is measured again, and the cache drops another entry to stay at
    // two.
    fonts.measure("完成", 20);
    EXPECT_EQ(fonts.measureCount(), 4u);
    EXPECT_EQ(fonts.sizeCacheSize(), 2u);
}

TEST_F(FontTest, RasterHoldsColouredGlyphsAndRoomForTheOutline) {
    FontLibrary fonts(systemOnly());
    ASSERT_TRUE(fonts.hasFont());
    const Color yellow = Color::yellow();
    auto plain = fonts.rasterize("任务完成", 20, yellow);
    Vector2 m = fonts.measure("任务完成", 20);
    EXPECT_NEAR(plain->width, m.x, 2);
    EXPECT_GE(static_cast<float>(plain->height), m.y);
    // Four bytes per pixel and no padding between rows. This is an assertion because the loop
    // below reads i + 3 for each pixel.
    ASSERT_EQ(plain->rgba.size(), static_cast<size_t>(plain->width * plain->height * 4));
    int opaque = 0;
    for (size_t i = 0; i < plain->rgba.size(); i += 4) {
        // A fully transparent pixel shows no colour, so its colour bytes are not checked.
        if (plain->rgba[i + 3] == 0) continue;
        ++opaque;
        // At the glyph edges only alpha may fall. With premultiplied alpha, a half-covered pixel
        // would hold about 128 here instead of 255.
        EXPECT_EQ(plain->rgba[i], 255);
        EXPECT_EQ(plain->rgba[i + 2], 0) << "straight alpha keeps the pure colour";
    }
    EXPECT_GT(opaque, 50);

    TextOptions o;
    o.effect = TextEffect::Outline;
    o.effectDistance = {2, 2};
    o.effectColor = Color::black();
    auto outlined = fonts.rasterize("任务完成", 20, yellow, o);
    // The outline reaches 2 pixels out on both sides, so each dimension grows by 4, and textOffset
    // tells where the plain text starts inside the larger raster.
    EXPECT_EQ(outlined->width, plain->width + 4);
    EXPECT_EQ(outlined->height, plain->height + 4);
    EXPECT_EQ(outlined->textOffset, (Vector2{2, 2}));
    int dark = 0;
    // The yellow glyphs have a red channel of 255, so nearly opaque pixels with little red can
    // only come from the black outline. The thresholds leave out blended edge pixels.
    for (size_t i = 0; i < outlined->rgba.size(); i += 4)
        if (outlined->rgba[i + 3] > 200 && outlined->rgba[i] < 30) ++dark;
    EXPECT_GT(dark, 50) << "the outline is drawn in its colour";
}

}  // namespace
}  // namespace hv::test
