/*
 * Checks how fitTexture places an image of a given width-to-height ratio in a rectangle. One table
 * drives the test: for each case the function fills a drawing rectangle and a part of the texture,
 * and both are compared exactly. Fitting shrinks the rectangle and leaves the texture part whole,
 * while cropping does the reverse.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/gui/TextureRef.h"

namespace hv {
namespace {

TEST(TexturePlacementTest, ScaleModesKeepOrDropTheImageAspect) {
    struct Case {
        const char* what;
        Rect rect;
        float aspect;
        ScaleMode mode;
        Rect outRect;
        Rect outUv;
    };
    const Rect full{0, 0, 1, 1};
    // In a 200 by 200 rectangle, aspect 2 fits as 200 / 2 = 100 high, offset (200 - 100) / 2 = 50;
    // cropped, it shows 1 / 2 of its width from 0.25.
    const std::vector<Case> cases = {
        {"stretch ignores the aspect",
         {10, 20, 200, 100},
         4,
         ScaleMode::StretchToFill,
         {10, 20, 200, 100},
         full},
        {"wide image fits with bars above and below",
         {0, 0, 200, 200},
         2,
         ScaleMode::ScaleToFit,
         {0, 50, 200, 100},
         full},
        {"tall image fits with bars at the sides",
         {0, 0, 200, 200},
         0.5f,
         ScaleMode::ScaleToFit,
         {50, 0, 100, 200},
         full},
        {"wide image cropped at the sides",
         {0, 0, 200, 200},
         2,
         ScaleMode::ScaleAndCrop,
         {0, 0, 200, 200},
         {0.25f, 0, 0.5f, 1}},
        {"tall image cropped above and below",
         {0, 0, 200, 100},
         1,
         ScaleMode::ScaleAndCrop,
         {0, 0, 200, 100},
         {0, 0.25f, 1, 0.5f}},
        {"unknown aspect stretches",
         {0, 0, 200, 100},
         0,
         ScaleMode::ScaleToFit,
         {0, 0, 200, 100},
         full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rect r, uv;
        fitTexture(c.rect, full, c.aspect, c.mode, r, uv);
        EXPECT_EQ(r, c.outRect);
        EXPECT_EQ(uv, c.outUv);
    }
}

}  // namespace
}  // namespace hv
