// The guard rail round the world: its pieces and their far level, a strip of the band alone
// facing into the square, handed over at one distance.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "content/art/BoundaryFence.h"
#include "content/art/Palette.h"
#include "engine/core/Api.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace {

using hv::Vector3;

// Builds fences over uneven ground and pairs each rail piece with its far level, so that the tests
// can compare the two meshes and their draw ranges.
class BoundaryFence : public hv::test::EngineTest {
protected:
    content::art::FenceDef def() const {
        content::art::FenceDef d;
        d.halfSize = 300;
        d.chunk = 250;
        d.farFrom = 500;
        // Rolling ground, so the strip has to follow it.
        d.groundAt = [](float x, float z) {
            // Heights stay within -10 and 10, with slopes of at most 0.18 along x and 0.2 along z.
            return 6 * std::sin(x * 0.03f) + 4 * std::cos(z * 0.05f);
        };
        return d;
    }
    // Plain pointers into the scene, which owns the objects; far is null when a piece has no far
    // level.
    struct Piece {
        hv::GameObject* object;
        hv::MeshRenderer* full;
        hv::MeshRenderer* far;
    };
    // Picks the fence's direct children whose name starts with FenceRail and skips the others.
    static std::vector<Piece> piecesOf(hv::GameObject* fence) {
        std::vector<Piece> out;
        for (size_t i = 0; i < fence->transform().childCount(); ++i) {
            hv::GameObject& g = fence->transform().child(i).gameObject();
            if (g.name.rfind("FenceRail", 0) != 0) continue;
            hv::MeshRenderer* far = nullptr;
            // The far level is expected as the only child; with none, or with several, far stays
            // null.
            if (g.transform().childCount() == 1)
                far = g.transform().child(0).gameObject().getComponent<hv::MeshRenderer>();
            out.push_back({&g, g.getComponent<hv::MeshRenderer>(), far});
        }
        return out;
    }
};

TEST_F(BoundaryFence, EachPieceHasAFarStripOfAFractionOfItsTrianglesFacingIntoTheSquare) {
    const content::art::FenceDef d = def();
    const std::vector<Piece> pieces = piecesOf(content::art::buildBoundaryFence(d));
    // 600 / 250 is 2.4, rounded up to 3 pieces a side, on four sides.
    ASSERT_EQ(pieces.size(), 4u * 3u) << "600 a side in pieces of 250";
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.object->name);
        ASSERT_NE(p.full, nullptr);
        ASSERT_NE(p.far, nullptr);
        // One level ends at the very distance where the other begins, so there is neither a gap
        // nor an overlap.
        EXPECT_EQ(p.full->lodFar, d.farFrom);
        EXPECT_EQ(p.far->lodNear, d.farFrom);
        EXPECT_TRUE(p.far->cullInFog);
        const hv::Mesh& full = *p.full->mesh();
        const hv::Mesh& far = *p.far->mesh();
        // The draw range test is given each level's own bounds, so the boxes must match exactly
        // for both to switch at the same moment.
        EXPECT_EQ(far.bounds().min(), full.bounds().min());
        EXPECT_EQ(far.bounds().max(), full.bounds().max());
        // At most a quarter of the indices and a fifth of the vertices: 400 indices in full allow
        // 100 here.
        EXPECT_LE(far.indexCount() * 4, full.indexCount());
        EXPECT_LE(far.vertexCount() * 5, full.vertexCount());
        // Into the square is toward its centre (the origin) across the piece's side.
        const Vector3 c = full.bounds().center;
        // A piece runs along one side, so the larger coordinate of its centre is the one across
        // it: a centre near (300, 0, 100) gives (-1, 0, 0).
        const Vector3 inward = std::fabs(c.x) > std::fabs(c.z) ? Vector3{-c.x, 0, 0}.normalized()
                                                               : Vector3{0, 0, -c.z}.normalized();
        const auto& v = far.vertices();
        const auto& idx = far.triangles();
        const hv::Color32 wood = hv::Color32::fromColor(content::art::palette::kWood);
        float band = 0, posts = 0;
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            // The cross product points where the winding faces and is twice the triangle's area
            // long, so it serves both the facing check and the area sums.
            const Vector3 n = Vector3::cross(v[idx[t + 1]] - v[idx[t]], v[idx[t + 2]] - v[idx[t]]);
            EXPECT_GT(Vector3::dot(n, inward), 0.f) << "triangle " << t / 3;
            // The first vertex's colour decides for the whole triangle: wood counts as post,
            // anything else as band.
            const hv::Color32 col = far.colors()[idx[t]];
            const bool post = col.r == wood.r && col.g == wood.g && col.b == wood.b;
            (post ? posts : band) += n.magnitude() * 0.5f;
            // The band at its height above the rolling ground, the posts standing in it.
            for (size_t k = 0; k < 3; ++k) {
                const Vector3 q = v[idx[t + k]];
                const float above = q.y - d.groundAt(q.x, q.z);
                // Posts may reach 0.45 into the ground, while the band has to stay between 0.5 and
                // 0.95 above it.
                EXPECT_GT(above, post ? -0.45f : 0.5f);
                EXPECT_LT(above, post ? 1.2f : 0.95f);
            }
        }
        // A piece that faces along x runs along z, and the other way round.
        const float along =
            std::fabs(inward.x) > 0.5f ? full.bounds().size().z : full.bounds().size().x;
        // The band's area stands for a height of 0.35: a piece 200 long should give 70, give or
        // take 10.
        EXPECT_NEAR(band, 0.35f * along, 0.05f * along);
        // One post more than there are gaps: 200 long at a spacing of 4 makes 51 posts, each 0.22
        // by 1.55, about 17.4 in area.
        const float postCount = std::round(along / d.postSpacing) + 1;
        EXPECT_NEAR(posts, postCount * 0.22f * 1.55f, 0.1f * postCount * 0.22f * 1.55f);
    }
}

TEST_F(BoundaryFence, OneLevelOfEachPieceShowsFromAnyEyeAndNoFarLevelUnlessAsked) {
    const std::vector<Piece> pieces = piecesOf(content::art::buildBoundaryFence(def()));
    hv::RenderSystem& rs = hv::renderSystem();
    rs.settings().fog = false;  // which would hide both alike
    int far = 0;
    for (float bias : {0.4f, 1.0f}) {
        rs.quality().lodBias = bias;
        for (const Vector3& eye : {Vector3{0, 20, 0}, Vector3{290, 3, 290}, Vector3{-100, 40, 250},
                                   Vector3{0, 300, -900}})
            for (const Piece& p : pieces) {
                const bool a = rs.inDrawRange(*p.full, p.full->bounds(), eye);
                const bool b = rs.inDrawRange(*p.far, p.far->bounds(), eye);
                // Exactly one of the two must be in range: both would draw the piece twice,
                // neither would leave a hole.
                EXPECT_NE(a, b) << p.object->name << " from " << eye.x << "," << eye.z;
                far += b;
            }
    }
    // Without this the loop would also pass if the full level showed from every eye and the far
    // one never did.
    EXPECT_GT(far, 0);
    content::art::FenceDef plain = def();
    // A farFrom of 0 asks for no far level: the piece gets no child, and its own range has no end.
    plain.farFrom = 0;
    for (const Piece& p : piecesOf(content::art::buildBoundaryFence(plain))) {
        EXPECT_EQ(p.far, nullptr);
        EXPECT_EQ(p.full->lodFar, std::numeric_limits<float>::infinity());
    }
}

}  // namespace
