#include "game/core/TripStore.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/PrefKeys.h"

namespace game {

namespace {
constexpr int kWaterLayer = 4;
constexpr int kGroundLayer = 9;
// The ray looks from this high above the point down to this far below it: a car saved in
// mid-air lands, one saved deeper under its ground than the clearance is refused.
constexpr float kLookAbove = 80;
constexpr float kLookBelow = 120;
// How far the car's origin may sit under the ground it stands on (its wheels' contact).
constexpr float kClearance = 1.0f;

float raw(const hv::PlayerPrefs& prefs, const FloatPref& k) {
    return prefs.getFloat(k.key, k.def);
}
}  // namespace

float TripStore::fuel(const hv::PlayerPrefs& prefs, bool& refill) {
    // The stored value itself decides the refill: the key's reader already turns a value that
    // is not a number into its default, which would hide it.
    const float stored = raw(prefs, PrefKeys::fuel);
    refill = !(stored > 0) || !std::isfinite(stored);
    return refill ? 1.f : readPref(prefs, PrefKeys::fuel);
}

bool TripStore::isSoundPlace(const hv::Vector3& p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    if (std::fabs(p.x) > PrefKeys::worldHalf || std::fabs(p.z) > PrefKeys::worldHalf) return false;
    hv::PhysicsWorld* world = hv::physics();
    if (!world) return false;
    // From above, so a ray never starts inside a water volume (which it would not see).
    std::vector<hv::RaycastHit> hits;
    world->raycastAll(p + hv::Vector3{0, kLookAbove, 0}, hv::Vector3::down(),
                      kLookAbove + kLookBelow,
                      hv::layers::mask(kWaterLayer) | hv::layers::mask(kGroundLayer), hits,
                      hv::QueryTriggers::Collide);
    const hv::RaycastHit* ground = nullptr;
    for (const hv::RaycastHit& h : hits)
        if (h.collider && h.collider->gameObject().layer() == kGroundLayer &&
            h.point.y <= p.y + kClearance) {
            ground = &h;
            break;
        }
    if (!ground) return false;
    for (const hv::RaycastHit& h : hits)
        if (h.collider && h.collider->gameObject().layer() == kWaterLayer &&
            h.point.y > ground->point.y && h.point.y >= p.y - kClearance)
            return false;
    return true;
}

}  // namespace game
