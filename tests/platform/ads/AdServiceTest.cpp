/*
 * Drives the advertising service inside a running engine with a GUI. The tests make a request,
 * step frames, and then look both at the service's own record and at the text on screen; buttons
 * are clicked by their path below the overlay. The service changes state at once, but the screen
 * follows with the next frame, so a step comes before a check of drawn text. Rewards are counted
 * through callbacks or read back from the saved preferences.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AdTestSupport.h"
#include "engine/core/Time.h"
#include "platform/ads/AdOverlay.h"

namespace ads {
namespace {

using AdServiceTest = test::AdTest;

TEST_F(AdServiceTest, InstallsOncePerEngine) {
    EXPECT_EQ(&AdService::install(engine()), &ads());
    EXPECT_EQ(AdService::find(), &ads());
    EXPECT_EQ(&service(), &ads());
}

TEST_F(AdServiceTest, RecordsAndLogsEveryRequest) {
    // Clearing the log first leaves only this test's lines for the count below. Seven requests
    // follow: start, two interstitials, the banner closed and shown, and two commands.
    engine().log().clear();
    ads().start();
    ads().showInterstitial(121, 2.0f);
    ads().showInterstitial(162, 2.0f);
    ads().closeBanner();
    ads().showBanner();
    ads().sendCommand("904");
    ads().sendCommand("abc");

    EXPECT_EQ(ads().placements(RequestKind::Interstitial), (std::vector<int>{121, 162}));
    EXPECT_EQ(ads().count(RequestKind::Interstitial, 121), 1);
    EXPECT_EQ(ads().count(RequestKind::Command, 904), 1);
    EXPECT_EQ(ads().count(RequestKind::Command, 0), 1);  // not a number
    EXPECT_TRUE(ads().bannerVisible());
    EXPECT_TRUE(ads().started());
    ASSERT_EQ(ads().requests().size(), 7u);

    const auto& lines = engine().log().lines();
    auto logged = [&](const std::string& s) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(s) != std::string::npos; });
    };
    EXPECT_TRUE(logged("ads: interstitial 121 (delay 2 s)"));
    EXPECT_TRUE(logged("ads: banner-close"));
    EXPECT_TRUE(logged("ads: command 904"));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("ads: ", 0) == 0; }),
              7);
}

TEST_F(AdServiceTest, SwitchesAndStatesReadAsSet) {
    EXPECT_TRUE(ads().remoteSwitch(302));
    EXPECT_FALSE(ads().remoteSwitch(301));
    EXPECT_FALSE(ads().remoteSwitch(999));
    // The state {"1"} reads as on, {"0"} and an empty list as off. An unknown code gives an empty
    // state, and an unknown switch is off.
    EXPECT_TRUE(ads().adStateOn("400"));
    EXPECT_FALSE(ads().adStateOn("902"));
    EXPECT_TRUE(ads().adState("123").empty());
    ads().setRemoteSwitch(302, false);
    ads().setAdState("902", {"1"});
    EXPECT_FALSE(ads().remoteSwitch(302));
    EXPECT_TRUE(ads().adStateOn("902"));
    ads().setAdState("400", {});
    EXPECT_FALSE(ads().adStateOn("400"));
}

// --- Rewarded video ---

TEST_F(AdServiceTest, VideoRewardsOnlyWhenWatchedToTheEnd) {
    ads().settings().videoSeconds = 1;
    int rewards = 0;
    ads().showRewardedVideo(60, [&] { ++rewards; });
    h.step();
    EXPECT_TRUE(ads().videoPlaying());
    EXPECT_TRUE(shows("视频"));
    EXPECT_TRUE(shows("1 秒"));
    // One frame plus 0.9 s stays short of the 1 s video; another 0.2 s passes its end.
    h.runFor(0.9f);
    EXPECT_EQ(rewards, 0);
    h.runFor(0.2f);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(ads().videoPlaying());
    // The text search looks at the last drawn frame, so a step is needed before the closed page is
    // gone.
    h.step();
    EXPECT_FALSE(shows("视频"));
    h.runFor(2);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(ads().count(RequestKind::RewardedVideo, 60), 1);
}

TEST_F(AdServiceTest, VideoPlaysOnWhileGameTimeStands) {
    ads().settings().videoSeconds = 0.5f;
    bool rewarded = false;
    // The video has to count unscaled time: at scale 0 a countdown in game time would never end.
    hv::Time::setTimeScale(0);
    ads().showRewardedVideo(60, [&] { rewarded = true; });
    h.runFor(0.6f);
    EXPECT_TRUE(rewarded);
    // The time scale is set through a static call, so it is put back for the tests that follow.
    hv::Time::setTimeScale(1);
}

TEST_F(AdServiceTest, ClosingTheVideoEarlyRunsNothing) {
    ads().settings().videoSeconds = 1;
    int rewards = 0;
    ads().showRewardedVideo(60, [&] { ++rewards; });
    h.runFor(0.5f);
    ASSERT_TRUE(click("AdVideo/Frame/Panel/Skip"));
    EXPECT_FALSE(ads().videoPlaying());
    // Runs well past the video's full length, so a reward that was merely delayed would show.
    h.runFor(2);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdServiceTest, SecondVideoWhilePlayingIsDeclined) {
    ads().settings().videoSeconds = 0.5f;
    int first = 0, second = 0;
    ads().showRewardedVideo(60, [&] { ++first; });
    ads().showRewardedVideo(61, [&] { ++second; });
    h.runFor(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // A declined call is still recorded, with a detail that begins with "declined"; the first
    // video keeps its own callback.
    EXPECT_EQ(ads().requests().back().detail.find("declined"), 0u);
}

TEST_F(AdServiceTest, SceneChangeDropsAPlayingVideo) {
    ads().settings().videoSeconds = 0.5f;
    int rewards = 0;
    ads().showRewardedVideo(60, [&] { ++rewards; });
    // The pending callback goes with the video, so nothing captured from the old scene is called
    // later.
    ads().sceneUnloaded();
    h.runFor(1);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(ads().videoPlaying());
}

// --- Rating prompt ---

TEST_F(AdServiceTest, RatingPromptOnlyWithSwitch310OncePerSceneAndUntilRated) {
    ads().showRatingPrompt();
    EXPECT_FALSE(ads().ratingPromptVisible());
    ads().setRemoteSwitch(310, true);
    ads().showRatingPrompt();
    EXPECT_TRUE(ads().ratingPromptVisible());
    ads().dismissRatingPrompt();
    // Dismissing does not bring back the chance to ask in this scene; sceneUnloaded does.
    ads().showRatingPrompt();
    EXPECT_FALSE(ads().ratingPromptVisible()) << "shown once per scene";
    ads().sceneUnloaded();
    ads().showRatingPrompt();
    EXPECT_TRUE(ads().ratingPromptVisible());
    EXPECT_EQ(engine().prefs().getInt("HaveClickHaoPing", 0), 0) << "dismissing writes nothing";

    ads().dismissRatingPrompt();
    ads().sceneUnloaded();
    engine().prefs().setInt("HaveClickHaoPing", 1);
    ads().showRatingPrompt();
    EXPECT_FALSE(ads().ratingPromptVisible());
    // All five calls count, including the three that showed nothing.
    EXPECT_EQ(ads().count(RequestKind::RatingPrompt), 5);
}

TEST_F(AdServiceTest, RatingGrantsTheCarAndSavesIt) {
    ads().setRemoteSwitch(310, true);
    ads().showRatingPrompt();
    h.step();
    EXPECT_TRUE(shows("喜欢这款游戏吗？"));
    ASSERT_TRUE(click("AdRating/Frame/Panel/Rate"));
    EXPECT_FALSE(ads().ratingPromptVisible());
    EXPECT_EQ(ads().count(RequestKind::Command, 907), 1);
    EXPECT_TRUE(ads().messageOpen());
    EXPECT_EQ(ads().messageText(), "好评成功，奖励已下发");
    h.step();
    EXPECT_TRUE(shows("好评成功，奖励已下发"));
    EXPECT_FALSE(shows("喜欢这款游戏吗？"));

    // ads() keeps the service taken in SetUp, so after the restart only engine() is used.
    h.restart();  // the store was saved: a new process reads the reward back
    EXPECT_TRUE(engine().prefs().load());
    EXPECT_EQ(engine().prefs().getInt("iap-car9", 0), 1);
    EXPECT_EQ(engine().prefs().getInt("HaveClickHaoPing", 0), 1);
}

TEST_F(AdServiceTest, StrayRatingCommandGrantsNothing) {
    // No prompt is open, so command 907 alone must neither grant the car nor open the thank-you
    // message.
    ads().sendCommand("907");
    EXPECT_EQ(engine().prefs().getInt("iap-car9", 0), 0);
    EXPECT_FALSE(ads().messageOpen());
}

// --- Pages ---

TEST_F(AdServiceTest, MessageDialogShowsItsTextUntilConfirmed) {
    ads().showMessage("请阅读并接受《隐私政策》");
    h.step();
    EXPECT_TRUE(shows("请阅读并接受《隐私政策》"));
    ASSERT_TRUE(click("AdMessage/Frame/Panel/Ok"));
    h.step();
    EXPECT_FALSE(shows("请阅读并接受《隐私政策》"));
    EXPECT_EQ(ads().count(RequestKind::Message), 1);
}

TEST_F(AdServiceTest, PrivacyPageScrollsThroughTheWholeNotice) {
    ads().openPrivacyPolicy();
    h.step();
    EXPECT_TRUE(shows("隐私政策"));
    AdOverlay* overlay = hv::GameObject::find("AdServiceOverlay")->getComponent<AdOverlay>();
    AdScrollText* text = overlay->privacyText();
    ASSERT_NE(text, nullptr);
    ASSERT_GT(text->lineCount(), text->visibleLines()) << "the notice needs scrolling";
    EXPECT_TRUE(shows("我们不收集任何个人信息"));
    EXPECT_FALSE(shows("七、联系我们"));

    // Twenty clicks must reach the end of the notice, where firstLine plus visibleLines equals
    // lineCount; surplus clicks must not go past it.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(click("AdPrivacy/Frame/Panel/Down"));
        h.step();
    }
    EXPECT_TRUE(shows("七、联系我们"));
    EXPECT_EQ(text->firstLine() + text->visibleLines(), text->lineCount()) << "stops at the end";
    ASSERT_TRUE(click("AdPrivacy/Frame/Panel/Up"));
    h.step();
    EXPECT_LT(text->firstLine() + text->visibleLines(), text->lineCount());

    ASSERT_TRUE(click("AdPrivacy/Frame/Panel/Close"));
    h.step();
    EXPECT_FALSE(ads().privacyPolicyOpen());
    EXPECT_FALSE(shows("隐私政策"));
}

TEST_F(AdServiceTest, PagesComeBackAfterTheWorldIsCleared) {
    ads().showMessage("一");
    // The service outlives the overlay it draws with, so the next page must build a new one
    // instead of using the destroyed object.
    world().clear();  // the overlay object is gone with everything else
    ads().showMessage("二");
    h.step();
    EXPECT_TRUE(shows("二"));
}

}  // namespace
}  // namespace ads
