/*
 * Sorts each placed model into batches by viewing distance, all under one placement matrix, and
 * gathers what later steps need, such as bulb and sign positions. Trees go to their own batch and,
 * when cards are set, to flat cards as well. Other models go to the near batch, and to the detail
 * and far ones where they have such a mesh.
 */
#include "content/world/Scenery.h"

#include <cmath>

#include "content/art/LitWindows.h"

namespace content::world {

void SceneryOut::place(const art::ModelLibrary& lib, art::Model model, hv::Vector3 pos,
                       float yawDeg, hv::Vector3 scale, hv::Vector3 tilt) {
    // The turn about y comes from yawDeg alone; tilt.y is not read.
    const hv::Quaternion rot = hv::Quaternion::euler(tilt.x, yawDeg, tilt.z);
    const hv::Matrix4 placement = hv::Matrix4::trs(pos, rot, scale);
    ++placed;
    const bool tree = TreeCards::isTree(model);
    if (tree) {
        trees.add(lib.get(model), placement);
    } else {
        batch.add(lib.near(model), placement);
        if (const hv::Mesh* fine = lib.detail(model)) detail.add(*fine, placement);
        if (const hv::Mesh* plain = lib.far(model)) far.add(*plain, placement);
    }
    // Set `cards` before placing trees: one placed earlier gets no card.
    if (tree && cards) cards->add(farTrees.builderAt(pos), model, placement);
    if (art::LitWindows::inhabited(model)) {
        // Each house its own evening: the seed is where it stands.
        const auto seed = static_cast<uint32_t>(std::lround(pos.x * 7 + pos.z * 131));
        art::LitWindows::add(windows.builderAt(pos), lib.get(model), placement, seed);
    }
    // The lamp post's arm reaches out along its x to the bulb under the shade.
    if (model == art::Model::LampPost) lampHeads.push_back(pos + rot * hv::Vector3{1.0f, 4.7f, 0});
    if (model == art::Model::RoadSign)
        signFaces.push_back({pos + rot * hv::Vector3{0, art::kSignBoardHeight, 0.05f}, yawDeg});
}

std::array<hv::MeshBuilder*, 2> SceneryOut::bothLevelsAt(const hv::Vector3& p) {
    return {&batch.builderAt(p), &far.builderAt(p)};
}

// The reference holds only until a call with a new name, which may reallocate the vector.
std::vector<PropPlacement>& SceneryOut::group(const std::string& name) {
    for (auto& [n, list] : groups)
        if (n == name) return list;
    groups.emplace_back(name, std::vector<PropPlacement>{});
    return groups.back().second;
}

}  // namespace content::world
