/*
 * Checks that the GUI state one component sets in its onGUI does not reach the next component
 * drawn in the same frame.
 */
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "engine/gui/GuiSystem.h"

namespace hv::test {
namespace {

class GuiStatePerComponentTest : public GuiTest {};

TEST_F(GuiStatePerComponentTest, EachComponentStartsFromTheDefaultColourDepthAndMatrix) {
    drawEachFrame([] {
        Gui::setColor(Color::red());
        Gui::setDepth(-5);
        Gui::rotateAroundPivot(90, {10, 10});
        Gui::label({0, 0, 50, 20}, "first");
    });
    drawEachFrame([] { Gui::label({0, 0, 50, 20}, "second"); });
    h.step(2);
    const GuiDrawCommand* second = nullptr;
    for (const auto& c : gui->drawList().commands())
        if (c.text == "second") second = &c;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->tint, Color::white()) << "the first component's tint does not leak";
    EXPECT_EQ(second->depth, 0);
    // A leaked quarter turn about (10, 10) would move (5, 5) to (15, 5), so x tells the two apart.
    EXPECT_EQ(second->matrix.multiplyPoint({5, 5, 0}).x, 5.f);
}

}  // namespace
}  // namespace hv::test
