// The billboard snapshot as an authoring command, on the desktop renderer: the studio
// photographs one model, writes its picture and quits; the picture shows the model on a
// transparent background, where the world's own flat picture of it (drawn on the processor
// for the far trees) shows it too.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include <unistd.h>

#include "content/art/FlatImage.h"
#include "content/art/SceneryModels.h"
#include "content/scenes/BillboardStudio.h"
#include "desktop/WorldShot.h"
#include "engine/render/Texture.h"
#include "support/EngineFixture.h"

namespace hv::test {
namespace {

class BillboardStudioShot : public WorldShotTest<320, 240> {};

TEST_F(BillboardStudioShot, WritesThePictureOfTheModelAndQuits) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("billboard-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    std::filesystem::remove(file);
    std::string error;
    for (const auto& [key, value] : {std::pair<const char*, const char*>{"billboard", "Pine"},
                                     {"billboard-out", file.c_str()},
                                     {"billboard-size", "96"}})
        ASSERT_TRUE(content::applyOption(engine(), key, value, error)) << error;
    ASSERT_EQ(content::defaultScene(engine()), content::BillboardRequest::kSceneName);
    ASSERT_TRUE(engine().loadSceneNow(content::BillboardRequest::kSceneName));
    int frames = 0;
    while (app().step(kFrame) && frames < 20)
        ++frames;
    EXPECT_LT(frames, 20) << "the studio quits once the picture is written";
    const std::shared_ptr<Texture> shot = Texture::fromFile(file);
    ASSERT_TRUE(shot) << file;
    std::filesystem::remove(file);
    ASSERT_EQ(shot->width(), 96);
    ASSERT_EQ(shot->height(), 96);
    // The same model drawn on the processor with the same framing.
    const content::art::ModelLibrary lib;
    const auto flat = content::art::FlatImage::of(lib.get(content::art::Model::Pine), 96);
    int both = 0, either = 0, green = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            const Color a = shot->getPixel(x, y), b = flat.texture->getPixel(x, y);
            const bool inA = a.a > 0.5f, inB = b.a > 0.5f;
            both += inA && inB;
            either += inA || inB;
            if (inA && a.g > a.r && a.g > a.b) ++green;
        }
    EXPECT_EQ(shot->getPixel(0, 95).a, 0.f) << "a transparent corner";
    EXPECT_GT(either, 96 * 96 / 10) << "the tree fills a good part of the picture";
    EXPECT_GT(both * 10, either * 8) << "both pictures show the same outline";
    EXPECT_GT(green * 2, both) << "a green crown";
}

TEST(BillboardStudioOptions, BadNamesAndSizesAreRefusedWithTheChoices) {
    Harness h(0.02f);
    Engine& engine = h.engine();
    std::string error;
    EXPECT_FALSE(content::BillboardRequest::applyOption(engine, "billboard", "Castle", error)
                     .value_or(true));
    EXPECT_NE(error.find("BroadTree"), std::string::npos) << error;
    for (const char* bad : {"0", "7", "4096", "12px", ""})
        EXPECT_FALSE(content::BillboardRequest::applyOption(engine, "billboard-size", bad, error)
                         .value_or(true))
            << bad;
    EXPECT_FALSE(content::BillboardRequest::applyOption(engine, "scene", "x", error).has_value());
    EXPECT_TRUE(content::BillboardRequest::of(engine).model.empty()) << "nothing asked for yet";
}

}  // namespace
}  // namespace hv::test
