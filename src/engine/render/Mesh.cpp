/*
 * Keeps vertex data and one index array cut into consecutive sub-mesh ranges, and checks indices
 * against the vertex count when either is set. Editing one sub-mesh splits the array into a list
 * per sub-mesh, changes a list and joins them again, which also replaces a shared array by the
 * mesh's own. A mesh marked for it can drop its arrays after upload; the setters call revive() to
 * leave that state before they touch the ranges.
 */
#include "engine/render/Mesh.h"

#include <string>

#include "engine/core/Log.h"

namespace hv {

void Mesh::setVertices(std::vector<Vector3> v) {
    revive();
    vertices_ = std::move(v);
    const uint32_t n = static_cast<uint32_t>(vertices_.size());
    // One index out of range drops the triangles of all sub-meshes: shrinking from 8 to 4 vertices
    // with index 5 in use empties every range. The number of sub-meshes stays, so material slots
    // keep their places. After a revive there are no indices left to check.
    bool stale = false;
    for (uint32_t i : triangles())
        stale = stale || i >= n;
    if (stale) {
        Log::info("mesh '" + name + "': triangles referenced removed vertices and were dropped");
        indices_.clear();
        sharedIndices_.reset();
        for (SubMesh& s : subMeshes_)
            s = {};
    }
    recalculateBounds();
    ++version_;
}

void Mesh::setNormals(std::vector<Vector3> n) {
    revive();
    normals_ = std::move(n);
    ++version_;
}

void Mesh::setUVs(std::vector<Vector2> uv) {
    revive();
    uvs_ = std::move(uv);
    ++version_;
}

void Mesh::setColors(std::vector<Color32> c) {
    revive();
    colors_ = std::move(c);
    ++version_;
}

void Mesh::setColors(const std::vector<Color>& c) {
    std::vector<Color32> out;
    out.reserve(c.size());
    for (const Color& col : c)
        out.push_back(Color32::fromColor(col));
    setColors(std::move(out));
}

std::vector<std::vector<uint32_t>> Mesh::splitSubMeshes() const {
    std::vector<std::vector<uint32_t>> parts;
    parts.reserve(subMeshes_.size());
    const std::vector<uint32_t>& all = triangles();
    for (const SubMesh& s : subMeshes_)
        parts.emplace_back(all.begin() + s.indexStart, all.begin() + s.indexStart + s.indexCount);
    return parts;
}

// Parts of 6 and 3 indices become the ranges {0, 6} and {6, 3}. The parts must be copies, since
// the old index array is emptied first.
void Mesh::rebuildRanges(const std::vector<std::vector<uint32_t>>& parts) {
    sharedIndices_.reset();
    indices_.clear();
    subMeshes_.clear();
    for (const auto& p : parts) {
        subMeshes_.push_back(
            {static_cast<uint32_t>(indices_.size()), static_cast<uint32_t>(p.size())});
        indices_.insert(indices_.end(), p.begin(), p.end());
    }
}

// An empty list is valid and empties a sub-mesh. After releaseArrays() the vertex array is empty,
// so a list with indices fails until vertices are set again.
bool Mesh::validTriangles(const std::vector<uint32_t>& tris) const {
    if (tris.size() % 3 != 0) return false;
    const uint32_t n = static_cast<uint32_t>(vertices_.size());
    for (uint32_t i : tris) {
        if (i >= n) {
            Log::info("mesh '" + name + "': triangle index " + std::to_string(i) +
                      " is not below the vertex count " + std::to_string(n));
            return false;
        }
    }
    return true;
}

bool Mesh::setTriangles(const std::vector<uint32_t>& tris, int submesh) {
    if (submesh < 0 || !validTriangles(tris)) return false;
    revive();
    // Split only after revive(): the ranges of a released mesh would reach into an index array
    // that is now empty.
    auto parts = splitSubMeshes();
    if (static_cast<int>(parts.size()) <= submesh) parts.resize(submesh + 1);
    parts[submesh] = tris;
    rebuildRanges(parts);
    ++version_;
    return true;
}

bool Mesh::shareTriangles(std::shared_ptr<const std::vector<uint32_t>> tris) {
    if (!tris || !validTriangles(*tris)) return false;
    revive();
    std::vector<uint32_t>().swap(indices_);
    sharedIndices_ = std::move(tris);
    subMeshes_ = {{0, static_cast<uint32_t>(sharedIndices_->size())}};
    ++version_;
    return true;
}

std::vector<uint32_t> Mesh::getTriangles(int submesh) const {
    // released_ is tested because the ranges outlive the indices they point into.
    if (released_ || submesh < 0 || submesh >= subMeshCount()) return {};
    const SubMesh& s = subMeshes_[submesh];
    const std::vector<uint32_t>& all = triangles();
    return {all.begin() + s.indexStart, all.begin() + s.indexStart + s.indexCount};
}

void Mesh::setSubMeshCount(int count) {
    revive();
    auto parts = splitSubMeshes();
    parts.resize(count < 0 ? 0 : count);
    rebuildRanges(parts);
    ++version_;
}

SubMesh Mesh::subMesh(int i) const {
    if (i < 0 || i >= subMeshCount()) return {};
    return subMeshes_[i];
}

void Mesh::recalculateNormals() {
    if (released_) return;  // no arrays to read; the renderer's copy keeps its normals
    std::vector<Vector3> acc(vertices_.size());
    const std::vector<uint32_t>& idx = triangles();
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const uint32_t a = idx[t], b = idx[t + 1], c = idx[t + 2];
        // The cross product's length is twice the triangle's area: larger faces weigh more.
        const Vector3 n = Vector3::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        acc[a] += n;
        acc[b] += n;
        acc[c] += n;
    }
    for (Vector3& n : acc)
        n.normalize();
    normals_ = std::move(acc);
    ++version_;
}

void Mesh::recalculateBounds() {
    if (released_) return;  // the bounds of the dropped vertices still hold
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starts from the first vertex, not from zero, so the box of a mesh away from the origin is
    // not stretched to reach it.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = Vector3::min(lo, v);
        hi = Vector3::max(hi, v);
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
}

void Mesh::clear() {
    revive();
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    indices_.clear();
    sharedIndices_.reset();
    subMeshes_.clear();
    bounds_ = {};
    ++version_;
}

// gpuOnly_ stays set, so arrays filled later can be dropped again by releaseArrays().
void Mesh::revive() {
    if (!released_) return;
    released_ = false;
    // The ranges named the dropped indices.
    subMeshes_.clear();
}

void Mesh::releaseArrays() {
    if (!gpuOnly_ || released_) return;
    // The counts are taken while the arrays are still full, since vertexCount() and indexCount()
    // answer from them afterwards. version_ is left alone: raising it would tell a renderer to
    // replace its copy with the empty arrays.
    releasedVertices_ = vertices_.size();
    releasedIndices_ = triangles().size();
    released_ = true;
    // Swapped with empty ones: clear() would keep the capacity.
    std::vector<Vector3>().swap(vertices_);
    std::vector<Vector3>().swap(normals_);
    std::vector<Vector2>().swap(uvs_);
    std::vector<Color32>().swap(colors_);
    std::vector<uint32_t>().swap(indices_);
    sharedIndices_.reset();
}

}  // namespace hv
