// Every text of the menu, its options and display pages, the credits and the garage lies inside
// the window at the sizes a desktop offers, measured with the real font.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/GuiSystem.h"
#include "game/core/Config.h"
#include "game/menu/MenuFixture.h"

namespace game::test {
namespace {

struct Size {
    int w, h;
};

class MenuTextFit : public MenuTest, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        engine().screen().width = GetParam().w;
        engine().screen().height = GetParam().h;
        MenuTest::SetUp();
    }
    /// Texts of this frame that reach outside the window (one pixel of slack).
    std::vector<std::string> outside() {
        h.step(1);
        const float w = static_cast<float>(GetParam().w), hh = static_cast<float>(GetParam().h);
        std::vector<std::string> out;
        for (const hv::GuiDrawCommand& c : hv::GuiSystem::current()->drawList()) {
            if (c.kind != hv::GuiDrawKind::Text || c.text.empty()) continue;
            const float x0 = c.textPosition.x, y0 = c.textPosition.y;
            if (x0 < -1 || y0 < -1 || x0 + c.textSize.x > w + 1 || y0 + c.textSize.y > hh + 1)
                out.push_back(c.text);
        }
        return out;
    }
};

TEST_P(MenuTextFit, EveryScreenKeepsItsTextsInsideTheWindow) {
    using V = std::vector<std::string>;
    enter("Menu");
    EXPECT_EQ(outside(), V{}) << "title";
    ASSERT_TRUE(clickOn("BtOption"));
    EXPECT_EQ(outside(), V{}) << "options";
    ASSERT_TRUE(clickOn("BtDisplay"));
    EXPECT_EQ(outside(), V{}) << "display and controls";
    backKey();
    ASSERT_TRUE(clickOn("BtAbout"));
    EXPECT_EQ(outside(), V{}) << "credits";
    enter("Garage");
    h.step(3);
    EXPECT_EQ(outside(), V{}) << "garage";
}

INSTANTIATE_TEST_SUITE_P(Desktop, MenuTextFit,
                         ::testing::Values(Size{800, 480}, Size{1280, 720}, Size{1920, 1080}),
                         [](const auto& p) {
                             return std::to_string(p.param.w) + "x" + std::to_string(p.param.h);
                         });

}  // namespace
}  // namespace game::test
