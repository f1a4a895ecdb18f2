/*
 * Compares the rotor's speed with blurFrom and switches the disc only when its state must change.
 */
#include "game/ai/RotorBlur.h"

#include "game/ai/HeliRotate.h"

namespace game {

void RotorBlur::lateUpdate() {
    const HeliRotate* r = rotor.get();
    if (!r) return;
    const bool fast = r->rotationSpeed > blurFrom;
    if (hv::GameObject* d = disc.get(); d && d->activeSelf() != fast) d->setActive(fast);
}

}  // namespace game
