#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

/// The world's last line of defence: a car that fell through the ground or the water floor,
/// left the world's square or carries a pose that is not finite is brought back. The player's
/// car goes to the handler the mission manager installs (the nearest respawn point, the way the
/// loss and retry path takes it) or, without one, to the scene's respawn point; any other car
/// that asked to be watched (AI, traffic) goes to its own handler, or is removed.
class SafetyNet : public hv::Component {
public:
    /// Set in the scene: a car whose position is below this height has fallen through.
    float floorY = -50;
    /// Set in the scene: half the side of the square, centred on `centre`, a car must stay in.
    float halfSize = 1500;
    hv::Vector3 centre;
    /// Set in the scene: where the player's car goes when no handler is installed.
    hv::Vector3 respawnPoint;
    hv::Quaternion respawnRotation = hv::Quaternion::identity();

    /// Called with the player's car when it is caught; the mission manager installs it.
    std::function<void(hv::GameObject&)> onPlayerLost;

    /// Watches `car` too; `onLost` (or, if empty, removing the car) runs when it is caught. A
    /// car caught with a broken pose has the last pose it was seen with inside the world back
    /// first, so nothing that is not a number reaches the handler or the physics.
    void watch(hv::GameObject& car, std::function<void(hv::GameObject&)> onLost = {});
    /// Watches `thing` (a helicopter, an animal: something without a respawn point of its own)
    /// and, when it is caught, puts it back where it was last seen inside the world, stopped,
    /// then runs `onReturned`; it stays watched. One never seen inside is only handed to
    /// `onReturned` and watched no more.
    void keepInside(hv::GameObject& thing, std::function<void(hv::GameObject&)> onReturned = {});

    /// True when a car at this pose has left the world.
    bool isLost(const hv::Vector3& position, const hv::Quaternion& rotation) const;

    /// How many cars were caught since the scene started (the player's among them).
    int caught() const { return caught_; }
    int playerCaught() const { return playerCaught_; }
    /// The farthest the player's car got from the centre along either axis, and the lowest it
    /// got, over the frames it was inside the world.
    float playerFarthest() const { return farthest_; }
    float playerLowest() const { return lowest_; }

    /// The scene's net, or nullptr when the scene has none.
    static SafetyNet* find();

    void update() override;

private:
    void catchPlayer(hv::GameObject& car);

    struct Watched {
        hv::Ref<hv::GameObject> car;
        std::function<void(hv::GameObject&)> onLost;
        bool putBack = false;  ///< kept inside rather than handed over
        bool seenInside = false;
        hv::Vector3 lastPosition;
        hv::Quaternion lastRotation = hv::Quaternion::identity();
    };
    /// Handles a watched car that was caught; true when it stays watched.
    bool caught(Watched& w, hv::GameObject& car);
    std::vector<Watched> watched_;
    hv::Ref<hv::GameObject> player_;
    int caught_ = 0;
    int playerCaught_ = 0;
    float farthest_ = 0;
    float lowest_ = INFINITY;
};

}  // namespace game
