/*
 * Builds the menu scene: a turntable with the showcase car, a camera carrying the Menu46
 * component, and a canvas with the title, options, about, loading and quit screens. The screens
 * are separate objects filling the same canvas, and their builders store the objects and widgets
 * that Menu46 works with in its fields. Clicks travel the other way, through callbacks bound to
 * its handlers. Menu46 therefore has to exist before any screen is built. The display settings
 * have a component of their own, wired in the same two directions.
 */
#include <string>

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
#include "engine/gui/UiToggle.h"
#include "game/core/Fps.h"
#include "game/flow/StartUp.h"
#include "game/menu/CarMenu.h"
#include "game/menu/CreditText.h"
#include "game/menu/DisplaySettingsPanel.h"
#include "game/menu/Menu46.h"
#include "game/ui/CanvasScaler.h"
#include "game/ui/ScreenFollow.h"
#include "game/world/RotateObjectAround.h"

namespace content {

namespace {

using namespace content::menu;
using A = hv::TextAnchor;
using P = content::ui::Palette;
using game::Menu46;

/// A framed dialog body of `size`, centred on its parent.
hv::GameObject* centredBox(hv::GameObject* parent, const char* name, hv::Vector2 size) {
    // The offset of minus half the size centres the box on its anchor: {420, 336} gives {-210,
    // -168, 420, 336}. The returned body is not the frame itself, so hiding the whole dialog means
    // going up to its parent.
    hv::GameObject* frame =
        pinned(parent, name, anchor::centre, {-size.x / 2, -size.y / 2, size.x, size.y});
    return ui::framedPanel(frame);
}

// Builds the first page and hands its changing texts to `menu`. Rectangles are {x, y, width,
// height} from the anchor with y growing downward, so offsets from the right or bottom edge are
// negative.
void titleScreen(hv::GameObject* canvas, Menu46& menu) {
    hv::GameObject* page = filling(canvas, "uiMenu");
    menu.uiMenu = page;

    // The name goes through a local only because `bold` has to be set after the label is made.
    hv::UiText* name = label(page, "Title", anchor::topLeft, {22, 10, 360, 56}, 44, A::MiddleLeft,
                             "Halvorine", P::gold);
    name->bold = true;
    label(page, "Subtitle", anchor::topLeft, {24, 62, 360, 26}, 19, A::MiddleLeft, "乡村警车巡逻",
          P::soft);

    // Statistics, filled by the menu when it starts.
    menu.KMtext = label(page, "KMtext", anchor::topLeft, {24, 104, 320, 26}, 17, A::MiddleLeft, "");
    menu.Speedtext =
        label(page, "Speedtext", anchor::topLeft, {24, 130, 320, 26}, 17, A::MiddleLeft, "");
    menu.Startext =
        label(page, "Startext", anchor::topLeft, {24, 156, 320, 26}, 17, A::MiddleLeft, "");

    picture(page, "StarIcon", anchor::topRight, {-150, 14, 36, 36}, hv::Color::white(),
            MenuArt::star());
    menu.StarNbLabel = label(page, "StarNbLabel", anchor::topRight, {-110, 14, 96, 36}, 24,
                             A::MiddleLeft, "", P::gold);

    // The main buttons, a column on the right.
    const float x = -212, w = 192;
    // x + w = -20 leaves a margin of 20 to the right edge. The rows are spaced by 10: this one
    // ends at -150 + 62 = -88 and the next starts at -78. Changing a height means moving the rows
    // below it.
    pushButton(page, "BtPlay", anchor::right, {x, -150, w, 62}, "开始游戏", P::go,
               call(&menu, &Menu46::onClickLoading), 26);
    pushButton(page, "BtGarage", anchor::right, {x, -78, w, 48}, "车库", P::neutral,
               call(&menu, &Menu46::onClickGarage));
    pushButton(page, "BtOption", anchor::right, {x, -20, w, 48}, "设置", P::neutral,
               call(&menu, &Menu46::onClickOption));
    pushButton(page, "BtAbout", anchor::right, {x, 38, w, 48}, "关于", P::neutral,
               call(&menu, &Menu46::onClickAbout));
    pushButton(page, "BtQuit", anchor::right, {x, 96, w, 48}, "退出", P::muted,
               call(&menu, &Menu46::onClickQuit));

    hv::UiButton* more = pushButton(page, "more", anchor::bottomRight, {-150, -46, 130, 34},
                                    "更多游戏", P::muted, call(&menu, &Menu46::More), 16);
    // The menu is given the button's game object here, not the button component.
    menu.more = &more->gameObject();

    // Privacy row and notice, centred at the bottom, clear of the promotion card on the left.
    menu.tg = tickBox(page, "tg", anchor::bottom, {-200, -96, 200, 24}, "我已阅读并同意", 16);
    pushButton(page, "BtPrivacy", anchor::bottom, {2, -98, 150, 28}, "《隐私政策》", P::band,
               call(&menu, &Menu46::About), 16);
    // Starts at -64, just under the privacy row, which ends at -70, and stops 4 units above the
    // bottom edge.
    hv::UiText* tip = label(page, "tip", anchor::bottom, {-230, -64, 460, 60}, 11, A::UpperCenter,
                            "健康游戏忠告", P::soft);
    tip->wordWrap = true;
    menu.tip = tip;
}

/// A "‹ value ›" row: a caption, the value between two arrow buttons.
hv::UiText* valueRow(hv::GameObject* box, const char* name, float y, const char* caption,
                     std::function<void()> previous, std::function<void()> next) {
    label(box, std::string(name) + "Caption", anchor::topLeft, {36, y, 110, 34}, 18, A::MiddleLeft,
          caption, P::soft);
    // An empty `previous` leaves out the left arrow; the frame cap row passes nullptr because its
    // single handler only steps onward.
    if (previous)
        pushButton(box, std::string(name) + "Previous", anchor::topLeft, {146, y, 34, 34}, "‹",
                   P::neutral, std::move(previous));
    pushButton(box, std::string(name) + "Next", anchor::topLeft, {300, y, 34, 34}, "›", P::neutral,
               std::move(next));
    // Fills exactly the gap between the arrows, from 146 + 34 = 180 to 300. It starts empty and is
    // returned so that the caller can hand it to the component that writes the value.
    return label(box, name, anchor::topLeft, {180, y, 120, 34}, 17, A::MiddleCenter, "");
}

/// The desktop's display and control settings, opened from the options box.
void displayPage(hv::GameObject* page, hv::GameObject* optionBox) {
    using Panel = game::DisplaySettingsPanel;
    // The component sits on the options box, outside the frame that is switched off below, so
    // closing the frame does not deactivate the object that has to open it again.
    auto* panel = optionBox->addComponent<Panel>();
    pushButton(optionBox, "BtDisplay", anchor::topLeft, {70, 222, 280, 34}, "显示与控制", P::band,
               call(panel, &Panel::onClickOpen), 18);

    hv::GameObject* box = centredBox(page, "DisplayBox", {660, 430});
    // `centredBox` returned the inner body; the panel needs the frame around it, or hiding the box
    // would leave its border on screen.
    hv::GameObject* frame = &box->transform().parent()->gameObject();
    panel->panel = frame;
    label(box, "Heading", anchor::top, {-200, 8, 400, 36}, 24, A::MiddleCenter, "显示与控制",
          P::gold);
    auto toggle = [&](const char* name, float y, const char* text, void (Panel::*handler)()) {
        hv::UiToggle* t = tickBox(box, name, anchor::topLeft, {36, y, 290, 30}, text, 18);
        // The handlers take no argument, so this adapter drops the new value. `f` is held by the
        // closure itself and stays valid after this function returns.
        t->onValueChanged.push_back([f = call(panel, handler)](bool) { f(); });
        return t;
    };
    panel->optFullscreen = toggle("optFullscreen", 58, "全屏", &Panel::onClickFullscreen);
    panel->optVsync = toggle("optVsync", 96, "垂直同步", &Panel::onClickVsync);
    panel->optRumble = toggle("optRumble", 134, "手柄震动", &Panel::onClickRumble);
    panel->textResolution = valueRow(box, "textResolution", 178, "分辨率",
                                     call(panel, &Panel::onClickResolutionPrevious),
                                     call(panel, &Panel::onClickResolutionNext));
    panel->textFrameCap = valueRow(box, "textFrameCap", 222, "帧率上限", nullptr,
                                   call(panel, &Panel::onClickFrameCap));

    // The keys, one row an action, in the right half.
    label(box, "KeysHeading", anchor::topLeft, {370, 50, 250, 28}, 18, A::MiddleCenter,
          "按键（点击后按新键）", P::soft);
    // Adds a caption and a button for each action, so a new action gets its row without a change
    // here. The box's height and the size of `textKeys` must still have room for it.
    for (int a = 0; a < hv::KeyBindings::kActions; ++a) {
        const auto action = static_cast<hv::Action>(a);
        // Rows are 30 apart and the buttons 28 high, leaving a gap of 2: action 0 is at 82 and
        // action 3 at 172.
        const float y = 82 + 30.f * static_cast<float>(a);
        const std::string name =
            std::string("Key") + std::string(hv::KeyBindings::actionName(action));
        label(box, name + "Caption", anchor::topLeft, {370, y, 110, 28}, 17, A::MiddleLeft,
              Panel::actionCaption(action), P::soft);
        // `action` is captured by value because it differs on each pass. The panel is looked up
        // through a Ref at the click, and the click does nothing when that yields null.
        hv::UiButton* button = pushButton(
            box, name, anchor::topLeft, {480, y, 150, 28}, "", P::neutral,
            [ref = hv::Ref<Panel>(panel), action] {
                if (Panel* p = ref.get()) p->onClickBind(action);
            },
            16);
        // The button was made with an empty caption; the panel gets the text object, indexed by
        // action, to show the bound key.
        panel->textKeys[static_cast<size_t>(a)] = ui::caption(button);
    }
    // Under the left half's rows: the key list reaches down to the buttons.
    panel->textStatus = label(box, "textStatus", anchor::topLeft, {36, 280, 300, 28}, 16,
                              A::MiddleCenter, "", P::soft);
    pushButton(box, "BtReset", anchor::bottom, {-230, -58, 180, 42}, "恢复默认", P::muted,
               call(panel, &Panel::onClickReset), 18);
    pushButton(box, "BtClose", anchor::bottom, {50, -58, 180, 42}, "返回", P::neutral,
               call(panel, &Panel::onClickClose), 18);
    // Hidden only once its contents are complete; the button added to the options box above opens
    // it.
    frame->setActive(false);
}

void optionScreen(hv::GameObject* canvas, Menu46& menu) {
    hv::GameObject* page = filling(canvas, "uiOption");
    menu.uiOption = page;
    hv::GameObject* box = centredBox(page, "OptionBox", {420, 336});
    label(box, "Heading", anchor::top, {-200, 14, 400, 36}, 26, A::MiddleCenter, "设置", P::gold);
    // The caption means "turn off all sound", so a tick here stands for silence, the reverse of
    // the driving music box below.
    hv::UiToggle* sound =
        tickBox(box, "optSound", anchor::topLeft, {70, 80, 300, 32}, "关闭所有声音", 20);
    sound->onValueChanged.push_back([f = call(&menu, &Menu46::onClickOptionSound)](bool) { f(); });
    menu.optSound = sound;
    hv::UiToggle* hand =
        tickBox(box, "optLefthand", anchor::topLeft, {70, 128, 300, 32}, "左手操作", 20);
    hand->onValueChanged.push_back(
        [f = call(&menu, &Menu46::onClickOptionLefthand)](bool) { f(); });
    menu.optLefthand = hand;
    hv::UiToggle* music =
        tickBox(box, "optDriveMusic", anchor::topLeft, {70, 176, 300, 32}, "行车音乐", 20);
    music->onValueChanged.push_back(
        [f = call(&menu, &Menu46::onClickOptionDriveMusic)](bool) { f(); });
    menu.optDriveMusic = music;
    pushButton(box, "BtBack", anchor::bottom, {-70, -58, 140, 44}, "返回", P::neutral,
               call(&menu, &Menu46::onClickBack));
    // The display box gets `page` as its parent, not `box`, so it is centred on the page beside
    // the options box. Its opening button goes into `box` at y = 222, between the last toggle,
    // which ends at 208, and the back button, which starts at 278.
    displayPage(page, box);
}

void aboutScreen(hv::GameObject* canvas, Menu46& menu) {
    hv::GameObject* page = filling(canvas, "uiAbout");
    menu.uiAbout = page;
    // The credits draw themselves in the GUI pass, across the middle of the screen; the two
    // buttons stay below them.
    page->addComponent<game::CreditText>();
    // The two buttons mirror each other about the centre, at -214 to -14 and 14 to 214.
    pushButton(page, "BtPrivacy", anchor::bottom, {-214, -52, 200, 42}, "隐私政策", P::band,
               call(&menu, &Menu46::About));
    pushButton(page, "BtBack", anchor::bottom, {14, -52, 200, 42}, "返回", P::neutral,
               call(&menu, &Menu46::onClickBack));
}

// Builds the page shown before a drive. The plain "please wait" plate and the start button are
// both handed to the menu, which can then swap one for the other.
void loadingScreen(hv::GameObject* canvas, Menu46& menu) {
    hv::GameObject* page = filling(canvas, "uiLoading");
    menu.uiLoading = page;
    hv::GameObject* box = centredBox(page, "LoadingBox", {440, 240});
    label(box, "Heading", anchor::top, {-210, 16, 420, 34}, 24, A::MiddleCenter, "- 巡逻出发 -",
          P::gold);
    menu.Loading =
        label(box, "Loading", anchor::top, {-150, 66, 300, 44}, 30, A::MiddleCenter, "加载中");
    // Has an image and a text but no button, so it looks like one without reacting to a click. Its
    // rectangle is the same as that of BtGo and the two must be moved together.
    hv::GameObject* wait = pinned(box, "BtLoading", anchor::bottom, {-90, -92, 180, 56});
    wait->addComponent<hv::UiImage>()->color = P::muted;
    label(wait, "Text", anchor::topLeft, {0, 0, 180, 56}, 20, A::MiddleCenter, "请稍候", P::soft);
    menu.BtLoading = wait;
    hv::UiButton* go = pushButton(box, "BtGo", anchor::bottom, {-90, -92, 180, 56}, "开始", P::go,
                                  call(&menu, &Menu46::onClickPlay), 26);
    menu.BtGo = &go->gameObject();
    pushButton(box, "BtAbort", anchor::bottomLeft, {14, -48, 90, 34}, "返回", P::muted,
               call(&menu, &Menu46::onClickPlayAbort), 16);
}

// Nests the dialog as uiPub, then uiPubQuit, then a box with two alternative contents: a plain yes
// or no, and one that also asks for a rating. The menu receives the objects at these levels, so it
// can switch the whole dialog or just one variant.
void quitDialog(hv::GameObject* canvas, Menu46& menu) {
    hv::GameObject* pub = filling(canvas, "uiPub");
    menu.uiPub = pub;
    hv::GameObject* quit = filling(pub, "uiPubQuit");
    menu.uiPubQuit = quit;
    // A veil over the whole screen keeps the title's buttons from taking clicks meanwhile.
    quit->addComponent<hv::UiImage>()->color = {0, 0, 0, 0.55f};
    hv::GameObject* box = centredBox(quit, "QuitBox", {420, 210});

    hv::GameObject* yn = filling(box, "uiPubQuitYN");
    menu.uiPubQuitYN = yn;
    label(yn, "Question", anchor::top, {-190, 28, 380, 60}, 24, A::MiddleCenter,
          "确定要退出游戏吗？");
    pushButton(yn, "BtYes", anchor::bottom, {-170, -70, 150, 48}, "退出", P::stop,
               call(&menu, &Menu46::onClickQuitYes));
    pushButton(yn, "BtNo", anchor::bottom, {20, -70, 150, 48}, "继续游戏", P::go,
               call(&menu, &Menu46::onClickQuitNo));

    // Fills the same box as the plain variant, so only one of the two should be active at a time.
    // Its three buttons are 120 wide instead of 150 to fit in a row with gaps of 16.
    hv::GameObject* ynr = filling(box, "uiPubQuitYNR");
    menu.uiPubQuitYNR = ynr;
    label(ynr, "Question", anchor::top, {-190, 18, 380, 70}, 20, A::MiddleCenter,
          "确定要退出游戏吗？\n喜欢这个游戏的话，请给我们评个分吧！")
        ->wordWrap = true;
    pushButton(ynr, "BtYes", anchor::bottom, {-196, -70, 120, 48}, "退出", P::stop,
               call(&menu, &Menu46::onClickQuitYes));
    pushButton(ynr, "BtRate", anchor::bottom, {-60, -70, 120, 48}, "去评分", P::band,
               call(&menu, &Menu46::onClickQuitRate));
    pushButton(ynr, "BtNo", anchor::bottom, {76, -70, 120, 48}, "继续游戏", P::go,
               call(&menu, &Menu46::onClickQuitNo));
}

}  // namespace

// Puts the scene together. The camera comes before the canvas because it carries the Menu46 that
// the screen builders fill in.
void buildMenuScene() {
    hv::createObject("StartUp")->addComponent<game::StartUp>();
    hv::createObject("Fps")->addComponent<game::Fps>();

    // The showcase car stands on the turntable, which turns slowly by itself and follows a
    // drag of the pointer.
    hv::GameObject* table = Showroom::build(0);
    table->addComponent<game::RotateObjectAround>();
    // A child of the turntable, so whatever stands here turns along with it. The local height
    // lifts it from the table's origin to its top surface.
    hv::GameObject* marker = hv::createObject("CarMenu", &table->transform());
    marker->transform().setLocalPosition({0, Showroom::kTurntableTop, 0});
    marker->transform().setLocalEulerAngles({0, 150, 0});
    marker->addComponent<game::CarMenu>();

    // Aimed a little left of the car, which so sits right of the title's text.
    hv::GameObject* cam = Showroom::camera({0.2f, 2.7f, -10.6f}, {-0.35f, 0.45f, 0}, 36);
    auto* menu = cam->addComponent<Menu46>();

    hv::GameObject* canvas = hv::createObject("MenuCanvas");
    canvas->addComponent<hv::Canvas>();
    canvas->addComponent<game::CanvasScaler>();
    hv::createObject("ScreenFollow")->addComponent<game::ScreenFollow>();
    hv::UiImage* bg = filling(canvas, "Background")->addComponent<hv::UiImage>();
    // This image covers the whole canvas but must let the pointer through, unlike the veil of the
    // quit dialog, which is there to stop clicks.
    bg->raycastTarget = false;
    menu->background = bg;
    // The menu holds both backdrops so that it can change between them; the title's is put on the
    // image at once, matching the first page.
    menu->background1 = MenuArt::titleBackdrop();
    menu->background2 = MenuArt::pageBackdrop();
    bg->texture = menu->background1;

    titleScreen(canvas, *menu);
    optionScreen(canvas, *menu);
    aboutScreen(canvas, *menu);
    loadingScreen(canvas, *menu);
    // An empty full-size object; nothing is added to it here.
    menu->uiAds = filling(canvas, "uiAds");
    quitDialog(canvas, *menu);
    toastBox(canvas);  // store problems are told here

    // The card is a separate object outside the canvas, drawn by a GuiTexture and not by a
    // UiImage, so hiding a canvas page does not hide it; the menu gets its own reference for that.
    hv::GameObject* promo = hv::createObject("IASi6");
    auto* card = promo->addComponent<hv::GuiTexture>();
    card->texture = MenuArt::promoCard();
    menu->IASi6 = card;
}

}  // namespace content
