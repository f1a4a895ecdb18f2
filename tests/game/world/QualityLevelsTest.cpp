/*
 * Checks how ManageQuality turns Config::Quality into settings for the terrain, the camera,
 * shadows and object distance, and how it times the refresh tick. Each test sets the level before
 * stepping, because the manager applies it when it starts; a later change takes effect through
 * SetQuality. The results land partly in components and partly in global settings that outlive the
 * world. The last two tests watch the refresh flag frame by frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Api.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/core/Config.h"
#include "game/core/PartnerRef.h"
#include "game/ui/QualityControl.h"
#include "game/world/ManageQuality.h"
#include "game/world/TerrainDetail.h"
#include "support/GameFixture.h"

namespace hv::test {
namespace {

using game::Config;

class QualityLevelsTest : public GameTest {
protected:
    Camera* camera = nullptr;
    game::TerrainDetail* terrain = nullptr;
    game::ManageQuality* quality = nullptr;

    void build() {
        World::BuildScope scope(world());
        GameObject* cam = createObject("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->addComponent<Camera>();
        terrain = createObject("Terrain")->addComponent<game::TerrainDetail>();
        quality = createObject("Fps")->addComponent<game::ManageQuality>();
    }
};

TEST_F(QualityLevelsTest, EachLevelSetsItsTerrainCameraAndObjectDistances) {
    struct Level {
        int quality;
        float pixelError, baseMap, trees, billboard, fade, grass, density, far, objects;
        RenderingPath path;
        int samples;
        bool carCastsShadow, softShadows;
    };
    // The middle level is no plain halfway point: it already uses the Forward path and 2 samples,
    // but still has no grass, no soft shadows and no shadow from the car.
    const Level levels[] = {
        {-1, 100, 200, 500, 20, 10, 0, 0, 1500, 300, RenderingPath::VertexLit, 0, false, false},
        {0, 20, 250, 1250, 30, 15, 0, 0, 2500, 500, RenderingPath::Forward, 2, false, false},
        {1, 10, 300, 2000, 40, 20, 150, 1, 3000, 600, RenderingPath::Forward, 4, true, true},
    };
    for (const Level& l : levels) {
        SCOPED_TRACE(testing::Message() << "quality " << l.quality);
        // Drops the former level's car, camera and manager, which have the same names as the new
        // ones. Config and the quality settings are not part of the world, so the new level has to
        // overwrite their old values.
        world().clear();
        Config::Quality = l.quality;
        // Switched on for each level, so that the check below shows the manager turning it off.
        renderSettings().fog = true;
        // The player's car with a body and a wheel, each casting by default.
        GameObject* car = createObject("Player");
        for (const char* part : {"Body", "Wheel"}) {
            GameObject* g = createObject(part, &car->transform());
            g->addComponent<MeshFilter>()->mesh = MeshBuilder::box();
            g->addComponent<MeshRenderer>();
        }
        build();
        h.step();
        EXPECT_EQ(qualitySettings().antiAliasing, l.samples);
        EXPECT_EQ(qualitySettings().softShadows, l.softShadows);
        for (Renderer* r : car->getComponentsInChildren<Renderer>(true))
            EXPECT_EQ(r->castShadows, l.carCastsShadow) << r->gameObject().name;
        EXPECT_FLOAT_EQ(terrain->heightmapPixelError, l.pixelError);
        EXPECT_FLOAT_EQ(terrain->basemapDistance, l.baseMap);
        EXPECT_FLOAT_EQ(terrain->treeDistance, l.trees);
        EXPECT_FLOAT_EQ(terrain->treeBillboardDistance, l.billboard);
        EXPECT_FLOAT_EQ(terrain->treeCrossFadeLength, l.fade);
        EXPECT_FLOAT_EQ(terrain->detailObjectDistance, l.grass);
        EXPECT_FLOAT_EQ(terrain->detailObjectDensity, l.density);
        EXPECT_FLOAT_EQ(camera->farClipPlane, l.far);
        EXPECT_EQ(camera->renderingPath, l.path);
        EXPECT_FLOAT_EQ(Config::ObjectDistance, l.objects);
        EXPECT_FALSE(renderSettings().fog);
        EXPECT_TRUE(qualitySettings().anisotropicFiltering);
    }
}

TEST_F(QualityLevelsTest, ASoftwareRasteriserDrawsEveryLevelWithoutMultisampling) {
    renderSystem().setSoftwareRasteriser(true);
    for (int level : {-1, 0, 1}) {
        SCOPED_TRACE(testing::Message() << "quality " << level);
        world().clear();
        Config::Quality = level;
        build();
        h.step();
        // Levels 0 and 1 would otherwise ask for 2 and 4 samples.
        EXPECT_EQ(qualitySettings().antiAliasing, 0);
        EXPECT_EQ(qualitySettings().softShadows, level == 1) << "the rest of the level stays";
    }
    // The flag belongs to the render system, not to the world cleared above, so it is put back by
    // hand.
    renderSystem().setSoftwareRasteriser(false);
}

TEST_F(QualityLevelsTest, AnUnknownLevelAppliesNothing) {
    // Outside the known range of −1 to 1. The check of ObjectDistance relies on it being 0 when
    // the test starts.
    Config::Quality = 4;
    build();
    const float far = camera->farClipPlane;
    h.step();
    EXPECT_FLOAT_EQ(camera->farClipPlane, far);
    EXPECT_FLOAT_EQ(Config::ObjectDistance, 0);
}

TEST_F(QualityLevelsTest, ThePauseMenuReachesTheManagerThroughItsInterface) {
    Config::Quality = 1;
    build();
    h.step();
    game::QualityControl* control = game::PartnerRef<game::QualityControl>::find("Fps").get();
    // The lookup by object name and interface has to yield the very component built above, not
    // another one.
    ASSERT_EQ(control, quality);
    Config::Quality = -1;
    // The level comes from Config::Quality, not from the argument: 300 is the distance of level
    // −1, while level 0 would give 500.
    control->SetQuality(0);
    EXPECT_FLOAT_EQ(Config::ObjectDistance, 300);
    EXPECT_FLOAT_EQ(terrain->detailObjectDensity, 0);
}

TEST_F(QualityLevelsTest, TheRefreshTickIsRaisedForOneFrameAboutOncePerSecond) {
    build();
    std::vector<long> tickFrames;
    // 300 frames are five seconds. With gaps of 60 the ticks fall in frames 1, 61, 121, 181 and
    // 241, which makes five; the upper bound leaves room for one more.
    for (int frame = 0; frame < 5 * 60; ++frame) {
        h.step();
        if (Config::refreshObjectQuality) tickFrames.push_back(Time::frameCount());
    }
    ASSERT_FALSE(tickFrames.empty());
    EXPECT_EQ(tickFrames.front(), 1) << "the first tick falls in the first frame";
    EXPECT_GE(tickFrames.size(), 5u);
    EXPECT_LE(tickFrames.size(), 6u);
    for (size_t i = 1; i < tickFrames.size(); ++i) {
        const long gap = tickFrames[i] - tickFrames[i - 1];
        EXPECT_GE(gap, 60);  // never two frames in a row
        // One frame of slack, because sixty added float steps of 1/60 may end just short of a full
        // second.
        EXPECT_LE(gap, 61);
    }
}

TEST_F(QualityLevelsTest, ALargeRefreshTimeRaisesTheTickInTheNextFrame) {
    build();
    h.step(10);
    // The first tick was in frame 1 and the next is due around frame 61, so after ten frames the
    // flag is down and a tick seen below must come from the forced time.
    ASSERT_FALSE(Config::refreshObjectQuality);
    Config::refreshObjectQualityTime = 999;
    h.step();
    EXPECT_TRUE(Config::refreshObjectQuality);
    h.step();
    // Raising the tick also restarts the time; if 999 stayed in place, the flag would be up again
    // in this frame. The tick() helper of the detail manager tests depends on this behaviour.
    EXPECT_FALSE(Config::refreshObjectQuality);
}

}  // namespace
}  // namespace hv::test
