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

void SafetyNet::keepInside(hv::GameObject& thing, std::function<void(hv::GameObject&)> onReturned) {
    Watched w{&thing, std::move(onReturned)};
    w.putBack = true;
    watched_.push_back(std::move(w));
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
        Watched& w = watched_[i];
        const hv::Transform& t = car->transform();
        if (!car->activeInHierarchy()) {
            ++i;
            continue;
        }
        if (!isLost(t.position(), t.rotation())) {
            w.seenInside = true;
            w.lastPosition = t.position();
            w.lastRotation = t.rotation();
            ++i;
            continue;
        }
        ++caught_;
        if (caught(w, *car)) {
            ++i;
            continue;
        }
        // The handler may watch or drop cars itself: it runs out of the list.
        auto onLost = std::move(w.onLost);
        const bool putBack = w.putBack;
        watched_.erase(watched_.begin() + static_cast<std::ptrdiff_t>(i));
        if (onLost)
            onLost(*car);
        else if (!putBack)
            hv::destroy(car);
    }
}

bool SafetyNet::caught(Watched& w, hv::GameObject& car) {
    stop(car);
    hv::Transform& t = car.transform();
    const hv::Quaternion r = t.rotation();
    const bool broken = !finite(t.position()) || !std::isfinite(r.x + r.y + r.z + r.w);
    if (w.seenInside && (broken || w.putBack))
        t.setPositionAndRotation(w.lastPosition, w.lastRotation);
    if (!w.putBack || !w.seenInside) return false;
    // Kept inside: the handler runs with the entry still in the list, so it must not watch the
    // thing again; a copy survives a handler that adds other things.
    auto onReturned = w.onLost;
    if (onReturned) onReturned(car);
    return true;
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
