/*
 * Works out how many traffic cars are wanted and hands the number to the traffic system when it
 * differs from the last one. A count of zero or more stored on the engine wins; otherwise the
 * quality level picks from a table. Both are looked at again once a second, so either may change
 * during play.
 */
#include "content/world/TrafficDensity.h"

#include <algorithm>
#include <memory>

#include "engine/core/Time.h"
#include "engine/math/ParseWhole.h"
#include "game/core/Config.h"

namespace content::world {

void TrafficDensityOption::set(hv::Engine& engine, int cars) {
    if (auto* o = engine.subsystem<TrafficDensityOption>()) {
        o->cars = cars;
        return;
    }
    engine.addSubsystem(std::make_unique<TrafficDensityOption>()).cars = cars;
}

bool TrafficDensityOption::parse(hv::Engine& engine, const std::string& text, std::string& error) {
    int cars = -1;
    if (!hv::parseWhole(text, cars) || cars < 0 || cars > kMaxCars) {
        error = "--traffic wants a number of cars 0.." + std::to_string(kMaxCars) + ", got '" +
                text + "'";
        return false;
    }
    set(engine, cars);
    return true;
}

int TrafficDensityOption::get() {
    const auto* o = hv::Engine::get().subsystem<TrafficDensityOption>();
    return o ? o->cars : -1;
}

int TrafficDensity::forQuality(int quality) {
    // Shifts levels -1..1 to indices 0..2: quality 1 reads index 2, 40 cars, and a level of 5
    // clamps to the same.
    return kTrafficByQuality[std::clamp(quality, -1, 1) + 1];
}

void TrafficDensity::start() {
    apply();
}

void TrafficDensity::update() {
    // The setting changes seldom: a look once a second is enough.
    timer_ += hv::Time::unscaledDeltaTime();
    if (timer_ < 1) return;
    timer_ = 0;
    apply();
}

void TrafficDensity::apply() {
    const int option = TrafficDensityOption::get();
    const int wanted = option >= 0 ? option : forQuality(game::Config::Quality);
    // No wanted count is negative, so the starting value of -2 lets the first call through.
    if (wanted == applied_) return;
    applied_ = wanted;
    if (traffic::TrafficSystem* s = system.get()) s->setDensity(wanted);
}

}  // namespace content::world
