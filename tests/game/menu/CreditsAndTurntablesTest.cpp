// The credits page drawn in the GUI pass, and the small turntable components.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Api.h"
#include "engine/gui/GuiSkin.h"
#include "engine/gui/GuiSystem.h"
#include "engine/math/Mathf.h"
#include "game/core/Config.h"
#include "game/menu/CreditText.h"
#include "game/menu/RotateYMenu.h"
#include "game/menu/RotationModel.h"
#include "game/menu/RotationWheel.h"
#include "support/GameFixture.h"

namespace game {
namespace {

// Reads back what the credits page and the turntables produce instead of looking inside them. The
// credits test sets the screen size and the globals in Config, adds the page, steps the harness
// and then picks the immediate-mode texts out of the current draw list. The turntable tests build
// bare objects, let simulated time pass and compare rotations with the starting pose. Setup comes
// before stepping in each test, because the expected values depend on it.
class Credits : public hv::test::GameTest {
protected:
    /// The immediate texts of the last GUI pass, in draw order.
    std::vector<hv::GuiDrawCommand> texts() {
        std::vector<hv::GuiDrawCommand> out;
        for (const hv::GuiDrawCommand& c : hv::GuiSystem::current()->drawList())
            if (c.kind == hv::GuiDrawKind::Text && c.source == hv::GuiDrawSource::Immediate)
                out.push_back(c);
        return out;
    }
};

TEST_F(Credits, EightCentredLinesAroundTheMiddleOfTheScreen) {
    engine().screen().width = 1280;
    engine().screen().height = 768;
    Config::WidthRatio = 1.6f;
    Config::guiskin = engine().resources().load<hv::GuiSkin>("MainGui");
    ASSERT_NE(Config::guiskin, nullptr);
    hv::createObject("Credits")->addComponent<CreditText>();
    h.step(2);

    const std::vector<hv::GuiDrawCommand> lines = texts();
    ASSERT_EQ(lines.size(), 8u);
    const int titre = 48, text = 32;  // round(30 × 1.6), round(20 × 1.6)
    // One unit of k is 0.9 × 48 = 43.2 pixels, measured from the screen's middle at 768 / 2 = 384.
    // A line with k = 1 therefore starts at 427.2.
    const float a = 0.9f * titre;
    const auto& table = CreditText::lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(table[i].text);
        const hv::GuiDrawCommand& c = lines[i];
        EXPECT_EQ(c.text, table[i].text);
        EXPECT_EQ(c.rect, (hv::Rect{0, 384 + static_cast<float>(table[i].k) * a, 1280,
                                    static_cast<float>(titre)}));
        const bool heading = std::string(table[i].style) == "CreditTitre";
        // A line too wide for the screen is set smaller, never larger.
        if (c.textStyle.fontSize != (heading ? titre : text)) {
            EXPECT_LT(c.textStyle.fontSize, heading ? titre : text);
            EXPECT_GT(c.textSize.x, 0.9f * 1280) << "only a line that would not fit";
        }
        // The text position is the left edge, so half the measured width is added to reach the
        // middle of the 1280-pixel screen.
        EXPECT_NEAR(c.textPosition.x + c.textSize.x / 2, 640, 1.5f) << "centred";
        EXPECT_LE(c.textSize.x, 1280) << "inside the screen";
        // A credit never runs into the line below it, the wrapped list of libraries included.
        // (A heading's line box is taller than the spacing; its capitals are not.)
        if (!heading && i + 1 < lines.size()) {
            EXPECT_LE(c.textPosition.y + c.textSize.y, lines[i + 1].textPosition.y + 1)
                << "runs into " << table[i + 1].text;
        }
    }
    EXPECT_EQ(lines[3].text, "Music");
    EXPECT_EQ(lines[7].text, "Thank you for playing");
}

class Turntables : public hv::test::EngineTest {
protected:
    hv::GameObject* thing(const char* name) { return hv::createObject(name); }
};

TEST_F(Turntables, RotateYMenuTurnsOnlyTheChosenCarAndKeepsTheChoiceForBadIndexes) {
    hv::GameObject* cars[3] = {thing("A"), thing("B"), thing("C")};
    auto* table = thing("Table")->addComponent<RotateYMenu>();
    table->Car1 = cars[0];
    table->Car2 = cars[1];
    table->Car3 = cars[2];
    // Half a second passes with no choice made, which would reveal a car that turns by default.
    h.runFor(0.5f);
    for (hv::GameObject* car : cars)
        EXPECT_EQ(car->transform().localRotation(), hv::Quaternion::identity())
            << "nothing turns before a car is chosen";

    table->SetCarActive(1);
    // Indexes count from 0, so 3 is just past the end. Clamping it to 2 would turn the third car,
    // and clamping -1 to 0 the first; both are checked below.
    table->SetCarActive(3);  // ignored: the choice stays on the second car
    table->SetCarActive(-1);
    h.runFor(1);
    EXPECT_NEAR(cars[1]->transform().eulerAngles().y, 30, 0.6f) << "30 degrees per second";
    EXPECT_EQ(cars[0]->transform().localRotation(), hv::Quaternion::identity());
    EXPECT_EQ(cars[2]->transform().localRotation(), hv::Quaternion::identity());
}

TEST_F(Turntables, RotationModelTurnsAboutItsOwnAxisAndTheWheelAboutX) {
    hv::GameObject* sign = thing("Sign");
    sign->transform().setLocalEulerAngles({0, 0, 90});  // its local y now points along -x
    auto* model = sign->addComponent<RotationModel>();
    model->speed = 45;
    hv::GameObject* wheel = thing("Wheel");
    wheel->addComponent<RotationWheel>();
    // With the axis lying along -x, a 45 degree turn about the world's y would move this vector by
    // about 0.77, so the check below tells a local turn from a world one.
    const hv::Vector3 axisBefore = sign->transform().up();
    h.runFor(1);
    EXPECT_LT(hv::Vector3::distance(sign->transform().up(), axisBefore), 1e-4f)
        << "the turn keeps the object's own axis";
    EXPECT_NEAR(
        hv::Quaternion::angle(sign->transform().localRotation(), hv::Quaternion::euler(0, 0, 90)),
        45, 1);
    // No speed is set on the wheel, so 60 degrees in one second is the component's own rate.
    EXPECT_NEAR(
        hv::Quaternion::angle(wheel->transform().localRotation(), hv::Quaternion::identity()), 60,
        1);
    // The angle alone would also fit a turn about y or z; an unmoved right vector leaves only x.
    EXPECT_LT(hv::Vector3::distance(wheel->transform().right(), hv::Vector3::right()), 1e-4f)
        << "a wheel spins about its axle";
}

}  // namespace
}  // namespace game
