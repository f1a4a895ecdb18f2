/*
 * Runs a bird as a two-level state machine on the physics step: AnimStep 0 means perched and other
 * values flying, while IdleStep is the phase within either. Perched, it chirps, varies its idle
 * clips and watches for the car; a car closer than MinDistance sends it through takeOff into
 * flying, which speeds up, cruises, lands and perches again. The phases share myCount, so a change
 * of phase that relies on it resets it.
 */
#include "game/ai/BirdExtOne.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Animation.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/core/Utils.h"

namespace game {

namespace {
constexpr float kChirpAfter = 6;
constexpr float kChirpRestart = -2;
constexpr float kRestSeconds = 6.1f;
constexpr float kIdleSeconds = 0.5f;
constexpr float kTakeOffClimb = 3;
constexpr float kNextPointWithin = 6;
constexpr float kPerchWithin = 1;
constexpr float kRollRate = 70;
constexpr float kMaxRoll = 30;
constexpr float kRollSlack = 10;
constexpr float kFlightBlend = 0.5f;

bool sameSpot(const hv::Vector3& a, const hv::Vector3& b) {
    // The limit is on the squared distance, so points less than 0.001 units apart count as the
    // same.
    return (a - b).sqrMagnitude() < 1e-6f;
}
}  // namespace

void BirdExtOne::start() {
    AnimStep = 0;
    IdleStep = 0;
    hauteurOK = false;
    myCount = static_cast<float>(ID);
    // Timers start offset by ID so that birds with different IDs don't act in unison. ID 0 starts
    // at 2 and first chirps after about 4 seconds, ID 1 starts at 4 and chirps after about 2.
    myCounter = 2.0f * static_cast<float>(ID) + 2;
    isOut = false;
    myMission = HerdRef::find(gameObject());
    car_ = animals::findCar();
    thisAudio = gameObject().getComponent<hv::AudioSource>();
    anim_ = gameObject().getComponentInChildren<hv::Animation>(true);
    if (hv::Animation* a = anim_.get()) {
        a->play("idle1");
        if (hv::AnimationState* idle = a->state("idle1")) idle->time = static_cast<float>(ID);
    }
    // Kept because takeOff overwrites the blend for the flight sound; the next chirp on the perch
    // restores it.
    if (const hv::AudioSource* s = thisAudio.get()) defaultPanLevel = s->spatialBlend;
    animals::keepInside(*this);
}

// Gives up any flight and perches wherever the bird was put back. isOut is kept, so a bird already
// reported to the herd is not counted twice.
void BirdExtOne::backInside() {
    AnimStep = 0;
    IdleStep = 0;
    myCount = 0;
    vitesseZ = 0;
    animals::fadeTo(anim_.get(), "idle1");
}

void BirdExtOne::fixedUpdate() {
    const float dt = hv::Time::fixedDeltaTime();
    if (AnimStep == 0)
        perched(dt);
    else
        flying(dt);
}

void BirdExtOne::perched(float dt) {
    myCounter += dt;
    myCount += dt;
    hv::AudioSource* audio = thisAudio.get();
    if (RunState::isInPlay() && myCounter > kChirpAfter) {
        // Restarting below zero makes later chirps about 8 seconds apart while the run is in play.
        myCounter = kChirpRestart;
        if (audio) {
            if (audio->isPlaying()) audio->stop();
            audio->spatialBlend = defaultPanLevel;
            if (!birdSound.empty())
                audio->setClip(birdSound[static_cast<size_t>(
                    Utils::nbRandom(static_cast<int>(birdSound.size())))]);
            audio->play();
        }
    }
    // Alternates about 6.1 seconds of "idle1" with half a second of a randomly picked variation.
    if (IdleStep == 1 && myCount > kIdleSeconds) {
        myCount = 0;
        IdleStep = 0;
        animals::fadeTo(anim_.get(), "idle1");
    } else if (IdleStep == 0 && myCount > kRestSeconds) {
        myCount = 0;
        IdleStep = 1;
        animals::fadeTo(anim_.get(), Utils::nbRandom(2) != 0 ? "idle3" : "idle2");
    }

    const hv::GameObject* car = car_.get();
    if (!car) return;
    const float d = (car->transform().position() - transform().position()).magnitude();
    if (d >= MinDistance) return;
    // The first flush heads for firstCHECK and reports to the herd; later ones go straight to
    // verylastCHECK and report nothing.
    if (isOut) {
        takeOff(verylastCHECK.get());
    } else {
        takeOff(firstCHECK.get());
        isOut = true;
        if (AnimalHerd* herd = myMission.get()) herd->OneMore();
    }
    // Has to follow takeOff, which stops the source and loads the flight sound.
    if (audio) audio->play();
}

void BirdExtOne::takeOff(const hv::GameObject* toward) {
    // A bird without its flight points circles up where it sits.
    currentGoal = toward ? toward->transform().position() : transform().position();
    hauteurOK = false;
    animals::fadeTo(anim_.get(), "goToFly");
    // fixedUpdate tests only for 0, so this hands the next step to flying.
    AnimStep = 2;
    IdleStep = 0;
    myCount = 0;
    myCounter = 0;
    if (hv::AudioSource* audio = thisAudio.get()) {
        if (audio->isPlaying()) audio->stop();
        audio->spatialBlend = kFlightBlend;
        audio->setClip(flySound);
    }
}

void BirdExtOne::flying(float dt) {
    if (IdleStep == 0) {
        myCount += dt;
        if (myCount > kTakeOffSeconds) {
            IdleStep = 1;
            animals::fadeTo(anim_.get(), "fly");
            vitesseZ = kCruiseSpeed;
        } else {
            // Speed grows linearly: halfway through the take-off the bird has half its cruise
            // speed.
            vitesseZ = myCount * kCruiseSpeed / kTakeOffSeconds;
        }
    } else if (IdleStep == 1) {
        // Uses the distance stored at the end of the previous step; the take-off phase has kept it
        // up to date for this goal.
        if (distanceToGoal_ < kNextPointWithin) {
            const hv::GameObject* first = firstCHECK.get();
            const hv::GameObject* last = verylastCHECK.get();
            // The goal's position tells which leg this is: at the first point the bird goes on to
            // the last one, anywhere else it begins to land.
            if (first && last && sameSpot(currentGoal, first->transform().position())) {
                currentGoal = last->transform().position();
                hauteurOK = false;
            } else {
                myCount = 0;
                IdleStep = 2;
                animals::fadeTo(anim_.get(), "landing");
                vitesseZ = kCruiseSpeed;
            }
        }
    } else if (IdleStep == 2 && distanceToGoal_ < kPerchWithin) {
        const hv::Vector3 e = transform().eulerAngles();
        // Levels the roll only, keeping pitch and heading, and returns before the steering below
        // so the bird stays where it landed.
        transform().setRotation(hv::Quaternion::euler(e.x, e.y, 0));
        AnimStep = 0;
        IdleStep = 0;
        myCount = 0;
        animals::fadeTo(anim_.get(), "idle1");
        return;
    }

    const hv::Vector3 e = transform().eulerAngles();
    hv::Vector3 p = transform().position();
    param_.calculParam(p, currentGoal, e.y);
    const float bearing = param_.angleXZ;
    float yaw = e.y;
    float roll = e.z;
    if (bearing < 0) {
        // The heading turns at a fixed rate whatever the size of the bearing. For a bearing of -20
        // from level, roll grows at 70 degrees per second until it is within 10 of the target,
        // then is set to 20.
        yaw -= RotateY * dt;
        if (std::fabs(roll + bearing) > kRollSlack)
            roll += kRollRate * dt;
        else
            roll = hv::mathf::clamp(-bearing, 0.0f, kMaxRoll);
    } else {
        yaw += RotateY * dt;
        // On this side the bank follows at once: a bearing of 20 gives roll -20, and anything past
        // 30 gives -30.
        roll = hv::mathf::clamp(-bearing, -kMaxRoll, 0.0f);
    }
    transform().setRotation(hv::Quaternion::euler(e.x, yaw, roll));

    const float rad = yaw * hv::mathf::DEG2RAD;
    // Yaw 0 points along +z, hence sine for x and cosine for z.
    p.x += std::sin(rad) * vitesseZ * dt;
    p.z += std::cos(rad) * vitesseZ * dt;
    if (IdleStep == 0) {
        // The climb ignores the goal's height during take-off; the search for that height starts
        // with the cruise.
        p.y += kTakeOffClimb * dt;
    } else if (!hauteurOK) {
        // Height closes at a constant rate and is set exactly on arrival. hauteurOK then stops
        // further changes, which would otherwise make the bird bob around the goal height, so a
        // new goal must clear it.
        const float step = HauteurY * dt;
        if (p.y < currentGoal.y) {
            p.y += step;
            if (p.y >= currentGoal.y) {
                p.y = currentGoal.y;
                hauteurOK = true;
            }
        } else {
            p.y -= step;
            if (p.y <= currentGoal.y) {
                p.y = currentGoal.y;
                hauteurOK = true;
            }
        }
    }
    transform().setPosition(p);
    // Measured before this step's move and read by the phase tests of the next step.
    distanceToGoal_ = param_.distanceXZ;
}

}  // namespace game
