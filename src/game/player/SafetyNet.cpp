#include "game/player/SafetyNet.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Api.h"
#include "engine/physics/Rigidbody.h"

namespace game {

namespace {

constexpr const char* kNetName = "SafetyNet";
constexpr const char* kPlayerName = "Player";

bool finite(const hv::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void stop(hv::GameObject& car) {
    if (hv::Rigidbody* body = car.getComponent<hv::Rigidbody>()) {
        body->setVelocity(hv::Vector3::zero());
        body->setAngularVelocity(hv::Vector3::zero());
    }
}

}  // namespace

SafetyNet* SafetyNet::find() {
    hv::GameObject* g = hv::GameObject::find(kNetName);
    return g ? g->getComponent<SafetyNet>() : nullptr;
}

void SafetyNet::watch(hv::GameObject& car, std::function<void(hv::GameObject&)> onLost) {
    watched_.push_back({&car, std::move(onLost)});
}

bool SafetyNet::isLost(const hv::Vector3& p, const hv::Quaternion& r) const {
    if (!finite(p) || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.z) ||
        !std::isfinite(r.w))
        return true;
    return p.y < floorY || std::fabs(p.x - centre.x) > halfSize ||
           std::fabs(p.z - centre.z) > halfSize;
}

void SafetyNet::update() {
    // The player's car is replaced on a garage visit and a reload: look it up again when gone.
    if (!player_) player_ = hv::GameObject::find(kPlayerName);
    if (hv::GameObject* car = player_.get()) {
        const hv::Transform& t = car->transform();
        const hv::Vector3 p = t.position();
        if (isLost(p, t.rotation())) {
            catchPlayer(*car);
        } else {
            farthest_ = std::max({farthest_, std::fabs(p.x - centre.x), std::fabs(p.z - centre.z)});
            lowest_ = std::min(lowest_, p.y);
        }
    }
    for (size_t i = 0; i < watched_.size();) {
        hv::GameObject* car = watched_[i].car.get();
        if (!car) {
            watched_.erase(watched_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const hv::Transform& t = car->transform();
        if (car->activeInHierarchy() && isLost(t.position(), t.rotation())) {
            ++caught_;
            // The handler may watch or drop cars itself: take it out of the list first.
            auto onLost = std::move(watched_[i].onLost);
            watched_.erase(watched_.begin() + static_cast<std::ptrdiff_t>(i));
            stop(*car);
            if (onLost)
                onLost(*car);
            else
                hv::destroy(car);
            continue;
        }
        ++i;
    }
}

void SafetyNet::catchPlayer(hv::GameObject& car) {
    ++caught_;
    ++playerCaught_;
    stop(car);
    if (onPlayerLost) {
        onPlayerLost(car);
    } else {
        car.transform().setRotation(respawnRotation);
        car.transform().setPosition(respawnPoint);
    }
    // A handler that left the car where it was (no respawn point known) must not loop.
    const hv::Transform& t = car.transform();
    if (isLost(t.position(), t.rotation())) {
        car.transform().setRotation(respawnRotation);
        car.transform().setPosition(respawnPoint);
    }
}

}  // namespace game
