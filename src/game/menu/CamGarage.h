#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gui/TextureRef.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace hv {
class AudioSource;
class GuiTexture;
class UiImage;
class UiText;
}  // namespace hv

namespace game {

class CarInfo;

/// The garage, on its camera: one car of the list at a time on the turntable, an orbiting
/// camera the player drags and that turns by itself in the direction of the last drag, page
/// dots, the car's name and rating bars, the lock panel with the two ways to unlock a car (stars
/// or a rewarded video), the paint picker, and the way back to the menu or on to the world.
/// An owned car becomes the player's car as soon as it is shown.
class CamGarage : public hv::Component {
public:
    CamGarage();

    // Set in the scene.
    /// The cars in garage order: position n is car number n + 1 ("car/Car" + number).
    std::vector<hv::Ref<hv::GameObject>> allCars;
    int currentCar = 0;
    hv::Ref<hv::GameObject> lockPanel;     ///< shown over a locked car
    hv::Ref<hv::GuiTexture> guiColorPick;  ///< the paint picker on screen
    hv::TextureRef txtColorPick;           ///< its colour image, read on a 280 × 280 grid
    hv::Ref<hv::UiImage> progressAcc, progressSpeed, progressHand;
    hv::Ref<hv::UiText> carName, txtBuyPrice, txtStarU, txtStars;
    std::vector<hv::Ref<hv::UiImage>> allPoints;  ///< page dots, one per car
    hv::TextureRef pointOn, pointOff;
    hv::Ref<hv::GameObject> btnSt;  ///< unlock by stars
    hv::Ref<hv::GameObject> btnVd;  ///< unlock by video
    hv::Ref<hv::GameObject> btnC;   ///< shown for an owned car
    /// Opens a link for clickUpdateGame (the desktop opener by default; tests put a recorder).
    std::function<bool(const std::string&)> openLink;

    // Internal, with their constants.
    float Speed = 10;                ///< car switch animation rate
    float DistanceDefault = 5.6f;    ///< camera distance
    float AngleDefault = 12;         ///< camera elevation, degrees
    hv::Vector2 minAngle{-10, 15};   ///< pitch limits, degrees
    hv::Vector3 Target{0, 0.5f, 0};  ///< the point the camera orbits and looks at
    /// Degrees the view turns off the target about its own up axis, so that the car stands
    /// beside the interface panels rather than under them (positive moves it left).
    float ViewYaw = 0;
    hv::Vector3 rotateView;       ///< pitch, yaw, roll in degrees
    hv::Vector3 offsetDirection;  ///< from Target toward the resting camera, unit length
    float TOUCH_SCALE_FACTOR = 0.1f;
    float lastSens = 1;  ///< direction of the automatic turn
    bool isRetourAngleNormal = true;
    bool leftClick = false;
    float previousX = 0, previousY = 0;
    int carStep = 0;  ///< 0 idle, 1 switching to the previous car, 2 to the next
    float carCountScale = 0;
    int oldCar = 0;  ///< the car leaving during a switch
    float sizeColorPick = 0, sizeColorPickBig = 0, sizeColorPickBigDIV2 = 0, paddingColorPick = 0;
    bool colorPickActive = false;
    hv::Ref<hv::AudioSource> audioClic;

    static constexpr int kPickerGrid = 280;
    static constexpr float kPickerRim = 0.98f;
    static constexpr float kLockDelay = 0.18f;
    static constexpr float kAutoTurn = 10;  ///< degrees per second
    static constexpr int kAlwaysOwned = 4;  ///< cars 1 to 4 are owned on every visit

    // Button handlers.
    void PreviousCar();
    void NextCar();
    void clickBack();
    void clickPlay();
    void clickStarCar();
    void clickBuyCar();
    void clickUpdateGame();

    /// Paints the shown car and makes the paint the player's, stored at once.
    void SetColor(hv::Color color);
    /// Completes an unlock of the car `sku`: the shown car becomes the player's car and `sku`
    /// is stored as owned.
    void retourPurchaseOK(const std::string& sku);
    /// Refreshes the name, bars, picker and lock state of the shown car.
    void updateCarInfo();

    /// The record of car index `i` (0-based), or nullptr.
    CarInfo* carInfo(int i) const;
    /// The picker's rect while closed or open, pixels from the bottom-left corner.
    hv::Rect pickerRect(bool open) const;
    /// The grid cell the open picker reads for a pointer at `point` (pixels, bottom-left): the
    /// offset from the picker's centre, pulled back to the rim when beyond it.
    hv::Vector2 pickerCell(hv::Vector2 point) const;

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onApplicationPause(bool paused) override;

private:
    void click();
    void leave(const char* scene);
    void makePlayerCar();
    void showLock(bool stars);
    void switchCar(int step);
    void animateSwitch();
    void handlePointer();
    void pickColor(hv::Vector2 point);
    void placePicker(bool open);

    hv::Color lastPicked_{-1, -1, -1, -1};
};

}  // namespace game
