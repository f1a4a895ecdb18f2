// The options screen's display and controls page played headless: keys captured and swapped,
// the window's size, frame cap and toggles, each written to the desktop's settings file.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Api.h"
#include "engine/gui/UiText.h"
#include "engine/gui/UiToggle.h"
#include "engine/prefs/DesktopSettings.h"
#include "game/menu/DisplaySettingsPanel.h"
#include "game/menu/MenuFixture.h"

namespace game::test {
namespace {

// Drives the display page through clicks and raw key presses, then checks each change in up to
// three places: the label, the running engine and the settings file. Setup points the engine at a
// temporary file before the menu is entered, then opens the options and the display box, so every
// test starts on the page. The file is read back through the settings loader, which means a value
// counts as saved only if it survives a round trip.
class DisplaySettingsPage : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The process id in the name keeps test processes running side by side from sharing a
        // file. Removing it first keeps a leftover from an earlier run out of the results.
        path_ = (std::filesystem::temp_directory_path() /
                 ("hv-display-" + std::to_string(::getpid()) + ".ini"))
                    .string();
        std::filesystem::remove(path_);
        engine().setDesktopSettingsPath(path_);
        enter("Menu");
        ASSERT_TRUE(clickOn("BtOption"));
        ASSERT_TRUE(clickOn("BtDisplay"));
        ASSERT_TRUE(shown("DisplayBox"));
        panel_ = hv::findObjectOfType<DisplaySettingsPanel>();
        ASSERT_NE(panel_, nullptr);
    }
    void TearDown() override {
        std::filesystem::remove(path_);
        MenuTest::TearDown();
    }
    /// Kept from the start: the back key hides the options page and the panel with it.
    DisplaySettingsPanel& panel() { return *panel_; }
    // Holds the key for one frame and releases it for another, so that two presses of the same key
    // in a row arrive as two separate presses.
    void press(hv::Key k) {
        engine().input().raw().keys[static_cast<size_t>(k)] = true;
        h.step(1);
        engine().input().raw().keys[static_cast<size_t>(k)] = false;
        h.step(1);
    }
    // A missing or unreadable file already fails here, before any value is compared.
    hv::DesktopSettings onDisk() {
        hv::DesktopSettings s;
        std::string error;
        EXPECT_EQ(hv::DesktopSettings::load(path_, s, error),
                  hv::DesktopSettings::LoadResult::Loaded)
            << error;
        return s;
    }
    std::string keysShown(hv::Action a) { return panel().textKeys[static_cast<size_t>(a)]->text; }
    std::string path_;
    DisplaySettingsPanel* panel_ = nullptr;
};

TEST_F(DisplaySettingsPage, APressedKeyBecomesTheActionsKeyAndIsSaved) {
    EXPECT_EQ(keysShown(hv::Action::Throttle), "↑ / W");
    ASSERT_TRUE(clickOn("Keythrottle"));
    EXPECT_EQ(panel().capturing(), hv::Action::Throttle);
    EXPECT_EQ(keysShown(hv::Action::Throttle), "请按一个键…");
    press(hv::Key::I);
    // Action::Count stands for no capture in progress.
    EXPECT_EQ(panel().capturing(), hv::Action::Count);
    EXPECT_TRUE(engine().input().bindings().bound(hv::Action::Throttle, hv::Key::I));
    // The captured key takes the first of the two slots; W stays in the second.
    EXPECT_EQ(keysShown(hv::Action::Throttle), "I / W");
    EXPECT_EQ(panel().textStatus->text, "已设置");
    const hv::DesktopSettings saved = onDisk();
    EXPECT_NE(std::find(saved.bindings.begin(), saved.bindings.end(),
                        std::pair<std::string, std::string>{"throttle", "I,W"}),
              saved.bindings.end());
}

TEST_F(DisplaySettingsPage, AKeyInUseIsSwappedAndEscapeCancels) {
    ASSERT_TRUE(clickOn("Keythrottle"));
    press(hv::Key::S);
    EXPECT_EQ(panel().textStatus->text, "已与「倒车/刹车」交换");
    EXPECT_EQ(keysShown(hv::Action::Throttle), "S / W");
    // S leaves the second slot of reverse, and the up arrow that throttle gave up moves into it,
    // so neither action loses a key.
    EXPECT_EQ(keysShown(hv::Action::Reverse), "↓ / ↑");

    ASSERT_TRUE(clickOn("Keymap"));
    // Escape is also the default key for going back, so the capture has to consume it before the
    // page sees it.
    press(hv::Key::Escape);
    EXPECT_EQ(panel().capturing(), hv::Action::Count);
    EXPECT_TRUE(engine().input().bindings().bound(hv::Action::Map, hv::Key::M)) << "unchanged";
    EXPECT_TRUE(shown("DisplayBox")) << "the back key cancelled the capture, not the page";

    press(hv::Key::Escape);
    EXPECT_FALSE(shown("DisplayBox")) << "with no capture the back key leaves the options";
}

TEST_F(DisplaySettingsPage, WindowChoicesTakeEffectAndResetRestoresTheDefaults) {
    ASSERT_TRUE(clickOn("textResolutionNext"));
    // Held by reference, so the later checks on d see what the later clicks changed.
    const hv::DesktopSettings& d = engine().desktopSettings();
    // Only a move away from the default size is required, not a particular next size.
    EXPECT_NE(std::pair(d.width, d.height), std::pair(1280, 720));
    EXPECT_EQ(engine().screen().windowWidth, d.width) << "applied at once";
    EXPECT_EQ(panel().textResolution->text,
              std::to_string(d.width) + " × " + std::to_string(d.height));
    ASSERT_TRUE(clickOn("textFrameCapNext"));
    EXPECT_EQ(d.frameCap, 30);
    EXPECT_EQ(engine().screen().frameCap, 30);
    EXPECT_EQ(panel().textFrameCap->text, "30 帧/秒");
    ASSERT_TRUE(clickOn("optFullscreen"));
    EXPECT_TRUE(engine().screen().fullScreen);
    ASSERT_TRUE(clickOn("optRumble"));
    EXPECT_FALSE(engine().input().rumbleEnabled());
    // Read once after all the clicks, so each write must also have kept the settings changed
    // before it.
    hv::DesktopSettings saved = onDisk();
    EXPECT_TRUE(saved.fullscreen);
    EXPECT_FALSE(saved.rumble);
    EXPECT_EQ(saved.frameCap, 30);

    // Moves the back action off Escape first, so that finding Escape bound after the reset proves
    // the bindings were restored too.
    ASSERT_TRUE(clickOn("Keyback"));
    press(hv::Key::P);
    ASSERT_TRUE(clickOn("BtReset"));
    saved = onDisk();
    EXPECT_EQ(saved.width, 1280);
    EXPECT_FALSE(saved.fullscreen);
    EXPECT_TRUE(saved.rumble);
    EXPECT_EQ(saved.frameCap, 0);
    EXPECT_TRUE(engine().input().bindings().bound(hv::Action::Back, hv::Key::Escape));
    EXPECT_FALSE(engine().screen().fullScreen);
    EXPECT_EQ(panel().textStatus->text, "已恢复默认");

    ASSERT_TRUE(clickOn("BtClose"));
    EXPECT_FALSE(shown("DisplayBox"));
    EXPECT_TRUE(shown("OptionBox"));
}

}  // namespace
}  // namespace game::test
