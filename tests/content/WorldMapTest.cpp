#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "content/WorldTestSupport.h"
#include "content/scenes/FreeFlightScene.h"
#include "content/world/MapImage.h"
#include "content/world/TerrainPaint.h"
#include "content/world/WorldBounds.h"
#include "engine/core/Api.h"

namespace {

using namespace content::world;
using hv::Vector3;

class WorldMap : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const WorldModel& w = worldtest::model();
        map_ = renderWorldMap(w, groundColors(w), 512);
    }
    static void TearDownTestSuite() { map_.reset(); }
    static hv::Color at(float x, float z) {
        const hv::Vector2 p = worldToMapPixel(x, z, map_->width());
        return map_->getPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static inline std::shared_ptr<hv::Texture> map_;
};

bool bluish(hv::Color c) {
    return c.b > c.r + 0.1f && c.b > c.g;
}
bool greyish(hv::Color c) {
    return std::fabs(c.r - c.g) < 0.06f && std::fabs(c.g - c.b) < 0.08f;
}
bool greenish(hv::Color c) {
    return c.g > c.r && c.g > c.b;
}

TEST_F(WorldMap, ShowsWaterRoadsAndLandTheRightWayRound) {
    ASSERT_EQ(map_->width(), 512);
    ASSERT_EQ(map_->height(), 512);
    const WorldModel& w = worldtest::model();
    // The lake lies in the south-west: lower left of the image (+x right, +z up).
    const Vec2 lake = w.water().lake().center;
    EXPECT_TRUE(bluish(at(lake.x, lake.y)));
    const hv::Vector2 lp = worldToMapPixel(lake.x, lake.y, 512);
    EXPECT_LT(lp.x, 256);
    EXPECT_LT(lp.y, 256);
    // The runway (east) and the northern straight are drawn as roads.
    EXPECT_TRUE(greyish(at(1030, 100)));
    EXPECT_TRUE(greyish(at(300, 1202)));
    EXPECT_GT(worldToMapPixel(1030, 100, 512).x, 256);
    EXPECT_GT(worldToMapPixel(300, 1202, 512).y, 256);
    // Open land between the roads is green, and the image is opaque.
    EXPECT_TRUE(greenish(at(-300, 700)));
    EXPECT_EQ(at(-300, 700).a, 1);
    // One flat rim all round: what a mini map near the world's edge shows beyond it.
    const hv::Color rim = map_->getPixel(0, 0);
    for (auto [x, y] : {std::pair{0, 300}, {511, 40}, {200, 0}, {300, 511}, {1, 1}, {510, 257}})
        EXPECT_EQ(map_->getPixel(x, y), rim) << x << "," << y;
    EXPECT_NE(map_->getPixel(2, 300), rim) << "the land starts inside the rim";
}

TEST(WorldMapAsset, IsRegisteredAsTheMapImage) {
    hv::test::Harness h;
    content::registerWorld(h.engine());
    const auto tex = h.engine().resources().load<hv::Texture>(kMapAsset);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), tex->height());
    EXPECT_EQ(h.engine().resources().load<hv::Texture>(kMapAsset), tex);  // made once
}

}  // namespace
