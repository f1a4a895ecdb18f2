// Assets made ahead on worker threads: which ones, how often, and what load() hands out after.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>

#include "engine/core/Resources.h"

namespace {

using hv::AssetMaking;
using hv::Resources;

// The value tells which factory made an asset, so a mix-up between paths shows as a wrong number.
struct Counted : hv::Asset {
    explicit Counted(int v) : value(v) {}
    int value;
};

/// A factory that counts its calls (from any thread).
Resources::AssetFactory counting(std::atomic<int>& calls, int value) {
    // The counter is captured by reference and must outlive every call of the factory; it is
    // atomic because worker threads may raise it at the same time.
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
    // Loaded before the preparation, so prepareAll has 40 assets to make and not 41, and the same
    // pointer must still come back at the end.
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
    // Nothing is left to prepare: "skin" is still unmade, but it was registered without AnyThread
    // and is not counted.
    EXPECT_EQ(res.prepareAll(), 0u);
    EXPECT_EQ(res.load<Counted>("skin")->value, -1);
    EXPECT_EQ(skinCalls, 1);
}

// "a" keeps its first factory and also its first way of making, so prepareAll counts only "b", and
// "a" loads as 1 and not 10.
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

/// Made once `gate` opens (or after a while, so that a wrong wait fails instead of hanging).
struct Gated : hv::Asset {
    // Stays false if the wait times out, which turns a load that blocks too early into a failed
    // check.
    bool sawGateOpen = false;
};

TEST(Resources, StartPreparingReturnsAtOnceAndTheFirstLoadOfOneWaitsForIt) {
    Resources res;
    // One promise releases every factory; each holds its own copy of the shared future, since a
    // plain future can be waited on by one owner only.
    std::promise<void> open;
    std::shared_future<void> gate = open.get_future().share();
    std::atomic<int> gatedCalls{0}, skinCalls{0};
    for (const char* path : {"pic/a", "pic/b", "pic/c", "pic/replaced"})
        res.registerAsset(
            path,
            [gate, &gatedCalls] {
                ++gatedCalls;
                auto a = std::make_shared<Gated>();
                a->sawGateOpen =
                    gate.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
                return a;
            },
            AssetMaking::AnyThread);
    res.registerAsset("skin", counting(skinCalls, 5));

    EXPECT_EQ(res.startPreparing(), 4u);
    // True while the factory is still held at the gate, so here isMade means that the making has
    // been started, not that the asset is finished.
    EXPECT_TRUE(res.isMade("pic/a"));
    // Meanwhile the loading thread goes on with other assets, and may replace a pending one.
    EXPECT_EQ(res.load<Counted>("skin")->value, 5);
    // Opened only after "skin" has loaded, which shows that this load did not wait for the pending
    // ones. The loads of the gated paths come after it, as they would otherwise block until the
    // timeout.
    open.set_value();
    std::atomic<int> replacedCalls{0};
    res.registerAsset("pic/replaced", counting(replacedCalls, 9));
    EXPECT_EQ(res.load<Counted>("pic/replaced")->value, 9);

    for (const char* path : {"pic/a", "pic/b", "pic/c"}) {
        const auto a = res.load<Gated>(path);
        ASSERT_TRUE(a) << path;
        EXPECT_TRUE(a->sawGateOpen) << path << " was made before the other loads returned";
        EXPECT_EQ(a, res.load<Gated>(path));
    }
    // Four and not three: the factory of "pic/replaced" ran as well, though its result was dropped
    // in favour of the new registration.
    EXPECT_EQ(gatedCalls, 4);
    EXPECT_EQ(res.startPreparing(), 0u);
}

}  // namespace
