#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/player/SafetyNet.h"

namespace hv {
class Animation;
class Rigidbody;
}  // namespace hv

namespace game {

/// The mission controller that the animals of a mission report to (`SanglierMain`, `BirdExt`),
/// as an animal sees it. The controllers drive the animals; the animals only report back
/// through this, so they never depend on the controllers' classes.
class AnimalHerd {
public:
    /// An animal was hit by the player's car.
    virtual void TouchObject() = 0;
    /// An animal has left the game (end of its chain, death, a bird flushed).
    virtual void OneMore() {}

protected:
    ~AnimalHerd() = default;
};

/// Weak handle to the controller an animal reports to.
class HerdRef {
public:
    /// The controller on the scene object "Mission" that `animal` lies under, else on the
    /// active object "Mission"; empty when there is none.
    static HerdRef find(const hv::GameObject& animal);
    /// The controller, or nullptr once it is gone.
    AnimalHerd* get() const;

private:
    hv::Ref<hv::Component> owner_;
};

/// What the three animals share: how they find the car, move their body, play their clips and
/// notice that they have been pushed out of play.
namespace animals {

/// Collision layers: the player's car, the water volumes.
inline constexpr int kCarLayer = 8;
inline constexpr int kWaterLayer = 4;
/// Beyond this (in x or z) or this far down an animal has left the world.
inline constexpr float kWorldHalf = 1500;
inline constexpr float kFallenBelow = -50;

/// The player's car "Player", or nullptr.
hv::GameObject* findCar();
/// An animal outside the world's square, fallen through it or with a position that is not a
/// number (the check of a scene without a safety net).
bool beyondWorld(const hv::Vector3& p);
/// Puts `animal` under the scene's safety net, when the scene has one: caught beyond the world's
/// edge or with a broken pose, it is put back where it was last inside and `A::backInside()`
/// runs (where the animal leaves play its own way).
template <class A>
void keepInside(A& animal) {
    if (SafetyNet* net = SafetyNet::find())
        net->keepInside(animal.gameObject(), [](hv::GameObject& g) {
            if (A* a = g.getComponent<A>()) a->backInside();
        });
}
/// Moves the animal `distance` along its heading (the body's pose when it has one).
void moveForward(hv::Component& animal, hv::Rigidbody* body, float distance);
/// Turns the animal to `yawDeg`, its pitch and roll kept.
void turnTo(hv::Component& animal, hv::Rigidbody* body, float yawDeg);
/// Cross-fades to `clip` over a quarter second at `speed`; nothing for an empty name. A
/// clip the model lacks leaves the current one playing (the Animation logs it once).
void fadeTo(hv::Animation* anim, std::string_view clip, float speed = 1);

}  // namespace animals

}  // namespace game
