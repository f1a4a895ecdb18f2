// The garage played headless: ownership on a fresh install, switching cars, the lock panel and
// its delay, unlocking by stars and by video, the toast, the orbit camera, the paint picker,
// the store link and the way into the world with the chosen car and paint.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "MenuFixture.h"
#include "engine/gui/GuiTexture.h"
#include "engine/gui/UiImage.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture.h"
#include "game/core/Config.h"
#include "game/core/PrefKeys.h"
#include "game/menu/CamGarage.h"
#include "game/menu/Toast.h"
#include "game/player/CarInfo.h"
#include "game/player/CarPhysics.h"
#include "platform/vehicle/VehicleController.h"

namespace game::test {
namespace {

using ads::RequestKind;

// Plays the garage through its buttons, the raw mouse and the preference store, then checks the
// garage's fields, the globals in Config and what was stored. Most tests write preferences first
// and enter the scene afterwards, since the garage takes up its state on entry. Cars are reached
// one switch at a time, and every owned car passed on the way becomes the player's car, which
// explains many of the expected numbers. Lock panels appear after a delay, so tests let time run
// before they look for one.
class Garage : public MenuTest {
protected:
    // Looked up afresh on each call, because entering the scene again brings a new component.
    CamGarage& garage() {
        CamGarage* g = hv::findObjectOfType<CamGarage>();
        EXPECT_NE(g, nullptr);
        return *g;
    }
    // currentCar counts from 0 while car ids and Config::CAR count from 1: index 4 is car5 and
    // number 5.
    CarInfo& shownCar() { return *garage().carInfo(garage().currentCar); }
    // A car with no stored entry reads as 0, which means not owned.
    bool owned(const std::string& id) { return hv::prefs().getInt(PrefKeys::iap(id), 0) == 1; }
    /// Presses next (or previous) and lets the switch animation finish.
    void go(int step) {
        ASSERT_TRUE(clickOn(step > 0 ? "BtNext" : "BtPrevious"));
        // Presses are ignored while a switch is running, so the animation must be over before the
        // next one.
        h.runFor(0.2f);
    }
    /// Shows car `number` (from car 1), waiting out each switch.
    void showCar(int number) {
        // At most one of the two loops runs. Going from index 3 to car 5, 4 < 5 gives one step,
        // then 5 < 5 ends it.
        while (garage().currentCar + 1 < number)
            go(1);
        while (garage().currentCar + 1 > number)
            go(-1);
    }
    // Positions are in pixels with y counted up from the bottom of the screen. The frame stepped
    // here lets the garage see the new state, so a drag is a series of calls with the button held.
    void mouse(hv::Vector2 at, bool down) {
        engine().input().raw().mousePosition = at;
        engine().input().raw().mouseButtons[0] = down;
        h.step(1);
    }
};

TEST_F(Garage, FreshInstallOpensOnCarOneOwnedAndTheFirstFourAreOwned) {
    enter("Garage");
    CamGarage& g = garage();
    EXPECT_EQ(Config::CAR, 1);
    EXPECT_EQ(g.currentCar, 0);
    ASSERT_EQ(g.allCars.size(), 9u);
    for (size_t i = 0; i < g.allCars.size(); ++i)
        EXPECT_EQ(g.allCars[i]->activeSelf(), i == 0) << "only the shown car stands there";
    EXPECT_EQ(g.allPoints[0]->texture, g.pointOn);
    EXPECT_EQ(g.allPoints[1]->texture, g.pointOff);
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(owned("car" + std::to_string(n))) << n;
    EXPECT_FALSE(owned("car5"));
    EXPECT_EQ(hv::prefs().getInt("launchGarage", 0), 1);

    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        showCar(n);
        // Longer than the lock panel's delay, so a panel wrongly scheduled for an owned car would
        // be up by the time it is checked.
        h.runFor(0.3f);
        EXPECT_EQ(Config::CAR, n) << "an owned car becomes the player's car when shown";
        EXPECT_EQ(hv::prefs().getInt("car", 0), n);
        EXPECT_TRUE(shown("btnC"));
        EXPECT_FALSE(shown("LockPanel"));
        EXPECT_EQ(g.carName->text, shownCar().Name);
        // The stats are percentages and the bars fill from 0 to 1, so a stat of 80 would fill 0.8.
        EXPECT_FLOAT_EQ(g.progressAcc->fillAmount(), shownCar().Acc100 / 100);
        EXPECT_FLOAT_EQ(g.progressSpeed->fillAmount(), shownCar().Speed100 / 100);
        EXPECT_FLOAT_EQ(g.progressHand->fillAmount(), shownCar().Hand100 / 100);
    }
}

TEST_F(Garage, FirstVisitIsRecordedOnceAndVisitsAreCountedUpToFour) {
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    enter("Garage");
    const std::string first = hv::prefs().getString("secfirstlaunch", "0");
    // The stored text is the number of seconds past a fixed starting second; five seconds of slack
    // cover the time taken to enter the scene.
    EXPECT_NEAR(std::stod(first), static_cast<double>(now - 1262304000), 5);
    for (int visit = 2; visit <= 6; ++visit) {
        hv::prefs().setString("secfirstlaunch", first);
        enter("Garage");
        EXPECT_EQ(hv::prefs().getString("secfirstlaunch", ""), first);
        // The count stops at four: visits 2 to 6 read 2, 3, 4, 4, 4.
        EXPECT_EQ(hv::prefs().getInt("launchGarage", 0), std::min(visit, 4));
    }
}

TEST_F(Garage, StoredCarNumberOutsideTheListOpensOnTheNearestCar) {
    // Stored numbers count from 1 and shown indexes from 0, so 42 lands on index 8 and both 0 and
    // -7 on index 0. INT_MIN is included because subtracting one before limiting the range would
    // overflow.
    const struct {
        int stored;
        int shown;
    } cases[] = {{42, 8}, {INT_MAX, 8}, {0, 0}, {-7, 0}, {INT_MIN, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        hv::prefs().setInt("car", c.stored);
        Config::isInitailzed = false;  // start-up reads the store again
        enter("Garage");
        EXPECT_EQ(garage().currentCar, c.shown);
        EXPECT_EQ(Config::CAR, c.shown + 1) << "the number the world spawns is a car of the list";
    }
}

TEST_F(Garage, UnlockingATenStarCarWithTwelveStarsLeavesTwo) {
    hv::prefs().setInt("stars", 12);
    enter("Garage");
    showCar(5);
    ASSERT_EQ(shownCar().StarToUnlock, 10);
    // The star lock panel is due 0.18 s after the switch, so this wait is enough to bring it up.
    h.runFor(0.25f);
    ASSERT_TRUE(shown("LockPanel"));
    EXPECT_TRUE(shown("btnSt"));
    EXPECT_FALSE(shown("btnVd"));
    EXPECT_EQ(garage().txtStarU->text, "10");
    // Cars 1 to 4 were adopted one by one on the way here; the locked fifth leaves the number at
    // 4.
    EXPECT_EQ(Config::CAR, 4) << "a locked car does not become the player's car";

    // Read before the unlock, which must hand this same paint over as the player's colour.
    const hv::Color paint = shownCar().MainTexture->color();
    ASSERT_TRUE(clickOn("btnSt"));
    EXPECT_EQ(Config::STARS, 2);
    EXPECT_EQ(garage().txtStars->text, "2");
    EXPECT_TRUE(owned("car5"));
    EXPECT_EQ(Config::CAR, 5);
    EXPECT_EQ(Config::COLORCAR, paint);
    EXPECT_FALSE(shown("LockPanel"));
    EXPECT_TRUE(shown("btnC"));
    // After a restart the values can come only from the store. The default of -1 tells a missing
    // entry from a real one.
    h.restart();
    EXPECT_EQ(hv::prefs().getInt("stars", -1), 2);
    EXPECT_EQ(hv::prefs().getInt("car", -1), 5);
    EXPECT_FLOAT_EQ(hv::prefs().getFloat("color-r", -1), paint.r);
}

TEST_F(Garage, TooFewStarsShowTheToastAndChangeNothing) {
    // One star short of the price of 10, the closest case that must still be refused.
    hv::prefs().setInt("stars", 9);
    enter("Garage");
    showCar(5);
    h.runFor(0.25f);
    ASSERT_TRUE(clickOn("btnSt"));
    EXPECT_TRUE(shown("Toast"));
    EXPECT_EQ(Config::myToast->toastText->text, "没有足够星星");
    EXPECT_EQ(Config::STARS, 9);
    EXPECT_FALSE(owned("car5"));
    EXPECT_TRUE(shown("LockPanel"));
}

TEST_F(Garage, VideoCarIsUnlockedOnlyByAVideoWatchedToTheEnd) {
    enter("Garage");
    showCar(7);
    // A car with a price offers the video button, while one with a star cost offers the star
    // button.
    ASSERT_NE(shownCar().Price, 0);
    h.runFor(0.25f);
    ASSERT_TRUE(shown("LockPanel"));
    EXPECT_TRUE(shown("btnVd"));
    EXPECT_FALSE(shown("btnSt"));
    EXPECT_EQ(garage().txtBuyPrice->text, "buy");

    ASSERT_TRUE(clickOn("btnVd"));
    EXPECT_EQ(ads().placements(RequestKind::RewardedVideo), std::vector<int>{60});
    ads().skipVideo();
    // Gives the skipped video's outcome a frame to reach the garage before ownership is checked.
    h.step(1);
    EXPECT_FALSE(owned("car7")) << "a skipped video grants nothing";

    ASSERT_TRUE(clickOn("btnVd"));
    // Counted after the button's own click, so the one extra click below belongs to the reward.
    const int before = clicks();
    // Runs one second past the video's length, so it ends by playing through and not by a skip.
    ads().advanceVideo(ads().settings().videoSeconds + 1);
    EXPECT_TRUE(owned("car7"));
    EXPECT_EQ(Config::CAR, 7);
    EXPECT_EQ(ads().messageText(), "视频广告播放成功!奖励已下发");
    EXPECT_EQ(clicks(), before + 1);
    h.step(1);
    EXPECT_FALSE(shown("LockPanel"));
}

TEST_F(Garage, RatingRewardCarShowsWithoutLockUntilItIsGranted) {
    enter("Garage");
    showCar(9);
    ASSERT_EQ(shownCar().ID, "car9");
    // Well beyond the lock delay, so a panel still hidden now is not merely late.
    h.runFor(0.5f);
    EXPECT_FALSE(shown("LockPanel"));
    EXPECT_FALSE(shown("btnC"));
    // Cars 5 to 8 were passed while still locked, so car 4 is the last one adopted.
    EXPECT_EQ(Config::CAR, 4) << "shown, but not the player's car";

    hv::prefs().setInt("iap-car9", 1);  // what the rating reward writes
    // The scene is entered again so that the new ownership is tested on a fresh garage.
    enter("Garage");
    showCar(9);
    EXPECT_EQ(Config::CAR, 9);
    EXPECT_TRUE(shown("btnC"));
}

TEST_F(Garage, NextOnTheLastCarOnlyClicks) {
    hv::prefs().setInt("car", 9);
    enter("Garage");
    ASSERT_EQ(garage().currentCar, 8);
    const int before = clicks();
    ASSERT_TRUE(clickOn("BtNext"));
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(garage().currentCar, 8);
    // A step of 0 means no switch is running, so the refused press did not start the animation.
    EXPECT_EQ(garage().carStep, 0);
    EXPECT_EQ(garage().allCars[8]->transform().localScale(), hv::Vector3::one());
    // Going back still works, so the refused press has not left the buttons blocked.
    ASSERT_TRUE(clickOn("BtPrevious"));
    EXPECT_EQ(garage().currentCar, 7);
}

TEST_F(Garage, SwitchShrinksTheOldCarThenGrowsTheNewOneAndIgnoresPressesMeanwhile) {
    enter("Garage");
    CamGarage& g = garage();
    hv::GameObject* first = g.allCars[0].get();
    hv::GameObject* second = g.allCars[1].get();
    ASSERT_TRUE(clickOn("BtNext"));  // one frame of the animation has run
    ASSERT_EQ(g.carStep, 2);
    // Called directly, since a click would step frames and let the animation move on. If it were
    // accepted, the index would go on to 2.
    g.NextCar();  // ignored while switching
    EXPECT_EQ(g.currentCar, 1);
    // The index and the dots change at the press, ahead of the animation.
    EXPECT_EQ(g.allPoints[1]->texture, g.pointOn);
    EXPECT_EQ(g.allPoints[0]->texture, g.pointOff);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(second->transform().localScale().x, 0) << "the new car waits while the old shrinks";
    EXPECT_LT(first->transform().localScale().x, 1);
    h.runFor(0.2f);
    EXPECT_EQ(g.carStep, 0);
    EXPECT_EQ(second->transform().localScale(), hv::Vector3::one());
    EXPECT_FALSE(first->activeSelf());
}

TEST_F(Garage, LockedCarLeftWithinItsDelayNeverShowsItsLockOnTheNextCar) {
    enter("Garage");
    showCar(4);
    ASSERT_TRUE(clickOn("BtNext"));  // car 5, star-locked: its panel is due 0.18 s from now
    // Waits only until the switch ends. The fixed 0.2 s in go() would outlast the 0.18 s delay and
    // leave nothing pending to test.
    while (garage().carStep != 0)
        h.step(1);
    ASSERT_EQ(garage().currentCar, 4);
    // Makes sure the delayed call really is pending; without it the rest of the test would prove
    // nothing.
    ASSERT_TRUE(garage().isInvoking("delayLockStar"));
    ASSERT_TRUE(clickOn("BtPrevious"));  // back to car 4 before the delay is over
    // Checked on every frame, because a panel that flashed up and closed again would escape a
    // single check at the end.
    for (int i = 0; i < 60; ++i) {
        h.step(1);
        ASSERT_FALSE(shown("LockPanel")) << "frame " << i;
    }
    EXPECT_EQ(Config::CAR, 4);
}

TEST_F(Garage, ToastShownTwiceStaysFourSecondsAfterTheSecond) {
    enter("Garage");
    Toast* toast = Config::myToast.get();
    ASSERT_NE(toast, nullptr);
    EXPECT_FALSE(shown("Toast")) << "hidden until a message comes";
    toast->showToast("一");
    h.runFor(3);
    toast->showToast("二");
    EXPECT_EQ(toast->toastText->text, "二");
    // This is 6.9 s after the first message. Had the first timer kept running, the toast would
    // have gone 1 s after the second message.
    h.runFor(3.9f);
    EXPECT_TRUE(shown("Toast"));
    h.runFor(0.2f);
    EXPECT_FALSE(shown("Toast"));
    // Two messages were shown, and the count is back at 0 once the toast has hidden itself.
    EXPECT_EQ(toast->count, 0);
}

TEST_F(Garage, AfterADragToTheLeftTheCameraKeepsTurningLeft) {
    enter("Garage");
    CamGarage& g = garage();
    // A drag across the middle of the screen, clear of the interface, 60 pixels to the left.
    mouse({400, 250}, true);
    EXPECT_TRUE(g.leftClick);
    // The flag is off during a drag, which holds back the automatic turn, and comes on again at
    // release.
    EXPECT_FALSE(g.isRetourAngleNormal);
    const float yaw0 = g.rotateView.y;
    for (int i = 1; i <= 6; ++i)
        mouse({400.f - 10.f * static_cast<float>(i), 250}, true);
    // Six moves of 10 pixels at 0.1 degree each take 6 degrees off the yaw.
    EXPECT_NEAR(g.rotateView.y, yaw0 - 6, 1e-3) << "0.1 degree per pixel, no turn while dragged";
    mouse({340, 250}, false);
    EXPECT_TRUE(g.isRetourAngleNormal);
    // The sign of the last drag is kept and gives the automatic turn its direction.
    EXPECT_EQ(g.lastSens, -1);

    const float yaw1 = g.rotateView.y;
    h.runFor(1);
    EXPECT_NEAR(g.rotateView.y, yaw1 - 10, 0.5f) << "10 degrees per second to the left";

    // The camera is where the orbit puts it, looking at the target turned by the view's yaw
    // (which keeps the car beside the stats panel).
    const hv::Vector3 offset = g.transform().position() - g.Target;
    EXPECT_NEAR(offset.magnitude(), g.DistanceDefault, 1e-3);
    // The dot product of two unit vectors is the cosine of the angle between them, so the camera
    // must look past the target by exactly the view's yaw.
    EXPECT_NEAR(hv::Vector3::dot(g.transform().forward(),
                                 (g.Target - g.transform().position()).normalized()),
                std::cos(g.ViewYaw * hv::mathf::DEG2RAD), 1e-4);
}

TEST_F(Garage, VerticalDragTiltsTheCameraWithinItsLimits) {
    enter("Garage");
    CamGarage& g = garage();
    mouse({400, 250}, true);
    for (int i = 1; i <= 40; ++i)
        mouse({400, 250.f - 10.f * static_cast<float>(i)}, true);
    // The drag covers 400 pixels, far more than the limit needs, and continues below the screen's
    // edge while the button stays down.
    EXPECT_FLOAT_EQ(g.rotateView.x, 15) << "a long drag down stops at the upper limit";
    for (int i = 1; i <= 80; ++i)
        mouse({400, -150.f + 10.f * static_cast<float>(i)}, true);
    // Dragging back up covers 800 pixels, enough to cross the whole 25 degree range from 15 to
    // -10.
    EXPECT_FLOAT_EQ(g.rotateView.x, -10);
    mouse({400, 650}, false);
}

TEST_F(Garage, EveryCarStandsWholeInViewAndClearOfTheStatsPanelAllRoundTheTurn) {
    enter("Garage");
    // Screen rectangles are known only after a layout, so one is forced before the panel is
    // measured.
    hv::GuiSystem::current()->layoutNow();
    const hv::Rect panel = active("CarPanel")->getComponent<hv::UiImage>()->screenRect();
    // An empty panel would make the clearance check below pass without meaning anything.
    ASSERT_GT(panel.width, 0);
    const float w = static_cast<float>(hv::Screen::width());
    const float hgt = static_cast<float>(hv::Screen::height());
    for (int number = 1; number <= static_cast<int>(garage().allCars.size()); ++number) {
        showCar(number);
        hv::GameObject* car = garage().allCars[static_cast<size_t>(number - 1)].get();
        ASSERT_NE(car, nullptr);
        for (float yaw : {0.f, 60.f, 120.f, 180.f, 240.f, 300.f}) {
            SCOPED_TRACE("car " + std::to_string(number) + " seen from " + std::to_string(yaw));
            // Setting the yaw directly replaces a long wait for the slow turn; the frame after it
            // moves the camera there.
            garage().rotateView = {0, yaw, 0};
            h.step(1);
            const hv::Camera* cam = hv::Camera::main();
            ASSERT_NE(cam, nullptr);
            // The screen box of everything drawn of the car: body, wheels and light bar.
            float x0 = w, x1 = 0, top = hgt, bottom = 0;  // top-left origin
            for (const hv::MeshFilter* f : car->getComponentsInChildren<hv::MeshFilter>()) {
                if (!f->mesh) continue;
                // Each vertex goes from the mesh through its own object's transform into the world
                // and then to the screen. Wheels and other child parts are thus measured where
                // they are drawn.
                for (const hv::Vector3& v : f->mesh->vertices()) {
                    const hv::Vector3 px =
                        cam->worldToScreenPoint(f->gameObject().transform().transformPoint(v));
                    x0 = std::min(x0, px.x);
                    x1 = std::max(x1, px.x);
                    // Screen points count y up from the bottom, the panel's rectangle down from
                    // the top. On a screen 720 high, a point at y 700 becomes 20.
                    top = std::min(top, hgt - px.y);
                    bottom = std::max(bottom, hgt - px.y);
                }
            }
            EXPECT_GE(x0, 0.f);
            EXPECT_LE(x1, w);
            EXPECT_GE(top, 0.f) << "the roof or its light bar is cut off";
            EXPECT_LE(bottom, hgt);
            // Being wholly to the right of the panel or wholly below it is enough; the car need
            // not be both.
            const bool clear = x0 >= panel.xMax() || top >= panel.yMax();
            EXPECT_TRUE(clear) << "the car at x " << x0 << ".." << x1 << ", y " << top << ".."
                               << bottom << " runs under the stats panel, right edge "
                               << panel.xMax() << ", bottom " << panel.yMax();
        }
    }
}

TEST_F(Garage, PressOnAButtonDoesNotDragTheCamera) {
    enter("Garage");
    hv::GameObject* next = active("BtNext");
    ASSERT_NE(next, nullptr);
    hv::GuiSystem::current()->layoutNow();
    const hv::Rect r = next->getComponent<hv::UiSelectable>()->screenRect();
    // The button's rectangle counts y from the top and the mouse from the bottom, so y is flipped
    // to land on the button.
    mouse({r.center().x, static_cast<float>(hv::Screen::height()) - r.center().y}, true);
    EXPECT_FALSE(garage().leftClick);
    // Still set, so the automatic turn was not interrupted by the press.
    EXPECT_TRUE(garage().isRetourAngleNormal);
    mouse({r.center().x, static_cast<float>(hv::Screen::height()) - r.center().y}, false);
}

TEST_F(Garage, PickerPaintsTheCarAndKeepsToItsRimBeyondIt) {
    enter("Garage");
    CamGarage& g = garage();
    hv::GuiTexture* picker = g.guiColorPick.get();
    ASSERT_TRUE(picker->isActiveAndEnabled()) << "car 1 may be painted";
    const float w = static_cast<float>(hv::Screen::width());
    const float hgt = static_cast<float>(hv::Screen::height());
    // The picker takes a tenth of the screen's width and grows 2.5 times while pressed; the margin
    // stays tied to the small size. At a width of 1280 that is 128, 320 and 25.6 pixels.
    const float size = 0.1f * w, big = 2.5f * size, pad = 0.2f * size;
    EXPECT_EQ(picker->pixelInset, (hv::Rect{w - size - pad, hgt - size - pad, size, size}));

    mouse(picker->pixelInset.center(), true);
    EXPECT_TRUE(g.colorPickActive);
    EXPECT_EQ(picker->pixelInset, (hv::Rect{w - big - pad, hgt - big - pad, big, big}));
    EXPECT_FALSE(g.leftClick) << "a press on the picker is not a drag";

    // Far beyond the rim, down and to the left of the centre: the colour on the rim that way.
    const hv::Vector2 centre{w - big - pad + big / 2, hgt - big - pad + big / 2};
    // A unit vector, as 0.36 + 0.64 = 1, so the products with it below are true distances from the
    // centre.
    const hv::Vector2 dir = hv::Vector2{-0.6f, -0.8f};
    mouse({centre.x + dir.x * big * 3, centre.y + dir.y * big * 3}, true);
    // Maps the direction from -1..1 onto 280 cells, pulled in to 0.98 of the radius. For x, 280 ×
    // (1 - 0.588) / 2 = 57.68 gives cell 58; for y, 30.24 gives cell 30.
    const int x = static_cast<int>(std::round(280 * (0.98f * dir.x + 1) / 2));
    const int y = static_cast<int>(std::round(280 * (0.98f * dir.y + 1) / 2));
    hv::Color expected = g.txtColorPick->getPixel(x, y);
    // The paint is always opaque, whatever alpha the picker's image has at that cell.
    expected.a = 1;
    EXPECT_EQ(Config::COLORCAR, expected);
    EXPECT_EQ(shownCar().MainTexture->color(), expected);
    EXPECT_GT(g.txtColorPick->getPixel(x, y).a, 0.9f) << "the rim cell lies on the disc";
    // The colour is stored twice, under the car's own keys and under those of the player's current
    // car.
    EXPECT_FLOAT_EQ(hv::prefs().getFloat("color-car1-g", -1), expected.g);
    EXPECT_FLOAT_EQ(hv::prefs().getFloat("color-g", -1), expected.g);

    // Right at the far edge of the grid: the last cell, not the first across the image.
    mouse({centre.x + big / 2, centre.y}, true);
    // The right edge works out as column 280, one past the last. In an image stored row by row
    // that would be the first cell of the next row, so it has to stop at 279.
    hv::Color edge = g.txtColorPick->getPixel(279, 140);
    edge.a = 1;
    EXPECT_EQ(Config::COLORCAR, edge);

    mouse({centre.x, centre.y}, false);
    EXPECT_FALSE(g.colorPickActive);
    EXPECT_EQ(picker->pixelInset, (hv::Rect{w - size - pad, hgt - size - pad, size, size}));
}

TEST_F(Garage, PickerIsOfferedOnlyForCarsThatMayBePainted) {
    enter("Garage");
    showCar(9);
    EXPECT_FALSE(garage().guiColorPick->isActiveAndEnabled());
    // Stepping back from the car without a picker to one with it shows that the picker returns.
    showCar(8);
    EXPECT_TRUE(garage().guiColorPick->isActiveAndEnabled()) << "locked cars may be painted too";
}

TEST_F(Garage, StoredPaintOfEachCarComesBackAndDefaultsToItsOwnColour) {
    hv::prefs().setFloat("color-car2-r", 0.25f);
    hv::prefs().setFloat("color-car2-g", 0.5f);
    hv::prefs().setFloat("color-car2-b", 0.75f);
    enter("Garage");
    CamGarage& g = garage();
    // Index 1 is car 2, whose three channels were stored above. Car 3 has nothing stored and so
    // falls back to its own default.
    EXPECT_EQ(g.carInfo(1)->MainTexture->color(), (hv::Color{0.25f, 0.5f, 0.75f, 1}));
    const CarInfo* third = g.carInfo(2);
    EXPECT_EQ(third->MainTexture->color(), third->defaultColor);
}

TEST_F(Garage, DamagedStoredPaintReadsAsAColourAndIsNeverWrittenBack) {
    hv::prefs().setFloat("color-car2-r", std::nanf(""));
    hv::prefs().setFloat("color-car2-g", -HUGE_VALF);
    hv::prefs().setFloat("color-car2-b", 7.5f);
    enter("Garage");
    CamGarage& g = garage();
    const CarInfo* second = g.carInfo(1);
    const hv::Color d = second->defaultColor;
    // Values that are not finite fall back to the car's default for that channel, while a finite
    // 7.5 is limited to 1. Each channel is repaired separately.
    EXPECT_EQ(second->MainTexture->color(), (hv::Color{d.r, d.g, 1, 1}));
    g.SetColor({std::nanf(""), 2, -1, 1});
    // The same rule holds on the way into the store: NaN becomes the key's default, 2 becomes 1
    // and -1 becomes 0.
    EXPECT_EQ(hv::prefs().getFloat("color-r", -1), PrefKeys::colorR.def);
    EXPECT_EQ(hv::prefs().getFloat("color-g", -1), 1);
    EXPECT_EQ(hv::prefs().getFloat("color-b", -1), 0);
}

TEST_F(Garage, StoreLinkInAHeadlessRunIsRecordedAndStartsNothing) {
    // An opener on the PATH that would leave a mark if anything ran it.
    hv::test::TempDir bin;
    const std::string marker = bin.file("ran");
    {
        std::ofstream script(bin.file("xdg-open"));
        script << "#!/bin/sh\ntouch " << marker << "\n";
    }
    ::chmod(bin.file("xdg-open").c_str(), 0755);
    const char* saved = std::getenv("PATH");
    // Copied into a string because the pointer from getenv may no longer hold the old value once
    // setenv has run.
    const std::string keep = saved ? saved : "";
    setenv("PATH", (bin.path().string() + ":" + keep).c_str(), 1);
    enter("Garage");
    ASSERT_TRUE(clickOn("BtUpdate"));
    h.runFor(0.5f);
    setenv("PATH", keep.c_str(), 1);
    EXPECT_EQ(engine().openedUrls(),
              std::vector<std::string>{"market://details?id=com.vostik.Halvorine"});
    EXPECT_FALSE(std::ifstream(marker)) << "no program was started";
}

TEST_F(Garage, StoreLinkGoesToTheOpenerWithTheBundleIdentifier) {
    enter("Garage");
    std::vector<std::string> opened;
    // Replaces the way links are opened with a recorder; returning true reports the link as
    // opened.
    garage().openLink = [&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    const int before = clicks();
    ASSERT_TRUE(clickOn("BtUpdate"));
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.vostik.Halvorine"});
    EXPECT_EQ(clicks(), before + 1);
}

TEST_F(Garage, BackKeyAndBackButtonReturnToTheMenuWithTheMusicPosition) {
    // The music is meant to pick up at 2 s, so after one second of play it stands near 3.
    Config::AudioTime = 2;
    enter("Garage");
    h.runFor(1);
    hv::AudioSource* music = garage().gameObject().getComponent<hv::AudioSource>();
    ASSERT_TRUE(music->isPlaying());
    // Read before leaving, because the scene change takes the garage's audio source with it.
    const float at = music->time();
    EXPECT_NEAR(at, 3, 0.1f);
    backKey();
    EXPECT_EQ(hv::activeSceneName(), "Menu");
    EXPECT_NEAR(Config::AudioTime, at, 0.05f);

    // The second round enters through the menu's own button and leaves by the on-screen one
    // instead of the key.
    ASSERT_TRUE(clickOn("BtGarage"));
    ASSERT_TRUE(clickOn("BtBack"));
    EXPECT_EQ(hv::activeSceneName(), "Menu");
}

TEST_F(Garage, ChosenCarAndPaintReachTheWorld) {
    // The world's own start: a start-up that spawns the selected car, over a ground.
    engine().scenes().registerScene("FreeFlight", [] {
        hv::createObject("StartUp")->addComponent<StartUp>()->initCAR = true;
        hv::GameObject* ground = hv::createObject("Ground");
        ground->setLayer(9);
        ground->transform().setPosition({267, 30, 1202});
        ground->addComponent<hv::BoxCollider>(hv::Vector3{100, 2, 100});
    });
    enter("Garage");
    showCar(3);
    garage().SetColor({0.1f, 0.2f, 0.9f, 1});
    ASSERT_TRUE(clickOn("btnC"));
    ASSERT_EQ(hv::activeSceneName(), "FreeFlight");

    hv::GameObject* player = active("Player");
    ASSERT_NE(player, nullptr);
    auto* physics = player->getComponent<CarPhysics>();
    ASSERT_NE(physics, nullptr);
    EXPECT_EQ(physics->bodyColor->color(), (hv::Color{0.1f, 0.2f, 0.9f, 1}));
    auto* vehicle = player->getComponent<hv::VehicleController>();
    ASSERT_NE(vehicle, nullptr);
    // 190 / 3.1 is about 61.29, a value that shows the chosen car's tuning reached the vehicle and
    // not just its paint.
    EXPECT_FLOAT_EQ(vehicle->maxSpeed, 190 / 3.1f) << "the third car's tuning";

    // And in the next process, from the store.
    h.restart();
    // Config is global and outlives the harness restart within this process. Clearing it leaves
    // the store as the only source for the car and paint below, and the systems and scenes are
    // installed again before the menu is entered.
    Config::resetForTests();
    content::installSystems(engine());
    content::registerAll(engine());
    enter("Menu");
    EXPECT_EQ(Config::CAR, 3);
    EXPECT_EQ(Config::COLORCAR, (hv::Color{0.1f, 0.2f, 0.9f, 1}));
}

}  // namespace
}  // namespace game::test
