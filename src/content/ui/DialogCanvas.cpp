/*
 * Assembles the in-game dialogs in code and hands each panel's component the widgets it works
 * with. buildDialogCanvas creates the shared sound and promotion objects first, then the canvas,
 * then one panel per builder, and last stores the panels in ManageDialog. Button presses leave by
 * two routes: mission() looks up the mission manager at press time, while call() goes to a
 * component of these panels. The order matters: the win and loss panels need the shared objects,
 * and the crash panel needs the LostGui made with the loss panel.
 */
#include "content/ui/DialogCanvas.h"

#include <memory>
#include <string>
#include <vector>

#include "content/ui/UiBuild.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSourceDef.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Api.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/GuiTexture.h"
#include "engine/gui/UiButton.h"
#include "engine/gui/UiImage.h"
#include "engine/gui/UiRect.h"
#include "engine/gui/UiSlider.h"
#include "engine/gui/UiText.h"
#include "engine/render/Texture.h"
#include "game/core/MissionControl.h"
#include "game/ui/CanvasScaler.h"
#include "game/ui/LoadingMissionGui.h"
#include "game/ui/LostGui.h"
#include "game/ui/ManageDialog.h"
#include "game/ui/PauseGui.h"
#include "game/ui/ScreenFollow.h"
#include "game/ui/StarImage.h"
#include "game/ui/WinGui.h"

namespace content {

namespace {

using namespace content::ui;
using A = hv::TextAnchor;

// Layout, in units of the 800 × 480 virtual screen (the canvas is at least 800 wide and about
// 440 to 500 tall). The win and loss panels sit right of the self-promotion square (6 to 256
// from the left) and below the HUD's result label at the top right.
constexpr float kSideX = 266, kSideWidth = 524, kSideTop = 70, kLostTop = 110;

hv::TextureRef texture(const char* path) {
    return hv::Engine::get().resources().load<hv::Texture>(path);
}

/// A call of the mission manager's entry point, made when the button is pressed.
std::function<void()> mission(void (game::MissionControl::*entry)()) {
    // Only the method pointer is captured. The manager is looked up anew at every press, so it
    // need not exist when the canvas is built, and a press that finds none does nothing.
    return [entry] {
        if (game::MissionControl* m = game::MissionControl::find()) (m->*entry)();
    };
}

// Binds a button to a method of a component. The target is held through hv::Ref and tested at each
// press, so a press does nothing once the reference gives null.
template <class T>
std::function<void()> call(T* target, void (T::*method)()) {
    hv::Ref<T> ref = target;
    return [ref, method] {
        if (T* t = ref.get()) (t->*method)();
    };
}

/// A panel object of the canvas: centred, `size` units, moved by `offset` from the centre.
hv::GameObject* centredPanel(hv::GameObject* canvas, const char* name, hv::Vector2 size,
                             hv::Vector2 offset = {}) {
    hv::GameObject* g = node(canvas, name);
    g->addComponent<hv::UiRect>()->setAnchored({0.5f, 0.5f}, size, offset);
    return g;
}

/// A panel beside the self-promotion image, from `top` down to 10 units above the bottom.
hv::GameObject* sidePanel(hv::GameObject* canvas, const char* name, float top) {
    hv::GameObject* g = node(canvas, name);
    auto* r = g->addComponent<hv::UiRect>();
    // Both anchors lie on the left edge, so x is fixed while the height follows the canvas. The
    // panel spans x 266 to 790, inside the minimum width of 800; on a canvas 440 tall the win
    // panel is 360 high and the loss panel 320.
    r->anchorMin = {0, 0};
    r->anchorMax = {0, 1};
    r->offsetMin = {kSideX, top};
    r->offsetMax = {kSideX + kSideWidth, -10};
    return g;
}

/// A child stretched across the bottom of `parent`, `height` tall, `margin` from the edge.
hv::GameObject* bottomRow(hv::GameObject* parent, const char* name, float height, float margin) {
    hv::GameObject* g = node(parent, name);
    auto* r = g->addComponent<hv::UiRect>();
    // Both y anchors are on the parent's bottom edge and y grows downwards, so the offsets are
    // negative. With height 56 and margin 16 the row runs from 72 to 16 units above the bottom,
    // whatever the parent's height.
    r->anchorMin = {0, 1};
    r->anchorMax = {1, 1};
    r->offsetMin = {0, -margin - height};
    r->offsetMax = {0, -margin};
    return g;
}

/// `count` small star icons in a row at (x, y), then the goal text.
hv::UiText* goalRow(hv::GameObject* parent, const char* name, float x, float y, float width,
                    int count, int size) {
    // The icons are 20 wide at a step of 22, so three of them take 64 units. They sit 3 units down
    // to be centred in the row's height of 26.
    hv::TextureRef on = texture("ui/star_on");
    for (int i = 0; i < count; ++i)
        image(parent, std::string(name) + "Star" + std::to_string(i + 1),
              {x + 22.f * static_cast<float>(i), y + 3, 20, 20}, hv::Color::white(), on);
    // The text starts 74 units in for every star count, which keeps the rows for 3, 2 and 1 stars
    // aligned. With x 30 and width 574 it covers 104 to 604.
    return text(parent, name, {x + 74, y, width - 74, 26}, size, A::MiddleLeft, "", Palette::soft);
}

// Builds one box with two forms laid over each other, the mission briefing and the refuel stop,
// both driven by the same LoadingMissionGui. Their frames go into UILoadingMission and UIRefuel,
// and both are left active here. The box is returned and also written to `panelOut`. Widgets
// inside are placed on a width of 634, 6 less than the box.
hv::GameObject* buildLoading(hv::GameObject* canvas, hv::GameObject*& panelOut) {
    hv::GameObject* box = centredPanel(canvas, "LoadingMissionBox", {640, 400});
    auto* gui = box->addComponent<game::LoadingMissionGui>();
    gui->StarOn = texture("ui/star_on");
    gui->StarOff = texture("ui/star_off");

    // Mission form.
    hv::GameObject* missionFrame = node(box, "UILoadingMission");
    missionFrame->addComponent<hv::UiRect>()->stretch();
    hv::GameObject* m = framedPanel(missionFrame);
    image(m, "Band", {0, 0, 634, 70}, Palette::band);
    gui->NbMission =
        text(m, "NbMission", {130, 6, 374, 24}, 17, A::MiddleCenter, "", Palette::soft);
    gui->NameMission =
        text(m, "NameMission", {130, 28, 374, 38}, 27, A::MiddleCenter, "", Palette::gold);
    gui->NameMission->bold = true;
    text(m, "BestLabel", {512, 4, 116, 20}, 13, A::MiddleCenter, "最佳成绩", Palette::soft);
    hv::UiImage* best[3];
    // The stars start dark. They run from x 522 to 618, which centres them at 570 under the label
    // above, whose middle is 512 + 58.
    for (int i = 0; i < 3; ++i)
        best[i] = image(m, "Star" + std::to_string(i + 1),
                        {522.f + 33.f * static_cast<float>(i), 28, 30, 30}, hv::Color::white(),
                        gui->StarOff);
    gui->Star1 = best[0];
    gui->Star2 = best[1];
    gui->Star3 = best[2];
    gui->Label1 = text(m, "Label1", {30, 80, 574, 26}, 18, A::MiddleLeft, "", Palette::soft);
    gui->Label2 = text(m, "Label2", {30, 106, 574, 26}, 18, A::MiddleLeft, "", Palette::soft);
    gui->Label3 = text(m, "Label3", {30, 132, 574, 26}, 18, A::MiddleLeft, "", Palette::soft);
    text(m, "ObjectiveTitle", {30, 166, 80, 30}, 19, A::MiddleLeft, "目标", Palette::gold);
    gui->Objective = text(m, "Objective", {100, 166, 504, 30}, 20, A::MiddleLeft, "");
    gui->Objective->bold = true;
    image(m, "Rule", {30, 202, 574, 2}, {0.55f, 0.7f, 0.95f, 0.4f});
    // The hardest goal comes first: the rows go from three stars down to one, 30 units apart.
    gui->goalScore3 = goalRow(m, "goalScore3", 30, 212, 574, 3, 17);
    gui->goalScore2 = goalRow(m, "goalScore2", 30, 242, 574, 2, 17);
    gui->goalScore1 = goalRow(m, "goalScore1", 30, 272, 574, 1, 17);

    hv::GameObject* row = bottomRow(m, "Buttons", 56, 16);
    button(row, "BtAbort", {30, 0, 170, 56}, "放弃", Palette::stop,
           mission(&game::MissionControl::onClickAbortMission));
    gui->Loading = text(row, "Loading", {210, 0, 214, 56}, 22, A::MiddleCenter, "加载中");
    // BtLoading and BtGo share one rectangle, so only one of them should be visible at a time. The
    // waiting button has no handler and is not interactable. The fields take the game objects
    // rather than the buttons, so that a whole button can be switched on or off.
    hv::UiButton* wait = button(row, "BtLoading", {434, 0, 170, 56}, "请稍候", Palette::muted, {});
    wait->interactable = false;
    gui->BtLoading = &wait->gameObject();
    gui->BtGo = &button(row, "BtGo", {434, 0, 170, 56}, "开始任务", Palette::go,
                        mission(&game::MissionControl::onClickLaunchMission))
                     ->gameObject();
    gui->UILoadingMission = missionFrame;

    // Refuel form.
    hv::GameObject* fuelFrame = node(box, "UIRefuel");
    fuelFrame->addComponent<hv::UiRect>()->stretch();
    hv::GameObject* f = framedPanel(fuelFrame);
    image(f, "Band", {0, 0, 634, 70}, Palette::band);
    text(f, "Title", {0, 10, 634, 50}, 28, A::MiddleCenter, "加油站", Palette::gold)->bold = true;
    gui->KMtext = text(f, "KMtext", {70, 90, 494, 34}, 21, A::MiddleLeft, "");
    gui->Speedtext = text(f, "Speedtext", {70, 128, 494, 34}, 21, A::MiddleLeft, "");
    gui->Startext = text(f, "Startext", {70, 166, 494, 34}, 21, A::MiddleLeft, "");
    image(f, "ProgressBack", {70, 222, 494, 26}, {0.02f, 0.03f, 0.06f, 1});
    // The bar lies 3 units inside its dark track on every side: 494 × 26 becomes 488 × 20. A
    // change to the track's size or place has to be repeated here.
    gui->foregroundProgress =
        image(f, "foregroundProgress", {73, 225, 488, 20}, {1.f, 0.72f, 0.12f, 1});
    gui->foregroundProgress->type = hv::UiImage::Type::Filled;
    gui->LoadingFUEL = text(f, "LoadingFUEL", {70, 256, 494, 40}, 22, A::MiddleCenter, "加油");
    hv::GameObject* fuelRow = bottomRow(f, "Buttons", 56, 16);
    // The same pair as in the mission form, a dead waiting button and the real one in one place.
    // At x 232 and 170 wide they are centred on 317, half of 634.
    hv::UiButton* fuelWait =
        button(fuelRow, "BtLoadingFUEL", {232, 0, 170, 56}, "请稍候", Palette::muted, {});
    fuelWait->interactable = false;
    gui->BtLoadingFUEL = &fuelWait->gameObject();
    gui->BtGoFUEL = &button(fuelRow, "BtGoFUEL", {232, 0, 170, 56}, "继续驾驶", Palette::go,
                            mission(&game::MissionControl::onClickLoadingRefuelEnd))
                         ->gameObject();
    gui->UIRefuel = fuelFrame;
    panelOut = box;
    return box;
}

// Builds the pause panel and fills PauseGui's fields with its texts, pictures and slider. The box
// is shifted 26 units down from the centre: on a canvas 440 tall it covers y 70 to 422, which
// leaves the top free for the button and the label there.
hv::GameObject* buildPause(hv::GameObject* canvas) {
    // Below the pause button (top left) and the pause label (top right).
    hv::GameObject* box = centredPanel(canvas, "PauseBox", {600, 352}, {0, 26});
    auto* gui = box->addComponent<game::PauseGui>();
    hv::GameObject* p = framedPanel(box);
    text(p, "Title", {0, 6, 594, 40}, 28, A::MiddleCenter, "暂停", Palette::gold)->bold = true;

    // The scheme choice of a touch screen, or the keys on a desktop, in the same place.
    hv::GameObject* choice = placed(p, "ControlChoice", {0, 0, 594, 196});
    gui->controlChoice = choice;
    hv::UiText* keys =
        text(p, "KeyHints", {40, 62, 514, 120}, 17, A::MiddleCenter, "", Palette::soft);
    keys->wordWrap = true;
    gui->keyHints = keys;
    gui->textControl = text(choice, "textControl", {30, 48, 534, 28}, 18, A::MiddleCenter, "");
    gui->ctrlGyro1 = texture("ui/ctrl_gyro1");
    gui->ctrlGyro2 = texture("ui/ctrl_gyro2");
    gui->ctrlButton1 = texture("ui/ctrl_button1");
    gui->ctrlButton2 = texture("ui/ctrl_button2");
    gui->ctrlWheel1 = texture("ui/ctrl_wheel1");
    gui->ctrlWheel2 = texture("ui/ctrl_wheel2");
    // One row per control scheme: the object's name, its caption, the handler for a press, the
    // picture to start with, and the address of the PauseGui field that receives the image.
    struct Choice {
        const char* name;
        const char* label;
        void (game::PauseGui::*handler)();
        hv::TextureRef sprite;
        hv::Ref<hv::UiImage>* field;
    };
    // The rows copy the textures out of `gui`, so the ctrl fields above must be loaded before this
    // table is made. The field addresses point into `gui` itself, so the loop below fills the
    // component directly.
    Choice choices[] = {
        {"imgCtrlGyro", "陀螺仪", &game::PauseGui::onClick_ControlGyro, gui->ctrlGyro2,
         &gui->imgCtrlGyro},
        {"imgCtrlButton", "按钮", &game::PauseGui::onClick_ControlButton, gui->ctrlButton2,
         &gui->imgCtrlButton},
        {"imgCtrlWheel", "方向盘", &game::PauseGui::onClick_ControlWheel, gui->ctrlWheel2,
         &gui->imgCtrlWheel},
    };
    // Three icons 84 wide at a step of 130 stand at 125, 255 and 385. The last ends at 469,
    // leaving 125 of the 594 units on the right as well; a fourth scheme would need a new start
    // and step.
    float x = 125;
    for (const Choice& c : choices) {
        hv::GameObject* g = placed(choice, c.name, {x, 80, 84, 84});
        auto* img = g->addComponent<hv::UiImage>();
        img->texture = c.sprite;
        // The handler is copied into the callback, so the button does not depend on the local
        // table after this function returns.
        g->addComponent<hv::UiButton>()->onClick.push_back(call(gui, c.handler));
        *c.field = img;
        // The caption reaches 20 units beyond the icon on both sides (84 + 40 = 124), so it stays
        // centred under it.
        text(choice, std::string(c.name) + "Caption", {x - 20, 166, 124, 22}, 15, A::MiddleCenter,
             c.label, Palette::soft);
        x += 130;
    }

    gui->textQuality = text(p, "textQuality", {30, 196, 534, 26}, 18, A::MiddleCenter, "");
    // The slider spans x 97 to 497. The three labels below are 80 wide and centred on 97, 297 and
    // 497, its left end, middle and right end, so they must move along with it.
    hv::GameObject* s = placed(p, "sliderQuality", {97, 226, 400, 30});
    s->addComponent<hv::UiImage>()->color = {0.02f, 0.03f, 0.06f, 1};
    auto* slider = s->addComponent<hv::UiSlider>();
    auto* fill = image(s, "Fill", {3, 3, 394, 24}, Palette::neutral);
    hv::GameObject* handle = node(s, "Handle");
    auto* handleRect = handle->addComponent<hv::UiRect>();
    // Both anchors are the same point, the middle of the track's left edge, so the offsets alone
    // give the size: 24 × 40, which stands out 5 units above and below the 30-unit track.
    handleRect->anchorMin = {0, 0.5f};
    handleRect->anchorMax = {0, 0.5f};
    handleRect->offsetMin = {-12, -20};
    handleRect->offsetMax = {12, 20};
    handle->addComponent<hv::UiImage>()->color = {0.95f, 0.97f, 1.f, 1};
    slider->setFillImage(fill);
    slider->setHandle(handleRect);
    // The new value is dropped: PauseGui is only told that the quality changed. The reference is
    // tested first, as in call().
    slider->onValueChanged.push_back([ref = hv::Ref<game::PauseGui>(gui)](float) {
        if (game::PauseGui* g = ref.get()) g->onClick_Quality();
    });
    gui->sliderQuality = slider;
    text(p, "Low", {57, 258, 80, 20}, 14, A::MiddleCenter, "低", Palette::soft);
    text(p, "Medium", {257, 258, 80, 20}, 14, A::MiddleCenter, "中", Palette::soft);
    text(p, "High", {457, 258, 80, 20}, 14, A::MiddleCenter, "高", Palette::soft);

    // Four buttons of 128 with gaps of 10 fill x 25 to 567 of the 594 units, so another button
    // would need narrower ones.
    hv::GameObject* row = bottomRow(p, "Buttons", 52, 14);
    button(row, "Resume", {25, 0, 128, 52}, "继续", Palette::go,
           call(gui, &game::PauseGui::onClick_Resume));
    hv::UiButton* retry = button(row, "Retry", {163, 0, 128, 52}, "重试", Palette::neutral,
                                 call(gui, &game::PauseGui::onClick_Retry));
    // PauseGui gets the label of the retry button, not the button, so that it can change the
    // wording.
    gui->textRespawn = caption(retry);
    button(row, "Garage", {301, 0, 128, 52}, "车库", Palette::muted,
           call(gui, &game::PauseGui::onClick_Garage));
    button(row, "Home", {439, 0, 128, 52}, "主菜单", Palette::muted,
           call(gui, &game::PauseGui::onClick_Home));
    return box;
}

// Builds the win panel and fills WinGui. `sounds` must be the object from buildSounds, as its
// sources are picked by position, and `promo` is the same object that the loss panel gets.
hv::GameObject* buildWin(hv::GameObject* canvas, hv::GameObject* sounds, hv::GameObject* promo) {
    hv::GameObject* box = sidePanel(canvas, "WinBox", kSideTop);
    auto* gui = box->addComponent<game::WinGui>();
    gui->StarOn = texture("ui/star_on");
    gui->StarOff = texture("ui/star_off");
    hv::GameObject* p = framedPanel(box);
    hv::UiImage* stars[3];
    for (int i = 0; i < 3; ++i) {
        // The middle star stands a little higher, as on a podium.
        float y = i == 1 ? 8.f : 20.f;
        // The stars stand at x 119, 219 and 319. The last ends at 399, which leaves 119 of the
        // panel's 518 units on the right, so the row is centred.
        hv::GameObject* g = placed(p, "Star" + std::to_string(i + 1),
                                   {119.f + 100.f * static_cast<float>(i), y, 80, 80});
        auto* star = g->addComponent<game::StarImage>();
        // Each star begins dark; WinGui holds both textures and the three images, which is what it
        // needs to light them.
        star->texture = gui->StarOff;
        stars[i] = star;
    }
    gui->Star1 = stars[0];
    gui->Star2 = stars[1];
    gui->Star3 = stars[2];
    gui->myScore = text(p, "myScore", {10, 104, 498, 36}, 23, A::MiddleCenter, "");
    gui->myScore->bold = true;
    gui->goalScore3 = goalRow(p, "goalScore3", 40, 148, 448, 3, 17);
    gui->goalScore2 = goalRow(p, "goalScore2", 40, 176, 448, 2, 17);
    gui->goalScore1 = goalRow(p, "goalScore1", 40, 204, 448, 1, 17);
    hv::GameObject* row = bottomRow(p, "Buttons", 54, 16);
    button(row, "Retry", {40, 0, 200, 54}, "再玩一次", Palette::neutral,
           mission(&game::MissionControl::onClickRetryMission));
    button(row, "Continue", {278, 0, 200, 54}, "继续", Palette::go,
           mission(&game::MissionControl::onClickWinEndMission));
    // The positions follow the order in which buildSounds adds its clips: 0 is the win jingle and
    // 1 the star sound. Nothing checks the count, so a clip inserted earlier there would shift
    // these and the loss sound.
    std::vector<hv::AudioSource*> sources;
    sounds->getComponents(sources);
    gui->audioWin = sources[0];
    gui->audioStar = sources[1];
    gui->IASi6 = promo;
    return box;
}

// Builds the loss panel. Its LostGui is also passed out through `guiOut`, because the crash panel
// has no component of its own and sends its Home button there.
hv::GameObject* buildLost(hv::GameObject* canvas, hv::GameObject* sounds, hv::GameObject* promo,
                          game::LostGui*& guiOut) {
    hv::GameObject* box = sidePanel(canvas, "LostBox", kLostTop);
    auto* gui = box->addComponent<game::LostGui>();
    hv::GameObject* p = framedPanel(box);
    text(p, "Hint", {10, 14, 498, 40}, 21, A::MiddleCenter, "别灰心，再试一次！", Palette::soft);
    hv::UiButton* retry = button(p, "Retry", {139, 70, 240, 54}, "重试任务", Palette::go,
                                 mission(&game::MissionControl::onClickLostEndRetry));
    // LostGui receives the retry button's label and the abort button's whole object, so it can
    // reword the first and hide the second.
    gui->myRetry = caption(retry);
    gui->myBTAbortMission = &button(p, "Abort", {139, 134, 240, 54}, "放弃任务", Palette::stop,
                                    mission(&game::MissionControl::onClickLostEndAbort))
                                 ->gameObject();
    button(p, "Home", {139, 198, 240, 54}, "主菜单", Palette::muted,
           call(gui, &game::LostGui::onClick_Home));
    std::vector<hv::AudioSource*> sources;
    sounds->getComponents(sources);
    // The third clip added by buildSounds, the loss jingle.
    gui->audioLost = sources[2];
    gui->IASi6 = promo;
    guiOut = gui;
    return box;
}

// Builds the crash panel, which is a second face of the loss dialog: Retry and Abort call the same
// mission entry points as the loss panel's buttons, and Home calls `lost`. Changing what those do
// therefore changes both dialogs.
hv::GameObject* buildCrash(hv::GameObject* canvas, game::LostGui* lost) {
    // No self-promotion image and no HUD label beside this one: it takes the middle.
    hv::GameObject* box = centredPanel(canvas, "ZhuangCheBox", {524, 340}, {0, 10});
    hv::GameObject* p = framedPanel(box);
    text(p, "Title", {10, 14, 498, 46}, 30, A::MiddleCenter, "发生车祸！", {1.f, 0.45f, 0.3f, 1})
        ->bold = true;
    text(p, "Body", {30, 64, 458, 60}, 18, A::MiddleCenter,
         "你的警车撞上了民用车辆。\n执行任务时请注意行车安全。", Palette::soft);
    button(p, "Retry", {139, 134, 240, 54}, "重试", Palette::go,
           mission(&game::MissionControl::onClickLostEndRetry));
    button(p, "Abort", {139, 198, 240, 54}, "继续巡逻", Palette::neutral,
           mission(&game::MissionControl::onClickLostEndAbort));
    button(p, "Home", {139, 262, 240, 54}, "主菜单", Palette::muted,
           call(lost, &game::LostGui::onClick_Home));
    return box;
}

// Makes one root object with three audio sources on the interface bus. Their order is a contract
// with buildWin and buildLost, which index them as 0, 1 and 2, so new clips belong at the end. As
// the object is not a child of the canvas, hiding the canvas does not switch it off.
hv::GameObject* buildSounds() {
    hv::GameObject* g = hv::createObject("DialogSounds");
    auto clip = [g](std::shared_ptr<hv::AudioClip> c) {
        hv::addAudioSource(*g, {.bus = hv::AudioBus::Ui})->setClip(std::move(c));
    };
    clip(hv::ClipSynth::winJingle());
    // The star sound glides up one octave, from 880 to 1760.
    clip(hv::ClipSynth::sweep("stars", hv::Waveform::Triangle, 880, 1760, 0.35f,
                              {0.005f, 0.05f, 0.7f, 0.12f}, 0.6f));
    clip(hv::ClipSynth::loseJingle());
    return g;
}

// Makes the single promotion image that WinGui and LostGui both refer to. It starts inactive and
// is a root object, so it is not shown or hidden together with the canvas.
hv::GameObject* buildPromo() {
    hv::GameObject* g = hv::createObject("IASAdvertWinLost");
    g->addComponent<hv::GuiTexture>()->texture = texture("ui/promo");
    g->setActive(false);
    return g;
}

}  // namespace

hv::GameObject* buildDialogCanvas() {
    hv::GameObject* sounds = buildSounds();
    hv::GameObject* promo = buildPromo();
    hv::GameObject* gamead = hv::createObject("GameAd");

    hv::GameObject* canvasObj = hv::createObject("Canvas");
    auto* canvas = canvasObj->addComponent<hv::Canvas>();
    canvas->sortingOrder = 10;
    // The scale is applied at once instead of being left to a later update, so it is already set
    // when the panels are added.
    canvasObj->addComponent<game::CanvasScaler>()->apply();
    // On an object of its own: the canvas is hidden while no dialog is open.
    hv::createObject("ScreenFollow")->addComponent<game::ScreenFollow>();
    auto* dialogs = canvasObj->addComponent<game::ManageDialog>();

    // Filled through the reference parameter; the returned pointer is the same box and is ignored.
    hv::GameObject* loading = nullptr;
    buildLoading(canvasObj, loading);
    hv::GameObject* pause = buildPause(canvasObj);
    hv::GameObject* win = buildWin(canvasObj, sounds, promo);
    // buildLost sets this and buildCrash reads it, so these two calls cannot be swapped: the crash
    // panel's Home button would be bound to null.
    game::LostGui* lostGui = nullptr;
    hv::GameObject* lost = buildLost(canvasObj, sounds, promo, lostGui);
    hv::GameObject* crash = buildCrash(canvasObj, lostGui);

    // ManageDialog was added before the panels existed, so its fields are set only now. A new
    // dialog has to be stored here too, or ManageDialog would not know of it.
    dialogs->Canvas = canvasObj;
    dialogs->LoadingMission = loading;
    dialogs->PauseUI = pause;
    dialogs->WinUI = win;
    dialogs->LostUI = lost;
    dialogs->zhuangche = crash;
    dialogs->gamead = gamead;
    return canvasObj;
}

}  // namespace content
