/*
 * Advances one phase per update and derives three brightnesses from it: white runs a quarter turn
 * and blue half a turn ahead of red, so blue peaks when red is dark.
 */
#include "game/player/Gyrophare.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace game {

void Gyrophare::SetActive(bool yes) {
    isActive = yes;
    setEnabled(yes);
    for (hv::Ref<hv::LensFlare>* f : {&blue, &red, &white, &blue2, &red2, &white2})
        if (hv::LensFlare* flare = f->get()) flare->setEnabled(yes);
}

void Gyrophare::update() {
    time += hv::Time::deltaTime() * 15;
    // Shifts the sine so that it stays between 0 and MaxBright: with 6, it swings by 3 around 3.
    const float half = MaxBright * 0.5f;
    const float r = half + half * std::sin(time);
    const float w = half + half * std::sin(time + 1.5707964f);
    const float b = half + half * std::sin(time + hv::mathf::PI);
    auto set = [](hv::Ref<hv::LensFlare>& f, float v) {
        if (hv::LensFlare* flare = f.get()) flare->brightness = v;
    };
    set(red, r);
    set(red2, r);
    set(white, w);
    set(white2, w);
    set(blue, b);
    set(blue2, b);
}

}  // namespace game
