/*
 * Checks the texture class from its CPU-side pixels to its PNG form. Most tests fill a small
 * texture through one helper with position-dependent colours, then compare whole pixel arrays, so
 * a shifted, flipped or lost value fails the comparison. Edits are also checked against the
 * version counter, which moves on apply or a sampler change but not on a plain pixel write.
 */
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <fstream>

#include "engine/render/Texture.h"
#include "support/EngineFixture.h"

namespace hv {
namespace {

// A pattern where every pixel differs, including alpha, so any flip or shift shows.
Texture pattern(int w, int h) {
    // Channels stay within a byte only for small sizes: x * 40 reaches 240 at x = 6 and would wrap
    // at x = 7, so widths up to 7 keep the values distinct.
    Texture t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.setPixel(
                x, y,
                Color32{static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 50),
                        static_cast<uint8_t>(200 - x * y), static_cast<uint8_t>(255 - y * 30)}
                    .toColor());
    return t;
}

TEST(TextureTest, PixelsRoundTripThroughFloatColours) {
    Texture t = pattern(5, 3);
    // By the pattern's formulas, pixel (4, 2) is 4 * 40 = 160, 2 * 50 = 100, 200 - 8 = 192 and 255
    // - 60 = 195.
    EXPECT_EQ(t.getPixel(4, 2), (Color32{160, 100, 192, 195}).toColor());
    EXPECT_EQ(t.pixels32()[2 * 5 + 4], (Color32{160, 100, 192, 195}));

    const std::vector<Color> all = t.getPixels();
    Texture copy(5, 3);
    ASSERT_TRUE(copy.setPixels(all));
    EXPECT_EQ(copy.pixels32(), t.pixels32());

    // A 5x3 texture needs 15 colours, so 14 is one short.
    EXPECT_FALSE(copy.setPixels(std::vector<Color>(14)));  // wrong count changes nothing
    EXPECT_EQ(copy.pixels32(), t.pixels32());

    copy.setPixel(-1, 0, Color::red());  // outside: ignored
    copy.setPixel(5, 0, Color::red());
    EXPECT_EQ(copy.pixels32(), t.pixels32());
}

TEST(TextureTest, OutOfRangeReadsFollowTheWrapMode) {
    Texture t = pattern(4, 3);
    EXPECT_EQ(t.getPixel(-1, 0), t.getPixel(3, 0));  // repeat
    // On a 4x3 texture, 5 mod 4 = 1 and 4 mod 3 = 1.
    EXPECT_EQ(t.getPixel(5, 4), t.getPixel(1, 1));
    t.setWrapMode(TextureWrapMode::Clamp);
    EXPECT_EQ(t.getPixel(-1, 0), t.getPixel(0, 0));
    EXPECT_EQ(t.getPixel(9, 7), t.getPixel(3, 2));
    EXPECT_EQ(Texture().getPixel(0, 0), Color::clear());
}

TEST(TextureTest, BilinearSampleBlendsNeighbours) {
    Texture t(2, 1);
    t.setWrapMode(TextureWrapMode::Clamp);
    t.setPixel(0, 0, Color::black());
    t.setPixel(1, 0, Color::white());
    // Texel centres sit at half-integers: u = 0.5 maps to 0.5 * 2 - 0.5 = 0.5, halfway between
    // black and white, while 0.625 maps to 0.75.
    EXPECT_NEAR(t.getPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-5f);
    EXPECT_NEAR(t.getPixelBilinear(0.25f, 0.5f).r, 0.f, 1e-5f);  // pixel centre
    EXPECT_NEAR(t.getPixelBilinear(0.625f, 0.5f).g, 0.75f, 1e-5f);
}

TEST(TextureTest, OnlyApplyPublishesPixelEdits) {
    Texture t(2, 2);
    const uint64_t v = t.version();
    t.setPixel(0, 0, Color::red());
    t.fill(Color::blue());
    EXPECT_EQ(t.version(), v);
    t.apply();
    EXPECT_GT(t.version(), v);
    const uint64_t v2 = t.version();
    // Filtering is a setting rather than pixel data, so it raises the version without apply().
    t.setFilterMode(FilterMode::Point);
    EXPECT_GT(t.version(), v2);
}

TEST(TextureTest, PngEncodeDecodeIsExactAndTopRowFirst) {
    const Texture t = pattern(7, 4);
    const std::vector<uint8_t> png = t.encodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');

    auto back = Texture::fromPNG(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 7);
    EXPECT_EQ(back->height(), 4);
    EXPECT_EQ(back->pixels32(), t.pixels32());

    // The file's first row is the image's top row (texture row height - 1).
    int w = 0, h = 0, n = 0;
    stbi_uc* raw = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
    ASSERT_NE(raw, nullptr);
    // Rows are stored bottom first, so index 21 is the left pixel of row 3, the top of a 4-high
    // image.
    const Color32 top = t.pixels32()[3 * 7 + 0];
    EXPECT_EQ((Color32{raw[0], raw[1], raw[2], raw[3]}), top);
    stbi_image_free(raw);
}

TEST(TextureTest, PngFilesRoundTripAndBadInputLeavesTextureAlone) {
    test::Harness h;
    test::TempDir dir;
    const Texture t = pattern(3, 5);
    ASSERT_TRUE(t.writePNG(dir.file("a.png")));
    auto read = Texture::fromFile(dir.file("a.png"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pixels32(), t.pixels32());

    EXPECT_EQ(Texture::fromFile(dir.file("missing.png")), nullptr);
    EXPECT_FALSE(t.writePNG(dir.file("no/such/dir/a.png")));

    Texture keep = pattern(2, 2);
    const uint64_t v = keep.version();
    // Five bytes cannot hold a PNG signature; the failed load must keep size, pixels and version.
    EXPECT_FALSE(keep.loadPNG({1, 2, 3, 4, 5}));
    EXPECT_EQ(keep.width(), 2);
    EXPECT_EQ(keep.pixels32(), pattern(2, 2).pixels32());
    EXPECT_EQ(keep.version(), v);
    EXPECT_TRUE(Texture().encodeToPNG().empty());
}

}  // namespace
}  // namespace hv
