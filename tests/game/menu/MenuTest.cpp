// The main menu played headless: the privacy gate, the screens, the sound option, the world's
// background load with its dots and play button, the back key, the music and the quit dialog.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "MenuFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/gui/GuiTexture.h"
#include "engine/gui/UiImage.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/Config.h"
#include "game/core/PrefKeys.h"
#include "game/menu/Menu46.h"
#include "game/menu/Toast.h"
#include "game/player/CarInfo.h"
#include "game/player/PlayerMove.h"

namespace game::test {
namespace {

using ads::RequestKind;

class MenuScene : public MenuTest {
protected:
    // Searches again on each call, because entering a scene or leaving the loading screen replaces
    // the menu object. A reference kept across such a change would still mean the earlier menu.
    Menu46& menu() {
        Menu46* m = hv::findObjectOfType<Menu46>();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    // The box starts ticked, so a single click clears it. A failed ASSERT here leaves only this
    // helper, not the calling test, which runs on with the failure recorded.
    void untickPrivacy() {
        hv::UiToggle* box = menu().tg.get();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(clickOn("tg"));
        ASSERT_FALSE(box->isOn());
    }
    /// A world that loads in a few frames: the menu's part ends where the world's starts.
    void standInWorld() {
        // The name must be the one the menu loads, so this has to run before play is clicked. The
        // single object it creates is the mark by which tests tell that the world was really
        // activated.
        engine().scenes().registerScene("FreeFlight", [] { hv::createObject("WorldStandIn"); });
    }
    /// Waits until the play button of the loading screen shows.
    void waitForWorld() {
        // StepLoading is 1 while the world loads and 2 once it is ready. The limit of 20 frames
        // turns a load that never finishes into a failed assertion below instead of an endless
        // loop.
        for (int i = 0; i < 20 && menu().StepLoading != 2; ++i)
            h.step(1);
        ASSERT_EQ(menu().StepLoading, 2);
    }
};

TEST_F(MenuScene, OpensOnTheTitleScreenWithTheStatistics) {
    // Stored before the scene is entered, since the labels are compared straight after its first
    // frames.
    hv::prefs().setFloat("distancekm", 12.25f);
    hv::prefs().setFloat("maxspeed", 40.2f);  // × 3.1 = 124.62 km/h
    hv::prefs().setInt("findstars", 3);
    hv::prefs().setInt("stars", 17);
    enter("Menu");
    Menu46& m = menu();
    EXPECT_EQ(m.StepDraw, "Menu");
    // 12.25 is exact in binary, so this pins the rounding of a tie: half goes up to 12.3, where
    // plain printf rounding to even would give 12.2. The speed below is rounded too, as cutting
    // 124.62 off would show 124.
    EXPECT_EQ(m.KMtext->text, "总行程: 12.3 千米");
    EXPECT_EQ(m.Speedtext->text, "最大速度: 125 千米/时");
    EXPECT_EQ(m.Startext->text, "获得星星: 3 / 10");
    EXPECT_EQ(m.StarNbLabel->text, ": 17");
    EXPECT_EQ(m.tip->text, "健康游戏忠告\n" + ads().noticeText());
    EXPECT_TRUE(ads().started());
    EXPECT_EQ(ads().count(RequestKind::Command, 904), 1);
    // The lookup finds active objects only, so a screen that exists but is switched off counts as
    // not shown.
    EXPECT_TRUE(shown("uiMenu") && shown("IASi6") && shown("Player"));
    EXPECT_FALSE(shown("uiOption") || shown("uiAbout") || shown("uiLoading") || shown("uiPub"));
    EXPECT_FALSE(shown("more")) << "ad state 902 is off by default";
    const hv::Rect promo = m.IASi6->pixelInset;
    // The promo picture scales with the screen width and keeps its shape: at a ratio of 1 it is
    // 175 wide and 280 high.
    EXPECT_FLOAT_EQ(promo.width, 175 * Config::WidthRatio);
    EXPECT_FLOAT_EQ(promo.height, 1.6f * promo.width);
}

TEST_F(MenuScene, PrivacyGateStopsPlayOptionsAndGarageButNotAbout) {
    standInWorld();
    enter("Menu");
    untickPrivacy();
    for (const char* button : {"BtPlay", "BtOption", "BtGarage"}) {
        SCOPED_TRACE(button);
        // Emptied in each round, so that the single message counted below belongs to this button
        // and not to the one before.
        ads().clearRequests();
        const int before = clicks();
        ASSERT_TRUE(clickOn(button));
        // This has to be an ASSERT: the next line takes the last request, which must not be done
        // on an empty list.
        ASSERT_EQ(ads().count(RequestKind::Message), 1);
        EXPECT_EQ(ads().requests().back().detail, "请阅读并接受《隐私政策》");
        EXPECT_EQ(ads().count(RequestKind::Command, 905), 0);
        EXPECT_EQ(ads().count(RequestKind::Interstitial), 0);
        EXPECT_EQ(menu().StepDraw, "Menu");
        EXPECT_EQ(menu().StepLoading, 0);
        EXPECT_EQ(clicks(), before) << "a refused gate does nothing else";
        ads().closeMessage();
        // Two more frames give a scene change that was only queued, such as the garage's, time to
        // happen before the scene name is checked.
        h.step(2);
        EXPECT_EQ(hv::activeSceneName(), "Menu");
    }
    // The box is still unticked here, so the credits open without the gate being asked.
    ads().clearRequests();
    ASSERT_TRUE(clickOn("BtAbout"));
    EXPECT_EQ(menu().StepDraw, "About");
    EXPECT_TRUE(shown("uiAbout"));
    EXPECT_EQ(ads().count(RequestKind::Message), 0);
}

TEST_F(MenuScene, TickedBoxLetsPlayThroughWithItsCommandAndInterstitial) {
    standInWorld();
    enter("Menu");
    ASSERT_TRUE(clickOn("BtPlay"));
    EXPECT_EQ(menu().StepDraw, "Loading");
    EXPECT_EQ(ads().count(RequestKind::Command, 905), 1);
    // Comparing the whole list checks the count as well as the placement: a second interstitial
    // would fail here too.
    EXPECT_EQ(ads().placements(RequestKind::Interstitial), std::vector<int>{160});
    EXPECT_FALSE(shown("Player")) << "the showcase car leaves with the title screen";
}

TEST_F(MenuScene, BoxHiddenWhenTheServiceDoesNotAskForItAndTheGatePasses) {
    standInWorld();
    // Must come before the scene is entered, because the menu decides at its start whether the box
    // is shown.
    ads().setAdState("400", {"0"});
    enter("Menu");
    EXPECT_FALSE(shown("tg"));
    // The hidden box cannot be found by name any more, but the menu still holds it, and it has to
    // stay on for the gate to pass.
    ASSERT_NE(menu().tg.get(), nullptr);
    EXPECT_TRUE(menu().tg->isOn());
    menu().onClickOption();
    EXPECT_EQ(menu().StepDraw, "Option");
    EXPECT_EQ(ads().count(RequestKind::Message), 0);
    EXPECT_EQ(ads().count(RequestKind::Command, 905), 1);
}

TEST_F(MenuScene, MoreGamesButtonFollowsAdState902) {
    ads().setAdState("902", {"1", "extra"});
    enter("Menu");
    ASSERT_TRUE(clickOn("more"));
    EXPECT_EQ(ads().count(RequestKind::Command, 902), 1);
}

TEST_F(MenuScene, SoundToggleStoresMuteAllAndHoldsTheAudioAtOnce) {
    enter("Menu");
    ASSERT_TRUE(clickOn("BtOption"));
    hv::AudioSystem* audioSystem = hv::AudioSystem::find();
    ASSERT_FALSE(audioSystem->paused());

    ASSERT_TRUE(clickOn("optSound"));
    EXPECT_TRUE(Config::muteAll);
    EXPECT_TRUE(audioSystem->paused());
    h.restart();  // what was saved reaches the next process
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(hv::prefs().getInt("muteall", -1), 1);
}

TEST_F(MenuScene, MutedAudioStaysHeldWhenTheGameComesBackAndUnmutingReleasesIt) {
    enter("Menu");
    ASSERT_TRUE(clickOn("BtOption"));
    ASSERT_TRUE(clickOn("optSound"));
    hv::AudioSystem* audioSystem = hv::AudioSystem::find();
    audioSystem->setPaused(false);  // as a platform may do when the game is brought back
    // The hold was lifted by hand just above, so only this round of pause and resume can have put
    // it back.
    engine().applicationPause(true);
    engine().applicationPause(false);
    EXPECT_TRUE(audioSystem->paused());

    ASSERT_TRUE(clickOn("optSound"));
    EXPECT_FALSE(Config::muteAll);
    EXPECT_FALSE(audioSystem->paused());
    EXPECT_EQ(hv::prefs().getInt("muteall", -1), 0);
}

TEST_F(MenuScene, LeftHandAndDriveMusicTogglesStoreTheirSettings) {
    struct Case {
        const char* toggle;
        const char* key;
        bool* setting;
    };
    // The cases point at the live Config values, so each check after a click reads what the
    // handler has just written.
    const Case cases[] = {{"optLefthand", "lefthand", &Config::leftHand},
                          {"optDriveMusic", "drivemusic", &Config::driveMusic}};
    enter("Menu");
    ASSERT_TRUE(clickOn("BtOption"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle);
        EXPECT_FALSE(*c.setting) << "off unless asked for";
        ASSERT_TRUE(clickOn(c.toggle));
        EXPECT_TRUE(*c.setting);
        EXPECT_EQ(hv::prefs().getInt(c.key, -1), 1);
        ASSERT_TRUE(clickOn(c.toggle));
        EXPECT_FALSE(*c.setting);
        EXPECT_EQ(hv::prefs().getInt(c.key, -1), 0);
    }
}

TEST_F(MenuScene, TogglesStartFromTheSettingsWithoutRewritingThem) {
    // All three are stored as on, the opposite of their defaults, so a toggle that ignored its
    // setting would show up as off.
    hv::prefs().setInt("muteall", 1);
    hv::prefs().setInt("lefthand", 1);
    hv::prefs().setInt("drivemusic", 1);
    enter("Menu");
    EXPECT_TRUE(menu().optSound->isOn());
    EXPECT_TRUE(menu().optLefthand->isOn());
    EXPECT_TRUE(menu().optDriveMusic->isOn());
    EXPECT_EQ(clicks(), 0) << "setting the toggles ran no handler";
}

TEST_F(MenuScene, LoadingDotsGrowAndShrinkInASixStepCycle) {
    standInWorld();
    enter("Menu");
    ASSERT_TRUE(clickOn("BtPlay"));
    // A world that takes its time: the dots run for as long as the load does.
    menu().loadingLevel.reset();
    // Only changes of the text are collected, not one entry per frame. The first dot step writes
    // the label without dots, which equals the scene's own text, so the two merge into one entry.
    std::vector<std::string> seen = {menu().Loading->text};
    for (int i = 0; i < 200; ++i) {
        h.step(1);
        const std::string& text = menu().Loading->text;
        if (seen.back() != text) seen.push_back(text);
    }
    // One starting entry and two rounds of six changes make 13 entries. At 0.2 s a step the last
    // one is written after about 2.6 s, which the 200 frames above have to cover.
    const std::vector<std::string> expected = {"加载中",  // as the scene sets it
                                               "加载中.",   "加载中..", "加载中...", "加载中..",
                                               "加载中.",   "加载中",   "加载中.",   "加载中..",
                                               "加载中...", "加载中..", "加载中.",   "加载中"};
    // Checked before the resize, which would otherwise fill a list that is too short with empty
    // strings; a longer one is cut to the two rounds.
    ASSERT_GE(seen.size(), expected.size());
    seen.resize(expected.size());
    EXPECT_EQ(seen, expected);
}

TEST_F(MenuScene, DotStepsRunEveryFifthOfASecond) {
    enter("Menu");
    Menu46& m = menu();
    m.StepLoading = 1;  // loading with no load behind it keeps the dots going
    m.Loading->text.clear();
    h.runFor(0.15f);
    EXPECT_EQ(m.Loading->text, "") << "the first step comes after 0.2 s";
    // 0.15 s and 0.1 s make 0.25 s, past the first step at 0.2 s and short of the second at 0.4 s,
    // so exactly one step has run.
    h.runFor(0.1f);
    EXPECT_EQ(m.Loading->text, "加载中");
    EXPECT_EQ(m.StepLoadingLabel, 1);
}

TEST_F(MenuScene, PlayButtonShowsOnceTheWorldIsLoadedAndEntersIt) {
    standInWorld();
    enter("Menu");
    ASSERT_TRUE(clickOn("BtPlay"));
    EXPECT_TRUE(shown("BtLoading"));
    EXPECT_FALSE(shown("BtGo"));
    // Holding a share of the load lets the test read its progress later, whatever the menu does
    // with its own pointer.
    const std::shared_ptr<hv::AsyncOperation> load = menu().loadingLevel;
    ASSERT_NE(load, nullptr);
    // With activation withheld the load stops at 0.9 and the scene does not change until the play
    // button allows it.
    EXPECT_FALSE(load->allowSceneActivation);
    waitForWorld();
    EXPECT_NEAR(load->progress, 0.9f, 1e-6) << "held back at 0.9";
    h.step(10);
    EXPECT_EQ(hv::activeSceneName(), "Menu") << "the world waits for the player";

    ASSERT_TRUE(clickOn("BtGo"));
    EXPECT_EQ(hv::activeSceneName(), "FreeFlight");
    EXPECT_TRUE(shown("WorldStandIn"));
}

TEST_F(MenuScene, PlayLeadsIntoTheWorldWithThePlayersCar) {
    // The game's own world when it is there; a start-up that spawns the car stands in for it
    // otherwise.
    if (!engine().scenes().hasScene("FreeFlight"))
        engine().scenes().registerScene("FreeFlight", [] {
            hv::createObject("StartUp")->addComponent<StartUp>()->initCAR = true;
        });
    enter("Menu");
    ASSERT_TRUE(clickOn("BtPlay"));
    waitForWorld();
    ASSERT_TRUE(clickOn("BtGo"));
    EXPECT_EQ(hv::activeSceneName(), "FreeFlight");
    // The showcase car of the menu is called Player as well, so the name alone does not prove that
    // the driving car was spawned.
    hv::GameObject* car = active("Player");
    ASSERT_NE(car, nullptr);
    EXPECT_NE(car->getComponent<PlayerMove>(), nullptr) << "the driving car, not the showcase";
}

TEST_F(MenuScene, BackKeyOnTheLoadingScreenReturnsToAFreshMenuAndStaysThere) {
    standInWorld();
    // Leaving is tried both in the middle of the load and after it has finished and waits at 0.9,
    // as a finished load could still take over once let go.
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "world ready" : "world loading");
        enter("Menu");
        // The id is kept instead of a pointer, because the first menu is gone by the time the two
        // are compared.
        const hv::ObjectId first = menu().objectId();
        ASSERT_TRUE(clickOn("BtPlay"));
        if (ready) waitForWorld();
        backKey();
        EXPECT_EQ(hv::activeSceneName(), "Menu");
        Menu46* fresh = &menu();
        EXPECT_NE(fresh->objectId(), first) << "the menu scene was loaded again";
        EXPECT_EQ(fresh->StepDraw, "Menu");
        EXPECT_EQ(fresh->StepLoading, 0);
        // The abandoned load never takes over later.
        h.step(15);
        EXPECT_EQ(hv::activeSceneName(), "Menu");
        EXPECT_FALSE(shown("WorldStandIn"));
    }
}

TEST_F(MenuScene, AbortButtonOfTheLoadingScreenReturnsToTheMenu) {
    standInWorld();
    enter("Menu");
    ASSERT_TRUE(clickOn("BtPlay"));
    ASSERT_TRUE(clickOn("BtAbort"));
    // Ten frames give the abandoned load a chance to switch scenes, which would show in the scene
    // name.
    h.step(10);
    EXPECT_EQ(hv::activeSceneName(), "Menu");
    EXPECT_EQ(menu().StepDraw, "Menu");
}

TEST_F(MenuScene, BackKeyElsewhereReturnsToTheTitleAndNeverQuits) {
    enter("Menu");
    for (const char* screen : {"BtOption", "BtAbout", "BtQuit"}) {
        SCOPED_TRACE(screen);
        ASSERT_TRUE(clickOn(screen));
        // Counted after the click that opened the screen, so the one extra click below is that of
        // the back key.
        const int before = clicks();
        backKey();
        EXPECT_EQ(menu().StepDraw, "Menu");
        EXPECT_TRUE(shown("uiMenu"));
        EXPECT_FALSE(shown("uiPubQuit"));
        EXPECT_EQ(clicks(), before + 1);
    }
    // This press comes on the title screen itself, where there is nothing left to go back to.
    backKey();
    EXPECT_FALSE(engine().quitRequested());
    EXPECT_EQ(hv::activeSceneName(), "Menu");
}

TEST_F(MenuScene, GarageButtonCarriesTheMusicPosition) {
    Config::AudioTime = 3.5f;
    enter("Menu");
    hv::AudioSource* music = menu().gameObject().getComponent<hv::AudioSource>();
    ASSERT_TRUE(music->isPlaying());
    // Not an exact match, because the music has already played on during the frames that entering
    // runs.
    EXPECT_GE(music->time(), 3.5f);
    h.runFor(1);
    const float at = music->time();
    ASSERT_TRUE(clickOn("BtGarage"));
    EXPECT_EQ(hv::activeSceneName(), "Garage");
    EXPECT_NEAR(Config::AudioTime, at, 0.05f);
    hv::AudioSource* garageMusic =
        hv::GameObject::find("Main Camera")->getComponent<hv::AudioSource>();
    ASSERT_NE(garageMusic, nullptr);
    EXPECT_TRUE(garageMusic->isPlaying());
    EXPECT_NEAR(garageMusic->time(), at, 0.1f);
}

TEST_F(MenuScene, MusicStaysOffWhenTheMusicSettingIsOff) {
    hv::prefs().setInt("mutemusic", 1);
    enter("Menu");
    EXPECT_FALSE(menu().gameObject().getComponent<hv::AudioSource>()->isPlaying());
}

TEST_F(MenuScene, AboutOffersThePrivacyPolicyPage) {
    enter("Menu");
    ASSERT_TRUE(clickOn("BtAbout"));
    ASSERT_TRUE(clickOn("BtPrivacy"));
    EXPECT_TRUE(ads().privacyPolicyOpen());
    ads().closePrivacyPolicy();
    h.step(1);
    ASSERT_TRUE(clickOn("BtBack"));
    EXPECT_EQ(menu().StepDraw, "Menu");
}

// One stored state and the answer expected for it. The ratings are written to the store as they
// stand, so values outside 0 to 3 reach the menu's own limiting.
struct QuitCase {
    int ratings[3];  // best ratings of the first three missions
    int alreadyRate;
    bool offersRating;
};

TEST_F(MenuScene, QuitDialogOffersTheRatingOnlyToPlayersWhoDoWellAndHaveNotRated) {
    const QuitCase cases[] = {
        {{3, 3, 1}, 0, true},   // 7 > 6
        {{3, 3, 0}, 0, false},  // 6 is not enough
        {{3, 3, 3}, 1, false},  // already rated
        {{3, 3, 3}, 2, true},   // only 1 means rated
        // A damaged store: each rating counts for 0 to 3, so the sum can neither overflow nor
        // turn negative (INT_MAX twice would wrap to -2).
        {{INT_MAX, INT_MAX, 1}, 0, true},
        {{INT_MIN, 3, 3}, 0, false},
    };
    for (const QuitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.ratings[0]) + " " + std::to_string(c.ratings[1]) + " " +
                     std::to_string(c.ratings[2]));
        // Clears what the case before stored, so each case starts from an empty store.
        hv::prefs().deleteAll();
        enter("Menu");  // the catalogue exists from the first scene on
        for (int i = 0; i < 3; ++i)
            hv::prefs().setInt(PrefKeys::mission(Config::AllMissions[i].Id), c.ratings[i]);
        hv::prefs().setInt("already_rate", c.alreadyRate);
        // Entered a second time because the offer is worked out from the stored ratings when the
        // menu starts; the first visit only supplied the mission ids used as keys.
        enter("Menu");
        EXPECT_EQ(menu().offerRating, c.offersRating);
        ASSERT_TRUE(clickOn("BtQuit"));
        EXPECT_TRUE(menu().quitDialogOpen());
        EXPECT_EQ(shown("uiPubQuitYNR"), c.offersRating);
        EXPECT_EQ(shown("uiPubQuitYN"), !c.offersRating);
    }
}

TEST_F(MenuScene, QuitDialogAnswers) {
    enter("Menu");
    // Three ratings of 3 add up to 9, above the limit of 6, so the dialog with the rating button
    // is the one that opens.
    for (int i = 0; i < 3; ++i)
        hv::prefs().setInt(PrefKeys::mission(Config::AllMissions[i].Id), 3);
    enter("Menu");
    ASSERT_TRUE(menu().offerRating);

    ASSERT_TRUE(clickOn("BtQuit"));
    ASSERT_TRUE(clickOn("BtRate"));
    // Rating is stored at once and leaves the dialog open, which is why it still has to be
    // answered with no.
    EXPECT_EQ(hv::prefs().getInt("already_rate", 0), 1);
    ASSERT_TRUE(clickOn("BtNo"));
    EXPECT_FALSE(menu().quitDialogOpen());
    EXPECT_EQ(menu().StepDraw, "Menu");
    EXPECT_FALSE(engine().quitRequested());

    ASSERT_TRUE(clickOn("BtQuit"));
    ASSERT_TRUE(clickOn("BtYes"));
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(MenuScene, WindowCloseAsksFirstThenLetsTheSecondCloseThrough) {
    // The desktop backend asks the engine's close handler when the window is closed.
    enter("Menu");
    // Asking has an effect: the first call opens the dialog and holds the close back, and the call
    // further down gets another answer because the dialog is open.
    EXPECT_TRUE(engine().closeIntercepted());
    EXPECT_TRUE(menu().quitDialogOpen());
    EXPECT_TRUE(shown("uiPubQuitYN"));
    EXPECT_FALSE(engine().closeIntercepted()) << "closing again while asked closes the window";
    ASSERT_TRUE(engine().loadSceneNow("Empty"));
    EXPECT_FALSE(engine().closeIntercepted()) << "outside the menu nothing asks";
}

class ShowcaseCar : public MenuScene {};

TEST_F(ShowcaseCar, IsTheSelectedCarInThePlayersPaintOnTheTurningTable) {
    hv::prefs().setInt("car", 3);
    hv::prefs().setFloat("color-r", 0.1f);
    hv::prefs().setFloat("color-g", 0.8f);
    hv::prefs().setFloat("color-b", 0.3f);
    enter("Menu");
    hv::GameObject* car = active("Player");
    ASSERT_NE(car, nullptr);
    auto* info = car->getComponent<CarInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->ID, "car3");
    const hv::Color paint = info->MainTexture->color();
    EXPECT_FLOAT_EQ(paint.g, 0.8f);
    EXPECT_FLOAT_EQ(paint.b, 0.3f);

    hv::GameObject* marker = hv::GameObject::find("CarMenu");
    ASSERT_NE(marker, nullptr);
    // Compared by distance with a small tolerance, since a position worked out through transforms
    // need not match to the last bit.
    EXPECT_LT(hv::Vector3::distance(car->transform().position(), marker->transform().position()),
              1e-4f);
    EXPECT_EQ(car->transform().localScale(), marker->transform().localScale());
    const float yaw = car->transform().eulerAngles().y;
    h.runFor(1);
    // deltaAngle takes the short way round, so a turn from 350 to 10 degrees counts as 20 and not
    // 340. The absolute value accepts either direction.
    EXPECT_GT(std::abs(hv::mathf::deltaAngle(yaw, car->transform().eulerAngles().y)), 5.f)
        << "the turntable turns the car";
}

TEST_F(ShowcaseCar, CarThatCannotBePaintedKeepsItsOwnColour) {
    hv::prefs().setInt("car", 9);
    enter("Menu");
    auto* info = active("Player")->getComponent<CarInfo>();
    ASSERT_NE(info, nullptr);
    // The test rests on car 9 being one that cannot be painted; if that changes, it stops here
    // instead of failing on the colours.
    ASSERT_FALSE(info->canColor);
    EXPECT_EQ(info->MainTexture->color(), info->defaultColor);
    // Shows that the car's own colour differs from the player's paint, without which the check
    // above would prove nothing.
    EXPECT_NE(info->MainTexture->color(), Config::COLORCAR);
}

// Acts as a write on a full disk, reporting it as POSIX does with -1 and errno set to ENOSPC.
ssize_t noSpace(int, const void*, size_t) {
    errno = ENOSPC;
    return -1;
}

TEST_F(MenuScene, StoreProblemsAreToldOnceEachWithoutStoppingPlay) {
    const auto toastText = [] {
        hv::GameObject* box = hv::GameObject::find("Toast");
        return box ? box->getComponentInChildren<hv::UiText>()->text : std::string("<hidden>");
    };
    enter("Menu");
    EXPECT_EQ(toastText(), "<hidden>") << "a sound store says nothing";

    // A damaged file at start, then a disk that fills up.
    hv::PlayerPrefs& prefs = hv::prefs();
    // The failures below are provoked, so their log messages are swallowed.
    prefs.setLogger([](const std::string&) {});
    std::FILE* f = std::fopen(prefs.path().c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("garbage", f);
    std::fclose(f);
    // Loading again from the spoiled file makes the store notice the damage. This and the failed
    // save must both happen before the menu is entered, as one toast reports them together.
    EXPECT_FALSE(prefs.load());
    hv::FileOps full;
    // Only writing is replaced; the other file operations keep their defaults.
    full.write = noSpace;
    prefs.setFileOps(full);
    EXPECT_FALSE(prefs.save());

    enter("Menu");
    EXPECT_EQ(toastText(), "存档已损坏，已恢复默认；进度无法保存");
    EXPECT_TRUE(shown("BtPlay")) << "the menu stays usable";
    h.runFor(Toast::kShowSeconds + 0.5f);
    EXPECT_EQ(toastText(), "<hidden>");
    // A new failure after the toast has gone: the same problem must not be announced a second
    // time.
    EXPECT_FALSE(prefs.save());
    enter("Menu");
    EXPECT_EQ(toastText(), "<hidden>") << "told once per run";
    // Puts the default file operations back, so that later saves no longer go through noSpace.
    prefs.setFileOps({});
}

}  // namespace
}  // namespace game::test
