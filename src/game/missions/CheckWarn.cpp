/*
 * Turns trigger entries into course progress. awake finds the controller that fits the mission
 * type and leaves the checkpoint unlit until startClignote is called. onTriggerEnter sorts
 * arrivals by layer: the player's car is passed to the controller only while isActive is set,
 * whereas an AI car's sensor is recorded under the car's lap whether or not the checkpoint is lit.
 */
#include "game/missions/CheckWarn.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/Config.h"
#include "game/missions/CheckMain.h"

namespace game {

namespace {
constexpr int kPlayerLayer = 8;
constexpr int kAiSensorLayer = 12;

// No current mission counts as free flight, so no controller is looked up or called.
int missionType() {
    return Config::currentMISSION ? Config::currentMISSION->Type : Config::typeFreeFlight;
}
}  // namespace

void CheckWarn::awake() {
    // Assigned again in awake, so a colour stored in the field earlier has no effect.
    colorPerso = {0, 0.29803923f, 1, 0.5686275f};
    hv::Renderer* r = gameObject().getComponent<hv::Renderer>();
    thisRenderer = r ? r->material() : nullptr;
    if (missionType() == Config::typeCheckpoint) {
        hv::GameObject* mission = hv::GameObject::find("Mission");
        myCheckmain = mission ? mission->getComponent<CheckMain>() : nullptr;
    } else if (missionType() == Config::typeRace) {
        hv::Transform* parent = transform().parent();
        myRace = PartnerRef<RaceCourse>::on(parent ? &parent->gameObject() : nullptr);
    }
    color2 = {0, 0, 0, 0};
    setColor(color2);
    // The second tiling value doubles as a default of 2 rows, and only a checkpoint that is
    // tiled across at all is rescaled.
    if (TilingX != 1 && thisRenderer)
        thisRenderer->setTextureScale(
            "_MainTex",
            {static_cast<float>(TilingX), TilingY == 1 ? 2.0f : static_cast<float>(TilingY)});
    stopClignote();
}

void CheckWarn::start() {
    // opt1 is cut to a whole number of laps: 3 gives three empty entries, while zero, a negative
    // value or no mission gives none, and then no AI pass is recorded.
    const int laps = Config::currentMISSION ? static_cast<int>(Config::currentMISSION->opt1) : 0;
    AIPassCheckByTour.assign(laps > 0 ? static_cast<size_t>(laps) : 0, RacePosition{});
}

void CheckWarn::startClignote() {
    isActive = true;
    gameObject().setActive(true);
    setColor(colorPerso);
}

void CheckWarn::stopClignote() {
    isActive = false;
    if (StayActive)
        setColor(color2);
    else
        gameObject().setActive(false);
}

void CheckWarn::onTriggerEnter(hv::Collider& other) {
    const int layer = other.gameObject().layer();
    if (isActive && layer == kPlayerLayer) {
        if (missionType() == Config::typeCheckpoint) {
            if (CheckMain* course = myCheckmain.get()) course->validCheckPoint();
        } else if (missionType() == Config::typeRace) {
            if (RaceCourse* race = myRace.get()) race->validCheckPoint();
        }
        return;
    }
    // The player's car at an unlit checkpoint also ends here, since layer 8 is not the sensor
    // layer.
    if (layer != kAiSensorLayer) return;
    // The sensor sits on a child of a child of the AI car.
    hv::Transform* holder = other.transform().parent();
    hv::Transform* carTransform = holder ? holder->parent() : nullptr;
    RaceCar* car = carTransform ? carTransform->gameObject().getComponent<RaceCar>() : nullptr;
    if (!car) return;
    const int lap = car->lapsBegun();
    // With three laps the indices 0 to 2 are recorded; -1 or 3 is skipped, as it would fall
    // outside the list.
    if (lap >= 0 && static_cast<size_t>(lap) < AIPassCheckByTour.size())
        AIPassCheckByTour[static_cast<size_t>(lap)].listAiCar.emplace_back(car);
    // A checkpoint without a successor is the goal, and the car is told so even when its lap was
    // not recorded.
    if (!nextCheck) car->passGoal();
}

void CheckWarn::setColor(const hv::Color& c) {
    if (thisRenderer) thisRenderer->setColor(c);
}

}  // namespace game
