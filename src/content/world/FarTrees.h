#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "game/world/BillboardOne.h"

namespace content::world {

/// Switches a block of tree chunks between their models and their flat cards by how far the
/// main camera is from each chunk: the models near, the cards farther out, neither past the
/// camera's far plane. Where every chunk of the block would show its cards, the block's cards
/// merged into one mesh show instead (one draw for them all). It decides for the whole block at
/// once, a few times a second, so no chunk is ever left out or drawn twice in between.
class FarTrees : public hv::Component {
public:
    struct Chunk {
        hv::Ref<game::BillboardOne> swap;
        hv::Bounds area;  ///< the chunk's trees (world box)
    };
    std::vector<Chunk> chunks;
    /// The cards of all the block's chunks in one mesh (may be empty: then each shows its own).
    hv::Ref<hv::GameObject> merged;
    /// Closer than this (to the nearest point of a chunk's area) the chunk's trees are models.
    float nearDistance = 230;

    void update() override;
    /// Looks at the camera now and switches.
    void decide();
    /// Whether the merged cards show (as of the last decision).
    bool mergedShown() const { return mergedShown_; }

private:
    float check_ = 0;
    bool mergedShown_ = false;
    bool decided_ = false;
};

}  // namespace content::world
