/*
 * Builds the garage menu: a showroom with the cars of the list on its turntable, and a canvas of
 * panels and buttons around them. The CamGarage component on the camera is the hub; the panel
 * builders store the widgets they create in its fields and bind the buttons to its methods. It
 * must therefore exist before any panel is built, and its dot images must be set before bottomBar
 * uses them. Rectangles are x, y, width and height from the named anchor, with y growing
 * downwards, so widgets at the bottom or right have negative offsets.
 */
#include <string>

#include "content/cars/CarList.h"
#include "content/menu/MenuArt.h"
#include "content/menu/MenuScenes.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/Showroom.h"
#include "content/ui/UiBuild.h"
#include "engine/core/Api.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/GuiTexture.h"
#include "engine/gui/UiButton.h"
#include "engine/gui/UiImage.h"
#include "engine/gui/UiRect.h"
#include "engine/gui/UiText.h"
#include "game/flow/StartUp.h"
#include "game/menu/CamGarage.h"
#include "game/ui/CanvasScaler.h"
#include "game/ui/ScreenFollow.h"

namespace content {

namespace {

using namespace content::menu;
using A = hv::TextAnchor;
using P = content::ui::Palette;
using game::CamGarage;

// The star count is a child of its plate, so its icon and text are placed relative to the plate's
// corner. "返回" on the button means "back".
void topBar(hv::GameObject* canvas, CamGarage& garage) {
    pushButton(canvas, "BtBack", anchor::topLeft, {10, 10, 96, 42}, "返回", P::neutral,
               call(&garage, &CamGarage::clickBack));
    hv::UiImage* plate =
        picture(canvas, "StarsPlate", anchor::topLeft, {116, 10, 120, 42}, P::plate);
    picture(&plate->gameObject(), "StarIcon", anchor::topLeft, {6, 5, 32, 32}, hv::Color::white(),
            MenuArt::star());
    garage.txtStars = label(&plate->gameObject(), "txtStars", anchor::topLeft, {44, 0, 72, 42}, 22,
                            A::MiddleLeft, "0", P::gold);
}

void carPanel(hv::GameObject* canvas, CamGarage& garage) {
    hv::UiImage* plate = picture(canvas, "CarPanel", anchor::topLeft, {10, 64, 236, 146}, P::plate);
    hv::GameObject* p = &plate->gameObject();
    garage.carName =
        label(p, "carName", anchor::topLeft, {12, 6, 212, 36}, 24, A::MiddleLeft, "", P::gold);
    garage.carName->bold = true;
    // Acceleration, speed and handling. The three arrays run in parallel, so a new order must be
    // applied to all of them.
    const char* names[3] = {"加速", "速度", "操控"};
    const hv::Color fills[3] = {{0.3f, 0.85f, 0.45f, 1}, {0.35f, 0.6f, 1, 1}, {1, 0.7f, 0.25f, 1}};
    // Pointers to the garage's own fields, so that the assignment in the loop stores each bar in
    // CamGarage itself.
    hv::Ref<hv::UiImage>* bars[3] = {&garage.progressAcc, &garage.progressSpeed,
                                     &garage.progressHand};
    for (int i = 0; i < 3; ++i) {
        // Rows start at y = 50, 82 and 114; the last label ends at 138, inside the plate's height
        // of 146. Each bar, 14 high and 5 down, is centred on its 24-high label.
        const float y = 50 + 32 * static_cast<float>(i);
        label(p, std::string("Label") + std::to_string(i), anchor::topLeft, {12, y, 52, 24}, 17,
              A::MiddleLeft, names[i], P::soft);
        *bars[i] = ratingBar(p, std::string("Bar") + std::to_string(i), anchor::topLeft,
                             {66, y + 5, 158, 14}, fills[i]);
    }
}

void lockPanel(hv::GameObject* canvas, CamGarage& garage) {
    // An x of -170 is half the width of 340, which centres the panel. Its lower edge is 52 above
    // the canvas bottom, clear of the page dots, which reach up to 30.
    hv::GameObject* frame = pinned(canvas, "LockPanel", anchor::bottom, {-170, -176, 340, 124});
    garage.lockPanel = frame;
    hv::GameObject* body = ui::framedPanel(frame);
    picture(body, "Padlock", anchor::topLeft, {12, 12, 52, 52}, hv::Color::white(),
            MenuArt::padlock());
    label(body, "Locked", anchor::topLeft, {72, 8, 250, 28}, 20, A::MiddleLeft, "车辆未解锁",
          P::soft);

    // This button and btnVd below take the same rectangle, so they would cover each other if both
    // were shown. This one unlocks with stars, the other, "观看视频免费解锁", by watching a video for
    // free.
    hv::UiButton* stars = pushButton(body, "btnSt", anchor::topLeft, {72, 44, 250, 60}, "", P::go,
                                     call(&garage, &CamGarage::clickStarCar));
    garage.btnSt = &stars->gameObject();
    picture(&stars->gameObject(), "StarIcon", anchor::topLeft, {12, 14, 32, 32}, hv::Color::white(),
            MenuArt::star());
    garage.txtStarU = label(&stars->gameObject(), "txtStarU", anchor::topLeft, {48, 0, 60, 60}, 24,
                            A::MiddleLeft, "0", P::gold);
    label(&stars->gameObject(), "Unlock", anchor::topLeft, {110, 0, 130, 60}, 22, A::MiddleCenter,
          "解锁");

    hv::UiButton* video = pushButton(body, "btnVd", anchor::topLeft, {72, 44, 250, 60}, "", P::band,
                                     call(&garage, &CamGarage::clickBuyCar));
    garage.btnVd = &video->gameObject();
    label(&video->gameObject(), "Watch", anchor::topLeft, {0, 4, 250, 32}, 20, A::MiddleCenter,
          "观看视频免费解锁");
    garage.txtBuyPrice = label(&video->gameObject(), "txtBuyPrice", anchor::topLeft,
                               {0, 34, 250, 22}, 14, A::MiddleCenter, "", P::soft);
}

void bottomBar(hv::GameObject* canvas, CamGarage& garage, int cars) {
    // "开始游戏" means "start game", and "检查更新" on the button below "check for updates".
    hv::UiButton* play = pushButton(canvas, "btnC", anchor::bottomRight, {-196, -72, 180, 58},
                                    "开始游戏", P::go, call(&garage, &CamGarage::clickPlay), 26);
    garage.btnC = &play->gameObject();
    pushButton(canvas, "BtUpdate", anchor::bottomLeft, {10, -52, 130, 40}, "检查更新", P::muted,
               call(&garage, &CamGarage::clickUpdateGame), 17);

    // Below the car panel on the left; the right one level with it, clear of the open picker.
    pushButton(canvas, "BtPrevious", anchor::left, {10, 0, 56, 72}, "<", P::band,
               call(&garage, &CamGarage::PreviousCar), 34);
    pushButton(canvas, "BtNext", anchor::right, {-66, 0, 56, 72}, ">", P::band,
               call(&garage, &CamGarage::NextCar), 34);

    const float step = 22;
    // Centres the row of dots on the anchor. With 5 cars the first centre is at -44 and the last
    // at 44; the 8 taken off below is half a dot's width, so the first dot's left edge is at -52.
    const float first = -step * static_cast<float>(cars - 1) / 2;
    for (int i = 0; i < cars; ++i)
        garage.allPoints.push_back(picture(canvas, "Point" + std::to_string(i + 1), anchor::bottom,
                                           {first + step * static_cast<float>(i) - 8, -30, 16, 16},
                                           hv::Color::white(), garage.pointOff));
}

}  // namespace

void buildGarageScene() {
    // Unlike the sandbox's start-up object, this one is added without setting initCAR; the cars
    // here are instantiated below instead.
    hv::createObject("StartUp")->addComponent<game::StartUp>();

    Showroom::build(0);
    hv::GameObject* cam = Showroom::camera({0, 2, -5.5f}, {0, 0.5f, 0}, 52);
    auto* garage = cam->addComponent<CamGarage>();
    // Far enough back that the tallest car's light bar stays in view, aimed a little higher,
    // and turned so that the car stands clear of the stats panel on the left.
    garage->DistanceDefault = 6.6f;
    garage->Target = {0, 0.7f, 0};
    garage->ViewYaw = -7;

    // Every car of the list stands on the turntable; the garage shows one at a time.
    hv::GameObject* cars = hv::createObject("Cars");
    cars->transform().setPosition({0, Showroom::kTurntableTop, 0});
    const int count = static_cast<int>(garageCars().size());
    // Car numbers start at 1, both for carModelPath and in the object names.
    for (int n = 1; n <= count; ++n) {
        hv::GameObject* car = hv::instantiate(carModelPath(n), {0, Showroom::kTurntableTop, 0},
                                              hv::Quaternion::identity(), &cars->transform());
        // A model that could not be instantiated is left out, so allCars holds no null entries.
        if (!car) continue;
        car->name = "Car" + std::to_string(n);
        garage->allCars.push_back(car);
    }

    // Set before bottomBar runs, because each dot is created with pointOff as its image.
    garage->pointOn = MenuArt::pageDot(true);
    garage->pointOff = MenuArt::pageDot(false);

    hv::GameObject* canvas = hv::createObject("GarageCanvas");
    canvas->addComponent<hv::Canvas>();
    canvas->addComponent<game::CanvasScaler>();
    hv::createObject("ScreenFollow")->addComponent<game::ScreenFollow>();
    // The order of these calls is the order in which the widgets are added to the canvas.
    topBar(canvas, *garage);
    carPanel(canvas, *garage);
    lockPanel(canvas, *garage);
    bottomBar(canvas, *garage, count);
    toastBox(canvas);

    hv::GameObject* picker = hv::createObject("ColorPick");
    auto* pick = picker->addComponent<hv::GuiTexture>();
    // The garage and the drawn GuiTexture hold the same colour wheel, so replacing it means
    // changing both. The picker is an object of its own, outside the canvas.
    garage->txtColorPick = MenuArt::colorWheel(game::CamGarage::kPickerGrid);
    pick->texture = garage->txtColorPick;
    garage->guiColorPick = pick;
}

}  // namespace content
