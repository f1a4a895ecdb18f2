/*
 * Checks how the game starts: the device class and virtual screen worked out from the display, the
 * settings read from the preference store into Config, the objects that survive scene changes, and
 * the spawning of the player's car. The store is read once and Config then counts as initialised,
 * so a test must write its preferences and screen values before the first StartUp object is
 * created. Later start-ups reuse what is in memory.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Api.h"
#include "engine/render/RenderSystem.h"
#include "game/core/Config.h"
#include "game/flow/StartUp.h"
#include "support/GameFixture.h"

namespace game {
namespace {

using hv::test::GameTest;

// The display values go in first; the rest is the expected result. The real width ratio is the
// longer side divided by 800, even where the virtual width is larger: 2340 / 800 = 2.925, against
// 2340 / 1040 = 2.25 for the other ratio.
struct ScreenCase {
    int w, h;
    float dpi;
    bool tablet, miniTablet, mini;
    float fictifW, fictifH, ratio, widthRealRatio;
};

TEST(ScreenMetricsTest, DeviceClassAndVirtualScreen) {
    const ScreenCase cases[] = {
        {2560, 1600, 320, true, false, false, 800, 500, 3.2f, 3.2f},
        {1280, 720, 294, false, true, false, 800, 450, 1.6f, 1.6f},
        {2340, 1080, 400, true, false, false, 1040, 480, 2.25f, 2.925f},
        {1080, 2340, 400, true, false, false, 1040, 480, 2.25f, 2.925f},  // portrait: same sides
        {854, 480, 160, false, false, false, 800, 449.6487f, 1.0675f, 1.0675f},
        {640, 360, 160, false, false, true, 800, 450, 0.8f, 0.8f},
        {699, 400, 160, false, false, true, 800, 457.7969f, 0.87375f, 0.87375f},
        {700, 400, 160, false, false, false, 800, 457.1429f, 0.875f, 0.875f},
        {1279, 720, 100, false, false, false, 800, 450.3518f, 1.59875f, 1.59875f},
        {2560, 1600, 0, false, false, false, 800, 500, 3.2f, 3.2f},   // unknown density
        {1280, 720, 400, false, false, false, 800, 450, 1.6f, 1.6f},  // 3.2 inches: a phone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "@" + std::to_string(c.dpi));
        ScreenMetrics m = computeScreenMetrics(c.w, c.h, c.dpi);
        EXPECT_EQ(m.Tablette, c.tablet);
        EXPECT_EQ(m.MiniTablette, c.miniTablet);
        EXPECT_EQ(m.Mini, c.mini);
        EXPECT_NEAR(m.FictifWidth, c.fictifW, 1e-3);
        EXPECT_NEAR(m.FictifHeight, c.fictifH, 1e-3);
        EXPECT_NEAR(m.WidthRatio, c.ratio, 1e-4);
        EXPECT_NEAR(m.HeightRatio, c.ratio, 1e-4) << "both ratios come out equal";
        EXPECT_NEAR(m.WidthRealRatio, c.widthRealRatio, 1e-4);
    }
}

class StartUpTest : public GameTest {
protected:
    // The build scope delays awakening until this function returns. Without it StartUp would run
    // as soon as it is added, before initCAR has its value.
    hv::GameObject* startUpObject(bool initCar = false) {
        hv::World::BuildScope build(world());  // as a scene sets fields before awake
        hv::GameObject* obj = hv::createObject("StartUp");
        obj->addComponent<StartUp>()->initCAR = initCar;
        return obj;
    }
    // The factory keeps a pointer to this fixture, so the scene may be loaded only while the test
    // is running.
    void registerScene(const std::string& name, bool initCar) {
        engine().scenes().registerScene(name, [this, initCar] { startUpObject(initCar); });
    }
};

// Nothing is stored, so the values seen are the defaults. The screen is reset as a whole first, so
// the frame rate and the sleep setting are seen to come from the start-up.
TEST_F(StartUpTest, FreshInstallDefaults) {
    engine().screen() = {};
    engine().screen().width = 2340;
    engine().screen().height = 1080;
    engine().screen().dpi = 400;
    startUpObject();
    EXPECT_TRUE(Config::isInitailzed);
    EXPECT_TRUE(Config::Tablette);
    EXPECT_FLOAT_EQ(Config::FictifWidth, 1040);
    EXPECT_EQ(Config::AllMissions.size(), 25u);
    EXPECT_EQ(Config::STARS, 0);
    EXPECT_EQ(Config::CAR, 1);
    EXPECT_NEAR(Config::COLORCAR.r, 124.f / 255.f, 1e-6);
    EXPECT_EQ(Config::COLORCAR.g, 0.f);
    EXPECT_EQ(Config::COLORCAR.a, 1.f);
    EXPECT_EQ(Config::PadMode, 1) << "button controls";
    EXPECT_EQ(Config::Quality, 1) << "high quality";
    EXPECT_FALSE(Config::muteAll);
    EXPECT_FALSE(hv::audioSystem().paused());
    EXPECT_FALSE(Config::leftHand);
    EXPECT_FALSE(Config::NOADS);
    EXPECT_EQ(engine().screen().targetFrameRate, 45);
    EXPECT_TRUE(engine().screen().neverSleep);
    EXPECT_FLOAT_EQ(Config::screenDPI, 400);
}

TEST_F(StartUpTest, StoredSettingsAreReadAndNosdaOnlyCountsWhenOne) {
    struct Case {
        int nosda;
        bool noAds;
    };
    for (Case c : {Case{1, true}, Case{2, false}, Case{0, false}, Case{-1, false}}) {
        // Needed in each round: without it Config would still count as initialised and the later
        // rows would be checked against the first row's values.
        Config::resetForTests();
        auto& p = engine().prefs();
        p.setInt("nosda", c.nosda);
        p.setInt("stars", 12);
        p.setInt("car", 3);
        p.setFloat("color-g", 0.5f);
        p.setInt("pad", 2);
        p.setInt("quality", -1);
        p.setInt("lefthand", 1);
        p.setInt("lowfps", 5);
        p.setInt("pubprovider", 4);
        p.setInt("muteall", 1);
        // Stored as 1 in the first row and 0 in the others, so the bus is seen being muted and
        // also being released again.
        p.setInt("mutemusic", c.nosda == 1 ? 1 : 0);
        // A level other than the expected one, to show that start-up sets the preset itself. It
        // ends at 1 although the stored quality is -1, which is kept in Config without choosing
        // the level.
        hv::renderSystem().quality().setLevel(4);
        startUpObject();
        EXPECT_TRUE(Config::muteAll);
        EXPECT_TRUE(hv::audioSystem().paused()) << "the audio output follows the stored mute";
        EXPECT_EQ(hv::audioSystem().buses().muted[static_cast<size_t>(hv::AudioBus::Music)],
                  c.nosda == 1)
            << "the music bus follows the stored music mute";
        EXPECT_EQ(hv::renderSystem().quality().levelIndex(), 1) << "the fixed rendering preset";
        EXPECT_EQ(Config::NOADS, c.noAds) << "nosda=" << c.nosda;
        EXPECT_EQ(Config::STARS, 12);
        EXPECT_EQ(Config::CAR, 3);
        EXPECT_FLOAT_EQ(Config::COLORCAR.g, 0.5f);
        EXPECT_EQ(Config::PadMode, 2);
        EXPECT_EQ(Config::Quality, -1);
        EXPECT_TRUE(Config::leftHand);
        EXPECT_TRUE(Config::LOW_FPS);
        EXPECT_EQ(Config::PubProvider, 4);
    }
}

// The second scene has its own StartUp object, and everything that could tempt it to start over
// has been changed: the stored pad mode, the pad mode in memory and the window size. 640x360 would
// be Mini if it were classified again.
TEST_F(StartUpTest, TheStoreIsReadOncePerProcessAndServicesExistOnce) {
    registerScene("Garage", false);
    registerScene("FreeFlight", false);
    engine().screen().width = 1280;
    engine().screen().height = 720;
    engine().screen().dpi = 294;
    ASSERT_TRUE(engine().loadSceneNow("Garage"));
    EXPECT_TRUE(Config::MiniTablette);
    hv::GameObject* click = hv::GameObject::find("ClicButton");
    ASSERT_NE(click, nullptr);
    auto* clickSound = click->getComponent<hv::AudioSource>();
    ASSERT_NE(clickSound, nullptr) << "menus and dialogs play their click from it";
    EXPECT_NE(clickSound->clip(), nullptr);
    EXPECT_FALSE(clickSound->isPlaying());
    EXPECT_NE(hv::GameObject::find("IASController"), nullptr);
    EXPECT_NE(hv::GameObject::find("GoogleAnalytics"), nullptr);

    Config::PadMode = 0;                // changed in memory (pause menu)
    engine().prefs().setInt("pad", 2);  // a different stored value
    engine().screen().width = 640;      // the window changed
    engine().screen().height = 360;
    hv::loadScene("FreeFlight");
    // The requested scene becomes active during this frame, unlike with loadSceneNow above.
    h.step();
    EXPECT_EQ(hv::activeSceneName(), "FreeFlight");
    EXPECT_EQ(Config::PadMode, 0) << "not re-read from the store";
    EXPECT_TRUE(Config::MiniTablette) << "the first scene decides the device class";
    EXPECT_FALSE(Config::Mini);
    EXPECT_EQ(hv::GameObject::find("ClicButton"), click) << "the survivor is not duplicated";
    // Finding the same pointer does not rule out a second object of that name, so the live ones
    // are counted as well.
    size_t clicks = 0;
    for (auto& o : world().objects())
        clicks += (!o->isDestroyed() && o->name == "ClicButton");
    EXPECT_EQ(clicks, 1u);
}

// Car number 3 selects the template car/Car3, which must be built exactly once. The template names
// its object differently, so finding it as Player shows that start-up renames it. No z value is
// stored here, and z comes out as 1202.
TEST_F(StartUpTest, SpawnsTheSelectedCarAsPlayerAtTheSavedPosition) {
    int built = 0;
    engine().resources().registerTemplate("car/Car3", [&built] {
        ++built;
        return hv::createObject("Car3(Clone)");
    });
    engine().prefs().setInt("car", 3);
    engine().prefs().setFloat("lastposX", 10);
    engine().prefs().setFloat("lastposY", 20.5f);
    startUpObject(true);
    hv::GameObject* player = hv::GameObject::find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(player->transform().position(), (hv::Vector3{10, 20.5f, 1202}));
    EXPECT_EQ(player->transform().rotation(), hv::Quaternion::identity());
}

// The number 77 is beyond the list and is read as car 9, whose template is registered to return
// null. The first start-up spawns nothing because initCar is false, the second because the
// template gives no object.
TEST_F(StartUpTest, WithoutInitCarOrWithAMissingTemplateThereIsNoPlayer) {
    engine().prefs().setInt("car", 77);  // read once, by the first start-up, as the last car
    engine().resources().registerTemplate("car/Car9", [] { return nullptr; });
    startUpObject(false);
    EXPECT_EQ(hv::GameObject::find("Player"), nullptr);
    startUpObject(true);
    EXPECT_EQ(hv::GameObject::find("Player"), nullptr);
}

}  // namespace
}  // namespace game
