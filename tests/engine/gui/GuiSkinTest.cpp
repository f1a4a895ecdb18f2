/*
 * Checks how a GuiSkin looks up, replaces and falls back between styles, and how a skin is shared
 * as an asset. Lookups return references, and the tests compare addresses to tell a style of its
 * own from the default, and to show that references survive later additions. Control states are
 * resolved by the style itself, without a skin.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/gui/GuiSkin.h"
#include "support/EngineFixture.h"

namespace hv::test {
namespace {

using GuiSkinTest = EngineTest;

TEST_F(GuiSkinTest, MissingStyleGivesTheDefaultAndIsReportedOnce) {
    GuiSkin skin;
    const GuiStyle& missing = skin.style("NoSuchStyle");
    EXPECT_EQ(&missing, &skin.defaultStyle());
    EXPECT_FALSE(missing.normal.visible()) << "the default draws no background";
    // The name is asked for three times in all, but the log must hold it only once; a GUI that
    // looks up styles every frame would flood it otherwise.
    skin.style("NoSuchStyle");
    skin.style("NoSuchStyle");
    const auto& lines = engine().log().lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](auto& l) { return l.find("NoSuchStyle") != std::string::npos; }),
              1);
}

TEST_F(GuiSkinTest, BuiltInStylesArePresentAndReplaceable) {
    GuiSkin skin;
    for (const char* name : {"label", "button", "box", "textfield"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(skin.find(name), nullptr);
        // A lookup that fell back would return the default's address.
        EXPECT_NE(&skin.style(name), &skin.defaultStyle());
    }
    const GuiStyle& button = skin.button();
    EXPECT_TRUE(button.normal.visible());
    EXPECT_NE(button.hover.color, button.normal.color) << "hover and press look different";
    EXPECT_NE(button.active.color, button.normal.color);

    size_t count = skin.styleCount();
    const GuiStyle& before = skin.style("BUTTON");  // names ignore case
    EXPECT_EQ(&before, &button);
    // The copy keeps the look, and its name differs from the built-in one only in case, so it must
    // replace that entry and not add a second.
    GuiStyle big = GuiSkin::builtInButton();
    big.name = "Button";
    big.fontSize = 40;
    skin.addStyle(big);
    EXPECT_EQ(skin.styleCount(), count) << "same name replaces";
    // The entry is overwritten in place: the reference taken before the call now reads 40.
    EXPECT_EQ(before.fontSize, 40) << "references stay valid and see the new style";

    GuiStyle title;
    title.name = "Title";
    const GuiStyle& added = skin.addStyle(title);
    // Enough additions to make a plain vector of styles reallocate, which would leave the earlier
    // reference dangling.
    for (int i = 0; i < 50; ++i) {
        GuiStyle s;
        s.name = "s" + std::to_string(i);
        skin.addStyle(s);
    }
    EXPECT_EQ(&skin.style("title"), &added) << "adding styles keeps earlier references valid";
}

TEST_F(GuiSkinTest, StateWithoutLookFallsBackToNormal) {
    GuiStyle s;
    s.normal = GuiStyleState::fill(Color::blue());
    s.active = GuiStyleState::fill(Color::red());
    // Hover was never set, so the lookup takes the normal state.
    EXPECT_EQ(s.state(GuiControlState::Hover).color, Color::blue());
    EXPECT_EQ(s.state(GuiControlState::Active).color, Color::red());
    s.active = GuiStyleState::fill(Color::clear());
    EXPECT_EQ(s.state(GuiControlState::Active).color, Color::blue())
        << "an invisible fill counts as no look";
}

TEST_F(GuiSkinTest, SkinLoadsAsASharedAsset) {
    engine().resources().registerAsset("MainGui", [] {
        auto skin = std::make_shared<GuiSkin>();
        GuiStyle s;
        s.name = "hud";
        s.fontSize = 30;
        skin->addStyle(s);
        return skin;
    });
    auto a = engine().resources().load<GuiSkin>("MainGui");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->style("hud").fontSize, 30);
    // The second load returns the same object, so the factory's skin is shared between its users.
    EXPECT_EQ(engine().resources().load<GuiSkin>("MainGui"), a);
}

}  // namespace
}  // namespace hv::test
