#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"

namespace hv {

class Texture;
struct TextRaster;

/// GPU copy of a mesh: one interleaved vertex buffer, one uint32 index buffer, its sub-meshes.
struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    std::vector<SubMesh> subMeshes;
    bool hasNormals = false;
};

/// GPU copies of meshes, textures and rendered texts, made on first use and refreshed when the
/// source's version() changes. Sources are held weakly: a copy whose source is gone is freed
/// by collect(). Needs a current GL context throughout.
class GpuCache {
public:
    GpuCache() = default;
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    /// Makes the fixed textures (white, soft round glow); call once with a context.
    void init();
    /// GL name of `texture`'s copy; the white texture for null or empty ones.
    unsigned texture(const std::shared_ptr<Texture>& texture);
    /// GL name of a rendered text's image (top row first, straight alpha).
    unsigned text(const TextRaster& raster);
    /// The mesh's copy, or nullptr for a mesh without triangles.
    const GpuMesh* mesh(const std::shared_ptr<Mesh>& mesh);
    /// GL name of a 1x1 opaque white texture (plain fills).
    unsigned white() const { return white_; }
    /// GL name of the soft round spot (particles and flares without a picture).
    unsigned glow() const { return glow_; }

    /// Frees copies whose sources are gone, and texts unused for a while. Once per frame.
    void collect();
    /// Frees copies whose sources are gone now (not only every few frames).
    void collectDead() { sweepDead(); }
    /// Frees every copy; fixed textures stay.
    void clear();

    /// GPU copies held now, by kind.
    size_t meshCount() const { return meshes_.size(); }
    /// GPU copies held now, by kind.
    size_t textureCount() const { return textures_.size(); }
    /// GPU copies held now, by kind.
    size_t textCount() const { return texts_.size(); }
    /// Uploads done so far (meshes, textures, texts).
    uint64_t uploads() const { return uploads_; }

private:
    struct TextureEntry {
        std::weak_ptr<Texture> source;
        unsigned id = 0;
        uint64_t version = 0;
    };
    struct MeshEntry {
        std::weak_ptr<Mesh> source;
        GpuMesh gpu;
        uint64_t version = 0;
    };
    struct TextEntry {
        unsigned id = 0;
        uint64_t lastFrame = 0;
    };
    void upload(TextureEntry& e, const Texture& t);
    void upload(MeshEntry& e, const Mesh& m);
    static void release(GpuMesh& m);
    void sweepDead();

    std::unordered_map<const Texture*, TextureEntry> textures_;
    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<uint64_t, TextEntry> texts_;
    std::vector<uint8_t> scratch_;
    unsigned white_ = 0, glow_ = 0;
    uint64_t frame_ = 0;
    uint64_t uploads_ = 0;
};

}  // namespace hv
