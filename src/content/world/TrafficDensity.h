#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "platform/traffic/TrafficSystem.h"

namespace content::world {

/// Cars on the road at each quality level: low, medium, high.
inline constexpr int kTrafficByQuality[3] = {12, 24, 40};

/// A fixed number of traffic cars asked for at start (--traffic N), whatever the quality.
struct TrafficDensityOption : hv::Subsystem {
    /// The most cars the option may ask for (the pool grows to it when asked).
    static constexpr int kMaxCars = 100;
    int cars = -1;  ///< -1: by quality
    /// Sets the engine's option (adding it when missing).
    static void set(hv::Engine& engine, int cars);
    /// Sets it from the command line's text: a whole number 0..kMaxCars. False with a one-line
    /// `error` otherwise (the option is then left as it was).
    static bool parse(hv::Engine& engine, const std::string& text, std::string& error);
    /// The current engine's option, or -1.
    static int get();
};

/// Keeps the traffic's density in line with the quality setting (Config::Quality: -1 low, 0
/// medium, 1 high), which the pause menu may change at any time; an option given at start
/// overrides it.
class TrafficDensity : public hv::Component {
public:
    hv::Ref<traffic::TrafficSystem> system;

    /// The density for a quality level (levels outside -1..1 count as the nearest).
    static int forQuality(int quality);

    void start() override;
    void update() override;

private:
    void apply();
    int applied_ = -2;
    float timer_ = 0;
};

}  // namespace content::world
