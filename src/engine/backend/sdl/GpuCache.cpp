/*
 * Keeps GL copies of textures, meshes and rendered texts, and uploads them when first asked for or
 * when the source's version differs from the stored one. Textures and meshes are keyed by object
 * address and backed by a weak pointer, which tells a live source from a new object at an old
 * address. Texts are keyed by raster id and age by frame number instead. The frame counter moves
 * only in collect(), so that call drives both the ageing and the periodic sweep for dead sources.
 */
#include "engine/backend/sdl/GpuCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/gui/FontLibrary.h"
#include "engine/render/Texture.h"

namespace hv {

namespace {

// Texts not drawn for this many frames lose their GPU copy (the font cache may still hold them).
constexpr uint64_t kTextIdleFrames = 120;

// One interleaved vertex as the GPU reads it. The attribute setup in the mesh upload takes its
// offsets and stride from this struct, so a new or retyped field needs a matching attribute there.
struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
    Color32 color;
};

// Creates a texture without mipmaps. The minifying filter must be set, since GL's default expects
// mipmaps and would leave the texture incomplete. The new texture stays bound.
unsigned makeTexture(int w, int h, const void* rgba, bool linear) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GLint f = linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace

GpuCache::~GpuCache() {
    clear();
    if (white_) glDeleteTextures(1, &white_);
    if (glow_) glDeleteTextures(1, &glow_);
}

void GpuCache::init() {
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = makeTexture(1, 1, white, false);
    // A soft round spot: white, alpha falling off smoothly to the rim.
    constexpr int n = 64;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Maps pixel centres to -1..1 so the spot is symmetric: x = 0 gives about -0.984 and x
            // = 63 about 0.984.
            float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1;
            float dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
            // Corners lie farther than 1 from the centre; the clamp keeps 1 - r from going
            // negative, where pow with a fractional exponent gives NaN. Halfway out, 0.5 to the
            // power 2.2 is about 0.22, an alpha near 55.
            float r = std::min(1.f, std::sqrt(dx * dx + dy * dy));
            float a = std::pow(1 - r, 2.2f);
            uint8_t* p = &px[static_cast<size_t>(y * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    glow_ = makeTexture(n, n, px.data(), true);
}

void GpuCache::upload(TextureEntry& e, const Texture& t) {
    // Reuses the existing name on a refresh, so a changed texture keeps its GL id.
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Pixels are stored bottom row first, as glTexImage2D expects.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.pixels32().data());
    bool linear = t.filterMode() == FilterMode::Bilinear;
    GLint mag = linear ? GL_LINEAR : GL_NEAREST;
    GLint min = mag;
    // Only the minifying filter can use mipmaps, so the magnifying one stays plain. The chain is
    // rebuilt on each upload because the new base image makes the old levels stale.
    if (t.mipmaps()) {
        glGenerateMipmap(GL_TEXTURE_2D);
        min = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    GLint wrap = t.wrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    e.version = t.version();
    ++uploads_;
}

unsigned GpuCache::texture(const std::shared_ptr<Texture>& t) {
    // The pixel count must match the size, or glTexImage2D would read past the end of the array.
    // Anything else gets the white texture and no cache entry.
    if (!t || t->width() <= 0 || t->height() <= 0 ||
        t->pixels32().size() != static_cast<size_t>(t->width()) * t->height())
        return white_;
    TextureEntry& e = textures_[t.get()];
    // Same address, different object: the old one died and its slot was reused.
    if (e.id && e.source.lock() != t) e.version = 0;
    e.source = t;
    // A new entry and a reused address both carry version 0, which leads to an upload as long as
    // sources report other versions.
    if (e.version != t->version()) upload(e, *t);
    return e.id;
}

unsigned GpuCache::text(const TextRaster& r) {
    if (r.width <= 0 || r.height <= 0) return white_;
    TextEntry& e = texts_[r.id];
    // Stamped on every request, so a text that is still drawn never ages out. The image is
    // uploaded once per raster id and not compared again, so a changed picture needs a new id.
    e.lastFrame = frame_;
    if (!e.id) {
        e.id = makeTexture(r.width, r.height, r.rgba.data(), true);
        ++uploads_;
    }
    return e.id;
}

void GpuCache::upload(MeshEntry& e, const Mesh& m) {
    GpuMesh& g = e.gpu;
    // Buffers and attribute layout are made once per entry; later uploads only replace the
    // contents.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, color)));
        // The vertex array records this index buffer binding, so binding the vertex array again is
        // enough to restore it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    } else {
        glBindVertexArray(g.vao);
    }
    const size_t n = m.vertexCount();
    const auto& pos = m.vertices();
    const auto& nor = m.normals();
    const auto& uv = m.uvs();
    const auto& col = m.colors();
    scratch_.resize(n * sizeof(MeshVertex));
    auto* out = reinterpret_cast<MeshVertex*>(scratch_.data());
    for (size_t i = 0; i < n; ++i) {
        MeshVertex& v = out[i];
        v.position[0] = pos[i].x;
        v.position[1] = pos[i].y;
        v.position[2] = pos[i].z;
        // Normals, uvs and colours may be shorter than the positions. Gaps are filled with default
        // vectors and opaque white, so each vertex is complete.
        Vector3 nn = i < nor.size() ? nor[i] : Vector3{};
        v.normal[0] = nn.x;
        v.normal[1] = nn.y;
        v.normal[2] = nn.z;
        Vector2 t = i < uv.size() ? uv[i] : Vector2{};
        v.uv[0] = t.x;
        v.uv[1] = t.y;
        v.color = i < col.size() ? col[i] : Color32{255, 255, 255, 255};
    }
    // Bound on both paths because a vertex array does not record the GL_ARRAY_BUFFER binding.
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size()), scratch_.data(),
                 GL_STATIC_DRAW);
    const auto& idx = m.triangles();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)),
                 idx.data(), GL_STATIC_DRAW);
    // Unbound so that a later index buffer binding elsewhere cannot change this mesh's vertex
    // array.
    glBindVertexArray(0);
    g.subMeshes = m.subMeshes();
    // True only when every vertex has its own normal; a partly filled array counts as none.
    g.hasNormals = nor.size() == n && n > 0;
    e.version = m.version();
    ++uploads_;
}

// The pointer refers to the cache's own entry. It survives other insertions, but not the removal
// of that entry by a sweep or clear().
const GpuMesh* GpuCache::mesh(const std::shared_ptr<Mesh>& m) {
    if (!m || m->indexCount() == 0 || m->vertexCount() == 0) return nullptr;
    MeshEntry& e = meshes_[m.get()];
    if (e.gpu.vao && e.source.lock() != m) e.version = 0;
    e.source = m;
    if (e.version != m->version()) {
        // A mesh whose arrays went with an earlier copy cannot be uploaded again.
        if (!m->isReadable()) return nullptr;
        upload(e, *m);
        // Comes after the upload, which still reads the arrays.
        m->releaseArrays();
    }
    return &e.gpu;
}

void GpuCache::release(GpuMesh& g) {
    if (g.ibo) glDeleteBuffers(1, &g.ibo);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    // Back to the empty state, where vao 0 makes the next upload create new objects.
    g = {};
}

void GpuCache::collect() {
    ++frame_;
    // Sources die rarely (scene changes, replaced assets): a sweep twice a second is plenty.
    if (frame_ % 30 == 0) sweepDead();
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A text last requested in frame 10 survives through frame 130 and is freed in frame 131,
        // when the difference reaches 121.
        if (frame_ - it->second.lastFrame > kTextIdleFrames) {
            glDeleteTextures(1, &it->second.id);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

// Goes through textures and meshes only, as texts hold no source to expire. erase() returns the
// next entry, so the iterator moves forward just when nothing was removed.
void GpuCache::sweepDead() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            release(it->second.gpu);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Leaves the white and glow textures alone, which is why the destructor deletes them separately.
void GpuCache::clear() {
    for (auto& [k, e] : textures_)
        glDeleteTextures(1, &e.id);
    textures_.clear();
    for (auto& [k, e] : meshes_)
        release(e.gpu);
    meshes_.clear();
    for (auto& [k, e] : texts_)
        glDeleteTextures(1, &e.id);
    texts_.clear();
}

}  // namespace hv
