#pragma once

#include <memory>

#include "content/art/SceneryModels.h"
#include "engine/math/Matrix4.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Texture.h"

namespace content::world {

/// The flat pictures far trees are drawn with: each tree model's picture side by side in one
/// image, and two crossed cards per tree that show it, standing where the tree stands.
struct TreeCards {
    struct Card {
        float centreX = 0, centreY = 0, halfSize = 0;  ///< in the model's own x/y
        float u0 = 0, u1 = 0;                          ///< its part of the image
    };
    Card pine, broad;
    std::shared_ptr<hv::Texture> image;

    /// Pixels of one picture's side.
    static constexpr int kPictureSize = 128;

    /// Pictures of the library's pine and broad tree.
    static TreeCards make(const art::ModelLibrary& lib);
    /// Whether `m` is drawn as cards from afar.
    static bool isTree(art::Model m) { return m == art::Model::Pine || m == art::Model::BroadTree; }
    /// Adds the two crossed cards of a tree of `model` placed by `placement` to `into`.
    void add(hv::MeshBuilder& into, art::Model model, const hv::Matrix4& placement) const;
};

}  // namespace content::world
