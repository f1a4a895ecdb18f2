// Assets made ahead on worker threads: which ones, how often, and what load() hands out after.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "engine/core/Resources.h"

namespace {

using hv::AssetMaking;
using hv::Resources;

struct Counted : hv::Asset {
    explicit Counted(int v) : value(v) {}
    int value;
};

/// A factory that counts its calls (from any thread).
Resources::AssetFactory counting(std::atomic<int>& calls, int value) {
    return [&calls, value] {
        ++calls;
        return std::make_shared<Counted>(value);
    };
}

TEST(Resources, PrepareAllMakesEachAnyThreadAssetOnceAndLeavesTheOthersToLoad) {
    Resources res;
    constexpr int kPictures = 40;  // more than there are threads, so workers share them
    std::atomic<int> pictureCalls{0}, skinCalls{0}, earlyCalls{0};
    for (int i = 0; i < kPictures; ++i)
        res.registerAsset("pic/" + std::to_string(i), counting(pictureCalls, i),
                          AssetMaking::AnyThread);
    res.registerAsset("skin", counting(skinCalls, -1));
    res.registerAsset("early", counting(earlyCalls, -2), AssetMaking::AnyThread);
    const auto early = res.load<Counted>("early");

    EXPECT_EQ(res.prepareAll(), static_cast<size_t>(kPictures));
    EXPECT_EQ(pictureCalls, kPictures);
    EXPECT_EQ(earlyCalls, 1) << "an asset made already is kept, not made again";
    EXPECT_EQ(skinCalls, 0) << "a main-thread asset waits for its load";
    EXPECT_FALSE(res.isMade("skin"));
    for (int i = 0; i < kPictures; ++i) {
        const std::string path = "pic/" + std::to_string(i);
        ASSERT_TRUE(res.isMade(path));
        const auto a = res.load<Counted>(path);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->value, i) << path << " holds another path's asset";
        EXPECT_EQ(a, res.load<Counted>(path));
    }
    EXPECT_EQ(pictureCalls, kPictures) << "load() handed out the prepared ones";
    EXPECT_EQ(early, res.load<Counted>("early"));
    EXPECT_EQ(res.prepareAll(), 0u);
    EXPECT_EQ(res.load<Counted>("skin")->value, -1);
    EXPECT_EQ(skinCalls, 1);
}

TEST(Resources, RegisterMissingKeepsWhatIsThereAndAddsTheRest) {
    Resources res;
    std::atomic<int> calls{0};
    res.registerAsset("a", counting(calls, 1));
    res.registerMissing({{"a", counting(calls, 10)}, {"b", counting(calls, 20)}},
                        AssetMaking::AnyThread);
    EXPECT_EQ(res.load<Counted>("a")->value, 1);
    EXPECT_EQ(res.prepareAll(), 1u) << "only b was registered for any thread";
    EXPECT_EQ(res.load<Counted>("b")->value, 20);
}

}  // namespace
