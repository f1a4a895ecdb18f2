// The desktop settings file: round trip, corrupt files falling back to the defaults, and the
// engine putting the stored choices into effect.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/prefs/DesktopSettings.h"

namespace hv {
namespace {

// Exercises the settings file on its own and then through the engine, inside a temp folder that
// belongs to the running test. SetUp() clears that folder and picks a path one level deeper
// without creating it, write() puts raw text there for the loader, and TearDown() removes
// everything. The file tests compare whole settings objects, so a field lost or half-read shows
// up. The engine test applies settings, saves them, loads them back and hands them to a second
// engine.
class DesktopSettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("hv-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The seed can be the same in two runs, and then so is the folder name; leftovers of a run
        // that never reached TearDown() must go first.
        std::filesystem::remove_all(dir_);
        // Neither dir_ nor "sub" exists yet, so the round trip passes only if save() creates the
        // folders on the way.
        path_ = (dir_ / "sub" / "settings.ini").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void write(const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path_).parent_path());
        // The temporary stream is closed at the end of the statement, so the text is on file
        // before the caller loads it. The folders come first because ofstream does not create
        // them.
        std::ofstream(path_) << text;
    }
    std::filesystem::path dir_;
    std::string path_;
};

TEST_F(DesktopSettingsFile, RoundTripsThroughTheFile) {
    DesktopSettings s;
    s.fullscreen = true;
    s.width = 1920;
    s.height = 1080;
    s.vsync = false;
    s.frameCap = 45;
    s.rumble = false;
    s.bindings = {{"throttle", "I"}, {"back", "P"}};
    std::string error;
    ASSERT_TRUE(s.save(path_, error)) << error;
    DesktopSettings back;
    ASSERT_EQ(DesktopSettings::load(path_, back, error), DesktopSettings::LoadResult::Loaded)
        << error;
    EXPECT_EQ(back, s);
}

TEST_F(DesktopSettingsFile, MissingAndCorruptFilesLeaveTheDefaults) {
    DesktopSettings s;
    std::string error;
    EXPECT_EQ(DesktopSettings::load(path_, s, error), DesktopSettings::LoadResult::Missing);
    EXPECT_EQ(s, DesktopSettings{});
    const char* corrupt[] = {
        "fullscreen=maybe\n", "resolution=12x7\n", "resolution=1280\n",
        "frame-cap=-5\n",     "vsync\n",           "width=1280\nresolution=99999x720\n",
    };
    for (const char* text : corrupt) {
        // A valid line comes before the bad text, so the loader has something to store before it
        // meets the error. Comparing with the defaults then shows that the failed load handed
        // nothing over.
        write(std::string("rumble=0\n") + text);
        DesktopSettings loaded;
        EXPECT_EQ(DesktopSettings::load(path_, loaded, error), DesktopSettings::LoadResult::Corrupt)
            << text;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(loaded, DesktopSettings{}) << text << ": nothing half-read";
    }
    // Keys of a newer game and comments are no corruption.
    write("# mine\nfuture-option=7\nresolution=1600x900\n");
    DesktopSettings loaded;
    EXPECT_EQ(DesktopSettings::load(path_, loaded, error), DesktopSettings::LoadResult::Loaded);
    EXPECT_EQ(loaded.width, 1600);
}

TEST_F(DesktopSettingsFile, TheEngineAppliesAndSavesTheChoices) {
    std::string error;
    {
        Engine engine((dir_ / "prefs.txt").string());
        engine.desktopSettings().bindings = {{"throttle", "I"}, {"map", "Tab"}};
        engine.desktopSettings().frameCap = 30;
        engine.desktopSettings().width = 1600;
        ASSERT_TRUE(engine.applyDesktopSettings());
        EXPECT_TRUE(engine.input().bindings().bound(Action::Throttle, Key::I));
        // Up is the default key for Throttle, so this shows that a stored binding replaces the
        // default instead of adding a second key.
        EXPECT_FALSE(engine.input().bindings().bound(Action::Throttle, Key::Up));
        EXPECT_EQ(engine.screen().frameCap, 30);
        EXPECT_EQ(engine.screen().windowWidth, 1600);
        // Rumble is switched off on the input side, not in desktopSettings(). Finding it off in
        // the loaded file shows that saving picks up the live state.
        engine.input().setRumbleEnabled(false);
        engine.setDesktopSettingsPath(path_);
        ASSERT_TRUE(engine.saveDesktopSettings(error)) << error;
    }
    DesktopSettings back;
    ASSERT_EQ(DesktopSettings::load(path_, back, error), DesktopSettings::LoadResult::Loaded);
    EXPECT_FALSE(back.rumble);
    // A fresh engine has none of the first one's choices, so what it shows after applying came
    // from the file.
    Engine engine((dir_ / "prefs.txt").string());
    engine.desktopSettings() = back;
    ASSERT_TRUE(engine.applyDesktopSettings());
    EXPECT_TRUE(engine.input().bindings().bound(Action::Map, Key::Tab));
    EXPECT_TRUE(engine.input().bindings().bound(Action::Throttle, Key::I));
    EXPECT_FALSE(engine.input().rumbleEnabled());

    // Bindings that clash are refused whole; the defaults stay.
    engine.desktopSettings().bindings = {{"throttle", "Q"}, {"reverse", "Q"}};
    engine.input().bindings().reset();
    EXPECT_FALSE(engine.applyDesktopSettings());
    EXPECT_TRUE(engine.input().bindings().bound(Action::Throttle, Key::Up));
}

}  // namespace
}  // namespace hv
