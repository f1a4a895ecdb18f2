#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace hv {

/// A range of the mesh's single index array drawn with one material.
struct SubMesh {
    uint32_t indexStart = 0;  ///< first index (not triangle) of the range
    uint32_t indexCount = 0;  ///< number of indices, a multiple of 3
};

/// Triangle mesh in plain arrays, ready to upload: positions, normals, texture coordinates and
/// 8-bit colours share one vertex index; all sub-meshes live in one uint32 index array.
///
/// Winding: the world is left-handed, so a triangle's front side is the one from which its
/// vertices run clockwise; recalculateNormals() points normals out of the front side
/// (normal = cross(b - a, c - a)). After the camera's mirrored view matrix (see Camera.h) front
/// faces are still clockwise on screen, so a GL renderer culls with glFrontFace(GL_CW).
///
/// Texture coordinates: (0, 0) is the bottom-left of a texture, v grows upward.
///
/// version() grows on every change so a GPU copy can be refreshed lazily.
class Mesh : public Asset {
public:
    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

    std::string name;

    /// Positions in object space. Bounds are recalculated; triangles that now reference a
    /// missing vertex are dropped with a log line.
    void setVertices(std::vector<Vector3> v);
    /// Positions in object space, one per vertex.
    const std::vector<Vector3>& vertices() const { return vertices_; }
    /// Vertices of the mesh, also once its arrays were dropped after upload.
    size_t vertexCount() const { return released_ ? releasedVertices_ : vertices_.size(); }
    /// Indices of all sub-meshes, also once the arrays were dropped after upload.
    size_t indexCount() const { return released_ ? releasedIndices_ : triangles().size(); }

    /// Unit normals, one per vertex (or empty: the renderer then lights flat-white).
    void setNormals(std::vector<Vector3> n);
    /// Normals as set or recalculated.
    const std::vector<Vector3>& normals() const { return normals_; }
    /// Texture coordinates, one per vertex (or empty).
    void setUVs(std::vector<Vector2> uv);
    /// Texture coordinates as set.
    const std::vector<Vector2>& uvs() const { return uvs_; }
    /// Vertex colours, one per vertex (or empty: white).
    void setColors(std::vector<Color32> c);
    /// Float colours, stored as 8-bit (clamped, rounded).
    void setColors(const std::vector<Color>& c);
    /// Vertex colours as set.
    const std::vector<Color32>& colors() const { return colors_; }

    /// Triangle indices of sub-mesh `submesh` (grows the sub-mesh count when needed). Returns
    /// false and changes nothing when the count is not a multiple of 3 or an index is not below
    /// vertexCount(): set vertices first.
    bool setTriangles(const std::vector<uint32_t>& tris, int submesh = 0);
    /// One sub-mesh of triangles held in an array other meshes may hold too (meshes of one
    /// layout, such as the ground's chunks at one level of detail, need it once). Checked as
    /// setTriangles checks; any later change of the triangles gives this mesh its own copy.
    bool shareTriangles(std::shared_ptr<const std::vector<uint32_t>> tris);
    /// All indices, sub-meshes one after the other (the array to upload).
    const std::vector<uint32_t>& triangles() const {
        return sharedIndices_ ? *sharedIndices_ : indices_;
    }
    /// Copy of the indices of one sub-mesh (empty for an unknown one).
    std::vector<uint32_t> getTriangles(int submesh) const;
    /// Sets the number of sub-meshes: new ones are empty, removed ones drop their triangles.
    void setSubMeshCount(int count);
    /// Number of index ranges (material slots).
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    /// The index range of sub-mesh i; an empty range for an unknown one.
    SubMesh subMesh(int i) const;
    /// Every index range, in sub-mesh order.
    const std::vector<SubMesh>& subMeshes() const { return subMeshes_; }

    /// Smooth normals from the triangles: each vertex gets the area-weighted sum of the normals
    /// of the faces that use it (split vertices give hard edges).
    void recalculateNormals();
    /// Bounds of the vertices (a zero box at the origin when there are none).
    void recalculateBounds();
    /// Object-space bounds as of the last recalculation.
    const Bounds& bounds() const { return bounds_; }
    /// Overrides the bounds (e.g. for geometry a shader moves).
    void setBounds(const Bounds& b) { bounds_ = b; }

    /// Removes everything (name kept).
    void clear();

    /// Lets a renderer drop the CPU arrays once it holds its own copy (the GPU's): for
    /// geometry nothing reads again, such as the ground's and the scenery's draw meshes, which
    /// are several times the size of what physics keeps. Bounds, counts and sub-mesh ranges
    /// stay; setting vertices again (or clear()) makes the mesh an ordinary one.
    void markNoLongerReadable() { gpuOnly_ = true; }
    /// False once the arrays were dropped: only a renderer's copy is left.
    bool isReadable() const { return !released_; }
    /// True when the arrays may be dropped after upload.
    bool dropsArraysOnUpload() const { return gpuOnly_; }
    /// Drops the arrays of a mesh marked no longer readable (a renderer calls it once its copy
    /// is made); nothing for other meshes.
    void releaseArrays();
    /// Grows on every change; a renderer re-uploads when it differs from its copy.
    uint64_t version() const { return version_; }
    /// Counts an in-place change made through other means.
    void markModified() { ++version_; }

private:
    void revive();
    /// Whether `tris` are whole triangles of existing vertices (logs the first bad index).
    bool validTriangles(const std::vector<uint32_t>& tris) const;
    void rebuildRanges(const std::vector<std::vector<uint32_t>>& parts);
    std::vector<std::vector<uint32_t>> splitSubMeshes() const;

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<Color32> colors_;
    std::vector<uint32_t> indices_;
    std::shared_ptr<const std::vector<uint32_t>> sharedIndices_;  ///< instead of indices_
    std::vector<SubMesh> subMeshes_;
    Bounds bounds_;
    uint64_t version_ = 1;
    bool gpuOnly_ = false;
    bool released_ = false;
    size_t releasedVertices_ = 0, releasedIndices_ = 0;
};

}  // namespace hv
