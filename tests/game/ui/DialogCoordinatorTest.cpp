/*
 * Drives the dialogs of the world's canvas through ManageDialog and LoadingMissionGui and checks
 * what the player sees, which advertising requests are logged and which mission calls the buttons
 * make. The first tests open and close the dialogs through ManageDialog: one panel shows at a
 * time, and the log is compared in order. The loading tests then fill in a mission and let frames
 * pass, since the dots, the progress bar and the arrival of the go button all depend on the
 * dialog's elapsed time. Config flags such as NOADS and muteAll are set before the dialog call
 * that should react to them.
 */
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/gui/UiImage.h"
#include "engine/gui/UiText.h"
#include "game/core/Config.h"
#include "game/ui/LoadingMissionGui.h"
#include "game/ui/LostGui.h"
#include "game/ui/ManageDialog.h"

namespace game::test {
namespace {

using ads::RequestKind;
using Panels = std::vector<std::string>;

TEST_F(DialogTest, StartsWithEverythingPutAway) {
    EXPECT_TRUE(openPanels().empty());
    EXPECT_FALSE(visible("Canvas"));
    EXPECT_FALSE(visible("IASAdvertWinLost"));
    EXPECT_TRUE(visible("GameAd"));
    EXPECT_TRUE(texts().empty());
}

TEST_F(DialogTest, OneDialogAtATime) {
    struct Open {
        void (ManageDialog::*show)(bool);
        const char* panel;
    };
    // The first dialog comes again at the end, so reopening one that was hidden by another is
    // covered too.
    const Open opens[] = {{&ManageDialog::showLoadingMission, "LoadingMissionBox"},
                          {&ManageDialog::showPause, "PauseBox"},
                          {&ManageDialog::showWin, "WinBox"},
                          {&ManageDialog::showLost, "LostBox"},
                          {&ManageDialog::ShowZhuangChe, "ZhuangCheBox"},
                          {&ManageDialog::showLoadingMission, "LoadingMissionBox"}};
    // Nothing is closed between the rounds, so each opening has to hide the panel before it by
    // itself.
    for (const Open& o : opens) {
        (dialogs().*o.show)(true);
        EXPECT_EQ(openPanels(), Panels{o.panel});
        EXPECT_TRUE(visible("Canvas"));
        EXPECT_FALSE(visible("GameAd"));
    }
    dialogs().showLost(false);  // closing another dialog still hides every panel
    EXPECT_TRUE(openPanels().empty());
    EXPECT_FALSE(visible("Canvas"));
    EXPECT_TRUE(visible("GameAd"));
}

TEST_F(DialogTest, EveryDialogIsBracketedByTheAdvertisingService) {
    struct Case {
        void (ManageDialog::*show)(bool);
        int placement;  // 0: none
        bool rating;
    };
    const Case cases[] = {{&ManageDialog::showLoadingMission, 0, false},
                          {&ManageDialog::showPause, 121, false},
                          {&ManageDialog::showWin, 122, true},
                          {&ManageDialog::showLost, 123, true},
                          {&ManageDialog::ShowZhuangChe, 123, false}};
    for (const Case& c : cases) {
        // The log is cleared before opening and again before closing, so each comparison sees the
        // requests of that one call.
        ads().clearRequests();
        (dialogs().*c.show)(true);
        std::vector<RequestKind> kinds;
        for (const auto& r : ads().requests())
            kinds.push_back(r.kind);
        // The order is part of the check. Winning, for example, must log the rating prompt, then
        // the banner's closing, then the interstitial with placement 122. As the interstitial
        // comes last, back() below is the entry that carries the placement.
        std::vector<RequestKind> expected;
        if (c.rating) expected.push_back(RequestKind::RatingPrompt);
        expected.push_back(RequestKind::BannerClose);
        if (c.placement) expected.push_back(RequestKind::Interstitial);
        EXPECT_EQ(kinds, expected) << "placement " << c.placement;
        if (c.placement) {
            EXPECT_EQ(ads().requests().back().placement, c.placement);
        }
        EXPECT_FALSE(ads().bannerVisible());

        ads().clearRequests();
        (dialogs().*c.show)(false);
        ASSERT_EQ(ads().requests().size(), 1u);
        EXPECT_EQ(ads().requests()[0].kind, RequestKind::BannerShow);
        EXPECT_TRUE(ads().bannerVisible());
    }
}

TEST_F(DialogTest, InterstitialsPassTheDelayOfTwoSeconds) {
    dialogs().showPause(true);
    EXPECT_EQ(ads().requests().back().detail, "delay 2 s");
}

// --- Loading dialog ---

class LoadingTest : public DialogTest {
protected:
    // The two star limits are chosen for their display: 45 must appear without decimals and 2.5
    // with one. nbMission is the number in the title, while the best rating is looked up under
    // another number, as the "mission_7" key further down shows.
    void SetUp() override {
        DialogTest::SetUp();
        OneMission& m = useMission(Config::typeCheckpoint, 2);
        m.line1 = "巡逻教堂";
        m.line2 = "完成巡逻";
        m.introCam1 = "完成课程";
        m.introCam2 = "尽可能快";
        m.introCam3 = "不要触摸锥体 !";
        m.starmsg = "时间";
        m.starunite = "秒";
        m.star3 = 45;
        m.star2 = 2.5f;
        Config::nbMission = 4;
    }
    std::string loadingText() const {
        return obj("UILoadingMission")
            ->transform()
            .find("Body/Buttons/Loading")
            ->gameObject()
            .getComponent<hv::UiText>()
            ->text;
    }
    // Counts the stars whose picture is the lit one. It tells how many are lit, not which.
    int litStars() const {
        int n = 0;
        for (const char* s : {"Star1", "Star2", "Star3"})
            if (obj("UILoadingMission")
                    ->transform()
                    .find(std::string("Body/") + s)
                    ->gameObject()
                    .getComponent<hv::UiImage>()
                    ->texture == loading().StarOn)
                ++n;
        return n;
    }
};

// The second argument picks the form: 0 is the mission briefing and 1 the refuel stop, which share
// one panel.
TEST_F(LoadingTest, MissionFormShowsTheBriefingAndGoals) {
    loading().showLoadingMission(true, 0);
    h.step();
    for (const char* t :
         {"- 任务 4 - ", "巡逻教堂", "完成巡逻", "完成课程", "尽可能快", "不要触摸锥体 !",
          ": 时间 <= 45 秒", ": 时间 <= 2.5 秒", ": 任务完成", "加载中"})
        EXPECT_TRUE(shows(t)) << t;
    EXPECT_FALSE(shows("加油")) << "the refuel form is hidden";
    EXPECT_EQ(ads().count(RequestKind::Interstitial), 0) << "loading requests none on opening";
}

TEST_F(LoadingTest, BestRatingLightsUpToThreeStars) {
    // The last pair covers a stored rating above the scale: 5 must light three stars, as 3 does.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 3}};
    for (const auto& [stored, lit] : cases) {
        engine().prefs().setInt("mission_7", stored);
        loading().showLoadingMission(true, 0);
        EXPECT_EQ(litStars(), lit) << "stored " << stored;
    }
}

TEST_F(LoadingTest, DotsCycleEveryTwoTenthsAndGoShowsAfterTheWait) {
    loading().showLoadingMission(true, 0);
    // A text is added only when it differs from the last one seen, so the many frames between two
    // changes leave a single entry.
    std::vector<std::string> seen{loadingText()};
    while (loading().elapsed() < 2.5f) {
        h.step();
        if (loadingText() != seen.back()) seen.push_back(loadingText());
    }
    // The dots go 0, 1, 2, 3, 2, 1 and start over, six changes of 0.2 s or 1.2 s a round. The
    // ninth text is due at about 1.6 s, so the loop up to 2.5 s sees all nine and some more, which
    // is why only the start is compared.
    const std::vector<std::string> cycle{"加载中",  "加载中.", "加载中..", "加载中...", "加载中..",
                                         "加载中.", "加载中",  "加载中.",  "加载中.."};
    ASSERT_GE(seen.size(), cycle.size());
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 9), cycle);

    EXPECT_FALSE(visible("BtGo"));
    EXPECT_TRUE(visible("BtLoading"));
    // Still waiting at 3.75 s and done 0.1 s later, which brackets the 3.8 s that the refuel bar
    // is measured against.
    while (loading().elapsed() < 3.75f)
        h.step();
    EXPECT_FALSE(visible("BtGo"));
    h.runFor(0.1f);
    EXPECT_TRUE(visible("BtGo"));
    EXPECT_FALSE(visible("BtLoading"));
    EXPECT_FALSE(loading().enabled()) << "the wait is over: no more frame updates";
}

TEST_F(LoadingTest, ReopeningRestartsTheWait) {
    loading().showLoadingMission(true, 0);
    h.runFor(4);
    ASSERT_TRUE(visible("BtGo"));
    // Opened again without closing, after the first wait has run out. If the clock went on from 4
    // s, the button would show at once; after a true restart it is still hidden at 3.5 s.
    loading().showLoadingMission(true, 0);
    EXPECT_FALSE(visible("BtGo"));
    EXPECT_EQ(loading().dotStep(), 0);
    EXPECT_EQ(loading().elapsed(), 0);
    h.runFor(3.5f);
    EXPECT_FALSE(visible("BtGo"));
}

TEST_F(LoadingTest, NoWaitWithoutAdvertising) {
    Config::NOADS = true;
    loading().showLoadingMission(true, 0);
    h.step();
    EXPECT_TRUE(visible("BtGo"));
}

TEST_F(LoadingTest, ButtonsCallTheMissionManager) {
    Config::NOADS = true;
    loading().showLoadingMission(true, 0);
    h.step();
    ASSERT_TRUE(press("LoadingMissionBox/UILoadingMission/Body/Buttons/BtGo"));
    // Abort can be pressed after go because the recording manager only notes the call and leaves
    // the dialog open.
    ASSERT_TRUE(press("LoadingMissionBox/UILoadingMission/Body/Buttons/BtAbort"));
    loading().showLoadingMission(true, 1);
    h.step();
    ASSERT_TRUE(press("LoadingMissionBox/UIRefuel/Body/Buttons/BtGoFUEL"));
    EXPECT_EQ(missions->calls,
              (std::vector<std::string>{"onClickLaunchMission", "onClickAbortMission",
                                        "onClickLoadingRefuelEnd"}));
}

// During the wait BtGo is inactive, while BtLoading is visible and must still refuse the click.
TEST_F(LoadingTest, WaitingPlaceholderTakesNoClick) {
    loading().showLoadingMission(true, 0);
    h.step();
    EXPECT_FALSE(press("LoadingMissionBox/UILoadingMission/Body/Buttons/BtGo"));
    EXPECT_FALSE(press("LoadingMissionBox/UILoadingMission/Body/Buttons/BtLoading"));
    EXPECT_TRUE(missions->calls.empty());
}

TEST_F(LoadingTest, ClosingRequestsItsInterstitialAndResumesAudioUnlessMuted) {
    hv::AudioSystem& audio = *hv::AudioSystem::find();
    loading().showLoadingMission(true, 0);
    EXPECT_TRUE(audio.paused());
    loading().showLoadingMission(false, 0);
    EXPECT_FALSE(audio.paused());
    EXPECT_EQ(ads().placements(RequestKind::Interstitial), std::vector<int>{162});
    EXPECT_TRUE(openPanels().empty());

    // With everything muted, closing must leave the audio paused. The request log is not cleared
    // in between, so the second closing adds a second 162 to the list.
    Config::muteAll = true;
    loading().showLoadingMission(true, 1);
    loading().showLoadingMission(false, 1);
    EXPECT_TRUE(audio.paused());
    EXPECT_EQ(ads().placements(RequestKind::Interstitial), (std::vector<int>{162, 162}));
}

TEST_F(LoadingTest, RefuelFormShowsTheTripAndFillsItsBar) {
    Config::DistanceKM = 12.345f;
    Config::MaxSpeed = 20.2f;  // × 3.1 = 62.62
    engine().prefs().setInt("findstars", 4);
    loading().showLoadingMission(true, 1);
    h.step();
    EXPECT_TRUE(shows("总行程: 12.3 千米"));
    EXPECT_TRUE(shows("最大速度: 63 千米/时"));
    EXPECT_TRUE(shows("获得星星: 4 / 10"));
    EXPECT_FALSE(shows("巡逻教堂"));
    hv::UiImage* bar = obj("foregroundProgress")->getComponent<hv::UiImage>();
    // Together with the single step above this is just over 1.9 s, half of 3.8 s; the tolerance of
    // 0.02 absorbs the extra frame. Two more seconds pass the end of the wait, where the bar must
    // stop at exactly 1.
    h.runFor(1.9f);
    EXPECT_NEAR(bar->fillAmount(), loading().elapsed() / 3.8f, 1e-5f);
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.02f);
    EXPECT_FALSE(visible("BtGoFUEL"));
    h.runFor(2);
    EXPECT_EQ(bar->fillAmount(), 1.f);
    EXPECT_TRUE(visible("BtGoFUEL"));
    EXPECT_TRUE(shows("加油") || shows("加油.") || shows("加油..") || shows("加油..."));
}

}  // namespace
}  // namespace game::test
