/*
 * Blinks through a chain of timed calls: each Warn1 flips the phase, sets the colour and schedules
 * the next call by the name registered in the constructor.
 */
#include "game/missions/Clignote.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game {

Clignote::Clignote() {
    defineMethod("Warn1", [this] { Warn1(); });
}

void Clignote::start() {
    trigger = false;
    allRenderer = gameObject().getComponent<hv::Renderer>();
    if (isWarning) Warn1();
}

void Clignote::Warn1() {
    // Returning without a new invoke ends the chain, so setWarning(false) needs no cancel.
    if (!isWarning) return;
    trigger = !trigger;
    if (trigger) {
        setColor(colorWarn);
        invoke("Warn1", 1.0f);
    } else {
        setColor(hv::Color::white());
        invoke("Warn1", 0.6f);
    }
}

void Clignote::setWarning(bool on) {
    isWarning = on;
    if (on) {
        // Drops a call that is still pending; otherwise two chains would flip the phase side by
        // side.
        cancelInvoke();
        Warn1();
    } else {
        setColor(hv::Color::white());
    }
}

void Clignote::setColor(const hv::Color& c) {
    hv::Renderer* r = allRenderer.get();
    if (!r) return;
    if (std::shared_ptr<hv::Material> m = r->material()) m->setColor(c);
}

}  // namespace game
