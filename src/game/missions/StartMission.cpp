/*
 * Operates a mission's start point in the world. awake fills in its links and label, and onEnable
 * resets its state and shows the stars earned. The trigger methods then count the player's
 * colliders inside and ask ManageMission to prepare the mission once per visit. Emitters go off
 * with that request and come back when the car has left.
 */
#include "game/missions/StartMission.h"

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"
#include "game/core/Utils.h"
#include "game/missions/ManageMission.h"

namespace game {

namespace {
constexpr int kPlayerLayer = 8;

bool isPlayer(const hv::Collider& c) {
    return c.gameObject().layer() == kPlayerLayer;
}

hv::GameObject* childNamed(hv::Transform& t, const char* name) {
    hv::Transform* c = t.find(name);
    return c ? &c->gameObject() : nullptr;
}
}  // namespace

void StartMission::awake() {
    manageMission = gameObject().getComponentInParent<ManageMission>();
    // The list position counts from zero and the label from one, so position 0 reads as mission 1.
    nbMission = Utils::MissionGetPosFromId(ID) + 1;
    if (!ReSpawn) ReSpawn = childNamed(transform(), "ReSpawn");
    if (!SpawnStart) SpawnStart = childNamed(transform(), "SpawnStart");
    if (hv::TextMesh* label = Text.get()) label->text = "任务 " + std::to_string(nbMission);
}

void StartMission::onEnable() {
    // Colliders counted before the object was disabled are forgotten, so a new visit starts from
    // zero.
    nbEnter = 0;
    setEmitting(true);
    isGoingOn = false;
    nbStar = 0;
    if (ManageMission* m = manageMission.get()) {
        // A negative position turns into a huge unsigned value and fails the bounds check, leaving
        // zero stars.
        const auto pos = static_cast<size_t>(Utils::MissionGetPosFromId(ID));
        if (pos < m->tabStar.size()) nbStar = m->tabStar[pos];
    }
    showStars();
}

void StartMission::showStars() {
    const ManageMission* m = manageMission.get();
    if (!m) return;
    // Limits the count to 0 to 3: with nbStar 2, Star1 and Star2 get the lit material and Star3
    // the unlit one.
    const int lit = nbStar <= 0 ? 0 : nbStar == 1 ? 1 : nbStar == 2 ? 2 : 3;
    hv::Renderer* stars[3] = {Star1.get(), Star2.get(), Star3.get()};
    for (int i = 0; i < 3; ++i)
        if (stars[i]) stars[i]->setSharedMaterial(i < lit ? m->StarOn : m->StarOff);
}

void StartMission::setEmitting(bool on) {
    if (hv::ParticleEmitter* e = emit1.get()) e->emit = on;
    if (hv::ParticleEmitter* e = emit2.get()) e->emit = on;
}

void StartMission::onTriggerEnter(hv::Collider& other) {
    if (isPlayer(other)) ++nbEnter;
}

void StartMission::onTriggerStay(hv::Collider& other) {
    // Checked on stay, not on enter, so a car already inside triggers the launch once the run
    // state allows it. isGoingOn then blocks repeats on later steps.
    const bool driving = RunState::isDriving() || RunState::isWaitingForThrottle();
    if (!driving || !isPlayer(other) || RunState::inMission() || isGoingOn) return;
    setEmitting(false);
    if (ManageMission* m = manageMission.get()) m->PreLaunchMission(this);
    isGoingOn = true;
}

void StartMission::onTriggerExit(hv::Collider& other) {
    if (!isPlayer(other)) return;
    // With two colliders inside, the first exit leaves 1 and changes nothing; the second re-arms
    // the point. Resetting to 0 absorbs an exit whose enter was not counted, which would otherwise
    // unbalance the next visit.
    --nbEnter;
    if (nbEnter <= 0) {
        nbEnter = 0;
        setEmitting(true);
        isGoingOn = false;
    }
}

}  // namespace game
