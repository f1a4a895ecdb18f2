/*
 * Opens the win, loss and crash dialogs and checks their texts, sounds, promotion, advertising
 * requests and stored ratings. A win runs in stages: showWin(true) plays a jingle, the dialog
 * opens and the rating is stored a second later, and then the stars grow in. A loss or a crash
 * opens within the next frame. The best rating of a mission lives in the preferences, while the
 * total is kept both there and in Config::STARS. Buttons end in the recording mission manager, so
 * they are checked by the calls it received.
 */
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/gui/GuiTexture.h"
#include "engine/gui/UiImage.h"
#include "engine/gui/UiText.h"
#include "game/core/Config.h"
#include "game/core/PrefKeys.h"
#include "game/core/RunState.h"
#include "game/ui/LostGui.h"
#include "game/ui/ManageDialog.h"
#include "game/ui/WinGui.h"
#include "game/ui/Write.h"

namespace game::test {
namespace {

using ads::RequestKind;

class WinTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        OneMission& m = useMission(Config::typeFollowMe, 30, 45);
        m.starmsg = "最大行程";
        m.starunite = "米";
        m.star3 = 30;
        m.star2 = 45;
        RunState::setForTests(MissionStep::End);
        RunState::setForTests(Step::WinMission);
    }
    // Runs just past the one-second wait, so on return the dialog is open and the rating stored,
    // but the stars have not started to grow.
    void winWith(int stars) {
        Config::winNbStar = stars;
        Config::winScore = "28.5";
        win().showWin(true);
        h.runFor(1.05f);
    }
    hv::GameObject* star(int i) const {
        return &obj("WinBox")->transform().find("Body/Star" + std::to_string(i))->gameObject();
    }
    // Counts by texture and not by visibility, as unlit stars are on screen too.
    int lit() const {
        int n = 0;
        for (int i = 1; i <= 3; ++i)
            if (star(i)->getComponent<hv::UiImage>()->texture == win().StarOn) ++n;
        return n;
    }
    // Sources are told apart only by their order on "DialogSounds": 0 is the win jingle, 1 the
    // star sound and 2 the loss. Adding one in front shifts the others.
    hv::AudioSource* sound(int i) const {
        std::vector<hv::AudioSource*> s;
        obj("DialogSounds")->getComponents(s);
        return s[static_cast<size_t>(i)];
    }
};

TEST_F(WinTest, JingleFirstThenTheDialogASecondLater) {
    // Two stars, although 28.5 is below the 30 of the best line: the dialog lights what winNbStar
    // says and does not rate the score itself.
    Config::winNbStar = 2;
    Config::winScore = "28.5";
    win().showWin(true);
    EXPECT_TRUE(sound(0)->isPlaying()) << "win jingle";
    // 0.95 s and then 1.05 s in all bracket the one-second delay, which leaves room for the length
    // of a frame.
    h.runFor(0.95f);
    EXPECT_TRUE(openPanels().empty());
    EXPECT_EQ(engine().prefs().getInt("mission_7", 0), 0) << "nothing stored yet";
    h.runFor(0.1f);
    EXPECT_EQ(openPanels(), std::vector<std::string>{"WinBox"});
    EXPECT_EQ(ads().placements(RequestKind::Interstitial), std::vector<int>{122});
    EXPECT_TRUE(shows("任务完成 !"));
    EXPECT_TRUE(shows("最大行程 : 28.5 米"));
    EXPECT_TRUE(shows(": 最大行程 <= 30 米"));
    EXPECT_TRUE(shows(": 最大行程 <= 45 米"));
    EXPECT_TRUE(shows(": 任务完成"));
    EXPECT_EQ(lit(), 2);
    EXPECT_TRUE(visible("IASAdvertWinLost"));
    auto* promo = obj("IASAdvertWinLost")->getComponent<hv::GuiTexture>();
    EXPECT_EQ(promo->pixelInset.x, 6);
    EXPECT_EQ(promo->pixelInset.y, 480 - 256);
    EXPECT_EQ(promo->pixelInset.width, 250);
}

TEST_F(WinTest, RatingIsRecordedOnlyWhenItBeatsTheBest) {
    struct Round {
        int stars;
        int stored;
        int total;
    };
    // Only the gain over the best is added to the total: 2 stars give 2, then 3 stars add 1 to
    // make 3, while 1 star and a second 3 add nothing.
    const Round rounds[] = {{2, 2, 2}, {3, 3, 3}, {1, 3, 3}, {3, 3, 3}};
    for (const Round& r : rounds) {
        winWith(r.stars);
        EXPECT_EQ(engine().prefs().getInt("mission_7", -1), r.stored) << r.stars;
        EXPECT_EQ(Config::STARS, r.total) << r.stars;
        EXPECT_EQ(engine().prefs().getInt("stars", -1), r.total) << r.stars;
        win().showWin(false);
    }
    h.restart();
    ASSERT_TRUE(engine().prefs().load());
    EXPECT_EQ(engine().prefs().getInt("mission_7", 0), 3) << "written to disk";
    EXPECT_EQ(engine().prefs().getInt("stars", 0), 3);
}

// Both stored numbers are limited when read, before the gain is worked out. In the third case -5
// and INT_MIN both read as 0, so one star gives a rating of 1 and a total of 1.
TEST_F(WinTest, DamagedStoredNumbersNeverOverflowNorGoBackToDisk) {
    const struct {
        int storedRating;
        int storedStars;
        int win;
        int rating;
        int stars;
    } cases[] = {
        {INT_MIN, INT_MAX - 1, 2, 2, PrefKeys::maxStars},  // read as 0 and the full balance
        {INT_MAX, 10, 3, INT_MAX, 10},  // read as 3: nothing beats it, nothing changes
        {-5, INT_MIN, 1, 1, 1},
        {0, 0, INT_MAX, 3, 3},  // a rating never counts for more than three stars
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedRating);
        engine().prefs().setInt("mission_7", c.storedRating);
        engine().prefs().setInt("stars", c.storedStars);
        // The win adds to the total in memory, so that total has to be loaded here through the
        // same limiting read.
        Config::STARS = readPref(engine().prefs(), PrefKeys::stars);
        winWith(c.win);
        EXPECT_EQ(engine().prefs().getInt("mission_7", -1), c.rating);
        EXPECT_EQ(Config::STARS, c.stars);
        EXPECT_EQ(engine().prefs().getInt("stars", -1), c.stars);
        win().showWin(false);
    }
}

TEST_F(WinTest, NoStarsStoreNothing) {
    // Zero stars do not beat a missing rating, which counts as 0, so not even a zero is written
    // and the keys stay absent.
    winWith(0);
    EXPECT_EQ(lit(), 0);
    EXPECT_FALSE(engine().prefs().hasKey("mission_7"));
    EXPECT_FALSE(engine().prefs().hasKey("stars"));
    EXPECT_EQ(Config::STARS, 0);
}

TEST_F(WinTest, OtherMissionsKeepTheirOwnBest) {
    engine().prefs().setInt("mission_3", 3);
    // Only the total in memory is set. Mission 7 has no best yet, so its single star counts in
    // full: 3 + 1 = 4.
    Config::STARS = 3;
    winWith(1);
    EXPECT_EQ(Config::STARS, 4);
    EXPECT_EQ(engine().prefs().getInt("mission_3", 0), 3);
}

TEST_F(WinTest, StarsGrowAndSpinInForOneSecond) {
    winWith(3);
    EXPECT_EQ(star(1)->transform().localScale().x, 0) << "shrunk while waiting";
    // About 1.55 s after showWin the growth has begun; a quarter of a second later the scale must
    // be part of the way, between 0.1 and 0.5.
    h.runFor(0.5f);
    EXPECT_EQ(win().stepDraw(), 1);
    EXPECT_TRUE(sound(1)->isPlaying()) << "star sound";
    h.runFor(0.25f);
    float s = star(1)->transform().localScale().x;
    EXPECT_GT(s, 0.1f);
    EXPECT_LT(s, 0.5f);
    EXPECT_FLOAT_EQ(star(2)->transform().localScale().y, s);
    // A quarter turn or so: Star1 and Star3 turn together, Star2 the other way.
    float z1 = star(1)->transform().localEulerAngles().z;
    float z2 = star(2)->transform().localEulerAngles().z;
    float z3 = star(3)->transform().localEulerAngles().z;
    EXPECT_NEAR(z1, z3, 1e-3f);
    // Opposite turns add up to zero or a whole circle, such as 90 with -90 or 90 with 270, and
    // fmod brings either to 0.
    EXPECT_NEAR(std::fmod(z1 + z2, 360.f), 0, 0.05f);
    EXPECT_GT(z1, 10.f);
    EXPECT_LT(z1, 180.f);
    // By now the second of growth is over. Scale and rotation have to end exactly at 1 and
    // identity, with no rest from the last frame, and the component switches itself off.
    h.runFor(0.8f);
    EXPECT_EQ(win().stepDraw(), 0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(star(i)->transform().localScale().x, 1);
        EXPECT_TRUE(star(i)->transform().localRotation() == hv::Quaternion::identity());
    }
    EXPECT_FALSE(win().enabled());
}

TEST_F(WinTest, LeavingDuringTheJingleStillRecordsAndNeverOpens) {
    Config::winNbStar = 2;
    win().showWin(true);
    h.runFor(0.5f);
    // Closing before the dialog has opened stores the rating at once and cancels the opening. Half
    // a second of the wait was left, so the 2 s that follow would reveal an opening still pending.
    win().showWin(false);
    EXPECT_EQ(engine().prefs().getInt("mission_7", 0), 2);
    h.runFor(2);
    EXPECT_TRUE(openPanels().empty());
    EXPECT_EQ(ads().count(RequestKind::Interstitial, 122), 0);
}

TEST_F(WinTest, LeavingHidesThePromotionAndBringsTheBannerBack) {
    winWith(2);
    win().showWin(false);
    EXPECT_FALSE(visible("IASAdvertWinLost"));
    EXPECT_TRUE(openPanels().empty());
    EXPECT_TRUE(ads().bannerVisible());
}

TEST_F(WinTest, ButtonsCallTheMissionManager) {
    winWith(2);
    // The recorder does not close the dialog, so both buttons can be pressed in one opening.
    ASSERT_TRUE(press("WinBox/Body/Buttons/Continue"));
    ASSERT_TRUE(press("WinBox/Body/Buttons/Retry"));
    EXPECT_EQ(missions->calls,
              (std::vector<std::string>{"onClickWinEndMission", "onClickRetryMission"}));
}

TEST_F(WinTest, ClearsThePendingFailureReason) {
    hud().hasFailedExplication = true;
    hud().failedExplication = "太慢了";
    winWith(1);
    // The whole text has to match, so a leftover reason added below the title would make this
    // fail.
    EXPECT_TRUE(shows("任务完成 !"));
    EXPECT_FALSE(hud().hasFailedExplication);
}

// --- Loss and crash ---

class LostTest : public DialogTest {
protected:
    // Index 2 relies on the same order of sources as the helper in WinTest.
    hv::AudioSource* lossSound() const {
        std::vector<hv::AudioSource*> s;
        obj("DialogSounds")->getComponents(s);
        return s[2];
    }
    std::string retryLabel() const {
        return obj("LostBox")
            ->transform()
            .find("Body/Retry/Text")
            ->gameObject()
            .getComponent<hv::UiText>()
            ->text;
    }
};

// A loss during a mission offers Retry and Abort and asks for an interstitial and a rating prompt,
// whereas the crash dialog below asks for the interstitial only.
TEST_F(LostTest, DuringAMissionRetryAndAbort) {
    useMission(Config::typeRescue);
    RunState::setForTests(MissionStep::InGame);
    hud().hasFailedExplication = true;
    hud().failedExplication = "时间到了";
    lost().showLost(true);
    h.step();
    EXPECT_EQ(openPanels(), std::vector<std::string>{"LostBox"});
    EXPECT_EQ(retryLabel(), "重试任务");
    EXPECT_TRUE(visible("LostBox/Body/Abort"));
    // The reason is part of the same text, after a line break, so one match covers both.
    auto label = drawn("任务失败\n时间到了");
    ASSERT_TRUE(label);
    EXPECT_FLOAT_EQ(label->color.r, 0.88f);
    EXPECT_TRUE(lossSound()->isPlaying());
    EXPECT_TRUE(visible("IASAdvertWinLost"));
    EXPECT_EQ(ads().placements(RequestKind::Interstitial), std::vector<int>{123});
    EXPECT_EQ(ads().count(RequestKind::RatingPrompt), 1);

    ASSERT_TRUE(press("LostBox/Body/Retry"));
    ASSERT_TRUE(press("LostBox/Body/Abort"));
    EXPECT_EQ(missions->calls,
              (std::vector<std::string>{"onClickLostEndRetry", "onClickLostEndAbort"}));
    lost().showLost(false);
    EXPECT_TRUE(openPanels().empty());
    EXPECT_FALSE(visible("IASAdvertWinLost"));
}

TEST_F(LostTest, InFreeDriveOnlyRetry) {
    RunState::setForTests(MissionStep::None);
    lost().showLost(true);
    h.step();
    EXPECT_EQ(retryLabel(), "重试");
    EXPECT_FALSE(visible("LostBox/Body/Abort"));
    // The hidden button refuses the press, so a player in free drive has no way to abort a mission
    // that does not exist.
    EXPECT_FALSE(press("LostBox/Body/Abort"));
}

TEST_F(LostTest, CrashReplacesAnyDialogAndPlaysTheLossSound) {
    // The pause dialog is opened first to show that the crash closes it; its placement 121
    // therefore comes before the crash's 123, which is the one a loss uses too.
    dialogs().showPause(true);
    lost().ShowZhuangChe(true);
    h.step();
    EXPECT_EQ(openPanels(), std::vector<std::string>{"ZhuangCheBox"});
    EXPECT_TRUE(lossSound()->isPlaying());
    EXPECT_FALSE(shows("任务失败"));
    EXPECT_TRUE(shows("发生车祸！"));
    EXPECT_FALSE(visible("IASAdvertWinLost"));
    EXPECT_EQ(ads().placements(RequestKind::Interstitial), (std::vector<int>{121, 123}));
    EXPECT_EQ(ads().count(RequestKind::RatingPrompt), 0);
    ASSERT_TRUE(press("ZhuangCheBox/Body/Retry"));
    // Retry after a crash goes through the same entry point as Retry after a loss.
    EXPECT_EQ(missions->calls, std::vector<std::string>{"onClickLostEndRetry"});
    lost().showLost(false);
    EXPECT_TRUE(openPanels().empty()) << "leaving the loss also hides the crash dialog";
}

TEST_F(LostTest, HomeLoadsTheMenuThenAsksForItsInterstitial) {
    bool built = false;
    engine().scenes().registerScene("Menu", [&] { built = true; });
    lost().showLost(true);
    // Removes the request made by the loss itself, leaving only what Home asks for.
    ads().clearRequests();
    ASSERT_TRUE(press("LostBox/Body/Home"));
    // The request is made during the press, while the scene is built only in the next frame.
    EXPECT_EQ(ads().placements(RequestKind::Interstitial), std::vector<int>{161});
    h.step();
    EXPECT_TRUE(built);
}

}  // namespace
}  // namespace game::test
