// The world's sounds and pictures are made together on worker threads as its load begins; each
// must be the very one the scene would have made alone on the main thread, whatever ran beside it.

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>

#include "content/ContentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"
#include "game/core/Config.h"
#include "support/EngineFixture.h"

namespace {

// Some of each kind the world asks for as it loads: the countryside, the police car, the
// siren, the missions' jingles, the dialogs, the driving controls and the
// dashboard.
constexpr const char* kSounds[] = {
    "sound/ambience-birds", "sound/ambience-water", "sound/tyre-squeal", "sound/car-engine",
    "sound/siren-wail",     "sound/camera-zoom",    "sound/star-pickup",
};
constexpr const char* kPictures[] = {
    "ui/promo", "ui/star_on", "ui/ctrl_wheel2", "img/fleche", "img/padThrottle", "img/jaugeWater",
};

TEST(PreparedAssets, AreTheOnesMadeOneAtATimeAndLeaveTheSkinToTheMainThread) {
    game::Config::resetForTests();
    hv::test::Harness h;
    content::installSystems(h.engine());
    content::registerAll(h.engine());
    hv::Resources& res = h.engine().resources();
    EXPECT_GE(res.prepareAll(), std::size(kSounds) + std::size(kPictures));
    EXPECT_FALSE(res.isMade("MainGui")) << "the skin reads the fonts: not on a worker";

    std::shared_ptr<hv::AudioClip> clips[std::size(kSounds)];
    std::shared_ptr<hv::Texture> pictures[std::size(kPictures)];
    for (size_t i = 0; i < std::size(kSounds); ++i) {
        ASSERT_TRUE(res.isMade(kSounds[i])) << kSounds[i];
        clips[i] = res.load<hv::AudioClip>(kSounds[i]);
        ASSERT_TRUE(clips[i]) << kSounds[i];
    }
    for (size_t i = 0; i < std::size(kPictures); ++i) {
        ASSERT_TRUE(res.isMade(kPictures[i])) << kPictures[i];
        pictures[i] = res.load<hv::Texture>(kPictures[i]);
        ASSERT_TRUE(pictures[i]) << kPictures[i];
    }

    res.clearCache();  // each made again, alone, on this thread
    for (size_t i = 0; i < std::size(kSounds); ++i) {
        const auto alone = res.load<hv::AudioClip>(kSounds[i]);
        ASSERT_NE(alone, clips[i]);
        EXPECT_GT(alone->frameCount(), 0u) << kSounds[i];
        EXPECT_EQ(alone->frequency(), clips[i]->frequency()) << kSounds[i];
        EXPECT_TRUE(alone->samples() == clips[i]->samples()) << kSounds[i];
    }
    for (size_t i = 0; i < std::size(kPictures); ++i) {
        const auto alone = res.load<hv::Texture>(kPictures[i]);
        ASSERT_NE(alone, pictures[i]);
        EXPECT_EQ(alone->width(), pictures[i]->width()) << kPictures[i];
        EXPECT_TRUE(alone->pixels32() == pictures[i]->pixels32()) << kPictures[i];
    }
}

}  // namespace
