#include "content/world/Scenery.h"

namespace content::world {

void SceneryOut::place(const art::ModelLibrary& lib, art::Model model, hv::Vector3 pos,
                       float yawDeg, hv::Vector3 scale, hv::Vector3 tilt) {
    batch.add(lib.get(model),
              hv::Matrix4::trs(pos, hv::Quaternion::euler(tilt.x, yawDeg, tilt.z), scale));
}

std::vector<PropPlacement>& SceneryOut::group(const std::string& name) {
    for (auto& [n, list] : groups)
        if (n == name) return list;
    groups.emplace_back(name, std::vector<PropPlacement>{});
    return groups.back().second;
}

}  // namespace content::world
