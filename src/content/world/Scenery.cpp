#include "content/world/Scenery.h"

namespace content::world {

void SceneryOut::place(const art::ModelLibrary& lib, art::Model model, hv::Vector3 pos,
                       float yawDeg, hv::Vector3 scale, hv::Vector3 tilt) {
    const hv::Quaternion rot = hv::Quaternion::euler(tilt.x, yawDeg, tilt.z);
    batch.add(lib.get(model), hv::Matrix4::trs(pos, rot, scale));
    // The lamp post's arm reaches out along its x to the bulb under the shade.
    if (model == art::Model::LampPost) lampHeads.push_back(pos + rot * hv::Vector3{1.0f, 4.7f, 0});
}

std::vector<PropPlacement>& SceneryOut::group(const std::string& name) {
    for (auto& [n, list] : groups)
        if (n == name) return list;
    groups.emplace_back(name, std::vector<PropPlacement>{});
    return groups.back().second;
}

}  // namespace content::world
