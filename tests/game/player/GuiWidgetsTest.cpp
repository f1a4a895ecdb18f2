#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/gui/GuiSystem.h"
#include "engine/render/Texture.h"
#include "game/core/Config.h"
#include "game/player/GuiButton.h"
#include "game/player/GuiButtonRect.h"
#include "game/player/GuiPad.h"
#include "game/player/GuiPadHorizontale.h"
#include "game/player/GuiPadThrotle.h"
#include "game/player/GuiPadVertical.h"
#include "game/player/GuiPadXY.h"
#include "game/player/GuiSteerWheel.h"
#include "game/player/WidgetTestSupport.h"
#include "support/GameFixture.h"

namespace game {
namespace {

using hv::test::GameTest;
using test::began;
using test::ended;
using test::makeWidget;
using test::moved;

const hv::Rect kZone{100, 50, 200, 100};  // x 100..300, y 50..150, centre (200, 100)

class GuiWidgetsTest : public GameTest {};

// Every member follows the same ownership protocol; build each with the same zone.
struct WidgetKind {
    const char* name;
    std::function<GuiTouchWidget*()> make;
};

std::vector<WidgetKind> allKinds() {
    return {
        {"GuiButton", [] { return makeWidget<GuiButton>("w", kZone); }},
        {"GuiButtonRect",
         [] {
             auto* b = hv::createObject("w")->addComponent<GuiButtonRect>();
             b->myRect = kZone;
             return b;
         }},
        {"GuiPad", [] { return makeWidget<GuiPad>("w", kZone); }},
        {"GuiPadVertical", [] { return makeWidget<GuiPadVertical>("w", kZone, true); }},
        {"GuiPadHorizontale", [] { return makeWidget<GuiPadHorizontale>("w", kZone, true); }},
        {"GuiSteerWheel", [] { return makeWidget<GuiSteerWheel>("w", kZone); }},
        {"GuiPadXY", [] { return makeWidget<GuiPadXY>("w", kZone, true); }},
    };
}

TEST_F(GuiWidgetsTest, TouchBeginsInsideOnLeftAndBottomEdgesOnly) {
    struct Point {
        float x, y;
        bool takes;
    };
    const Point points[] = {
        {100, 50, true},      // bottom-left corner
        {100, 149.9f, true},  // left edge, just below the top
        {299.9f, 50, true},   // bottom edge, just left of the right edge
        {300, 100, false},    // right edge
        {200, 150, false},    // top edge
        {99.9f, 100, false},  // just left of the zone
        {200, 49.9f, false},  // just below
    };
    for (const WidgetKind& kind : allKinds()) {
        for (const Point& p : points) {
            SCOPED_TRACE(std::string(kind.name) + " at " + std::to_string(p.x) + "," +
                         std::to_string(p.y));
            GuiTouchWidget* w = kind.make();
            w->StartMe();
            w->UpdateMe(began(3, p.x, p.y));
            EXPECT_EQ(w->status, p.takes ? Config::touchDown : Config::touchNone);
            EXPECT_EQ(w->lastFingerId, p.takes ? 3 : -1);
        }
    }
}

TEST_F(GuiWidgetsTest, OwnerMovesAndReleasesOthersAreIgnored) {
    for (const WidgetKind& kind : allKinds()) {
        SCOPED_TRACE(kind.name);
        GuiTouchWidget* w = kind.make();
        w->StartMe();
        // A finger that begins outside and slides in never takes the widget.
        w->UpdateMe(began(1, 10, 10));
        w->UpdateMe(moved(1, 200, 100));
        EXPECT_EQ(w->status, Config::touchNone);

        w->UpdateMe(began(2, 150, 100));
        w->UpdateMe(moved(2, 500, 500));  // leaving the zone keeps the widget
        EXPECT_EQ(w->status, Config::touchMove);
        w->UpdateMe(ended(1, 200, 100));  // another finger's end changes nothing
        EXPECT_EQ(w->status, Config::touchMove);
        w->UpdateMe(hv::Touch{2, {500, 500}, {}, hv::TouchPhase::Stationary});
        EXPECT_EQ(w->status, Config::touchMove);
        w->UpdateMe(ended(2, 500, 500));
        EXPECT_EQ(w->status, Config::touchUp);

        // The release is reported until the owner acknowledges it.
        w->UpdateMe(moved(4, 200, 100));
        EXPECT_EQ(w->status, Config::touchUp);
        EXPECT_EQ(w->lastFingerId, 2);
        w->setActive(false);
        EXPECT_EQ(w->status, Config::touchNone);
        EXPECT_EQ(w->lastFingerId, -1);
        // Inactive: even a touch-down inside is ignored; setActive(true) takes touches again.
        w->UpdateMe(began(5, 200, 100));
        EXPECT_EQ(w->status, Config::touchNone);
        w->setActive(true);
        w->UpdateMe(began(5, 200, 100));
        EXPECT_EQ(w->status, Config::touchDown);
    }
}

TEST_F(GuiWidgetsTest, CancelledTouchIsARelease) {
    auto* pad = makeWidget<GuiPad>("w", kZone);
    pad->StartMe();
    pad->UpdateMe(began(0, 150, 60));
    pad->UpdateMe(test::touchAt(0, 150, 60, hv::TouchPhase::Canceled));
    EXPECT_EQ(pad->status, Config::touchUp);
}

TEST_F(GuiWidgetsTest, SecondFingerTakesThePadOver) {
    auto* pad = makeWidget<GuiPadVertical>("w", kZone, true);
    pad->StartMe();
    pad->UpdateMe(began(1, 200, 140));
    EXPECT_NEAR(pad->position.y, 0.8f, 1e-5f);
    pad->UpdateMe(began(2, 200, 60));
    EXPECT_EQ(pad->lastFingerId, 2);
    EXPECT_NEAR(pad->position.y, -0.8f, 1e-5f);
    // The first finger's later movements no longer count.
    pad->UpdateMe(moved(1, 200, 150));
    EXPECT_NEAR(pad->position.y, -0.8f, 1e-5f);
    EXPECT_EQ(pad->status, Config::touchDown);
}

TEST_F(GuiWidgetsTest, PadsAreInactiveUntilStartedButtonsFromCreation) {
    auto* pad = makeWidget<GuiPad>("p", kZone);
    auto* button = makeWidget<GuiButton>("b", kZone);
    EXPECT_FALSE(pad->isActive);
    EXPECT_TRUE(button->isActive);
    pad->UpdateMe(began(0, 200, 100));
    EXPECT_EQ(pad->status, Config::touchNone);
}

TEST_F(GuiWidgetsTest, PadValuesPerAxisClampedWithoutDeadZone) {
    struct Case {
        float x, y, vx, vy;
    };
    const Case cases[] = {
        {200, 100, 0, 0},        {100, 50, -1, -1},  {299, 149, 0.99f, 0.98f},
        {210, 101, 0.1f, 0.02f}, {900, -900, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        auto* pad = makeWidget<GuiPad>("p", kZone);
        pad->Normalize = true;
        pad->StartMe();
        pad->UpdateMe(began(0, 150, 100));
        pad->UpdateMe(moved(0, c.x, c.y));
        EXPECT_NEAR(pad->position.x, c.vx, 1e-5f);
        EXPECT_NEAR(pad->position.y, c.vy, 1e-5f);
    }
    // Without Normalize the drag area reports pixels.
    auto* drag = makeWidget<GuiPad>("d", kZone);
    drag->StartMe();
    drag->UpdateMe(began(0, 123, 77));
    EXPECT_FLOAT_EQ(drag->position.x, 123);
    EXPECT_FLOAT_EQ(drag->position.y, 77);
    drag->ResetPad();
    EXPECT_FLOAT_EQ(drag->position.x, 0);
}

TEST_F(GuiWidgetsTest, ButtonHalvesAndAnchor) {
    auto* b = makeWidget<GuiButton>("b", kZone);
    // Anchor at a quarter of the screen's width and a tenth of its height.
    b->transform().setLocalPosition({0.25f, 0.1f, 0});
    b->StartMe();
    const float dx = 0.25f * static_cast<float>(hv::Screen::width());
    const float dy = 0.1f * static_cast<float>(hv::Screen::height());
    EXPECT_FLOAT_EQ(b->touchZone.x, 100 + dx);
    EXPECT_FLOAT_EQ(b->touchZone.y, 50 + dy);

    b->UpdateMe(began(0, 110 + dx, 60 + dy));
    EXPECT_TRUE(b->left);
    EXPECT_TRUE(b->up);
    // Only the touch-down decides the halves.
    b->UpdateMe(moved(0, 290 + dx, 140 + dy));
    EXPECT_TRUE(b->left);
    b->ResetButton();
    b->UpdateMe(began(1, 290 + dx, 140 + dy));
    EXPECT_FALSE(b->left);
    EXPECT_FALSE(b->up);
}

TEST_F(GuiWidgetsTest, ButtonRectCopiesItsRectangleAtStart) {
    auto* b = hv::createObject("m")->addComponent<GuiButtonRect>();
    b->myRect = kZone;
    b->StartMe();
    b->myRect = {0, 0, 10, 10};
    b->UpdateMe(began(0, 5, 5));
    EXPECT_EQ(b->status, Config::touchNone);
    b->UpdateMe(began(0, 250, 120));
    EXPECT_EQ(b->status, Config::touchDown);
    EXPECT_FALSE(b->left);
    EXPECT_FALSE(b->up);
}

TEST_F(GuiWidgetsTest, VerticalPadKnobFollowsWithinZoneAndCentresOnRelease) {
    const hv::Rect tall{100, 50, 100, 200};  // knob side 80
    auto* pad = makeWidget<GuiPadVertical>("v", tall, true);
    pad->StartMe();
    hv::GuiTexture* knob = test::knobOf(pad);
    ASSERT_NE(knob, nullptr);
    const hv::Rect centred{110, 110, 80, 80};
    EXPECT_EQ(knob->pixelInset, centred);
    EXPECT_EQ(pad->MobilePadRect, centred);

    pad->UpdateMe(began(0, 150, 200));
    EXPECT_FLOAT_EQ(knob->pixelInset.y, 160);  // bottom edge = touch y − side / 2
    pad->UpdateMe(moved(0, 150, 400));
    EXPECT_FLOAT_EQ(knob->pixelInset.y, 170);  // top − side
    pad->UpdateMe(moved(0, 150, 0));
    EXPECT_FLOAT_EQ(knob->pixelInset.y, 50);  // zone bottom
    EXPECT_FLOAT_EQ(pad->position.y, -1);
    pad->UpdateMe(ended(0, 150, 0));
    EXPECT_EQ(knob->pixelInset, centred);
    pad->ResetPad();
    // The throttle value is 0 at once after the reset.
    EXPECT_FLOAT_EQ(pad->position.y, 0);
    EXPECT_FLOAT_EQ(pad->targetPosition.y, 0);
}

TEST_F(GuiWidgetsTest, HorizontalPadGlidesBackAtFivePerSecond) {
    const hv::Rect wide{100, 50, 200, 100};  // knob side 80
    auto* pad = makeWidget<GuiPadHorizontale>("h", wide, true);
    pad->StartMe();
    hv::GuiTexture* knob = test::knobOf(pad);
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->pixelInset, (hv::Rect{160, 60, 80, 80}));

    pad->UpdateMe(began(0, 200, 100));
    pad->UpdateMe(moved(0, 280, 100));
    EXPECT_FLOAT_EQ(knob->pixelInset.x, 220);  // right − side
    EXPECT_NEAR(pad->position.x, 0.8f, 1e-5f);
    pad->UpdateMe(ended(0, 280, 100));
    EXPECT_EQ(knob->pixelInset, (hv::Rect{160, 60, 80, 80}));
    pad->ResetPad();
    EXPECT_NEAR(pad->position.x, 0.8f, 1e-5f);  // stays, then glides

    h.runFor(0.1f);  // 0.1 s at 5 per second
    EXPECT_NEAR(pad->position.x, 0.3f, 0.02f);
    h.runFor(0.1f);
    EXPECT_FLOAT_EQ(pad->position.x, 0);  // no overshoot past 0

    // While a finger holds the pad nothing glides.
    pad->UpdateMe(began(0, 120, 100));
    h.runFor(0.2f);
    EXPECT_NEAR(pad->position.x, -0.8f, 1e-5f);
}

TEST_F(GuiWidgetsTest, WheelTurnsClockwiseClampsAndIgnoresCentre) {
    const hv::Rect zone{100, 100, 200, 200};  // centre (200, 200), dead zone radius 20
    auto* wheel = makeWidget<GuiSteerWheel>("s", zone);
    wheel->StartMe();
    EXPECT_FALSE(wheel->myGui->enabled());  // drawn in the GUI pass instead

    // Quarter turn clockwise: from straight up to the right.
    wheel->UpdateMe(began(0, 200, 280));
    wheel->UpdateMe(moved(0, 257, 257));
    wheel->UpdateMe(moved(0, 280, 200));
    EXPECT_NEAR(wheel->wheelAngle, 90, 1e-3f);
    EXPECT_NEAR(wheel->position, 90.f / 250.f, 1e-5f);
    wheel->UpdateMe(ended(0, 280, 200));
    wheel->ResetPad();

    // Two full turns clockwise around the centre stop at +250.
    wheel->wheelAngle = 0;
    wheel->UpdateMe(began(1, 200, 280));
    for (int i = 1; i <= 64; ++i) {
        float a = static_cast<float>(i) * 3.14159265f / 16.f;  // 32 steps per turn
        wheel->UpdateMe(moved(1, 200 + 80 * std::sin(a), 200 + 80 * std::cos(a)));
    }
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 250);
    EXPECT_FLOAT_EQ(wheel->position, 1);
    wheel->UpdateMe(ended(1, 200, 280));
    wheel->ResetPad();

    // Crossing the vertical above the centre keeps turning clockwise (left of top to right).
    wheel->wheelAngle = 0;
    wheel->UpdateMe(began(4, 200 - 80 * std::sin(0.3f), 200 + 80 * std::cos(0.3f)));
    wheel->UpdateMe(moved(4, 200, 280));
    wheel->UpdateMe(moved(4, 200 + 80 * std::sin(0.3f), 200 + 80 * std::cos(0.3f)));
    EXPECT_NEAR(wheel->wheelAngle, 2 * 0.3f * 57.29578f, 1e-2f);
    wheel->ResetPad();

    // Counter-clockwise half turn goes negative.
    wheel->wheelAngle = 0;
    wheel->UpdateMe(began(2, 200, 280));
    wheel->UpdateMe(moved(2, 120, 200));
    wheel->UpdateMe(moved(2, 199.9f, 120));
    EXPECT_NEAR(wheel->wheelAngle, -180, 0.2f);
    wheel->ResetPad();

    // Inside 10 % of the width (20 px) around the centre the wheel holds still.
    wheel->wheelAngle = 0;
    wheel->UpdateMe(began(3, 200, 215));
    wheel->UpdateMe(moved(3, 215, 200));
    wheel->UpdateMe(moved(3, 200, 185));
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 0);
    // The angle is still tracked there: leaving the dead zone continues from the last angle.
    wheel->UpdateMe(moved(3, 260, 200));  // 90° from up, was 180° (straight down)
    EXPECT_NEAR(wheel->wheelAngle, -90, 1e-3f);
}

TEST_F(GuiWidgetsTest, WheelTurnsBackAt800DegreesPerSecondWhenFree) {
    auto* wheel = makeWidget<GuiSteerWheel>("s", {100, 100, 200, 200});
    wheel->StartMe();
    wheel->wheelAngle = 250;
    wheel->status = Config::touchMove;  // held: no turn-back
    h.runFor(0.1f);
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 250);
    wheel->ResetPad();
    EXPECT_FLOAT_EQ(wheel->position, 0);  // the value snaps, the drawing turns back
    h.runFor(0.1f);
    EXPECT_NEAR(wheel->wheelAngle, 170, 15);
    h.runFor(0.25f);  // 0.35 s in all > 250 / 800
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 0);
}

TEST_F(GuiWidgetsTest, WheelDrawsRotatedAboutItsCentreInGuiCoordinates) {
    auto* wheel = makeWidget<GuiSteerWheel>("s", {100, 20, 200, 200});
    auto tex = std::make_shared<hv::Texture>(4, 4);
    wheel->gameObject().getComponent<hv::GuiTexture>()->texture = tex;
    wheel->StartMe();
    const float H = static_cast<float>(hv::Screen::height());
    EXPECT_EQ(wheel->wheelPosition, (hv::Rect{100, H - 220, 200, 200}));
    EXPECT_FLOAT_EQ(wheel->wheelCenter.x, 200);
    EXPECT_FLOAT_EQ(wheel->wheelCenter.y, H - 120);
    wheel->wheelAngle = 90;
    wheel->status = Config::touchMove;  // keep the angle for the frame
    h.step();
    const hv::GuiDrawList& list = hv::GuiSystem::current()->drawList();
    const hv::GuiDrawCommand* cmd = nullptr;
    for (const hv::GuiDrawCommand& c : list.commands())
        if (c.texture == tex) cmd = &c;
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->source, hv::GuiDrawSource::Immediate);  // not as a screen texture
    EXPECT_NEAR(cmd->tint.a, 220.f / 255.f, 1e-6f);
    // The top of the wheel lands on its right side: clockwise on screen.
    hv::Vector3 top = cmd->matrix.multiplyPoint({200, H - 220, 0});
    EXPECT_NEAR(top.x, 300, 1e-3f);
    EXPECT_NEAR(top.y, H - 120, 1e-3f);
}

TEST_F(GuiWidgetsTest, ThrottleLeverFollowsAtLimitedRateAndKeepsItsValue) {
    const hv::Rect r{100, 100, 50, 200};  // foot at 140, 160 px of travel
    auto* lever = makeWidget<GuiPadThrotle>("t", r, true);
    lever->StartMe();
    EXPECT_FLOAT_EQ(lever->VirtualTouchRect.y, 60);
    EXPECT_FLOAT_EQ(lever->VirtualTouchRect.height, 240);
    EXPECT_FLOAT_EQ(lever->PositionY0, 140);
    // The zone reaches below the picture.
    lever->UpdateMe(began(0, 120, 61));
    EXPECT_EQ(lever->status, Config::touchDown);
    EXPECT_FLOAT_EQ(lever->targetPosition, 0);  // below the foot: target unchanged

    h.step();  // a frame time for the rate
    const float dt = hv::Time::deltaTime();
    lever->UpdateMe(moved(0, 120, 300));
    EXPECT_FLOAT_EQ(lever->targetPosition, 1);
    EXPECT_NEAR(lever->position, 3 * dt, 1e-5f);
    hv::GuiTexture* knob = test::knobOf(lever);
    ASSERT_NE(knob, nullptr);
    // Drawn from the value before this touch (0): centred on the foot.
    EXPECT_NEAR(knob->pixelInset.y + knob->pixelInset.height / 2, 140, 1e-4f);
    lever->UpdateMe(ended(0, 120, 300));
    lever->ResetPad();
    EXPECT_GT(lever->position, 0);  // the lever stays where it was left

    lever->ThrottleCmdSet(0.5f);
    EXPECT_NEAR(knob->pixelInset.y + knob->pixelInset.height / 2, 220, 1e-4f);
    lever->ThrottleCmdSet(-1);
    EXPECT_NEAR(knob->pixelInset.y + knob->pixelInset.height / 2, 120, 1e-4f);

    lever->PadGround = std::make_shared<hv::Texture>(1, 1);
    lever->PadFly = std::make_shared<hv::Texture>(2, 2);
    lever->ThrottleCmdSwitch(false);
    EXPECT_EQ(lever->myGui->texture, lever->PadFly);
    lever->ThrottleCmdSwitch(true);
    EXPECT_EQ(lever->myGui->texture, lever->PadGround);
}

TEST_F(GuiWidgetsTest, StickKnobStaysOnItsCircle) {
    auto* stick = makeWidget<GuiPadXY>("x", {100, 100, 300, 200}, true);  // radius 100
    stick->StartMe();
    hv::GuiTexture* knob = test::knobOf(stick);
    ASSERT_NE(knob, nullptr);
    auto centreOf = [&] {
        return hv::Vector2{knob->pixelInset.x + knob->pixelInset.width / 2,
                           knob->pixelInset.y + knob->pixelInset.height / 2};
    };
    EXPECT_FLOAT_EQ(knob->pixelInset.width, 100);
    EXPECT_NEAR(centreOf().x, 250, 1e-4f);

    stick->UpdateMe(began(0, 260, 210));
    EXPECT_NEAR(centreOf().x, 260, 1e-4f);
    EXPECT_NEAR(centreOf().y, 210, 1e-4f);
    stick->UpdateMe(moved(0, 399, 200));  // 149 px right: on the circle at 100
    EXPECT_NEAR(centreOf().x, 350, 1e-3f);
    EXPECT_NEAR(stick->targetPosition.x, 149.f / 150.f, 1e-5f);
    EXPECT_LT(stick->position.x, stick->targetPosition.x);  // follows at a limited rate
    stick->UpdateMe(ended(0, 399, 200));
    EXPECT_NEAR(centreOf().x, 250, 1e-4f);
}

}  // namespace
}  // namespace game
