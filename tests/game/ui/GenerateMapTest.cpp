// The development tool that writes the mission markers' places as an image.

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "engine/core/Api.h"
#include "engine/render/Texture.h"
#include "game/ui/GenerateMap.h"
#include "platform/ads/AdService.h"
#include "support/MissionWorldFixture.h"

namespace game::test {
namespace {

using hv::Vector3;

// World x becomes the pixel column and world z the pixel row, so the height in the second
// coordinate plays no part. Each marker lights its own pixel and the four beside it.
TEST(GenerateMapImage, RedCrossesAtTheMarkersOnTransparency) {
    // 512 / 3000 · x + 256, rounded: (0, 0) → (256, 256); (600, -300) → (358, 205);
    // (1497, 0) → (511, 256) at the right edge, whose right neighbour falls outside.
    const std::vector<Vector3> markers = {{0, 0, 0}, {600, 0, -300}, {1497, 0, 0}};
    const auto img = GenerateMap::markerImage(markers);
    ASSERT_EQ(img->width(), GenerateMap::sizePNG);
    ASSERT_EQ(img->height(), GenerateMap::sizePNG);
    const hv::Color red = hv::Color::red();
    for (auto [x, y] : {std::pair{256, 256},
                        {257, 256},
                        {255, 256},
                        {256, 257},
                        {256, 255},
                        {358, 205},
                        {359, 205},
                        {358, 204},
                        {511, 256},
                        {510, 256},
                        {511, 257}})
        EXPECT_EQ(img->getPixel(x, y), red) << x << "," << y;
    EXPECT_EQ(img->getPixel(257, 257).a, 0);  // diagonal neighbours stay transparent
    // The points above prove that the crosses are there; the count proves that nothing else is.
    // Two whole crosses give 5 pixels each and the one at the edge gives 4, so 14. An arm carried
    // over to the start of the next row would make it 15.
    int lit = 0;
    for (const hv::Color32& p : img->pixels32())
        lit += p.a > 0;
    EXPECT_EQ(lit, 5 + 5 + 4);
}

class GenerateMapTool : public hv::test::MissionWorldTest {
protected:
    // The world is built first, because the tool is expected to hold the marker positions before
    // Generate() is called. The folder is set after the component is added, so it has to be read
    // no earlier than Generate().
    GenerateMap& makeTool(const std::string& dataFolder) {
        hv::test::TestWorldSpec spec;
        spec.markers = {{4, {600, 0, -300}, {600, 0, -290}, {610, 0, -300}},
                        {7, {0, 0, 0}, {0, 0, 10}, {10, 0, 0}}};
        build(spec);
        auto* tool = hv::createObject("GenerateMap")->addComponent<GenerateMap>();
        tool->dataFolder = dataFolder;
        return *tool;
    }
    hv::test::TempDir dir_;
};

TEST_F(GenerateMapTool, WritesTheMarkersOfTheWorldBesideTheDataFolder) {
    std::filesystem::create_directories(dir_.path() / "data");
    GenerateMap& tool = makeTool(dir_.file("data"));
    EXPECT_EQ(tool.allLevelPositions.size(), 2u);
    ASSERT_TRUE(tool.Generate());
    // The image lands in the parent of the data folder, not inside it.
    const auto back = hv::Texture::fromFile(dir_.file("Minimap.png"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getPixel(256, 256), hv::Color::red());
    EXPECT_EQ(back->getPixel(358, 205), hv::Color::red());
}

TEST_F(GenerateMapTool, WithMissionsSwitchedOffTheImageStaysEmpty) {
    std::filesystem::create_directories(dir_.path() / "data");
    GenerateMap& tool = makeTool(dir_.file("data"));
    // Switched off only after the tool exists, so Generate() itself has to respect the switch. It
    // still reports success and writes a fully transparent image.
    ads::service().setRemoteSwitch(302, false);
    ASSERT_TRUE(tool.Generate());
    const auto back = hv::Texture::fromFile(dir_.file("Minimap.png"));
    ASSERT_TRUE(back);
    for (const hv::Color32& p : back->pixels32())
        ASSERT_EQ(p.a, 0);
}

TEST_F(GenerateMapTool, AFolderThatCannotBeWrittenFailsWithoutCrashing) {
    // Neither "missing" nor "deeper" exists, so the image's target folder is absent too.
    // Generate() must return false instead of creating it.
    GenerateMap& tool = makeTool(dir_.file("missing/deeper/data"));
    EXPECT_FALSE(tool.Generate());
}

}  // namespace
}  // namespace game::test
