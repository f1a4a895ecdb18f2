#pragma once

#include <memory>

#include "content/world/RoadGraph.h"
#include "engine/core/Component.h"

namespace content::world {

/// Keeps the world's road graph reachable at run time, on the scene object "Roads": the
/// traffic and the autopilot drive its lanes.
class RoadNetwork : public hv::Component {
public:
    std::shared_ptr<const RoadGraph> graph;

    /// The graph of the active "Roads" object, or nullptr.
    static const RoadGraph* find();
    static constexpr const char* kObjectName = "Roads";
};

}  // namespace content::world
