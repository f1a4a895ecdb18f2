#pragma once

#include "engine/math/Vector3.h"

namespace hv {
class PlayerPrefs;
}

namespace game {

/// The free drive's own checks of what it kept in the preference store (fuel and the car's
/// last position) beyond the keys' ranges: an empty or damaged tank loads full, and a saved
/// place where a car cannot stand (in a lake, under the ground) is not driven to.
struct TripStore {
    TripStore() = delete;

    /// "fuel": 0 or less, or not a number, reads as a full tank (1) and sets `refill`, so the
    /// caller writes the full tank back; at most 1.
    static float fuel(const hv::PlayerPrefs& prefs, bool& refill);

    /// Whether a car may be put down at `p`: inside the world square, with ground (layer 9)
    /// under it and no water surface (layer 4) between that ground and the car. A point under
    /// the terrain has no ground below it. Needs the world's colliders in the physics world.
    static bool isSoundPlace(const hv::Vector3& p);
};

}  // namespace game
