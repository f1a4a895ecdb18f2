/*
 * Sizes and places the touch controls, the map button and the pause button from the screen size
 * and the device class. The order matters: sizes come first, then the scene lookups, then the
 * placing, which also starts each widget on its finished rectangle. A resize repeats the sizing
 * and placing with the references already found. The GUI pass only handles the pause button and
 * passes a press on to the pause dialog.
 */
#include "game/ui/ManageGUI.h"

#include <algorithm>

#include "engine/core/Api.h"
#include "engine/core/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/render/Texture.h"
#include "game/core/Config.h"
#include "game/ui/PauseGui.h"
#include "platform/ads/AdService.h"

namespace game {

namespace {
// Accepts a null object, so findControls() can pass on a failed lookup and simply end up with an
// empty reference.
template <class T>
hv::Ref<T> componentOn(hv::GameObject* obj) {
    return obj ? obj->getComponent<T>() : nullptr;
}
}  // namespace

void ManageGUI::awake() {
    hv::Resources& res = hv::Engine::get().resources();
    Break0 = res.load<hv::Texture>("img/break0");
    Break1 = res.load<hv::Texture>("img/break1");
    computeSizes();
    findControls();
    for (const auto* tex : {&guiLeftPad, &guiRightPad, &guiSteerPad, &guiBreak})
        if (hv::GuiTexture* t = tex->get()) t->color = kTint;
    placeControls();
    rectPause = {0, 0, size_CameraX, size_CameraX};
    // Hiding comes last, after the references are stored, so a later resize can still place the
    // hidden controls.
    if (!touchControls()) hideDrivingControls();
}

bool ManageGUI::touchControls() const {
    return hv::Screen::state().touchPlatform;
}

void ManageGUI::hideDrivingControls() {
    for (hv::GuiTexture* t : {guiLeftPad.get(), guiRightPad.get(), guiSteerPad.get(),
                              guiBreak.get(), guiCenterPad.get()})
        if (t) t->gameObject().setActive(false);
}

// The sizes derive from Config's ratios, so those must already match the new window when this
// runs. The pause rectangle is rebuilt here because placeControls() does not touch it.
void ManageGUI::onScreenResized() {
    computeSizes();
    placeControls();
    rectPause = {0, 0, size_CameraX, size_CameraX};
}

// Sizes start as design units times the width ratio, with padY_8 on the height ratio. Tablets then
// cap them by screen density, and Mini replaces them with its own values; the tablet flags take
// precedence over Mini.
void ManageGUI::computeSizes() {
    const float WR = Config::WidthRatio, HR = Config::HeightRatio;
    size_Pad = 198 * WR;
    size_OneBTX = 80 * WR;
    size_CameraX = 60 * WR;
    pad_8 = 8 * WR;
    padY_8 = 8 * HR;
    pad_32 = 32 * WR;
    if (Config::Tablette || Config::MiniTablette) {
        // Large screens: keep the controls near their physical size on a phone.
        const bool tablet = Config::Tablette;
        // For Tablette at 164 dpi, k is 1.6 and the pad is capped at 240: a width ratio of 2 would
        // ask for 396 and gets 240, while a ratio of 1 keeps its 198. The cap can only shrink a
        // control.
        const float k = Config::screenDPI * 1.6f / (tablet ? 164.f : 306.f);
        size_Pad = std::min(size_Pad, k * (tablet ? 150.f : 192.f));
        size_OneBTX = std::min(size_OneBTX, k * (tablet ? 71.f : 80.f));
        size_CameraX = std::min(size_CameraX, k * (tablet ? 50.f : 60.f));
        pad_8 = std::min(pad_8, k * 8);
        if (!tablet) padY_8 = std::min(padY_8, k * 8);
        pad_32 = std::min(pad_32, k * 32);
    } else if (Config::Mini) {
        size_Pad = 204 * WR;
        size_OneBTX = 80 * WR;
        size_CameraX = 60 * WR;
        pad_8 = 8 * WR;
        pad_32 = 20 * WR;
    }
}

void ManageGUI::findControls() {
    hv::GameObject* left = hv::GameObject::find("LeftPad");
    guiLeftPad = componentOn<hv::GuiTexture>(left);
    padLeftPad = componentOn<GuiPadVertical>(left);
    hv::GameObject* right = hv::GameObject::find("RightPad");
    guiRightPad = componentOn<hv::GuiTexture>(right);
    padRightPad = componentOn<GuiPadHorizontale>(right);
    hv::GameObject* steer = hv::GameObject::find("SteerPad");
    guiSteerPad = componentOn<hv::GuiTexture>(steer);
    padSteerPad = componentOn<GuiSteerWheel>(steer);
    hv::GameObject* breakButton = hv::GameObject::find("BreakButton");
    guiBreak = componentOn<hv::GuiTexture>(breakButton);
    buttonBreak = componentOn<GuiButton>(breakButton);
    hv::GameObject* centre = hv::GameObject::find("CenterPad");
    guiCenterPad = componentOn<hv::GuiTexture>(centre);
    padCenterPad = componentOn<GuiPad>(centre);
    hv::GameObject* map = hv::GameObject::find("MapButton");
    buttonMap = componentOn<GuiButtonRect>(map);
    myMap = PartnerRef<MapStart>::on(map);
    pauseMenu = componentOn<PauseGui>(hv::GameObject::find("PauseBox"));
}

// Despite their names, LeftPad stays near the right edge and RightPad near the left edge in both
// layouts; the left-hand setting shifts them, and moves the wheel from the right side to the left.
// With W = 800, P = 198 and p32 = 32, LeftPad starts at x 704, or at 570 for left-handed play.
void ManageGUI::placeControls() {
    const float P = size_Pad, p32 = pad_32, p8 = pad_8, B = size_OneBTX;
    const float W = static_cast<float>(hv::Screen::width());
    const float H = static_cast<float>(hv::Screen::height());
    const bool L = Config::leftHand;

    // Each widget takes its touch zone from the placed picture, so place first, then start.
    if (hv::GuiTexture* t = guiLeftPad.get())
        t->pixelInset = {L ? W - P - p32 : W - 3 * p32, p32, P / 2.1f, 1.28f * P};
    if (GuiPadVertical* w = padLeftPad.get()) w->StartMe();

    if (hv::GuiTexture* t = guiRightPad.get())
        t->pixelInset = {L ? p32 : p32 + p8, 2 * p32 + 2 * p8, P, P / 2.1f};
    if (GuiPadHorizontale* w = padRightPad.get()) w->StartMe();

    if (hv::GuiTexture* t = guiSteerPad.get())
        t->pixelInset = {L ? p32 : W - 1.1f * P - p32, p32, 1.1f * P, 1.1f * P};
    if (GuiSteerWheel* w = padSteerPad.get()) w->StartMe();

    if (hv::GuiTexture* t = guiBreak.get())
        t->pixelInset = {L ? W - P / 2.1f - 2 * p32 - p8 - 1.2f * B : W - P - 2 * p32, 2 * p32 + p8,
                         1.2f * B, 1.2f * B};
    if (GuiButton* w = buttonBreak.get()) w->StartMe();

    if (GuiButtonRect* w = buttonMap.get()) {
        // The rectangle must be set before the map is started: MapGui::StartMe() takes the side of
        // the mini map from this width.
        w->myRect = {W - 0.7f * P, H - 0.7f * P, 0.7f * P, 0.7f * P};
        w->StartMe();
        if (MapStart* map = myMap.get()) map->StartMe();
    }

    // Keeps the centre pad clear of the wheel, which takes 1.1 P plus one margin; the other half
    // margin is the gap between them. With P = 198 and p32 = 32 each side leaves 265.8, so a width
    // of 800 gives a pad 268.4 wide.
    const float side = 1.1f * P + 1.5f * p32;
    if (hv::GuiTexture* t = guiCenterPad.get())
        t->pixelInset = {side, 0.35f * H, W - 2 * side, 0.5f * H};
    if (GuiPad* w = padCenterPad.get()) w->StartMe();
}

void ManageGUI::start() {
    RefreshBreakTexture(false);
    if (hv::GameObject* ad = gamead.get()) ad->setActive(true);
    ads::service().showBanner();
}

void ManageGUI::RefreshBreakTexture(bool onoff) {
    if (hv::GuiTexture* t = guiBreak.get()) t->texture = onoff ? Break0 : Break1;
}

// Null when the scene has no such pad. Without a touch platform the object is still returned,
// though inactive.
hv::GameObject* ManageGUI::steerPadObject() const {
    hv::GuiTexture* t = guiSteerPad.get();
    return t ? &t->gameObject() : nullptr;
}

hv::GameObject* ManageGUI::rightPadObject() const {
    hv::GuiTexture* t = guiRightPad.get();
    return t ? &t->gameObject() : nullptr;
}

void ManageGUI::onGUI() {
    hv::Gui::setSkin(Config::guiskin);
    const int step = Config::Step;
    // Outside these four steps the button is neither drawn nor able to take a press.
    if (step != Config::stepRotation && step != Config::stepInGame && step != Config::stepPause &&
        step != Config::stepInGameButNotReady)
        return;
    if (hv::Gui::button(rectPause, "", "PauseBT"))
        if (PauseGui* pause = pauseMenu.get()) pause->askForPause();
}

}  // namespace game
