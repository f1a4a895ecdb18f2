#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/world/PathGeometry.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"

namespace content::world {

/// A fixed place to look at the world from: the player's car stands there facing `yaw`, the
/// chase camera behind it.
struct Viewpoint {
    const char* name;
    Vec2 at;
    float yaw;
};

/// spawn, village, church, airfield, farm, lake, temple.
const std::vector<Viewpoint>& viewpoints();
const Viewpoint* findViewpoint(std::string_view name);

/// How the next world scene starts, set by command-line options: at a viewpoint and/or at an
/// hour of the day. One per engine context (the asset "world/start").
struct WorldStart : hv::Asset {
    std::optional<Viewpoint> viewpoint;
    std::optional<float> hour;

    static constexpr const char* kAssetPath = "world/start";
    static WorldStart& of(hv::Engine& engine);
    /// "viewpoint" NAME or "hour" 0..24; false with `error` for a bad value, nullopt for an
    /// option that is not the world's.
    static std::optional<bool> applyOption(hv::Engine& engine, const std::string& key,
                                           const std::string& value, std::string& error);
};

/// Puts the car on the viewpoint and the clock on the hour before the first frame.
class WorldStartPose : public hv::Component {
public:
    std::optional<Viewpoint> viewpoint;
    std::optional<float> hour;

    void start() override;
};

}  // namespace content::world
