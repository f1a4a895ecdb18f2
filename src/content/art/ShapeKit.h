#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshBuilder.h"

namespace content::art {

/// Faces of a block, for leaving out the ones that something always covers: the bottom of a
/// part standing on the ground, a face against a wall or inside another part. Every face
/// left out is two triangles and four vertices less in each copy of the model.
enum Face : unsigned {
    kNoFace = 0,
    kBottom = 1u << 0,
    kTop = 1u << 1,
    kBack = 1u << 2,   ///< facing -z
    kFront = 1u << 3,  ///< facing +z
    kLeft = 1u << 4,   ///< facing -x
    kRight = 1u << 5,  ///< facing +x
};

/// Small modelling steps over MeshBuilder that take an outward direction instead of a winding,
/// so content code cannot turn a face inside out.
class ShapeKit {
public:
    explicit ShapeKit(hv::MeshBuilder& mb) : mb_(mb) {}

    /// Placement of the parts that follow (object space of the model).
    ShapeKit& at(hv::Vector3 pos, float yawDeg = 0, hv::Vector3 scale = hv::Vector3::one());
    ShapeKit& at(hv::Vector3 pos, hv::Quaternion rot, hv::Vector3 scale = hv::Vector3::one());
    ShapeKit& color(hv::Color c) {
        mb_.setColor(c);
        return *this;
    }

    /// Quad a-b-c-d (in order around its edge), front side toward `outward`.
    void quad(hv::Vector3 a, hv::Vector3 b, hv::Vector3 c, hv::Vector3 d, hv::Vector3 outward);
    void triangle(hv::Vector3 a, hv::Vector3 b, hv::Vector3 c, hv::Vector3 outward);
    /// Box of full `size` standing on y = 0 at (x, z) of `base`.
    void block(hv::Vector3 base, hv::Vector3 size);
    /// The same without the faces in `hidden` (a mask of Face).
    void block(hv::Vector3 base, hv::Vector3 size, unsigned hidden);
    /// Box of full `size` around `center`.
    void box(hv::Vector3 center, hv::Vector3 size) { mb_.addBox(center, size); }
    /// Pitched roof over a w × d footprint whose eaves are at `eaveY`, ridge along x, `rise`
    /// high, overhanging by `overhang`.
    void gableRoof(float w, float d, float eaveY, float rise, float overhang = 0.4f);
    /// Four-sided roof rising to a point (pyramid) or a short ridge.
    void hipRoof(float w, float d, float eaveY, float rise, float overhang = 0.5f);
    /// Upright cylinder standing on `base`; `caps` false leaves out both ends (a post whose
    /// foot is in the ground and whose top is inside what it carries).
    void column(hv::Vector3 base, float radius, float height, int segments = 8,
                float topRadius = -1, bool caps = true);
    /// Flat quad facing +y (a decal on the ground), `y` above the origin.
    void decal(hv::Vector3 center, float w, float d, float yawDeg = 0);
    /// Windows (dark rectangles) on a wall: `count` along the wall's width, centred at height.
    void windows(hv::Vector3 wallCenter, hv::Vector3 outward, float wallWidth, int count,
                 float height, float winW = 1.0f, float winH = 1.2f);

    hv::MeshBuilder& builder() { return mb_; }

private:
    hv::MeshBuilder& mb_;
};

}  // namespace content::art
