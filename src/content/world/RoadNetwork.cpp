/*
 * Looks the object up by name on each call and gives null when the object or its component is
 * absent.
 */
#include "content/world/RoadNetwork.h"

#include "engine/core/GameObject.h"

namespace content::world {

const RoadGraph* RoadNetwork::find() {
    hv::GameObject* roads = hv::GameObject::find(kObjectName);
    const RoadNetwork* net = roads ? roads->getComponent<RoadNetwork>() : nullptr;
    return net ? net->graph.get() : nullptr;
}

}  // namespace content::world
