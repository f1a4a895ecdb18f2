/*
 * Shows one car of a list at a time, swaps it for a neighbour with a scale animation, orbits the
 * camera around it, and handles unlocking and painting. awake() must set the picker sizes and
 * offsetDirection before the frame methods use them, and start() turns the 1-based Config::CAR
 * into the 0-based currentCar that the other methods index with. Each frame update() advances the
 * swap and turns pointer movement into rotateView, from which lateUpdate() derives the camera
 * pose. Ownership lives in the preferences under PrefKeys::iap(ID): updateCarInfo() reads it and
 * either adopts the car through makePlayerCar() or schedules the lock panel.
 */
#include "game/menu/CamGarage.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/core/Api.h"
#include "engine/core/Time.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/GuiTexture.h"
#include "engine/gui/UiEventSystem.h"
#include "engine/gui/UiImage.h"
#include "engine/gui/UiText.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Texture.h"
#include "game/core/Config.h"
#include "game/core/PanelKit.h"
#include "game/core/PrefKeys.h"
#include "game/core/Utils.h"
#include "game/menu/StoreLink.h"
#include "game/menu/Toast.h"
#include "game/player/CarInfo.h"
#include "game/ui/GameAudio.h"
#include "platform/ads/AdService.h"

namespace game {

namespace {

using panel::setActive;
using panel::setText;

// Ratings count to 100 while the fill amount is a fraction, so a rating of 75 fills 0.75 of the
// bar.
void setFill(const hv::Ref<hv::UiImage>& bar, float rating) {
    if (hv::UiImage* img = bar.get()) img->setFillAmount(rating / 100.f);
}

/// Seconds from 2010-01-01 00:00 UTC to now.
long long secondsSince2010() {
    constexpr long long kUnix2010 = 1262304000;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count() - kUnix2010;
}

/// The primary pointer of the frame: the first finger while one is down, else the left mouse
/// button. Pixels from the bottom-left corner.
struct Pointer {
    hv::Vector2 position;
    bool pressed = false;
    bool held = false;
    bool released = false;
};

Pointer readPointer() {
    const hv::Input& in = hv::input();
    Pointer p;
    if (in.touchCount() > 0) {
        const hv::Touch& t = in.getTouch(0);
        p.position = t.position;
        p.pressed = t.phase == hv::TouchPhase::Began;
        p.released = t.phase == hv::TouchPhase::Ended || t.phase == hv::TouchPhase::Canceled;
        // On a finger's last frame only `released` is set, which lets handlePointer() end a drag
        // or a colour pick without reading that position.
        p.held = !p.released;
        return p;
    }
    p.position = in.mousePosition();
    p.pressed = in.getMouseButtonDown(0);
    p.held = in.getMouseButton(0);
    p.released = in.getMouseButtonUp(0);
    return p;
}

/// True when `point` (pixels, bottom-left) is over an element of the retained interface.
bool overInterface(hv::Vector2 point) {
    hv::GuiSystem* gui = hv::GuiSystem::current();
    if (!gui) return false;
    // The layout counts y from the top: on a screen 1080 high, a pointer at y 1000 becomes 80.
    const hv::Vector2 guiPoint{point.x, static_cast<float>(hv::Screen::height()) - point.y};
    return hv::UiEventSystem::hit(gui->layoutNow(), guiPoint) != nullptr;
}

}  // namespace

CamGarage::CamGarage()
    : openLink([](const std::string& url) { return hv::Engine::get().openUrl(url); }) {
    // updateCarInfo() schedules these two by name through invoke(), so the strings must match
    // there.
    defineMethod("delayLockStar", [this] { showLock(true); });
    defineMethod("delayLockVideo", [this] { showLock(false); });
}

// Also null when the slot's object is gone or carries no CarInfo, so callers test the result.
CarInfo* CamGarage::carInfo(int i) const {
    if (i < 0 || i >= static_cast<int>(allCars.size())) return nullptr;
    hv::GameObject* car = allCars[static_cast<size_t>(i)].get();
    return car ? car->getComponent<CarInfo>() : nullptr;
}

void CamGarage::awake() {
    if (hv::GameObject* g = hv::GameObject::find("ClicButton"))
        audioClic = g->getComponent<hv::AudioSource>();

    hv::PlayerPrefs& prefs = hv::prefs();
    const std::string first = readPref(prefs, PrefKeys::secfirstlaunch);
    // An empty or non-numeric text parses to 0 and counts as a first launch; once a stamp is
    // stored, later visits leave it alone.
    if (std::strtod(first.c_str(), nullptr) == 0) {
        writePref(prefs, PrefKeys::secfirstlaunch, std::to_string(secondsSince2010()));
        prefs.save();
    }

    rotateView = {0, static_cast<float>(Utils::nbRandom(360)), 0};
    // For 12 degrees the sine is about 0.208, which normalises to roughly (0, 0.204, -0.979):
    // behind the target and a little above it.
    offsetDirection = hv::Vector3{0, std::sin(AngleDefault * hv::mathf::DEG2RAD), -1}.normalized();

    // At a width of 1280 the closed picker is 128 pixels, the open one 320 and the margin 25.6.
    // placePicker() needs all of these, so it comes last.
    const float w = static_cast<float>(hv::Screen::width());
    sizeColorPick = 0.1f * w;
    sizeColorPickBig = 2.5f * sizeColorPick;
    sizeColorPickBigDIV2 = sizeColorPickBig / 2;
    paddingColorPick = 0.2f * sizeColorPick;
    placePicker(false);

    for (size_t i = 0; i < allCars.size(); ++i) {
        CarInfo* info = carInfo(static_cast<int>(i));
        if (!info || !info->MainTexture) continue;
        const hv::Color d = info->defaultColor;
        // start() can lead to makePlayerCar(), which copies the colour found on this texture into
        // Config::COLORCAR, so the stored paint has to be on it by then.
        info->MainTexture->setColor(readCarColor(prefs, info->ID, d));
    }
}

void CamGarage::onEnable() {
    hv::AudioSource* music = gameObject().getComponent<hv::AudioSource>();
    if (!music) return;
    // leave() saved this position; setting it before play() lets the track go on from there.
    music->setTime(Config::AudioTime);
    if (!music->isPlaying() && !Config::muteMusic) music->play();
}

void CamGarage::start() {
    resumeGameAudioUnlessMuted();
    setText(txtStars, std::to_string(Config::STARS));

    // A stored car number the list does not hold (an older or edited store) opens on the
    // nearest car instead of reading past the list.
    const int last = static_cast<int>(allCars.size()) - 1;
    // With six cars a stored 9 gives index 5 and a stored 0 gives index 0. The inner max keeps the
    // upper bound of clamp from falling below the lower one when the list is empty; the index is
    // then 0 and carInfo() returns null.
    currentCar = std::clamp(Config::CAR, 1, std::max(1, last + 1)) - 1;
    for (size_t i = 0; i < allCars.size(); ++i)
        setActive(allCars[i], static_cast<int>(i) == currentCar);
    for (size_t i = 0; i < allPoints.size(); ++i)
        if (hv::UiImage* dot = allPoints[i].get())
            dot->texture = static_cast<int>(i) == currentCar ? pointOn : pointOff;

    hv::PlayerPrefs& prefs = hv::prefs();
    // Must come before updateCarInfo(), which reads these same keys to decide whether the car on
    // show is owned.
    for (int n = 1; n <= kAlwaysOwned; ++n)
        prefs.setInt(PrefKeys::iap("car" + std::to_string(n)), 1);
    prefs.save();

    updateCarInfo();

    const int visits = readPref(prefs, PrefKeys::launchGarage);
    // The counter stops by itself: a stored 3 becomes 4, and from 4 on nothing is written.
    if (visits <= 3) {
        writePref(prefs, PrefKeys::launchGarage, visits + 1);
        prefs.save();
    }
}

void CamGarage::click() {
    if (hv::AudioSource* a = audioClic.get()) a->play();
}

// Sets both the running game's values in Config and the stored ones. A car without a MainTexture
// leaves Config::COLORCAR as it was, and that earlier colour is what gets stored.
void CamGarage::makePlayerCar() {
    CarInfo* info = carInfo(currentCar);
    Config::CAR = currentCar + 1;
    if (info && info->MainTexture) Config::COLORCAR = info->MainTexture->color();
    hv::PlayerPrefs& prefs = hv::prefs();
    writePref(prefs, PrefKeys::car, Config::CAR);
    writePref(prefs, PrefKeys::colorR, Config::COLORCAR.r);
    writePref(prefs, PrefKeys::colorG, Config::COLORCAR.g);
    writePref(prefs, PrefKeys::colorB, Config::COLORCAR.b);
    prefs.save();
}

void CamGarage::updateCarInfo() {
    // Drops a lock panel still pending from the previous car. Stepping on within kLockDelay would
    // otherwise open it over the new one.
    cancelInvoke();
    setActive(lockPanel, false);
    CarInfo* info = carInfo(currentCar);
    if (!info) return;

    // handlePointer() checks this enabled state each frame, so switching to a car that cannot be
    // painted also closes an open picker.
    if (hv::GuiTexture* picker = guiColorPick.get()) picker->setEnabled(info->canColor);
    setFill(progressAcc, info->Acc100);
    setFill(progressSpeed, info->Speed100);
    setFill(progressHand, info->Hand100);
    setText(carName, info->Name);
    setText(txtBuyPrice, "buy");
    setText(txtStarU, std::to_string(info->StarToUnlock));
    setActive(btnC, false);

    // Ownership is tested first, then the star price, then Price. A car with both prices therefore
    // offers only the star unlock, and an unowned car with neither gets no lock panel and no btnC.
    if (hv::prefs().getInt(PrefKeys::iap(info->ID), PrefKeys::iapDefault) == 1) {
        makePlayerCar();
        setActive(btnC, true);
    } else if (info->StarToUnlock != 0) {
        invoke("delayLockStar", kLockDelay);
    } else if (info->Price != 0) {
        invoke("delayLockVideo", kLockDelay);
    }
}

void CamGarage::showLock(bool stars) {
    setActive(lockPanel, true);
    setActive(btnSt, stars);
    setActive(btnVd, !stars);
}

// The owned flag has to be stored before updateCarInfo() runs, since that call looks it up again:
// it then shows btnC instead of scheduling the lock panel. `sku` is expected to be the ID of the
// car on show, because makePlayerCar() works from currentCar; both callers see to that.
void CamGarage::retourPurchaseOK(const std::string& sku) {
    makePlayerCar();
    setActive(lockPanel, false);
    hv::PlayerPrefs& prefs = hv::prefs();
    prefs.setInt(PrefKeys::iap(sku), 1);
    prefs.save();
    updateCarInfo();
}

void CamGarage::clickStarCar() {
    click();
    CarInfo* info = carInfo(currentCar);
    if (!info) return;
    // An exact balance is enough: 50 stars for a price of 50 leaves 0.
    if (Config::STARS < info->StarToUnlock) {
        if (Toast* toast = Config::myToast.get()) toast->showToast("没有足够星星");
        return;
    }
    Config::STARS -= info->StarToUnlock;
    setText(txtStars, std::to_string(Config::STARS));
    retourPurchaseOK(info->ID);
    hv::PlayerPrefs& prefs = hv::prefs();
    writePref(prefs, PrefKeys::stars, Config::STARS);
    prefs.save();
}

void CamGarage::clickBuyCar() {
    CarInfo* info = carInfo(currentCar);
    if (!info) return;
    // The reward callback can run long after the click, when the garage may be gone or show
    // another car. It therefore holds a reference it can test for null, plus copies of the index
    // and ID as they were at the click.
    hv::Ref<CamGarage> self = this;
    const int shown = currentCar;
    const std::string sku = info->ID;
    ads::service().showRewardedVideo(60, [self, shown, sku] {
        CamGarage* garage = self.get();
        if (!garage) return;
        ads::service().showMessage("视频广告播放成功!奖励已下发");
        garage->click();
        if (garage->currentCar == shown) {
            garage->retourPurchaseOK(sku);
        } else {
            // The player moved on meanwhile: the watched car is still theirs, but the car on
            // show does not become the player's car.
            hv::prefs().setInt(PrefKeys::iap(sku), 1);
            hv::prefs().save();
        }
    });
}

// The paint goes to three places: the car's texture for display, the entry under the car's ID that
// awake() reads back, and the player's colour in Config and the preferences. Alpha is forced to 1
// before any of them.
void CamGarage::SetColor(hv::Color color) {
    CarInfo* info = carInfo(currentCar);
    if (!info) return;
    color.a = 1;
    if (info->MainTexture) info->MainTexture->setColor(color);
    hv::PlayerPrefs& prefs = hv::prefs();
    writeCarColor(prefs, info->ID, color);
    Config::COLORCAR = color;
    writePref(prefs, PrefKeys::colorR, color.r);
    writePref(prefs, PrefKeys::colorG, color.g);
    writePref(prefs, PrefKeys::colorB, color.b);
    prefs.save();
}

void CamGarage::leave(const char* scene) {
    if (hv::AudioSource* music = gameObject().getComponent<hv::AudioSource>()) {
        // The time is read before stop(), and only while the music plays, so a visit with the
        // music off keeps the position saved earlier.
        if (music->isPlaying()) Config::AudioTime = music->time();
        music->stop();
    }
    hv::loadScene(scene);
}

void CamGarage::clickBack() {
    leave("Menu");
}

void CamGarage::clickPlay() {
    leave("FreeFlight");
}

void CamGarage::clickUpdateGame() {
    click();
    // Calling an empty std::function throws, hence the test.
    if (openLink) openLink(StoreLink::storeUrl(Config::BundleID));
}

void CamGarage::PreviousCar() {
    switchCar(-1);
}

void CamGarage::NextCar() {
    switchCar(1);
}

// Moves one place along the list without wrapping at the ends. A press during a running swap is
// ignored, because oldCar can track only one leaving car; the click sound plays even then.
void CamGarage::switchCar(int step) {
    click();
    if (carStep != 0) return;
    const int next = currentCar + step;
    if (next < 0 || next >= static_cast<int>(allCars.size())) return;
    oldCar = currentCar;
    currentCar = next;
    carStep = step < 0 ? 1 : 2;
    carCountScale = 0;
    if (hv::GameObject* car = allCars[static_cast<size_t>(currentCar)].get()) {
        car->setActive(true);
        // The new car starts at size zero and stays so until the animation counter passes 0.5,
        // leaving the old one room to shrink.
        car->transform().setLocalScale(hv::Vector3::zero());
    }
    auto dot = [this](int i, const hv::TextureRef& t) {
        if (i >= 0 && i < static_cast<int>(allPoints.size()))
            if (hv::UiImage* img = allPoints[static_cast<size_t>(i)].get()) img->texture = t;
    };
    dot(currentCar, pointOn);
    dot(oldCar, pointOff);
    // Runs at the start of the swap, so an owned car is already the player's car while it is still
    // growing.
    updateCarInfo();
}

// The old car shrinks while the counter goes from 0 to 1 and the new one grows from 0.5 to 1.5; at
// 0.75 both stand at a quarter size. With Speed 10 the swap ends after about 0.15 s, just before
// kLockDelay (0.18 s) brings up the lock panel.
void CamGarage::animateSwitch() {
    carCountScale += hv::Time::deltaTime() * Speed;
    // Both indices are valid here: switchCar() checks the new one against the list before it sets
    // carStep.
    hv::GameObject* incoming = allCars[static_cast<size_t>(currentCar)].get();
    hv::GameObject* outgoing = allCars[static_cast<size_t>(oldCar)].get();
    if (carCountScale > 1.5f) {
        if (incoming) incoming->transform().setLocalScale(hv::Vector3::one());
        if (outgoing) {
            outgoing->setActive(false);
            outgoing->transform().setLocalScale(hv::Vector3::one());
        }
        // Back to idle, which lets switchCar() accept the next press.
        carStep = 0;
        return;
    }
    const float in = hv::mathf::clamp(carCountScale - 0.5f, 0.f, 1.f);
    const float out = hv::mathf::clamp(1 - carCountScale, 0.f, 1.f);
    if (incoming) incoming->transform().setLocalScale({in, in, in});
    if (outgoing) outgoing->transform().setLocalScale({out, out, out});
}

hv::Rect CamGarage::pickerRect(bool open) const {
    const float w = static_cast<float>(hv::Screen::width());
    const float h = static_cast<float>(hv::Screen::height());
    const float size = open ? sizeColorPickBig : sizeColorPick;
    // The top right corner stays fixed and the picker opens to the left and downward. On 1280 x
    // 720 the closed rect starts at (1126.4, 566.4) and the open one at (934.4, 374.4).
    return {w - size - paddingColorPick, h - size - paddingColorPick, size, size};
}

void CamGarage::placePicker(bool open) {
    if (hv::GuiTexture* picker = guiColorPick.get()) picker->pixelInset = pickerRect(open);
}

hv::Vector2 CamGarage::pickerCell(hv::Vector2 point) const {
    const hv::Vector2 centre = pickerRect(true).center();
    const float r = sizeColorPickBigDIV2;
    float dx = point.x - centre.x, dy = point.y - centre.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Beyond the circle the offset is shortened to 0.98 of the radius. With r 160, an offset of
    // (320, 0) becomes (156.8, 0), so u is 0.99 and the cell is (277, 140).
    if (d > r && d > 0) {
        dx *= kPickerRim * r / d;
        dy *= kPickerRim * r / d;
    }
    // Maps an offset from -r..r to 0..1. A zero radius would divide by zero, so it yields the
    // middle instead.
    const float u = r > 0 ? (dx / r + 1) / 2 : 0.5f;
    const float v = r > 0 ? (dy / r + 1) / 2 : 0.5f;
    return {std::round(kPickerGrid * u), std::round(kPickerGrid * v)};
}

void CamGarage::pickColor(hv::Vector2 point) {
    hv::Texture* image = txtColorPick.get();
    if (!image) return;
    const hv::Vector2 cell = pickerCell(point);
    // The grid's far edge (280) lies one past the last cell: read the last one there rather
    // than wrap round to the opposite side of the image.
    const int x = std::clamp(static_cast<int>(cell.x), 0, kPickerGrid - 1);
    const int y = std::clamp(static_cast<int>(cell.y), 0, kPickerGrid - 1);
    hv::Color c = image->getPixel(x, y);
    c.a = 1;
    // Holding still reads the same cell every frame; store only what changes.
    if (c.r == lastPicked_.r && c.g == lastPicked_.g && c.b == lastPicked_.b) return;
    lastPicked_ = c;
    SetColor(c);
}

void CamGarage::handlePointer() {
    const Pointer p = readPointer();
    hv::GuiTexture* picker = guiColorPick.get();
    const bool pickerShown = picker && picker->isActiveAndEnabled();

    // A press is offered to the picker first, then to the interface, and starts a camera drag only
    // when neither is under it. Without the overInterface() test, pressing a button would also
    // grab the camera.
    if (p.pressed) {
        if (pickerShown && picker->hitTest(p.position)) {
            colorPickActive = true;
            // -1 lies outside the range of a colour channel, so the first pick after opening
            // always reaches SetColor(), even if it equals the last colour picked for another car.
            lastPicked_ = {-1, -1, -1, -1};
            placePicker(true);
        } else if (!overInterface(p.position)) {
            previousX = p.position.x;
            previousY = p.position.y;
            leftClick = true;
            isRetourAngleNormal = false;
        }
    }

    // Not an else of the press above: the frame that opens the picker already picks a colour. It
    // closes on release, on a lost hold, or when the picker is hidden.
    if (colorPickActive) {
        if (p.released || !p.held || !pickerShown) {
            colorPickActive = false;
            placePicker(false);
        } else {
            pickColor(p.position);
        }
    }

    if (p.released) {
        leftClick = false;
        isRetourAngleNormal = true;
    } else if (leftClick && p.held) {
        // A previousY of 0 is taken as no earlier position: that frame only records the pointer
        // and does not turn the view.
        if (previousY != 0) {
            const float dx = p.position.x - previousX;
            const float dy = p.position.y - previousY;
            // Dragging 100 pixels up lowers the pitch by 5 degrees, and 100 pixels to the right
            // adds 10 degrees of yaw. The pitch is then held between minAngle.x and minAngle.y,
            // the lower and upper limits.
            rotateView.x += -dy * TOUCH_SCALE_FACTOR * 0.5f;
            const float yaw = dx * TOUCH_SCALE_FACTOR;
            rotateView.y += yaw;
            // A purely vertical move leaves the direction of the automatic turn unchanged.
            if (yaw != 0) lastSens = yaw > 0 ? 1.f : -1.f;
            rotateView.x = std::clamp(rotateView.x, minAngle.x, minAngle.y);
        }
        previousX = p.position.x;
        previousY = p.position.y;
    }
}

void CamGarage::update() {
    if (hv::input().getKeyDown(hv::Key::Escape)) {
        clickBack();
        return;
    }
    if (carStep == 1 || carStep == 2) animateSwitch();
    handlePointer();
}

// Runs after update(), so the camera follows the same frame's drag. With rotateView at zero it
// stands at about (0, 1.64, -5.48), and the automatic turn takes 36 seconds for a full circle.
void CamGarage::lateUpdate() {
    if (isRetourAngleNormal) rotateView.y += hv::Time::deltaTime() * kAutoTurn * lastSens;
    const hv::Quaternion q = hv::Quaternion::euler(rotateView);
    transform().setPosition(Target + q * (offsetDirection * DistanceDefault));
    transform().lookAt(Target);
    // Has to follow lookAt(), which replaces the rotation; multiplying on the right applies the
    // yaw in the camera's own axes.
    if (ViewYaw != 0)
        transform().setRotation(transform().rotation() * hv::Quaternion::euler(0, ViewYaw, 0));
}

void CamGarage::onApplicationPause(bool paused) {
    if (!paused && Config::muteAll) setGameAudioPaused(true);
}

}  // namespace game
