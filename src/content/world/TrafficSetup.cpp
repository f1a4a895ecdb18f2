#include "content/world/TrafficSetup.h"

#include <algorithm>

#include "content/art/TrafficCarModels.h"
#include "content/world/TrafficDensity.h"
#include "content/world/TrafficLanes.h"
#include "game/ai/trafficLights.h"
#include "game/core/Config.h"
#include "game/player/SafetyNet.h"
#include "platform/traffic/TrafficSystem.h"

namespace content::world {

namespace {

using traffic::SignalState;

/// What the crossing's lamps show to the drivers of one signal group. The lamps' cycle counts
/// down the time left, t, of a cycle of length T: signal 1 is red while t > T/2, then green,
/// and yellow in the last 15 %; signal 2 is green while t > 0.65 T, yellow down to T/2, then
/// red. A cycle of length 0 never changes its lamps: no signal holds anyone.
SignalState signalFor(const game::trafficLights& lights, int group) {
    const float T = lights.cycleLength();
    const float t = lights.changeInterval;
    if (T <= 0) return SignalState::Green;
    if (group == kSignalAvenue)
        return t > 0.5f * T ? SignalState::Red
                            : (t > 0.15f * T ? SignalState::Green : SignalState::Yellow);
    if (group == kSignalMainRoad)
        return t > 0.65f * T ? SignalState::Green
                             : (t > 0.5f * T ? SignalState::Yellow : SignalState::Red);
    return SignalState::Green;
}

/// Puts a traffic car under the scene's safety net: a car that fell through the world or left
/// it goes back to the pool (to come back on a lane), and is watched again for its next time.
void watchCar(const hv::Ref<traffic::TrafficSystem>& system, traffic::TrafficDriver& car) {
    game::SafetyNet* net = game::SafetyNet::find();
    if (!net) return;
    net->watch(car.gameObject(), [system](hv::GameObject& lost) {
        traffic::TrafficDriver* d = lost.getComponent<traffic::TrafficDriver>();
        traffic::TrafficSystem* s = system.get();
        if (!d || !s) return;
        s->recycle(*d);
        watchCar(system, *d);
    });
}

}  // namespace

void buildTraffic(const WorldModel& model, hv::GameObject& container) {
    auto* system = container.addComponent<traffic::TrafficSystem>();
    system->network = model.trafficLanes();
    system->carTemplates = art::trafficCarTemplates();
    hv::Ref<game::trafficLights> lights;
    if (hv::GameObject* crossing = hv::GameObject::find("TrafficLights"))
        lights = crossing->getComponent<game::trafficLights>();
    system->signals = [lights](int group) {
        const game::trafficLights* l = lights.get();
        return l ? signalFor(*l, group) : SignalState::Green;
    };
    // The pool is made once: large enough for the highest quality, or for more cars when the
    // command line asks for them.
    system->settings.poolSize = std::max(kTrafficByQuality[2], TrafficDensityOption::get());
    system->setDensity(TrafficDensity::forQuality(game::Config::Quality));
    const hv::Ref<traffic::TrafficSystem> self(system);
    system->onPoolCar = [self](traffic::TrafficDriver& car) { watchCar(self, car); };
    container.addComponent<TrafficDensity>()->system = system;
}

}  // namespace content::world
