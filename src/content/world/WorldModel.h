#pragma once

#include <memory>

#include "content/world/RoadGraph.h"
#include "content/world/TerrainData.h"
#include "content/world/TerrainShape.h"
#include "content/world/WaterLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "platform/traffic/TrafficNetwork.h"

namespace content::world {

/// Everything the world scene is built from that does not depend on the scene objects: water,
/// land, roads with their heights and the ground grid. Deterministic and immutable; made once
/// per engine context and shared as the asset "world/model" (scene reloads reuse it).
class WorldModel : public hv::Asset {
public:
    WorldModel();

    const WaterLayout& water() const { return water_; }
    const TerrainShape& shape() const { return shape_; }
    const RoadGraph& roads() const { return *roads_; }
    /// The road graph as the run-time road network shares it.
    const std::shared_ptr<const RoadGraph>& roadsShared() const { return roads_; }
    const TerrainData& terrain() const { return *terrain_; }
    /// The traffic's lanes over the roads, shared by every traffic system of the world.
    const std::shared_ptr<const traffic::TrafficNetwork>& trafficLanes() const { return traffic_; }

    /// Height of what a car would stand on at (x, z): a road's surface (bridge decks included)
    /// where there is asphalt, else the ground.
    float surfaceHeight(float x, float z) const;
    /// Point on that surface.
    hv::Vector3 onSurface(float x, float z) const { return {x, surfaceHeight(x, z), z}; }

    /// The engine's shared model (built on first use).
    static std::shared_ptr<const WorldModel> get(hv::Engine& engine);
    static constexpr const char* kAssetPath = "world/model";

private:
    WaterLayout water_;
    TerrainShape shape_;
    std::shared_ptr<const RoadGraph> roads_;
    std::unique_ptr<TerrainData> terrain_;
    std::shared_ptr<const traffic::TrafficNetwork> traffic_;
};

}  // namespace content::world
