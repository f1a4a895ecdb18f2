#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/MeshBuilder.h"

namespace content::world {

/// Builds a mesh whose faces share one vertex wherever they meet at the same point with the
/// same colour and texture coordinate: a software rasteriser shades and sets up every vertex it
/// is sent, so a strip of quads costs about half the vertices of the same quads built apart.
/// The normal is the one given first at that point.
class SharedVertexBuilder {
public:
    uint32_t vertex(const hv::Vector3& position, const hv::Vector3& normal, hv::Vector2 uv,
                    hv::Color color);
    /// A triangle wound so that its front faces up (toward +y), however its corners come.
    void upTriangle(uint32_t a, uint32_t b, uint32_t c);
    size_t vertexCount() const { return positions_.size(); }
    std::shared_ptr<hv::Mesh> build(std::string name) const {
        return builder_.build(std::move(name));
    }

private:
    struct Key {
        uint32_t bits[6];
        bool operator==(const Key& o) const;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    hv::MeshBuilder builder_;
    std::vector<hv::Vector3> positions_;
    std::unordered_map<Key, uint32_t, KeyHash> index_;
};

}  // namespace content::world
