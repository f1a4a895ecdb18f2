/*
 * Builds the shared world data in dependency order and answers height queries over it, preferring
 * a road's surface to the ground beneath.
 */
#include "content/world/WorldModel.h"

#include "content/world/RoadHeights.h"
#include "content/world/RoadLayout.h"
#include "content/world/TrafficLanes.h"

namespace content::world {

namespace {
std::shared_ptr<const RoadGraph> makeRoads(const TerrainShape& shape) {
    auto g = std::make_shared<RoadGraph>(buildRoadLayout());
    assignRoadHeights(*g, shape);
    return g;
}
}  // namespace

// Members initialise in declaration order, and each step reads earlier ones: the shape needs the
// water, the roads the shape, the terrain both, and the traffic the finished roads.
WorldModel::WorldModel()
    : shape_(water_),
      roads_(makeRoads(shape_)),
      terrain_(std::make_unique<TerrainData>(shape_, *roads_)),
      traffic_(std::make_shared<traffic::TrafficNetwork>(buildTrafficNetwork(*roads_))) {}

float WorldModel::surfaceHeight(float x, float z) const {
    const RoadHit hit = roads_->nearest({x, 0, z}, 30);
    if (hit.edge >= 0) {
        const RoadEdge& e = roads_->edges()[static_cast<size_t>(hit.edge)];
        // The nearest road counts only within half its width; a point beside the asphalt takes the
        // terrain's height.
        if (hit.distance <= e.halfWidth()) return hit.point.y;
    }
    return terrain_->height(x, z);
}

std::shared_ptr<const WorldModel> WorldModel::get(hv::Engine& engine) {
    hv::Resources& res = engine.resources();
    if (!res.hasAsset(kAssetPath))
        res.registerAsset(kAssetPath, [] { return std::make_shared<WorldModel>(); });
    return res.load<WorldModel>(kAssetPath);
}

}  // namespace content::world
