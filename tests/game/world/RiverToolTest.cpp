/*
 * Checks how a river strip is built from control objects: the spline blends a Bézier curve with
 * the polyline through the controls, each sample gets two edge points, and the edges become a
 * mesh. The spline's own numbers are tested first, without a river. The river tests start from
 * makeRiver and then either call rebuild directly or let update do the work. A strip of n samples
 * has 2n vertices and 6(n − 1) indices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Api.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/CubicSpline.h"
#include "game/world/CurvePoint.h"
#include "game/world/RiverTool.h"
#include "support/EngineFixture.h"

namespace {

using game::CubicSpline;
using game::CurvePoint;
using game::RiverTool;
using hv::Vector3;

// One control of a test river. The uniform scale sets the width there: the half-width is scale
// plus MeshWidth, so scale 2 with MeshWidth 1 gives a strip 6 wide.
struct Control {
    Vector3 position;
    float scale = 1;
    hv::Color color = hv::Color::white();
};

class RiverToolTest : public hv::test::EngineTest {
protected:
    /// A river object with its renderer, mesh holder and controls under a common parent.
    RiverTool* makeRiver(const std::vector<Control>& controls, int segment, float smoothness,
                         float meshWidth = 1) {
        hv::GameObject* parent = hv::createObject("RiverParent");
        // With the parent away from the origin, a curve read from world positions would be off by
        // 100 in x and z.
        parent->transform().setPosition({100, 0, 100});
        hv::GameObject* obj = hv::createObject("RiverObject");
        auto* river = obj->addComponent<RiverTool>();
        river->init();
        river->segment = segment;
        river->Smoothness = smoothness;
        river->MeshWidth = meshWidth;
        for (const Control& c : controls) {
            hv::GameObject* p = hv::createObject("Control", &parent->transform());
            p->transform().setLocalPosition(c.position);
            p->transform().setLocalScale({c.scale, c.scale, c.scale});
            p->addComponent<CurvePoint>()->color = c.color;
            river->points.push_back(p);
        }
        return river;
    }
    const hv::Mesh& meshOf(RiverTool* r) { return *r->mesh; }
};

float halfWidthOf(const RiverTool::Point& p) {
    return Vector3::distance(p.c1, p.c2) * 0.5f;
}

TEST(CubicSplineTest, BinomialCoefficients) {
    struct Case {
        long n, k, expected;
    };
    // k above n gives 0, while k = -1 gives 1, the same as k = 0.
    const Case cases[] = {{5, 2, 10}, {4, 0, 1},           {3, 3, 1}, {2, 3, 0}, {10, 7, 120},
                          {6, 6, 1},  {30, 15, 155117520}, {1, 1, 1}, {7, -1, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(CubicSpline::BinomCoefficient(c.n, c.k), c.expected) << c.n << " " << c.k;
}

TEST_F(RiverToolTest, SampleListsHaveTheSameCountAndPolylineHitsEveryControl) {
    std::vector<hv::Ref<hv::GameObject>> none;
    CubicSpline curve(none, 4, 1, true);
    // The controls are set directly because the object list is empty. Four controls make three
    // spans of 4 samples plus the closing point, 13 in each list, and control k sits at polyline
    // index 4k.
    curve.cp = {{0, 0, 0}, {10, 0, 20}, {30, 0, 20}, {40, 0, 0}};
    const auto np = curve.GetCubicPoints();
    const auto lp = curve.GetLinearPoints();
    ASSERT_EQ(np.size(), 3u * 4u + 1u);
    ASSERT_EQ(lp.size(), np.size());
    for (size_t k = 0; k < curve.cp.size(); ++k)
        EXPECT_EQ(lp[k * 4], curve.cp[k]);
    // The Bézier curve starts and ends on the end controls and its midpoint is the cubic's.
    EXPECT_EQ(np.front(), curve.cp.front());
    EXPECT_EQ(np.back(), curve.cp.back());
    EXPECT_NEAR(np[6].x, 20, 1e-4);
    EXPECT_NEAR(np[6].z, 0.75f * 20, 1e-4);  // 3·(1/8)·20 + 3·(1/8)·20
    // Blend at 0.5: smooth-step weight of 0.5 is 0.5, half way between the two lists.
    const auto bp = curve.GetBazierPoints(0.5f);
    EXPECT_FLOAT_EQ(curve.smoothness, 0.5f);
    for (size_t i = 0; i < bp.size(); ++i) {
        EXPECT_NEAR(bp[i].x, (np[i].x + lp[i].x) / 2, 1e-4);
        EXPECT_NEAR(bp[i].z, (np[i].z + lp[i].z) / 2, 1e-4);
    }
    // Smoothness 0.25: weight S(0.75) = 0.84375 toward the polyline.
    const auto bq = curve.GetBazierPoints(0.25f);
    // S(t) = 3t² − 2t³, so S(0.75) = 1.6875 − 0.84375 = 0.84375.
    EXPECT_NEAR(bq[1].x, np[1].x + (lp[1].x - np[1].x) * 0.84375f, 1e-4);
}

TEST_F(RiverToolTest, TwoControlsGiveAStraightStripWhateverTheSmoothness) {
    for (int s : {2, 5, 30}) {
        for (float smooth : {0.0f, 0.4f, 1.0f}) {
            // With two controls the Bézier samples fall on the same evenly spaced points as the
            // polyline, so the blend changes nothing.
            RiverTool* r = makeRiver({{{0, 0, 0}, 2}, {{0, 0, 60}, 2}}, s, smooth);
            ASSERT_TRUE(r->rebuild()) << s << " " << smooth;
            const auto& pts = r->builtPoints();
            ASSERT_EQ(pts.size(), static_cast<size_t>(s) + 1);
            for (size_t k = 0; k < pts.size(); ++k) {
                EXPECT_NEAR(pts[k].p.x, 0, 1e-4);
                EXPECT_NEAR(pts[k].p.z, 60.0f * k / s, 1e-3);
                // Left of travel along +z is -x; half-width = size 2 + MeshWidth 1.
                EXPECT_NEAR(pts[k].c1.x, -3, 1e-4);
                EXPECT_NEAR(pts[k].c2.x, 3, 1e-4);
            }
            const hv::Mesh& m = meshOf(r);
            EXPECT_EQ(m.vertexCount(), 2u * (s + 1));
            EXPECT_EQ(m.triangles().size(), 6u * s);
            hv::destroy(&r->gameObject());
        }
    }
}

TEST_F(RiverToolTest, TwoControlsWithOneSampleEachBuildNothing) {
    // One span with one sample per span gives just the two end samples; rebuild refuses them and
    // leaves the mesh empty.
    RiverTool* r = makeRiver({{{0, 0, 0}}, {{0, 0, 10}}}, 1, 1);
    EXPECT_FALSE(r->rebuild());
    EXPECT_EQ(r->samples().size(), 2u);
    EXPECT_EQ(meshOf(r).vertexCount(), 0u);
}

TEST_F(RiverToolTest, SegmentOneKeepsTheFirstHalfWidthEverywhere) {
    // Every sample counts as a control (on the polyline it is one); the width never blends.
    for (float smooth : {0.0f, 1.0f}) {
        // Scale 1 plus MeshWidth 0.5 gives 1.5 at the first control; the later scales 4, 9 and 2
        // must not show.
        RiverTool* r = makeRiver(
            {{{0, 0, 0}, 1}, {{10, 0, 10}, 4}, {{20, 0, 0}, 9}, {{30, 0, 10}, 2}}, 1, smooth, 0.5f);
        ASSERT_TRUE(r->rebuild());
        const auto& pts = r->builtPoints();
        ASSERT_EQ(pts.size(), 4u);
        for (size_t k = 0; k < pts.size(); ++k) {
            if (smooth == 0) {
                EXPECT_EQ(pts[k].p, r->points[k]->transform().localPosition());
            }
            EXPECT_NEAR(halfWidthOf(pts[k]), 1.5f, 1e-4);
        }
    }
}

TEST_F(RiverToolTest, WidthAndColourBlendAcrossASpan) {
    RiverTool* r =
        makeRiver({{{0, 0, 0}, 1, hv::Color::red()}, {{0, 0, 40}, 5, hv::Color::blue()}}, 4, 0, 1);
    ASSERT_TRUE(r->rebuild());
    const auto& pts = r->builtPoints();
    ASSERT_EQ(pts.size(), 5u);
    // a = w0 + (w1 − w0)·S(m/s) + MeshWidth for the inner samples; S(1/4) = 0.15625.
    EXPECT_NEAR(halfWidthOf(pts[0]), 2, 1e-4);
    EXPECT_NEAR(halfWidthOf(pts[1]), 1 + 4 * 0.15625f + 1, 1e-4);
    EXPECT_NEAR(halfWidthOf(pts[2]), 1 + 4 * 0.5f + 1, 1e-4);
    // Sample 3 has S(0.75) = 0.84375 and so half-width 1 + 3.375 + 1 = 5.375; the end sample
    // repeats it instead of reaching 5 + 1 = 6.
    EXPECT_NEAR(halfWidthOf(pts[4]), halfWidthOf(pts[3]), 1e-4);  // the last keeps a
    const hv::Mesh& m = meshOf(r);
    const auto& colors = m.colors();
    ASSERT_EQ(colors.size(), 10u);
    EXPECT_EQ(colors[0], (hv::Color32{255, 0, 0, 255}));
    // Sample i owns vertices 2i and 2i + 1, so 4 and 5 belong to the middle sample. Unlike the
    // width, the colour does reach the last control's value at the end.
    EXPECT_EQ(colors[4], colors[5]);
    EXPECT_EQ(colors[4],
              hv::Color32::fromColor(hv::Color::lerp(hv::Color::red(), hv::Color::blue(), 0.5f)));
    EXPECT_EQ(colors[9], (hv::Color32{0, 0, 255, 255}));
    const auto& uvs = m.uvs();
    EXPECT_EQ(uvs[2].x, 0.25f);
    EXPECT_EQ(uvs[2].y, 0);
    EXPECT_EQ(uvs[3].y, 1);
    EXPECT_EQ(uvs[9].x, 1.0f);
}

TEST_F(RiverToolTest, MeshFacesUpAndLastEdgeStaysOnTheLeft) {
    RiverTool* r = makeRiver({{{0, 0, 0}}, {{10, 0, 30}}, {{-10, 0, 60}}}, 6, 1);
    ASSERT_TRUE(r->rebuild());
    const auto& pts = r->builtPoints();
    // The end sample has no next one, so the direction is that of the step before it. Turning (x,
    // z) to (−z, x) gives the left side: travel along +z yields −x.
    const Vector3 lastDir = pts.back().p - pts[pts.size() - 2].p;
    const Vector3 leftOfLast{-lastDir.z, 0, lastDir.x};
    EXPECT_GT(Vector3::dot(pts.back().c1 - pts.back().p, leftOfLast), 0);
    const hv::Mesh& m = meshOf(r);
    for (const Vector3& n : m.normals())
        EXPECT_GT(n.y, 0.99f);
    const auto& t = m.triangles();
    ASSERT_GE(t.size(), 6u);
    // The first quad joins vertices 0 and 1 of one sample to 2 and 3 of the next. Reversing this
    // winding would turn the normals down.
    EXPECT_EQ((std::vector<uint32_t>{t[0], t[1], t[2], t[3], t[4], t[5]}),
              (std::vector<uint32_t>{0, 2, 1, 1, 2, 3}));
}

TEST_F(RiverToolTest, OutOfRangeSettingsAreClamped) {
    RiverTool* r = makeRiver({{{0, 0, 0}}, {{10, 0, 30}}, {{-10, 0, 60}}}, 50, 1.5f);
    r->start();
    r->update();
    EXPECT_EQ(r->segment, 30);
    EXPECT_EQ(r->Smoothness, 1.0f);
    EXPECT_EQ(r->samples().size(), 2u * 30u + 1u);
    // Smoothness 1 uses the Bézier samples: the middle sample is not the middle control.
    EXPECT_NE(r->samples()[30], r->points[1]->transform().localPosition());
    // The lower ends are 1 and 0; a segment of 0 would leave a span without samples.
    r->segment = 0;
    r->Smoothness = -2;
    r->update();
    EXPECT_EQ(r->segment, 1);
    EXPECT_EQ(r->Smoothness, 0.0f);
}

TEST_F(RiverToolTest, DestroyedControlLeavesTheListWhenTheCurveRereadsIt) {
    RiverTool* r = makeRiver({{{0, 0, 0}}, {{0, 0, 20}}, {{5, 0, 40}}, {{0, 0, 60}}}, 3, 1);
    r->start();
    hv::destroy(r->points[1].get());
    h.step();  // the destruction applies at the end of the frame; update ran before it
    // The list still has four entries, one of them now dead. The next update drops it, and three
    // controls give two spans of 3 samples plus one.
    ASSERT_EQ(r->points.size(), 4u);
    h.step();
    EXPECT_EQ(r->points.size(), 3u);
    EXPECT_EQ(r->builtPoints().size(), 2u * 3u + 1u);
}

TEST_F(RiverToolTest, FollowsMovedControlsOnlyWhileUpdateMeshIsOn) {
    RiverTool* r = makeRiver({{{0, 0, 0}}, {{0, 0, 20}}, {{0, 0, 40}}}, 2, 0);
    h.step();
    // Vertex 4 is the first of sample 2, which at segment 2 and smoothness 0 lies on the middle
    // control. It is copied because later steps rewrite the mesh.
    const Vector3 before = r->mesh->vertices()[4];
    r->points[1]->transform().setLocalPosition({8, 0, 20});
    h.step();
    EXPECT_NE(r->mesh->vertices()[4], before);
    r->UpdateMesh = false;
    const Vector3 frozen = r->mesh->vertices()[4];
    r->points[1]->transform().setLocalPosition({-8, 0, 20});
    h.step();
    EXPECT_EQ(r->mesh->vertices()[4], frozen);
}

TEST_F(RiverToolTest, InitNamesTheRiverAndGivesItMeshAndMaterial) {
    RiverTool* first = makeRiver({}, 2, 1);
    EXPECT_EQ(first->gameObject().name, "River1");
    RiverTool* second = makeRiver({}, 2, 1);
    EXPECT_EQ(second->gameObject().name, "River2");
    // Mesh and material take their names from the numbered object name, so init has to rename the
    // object first.
    ASSERT_TRUE(second->mesh && second->mat);
    EXPECT_EQ(second->mesh->name, "River2Mesh");
    EXPECT_EQ(second->mat->name, "River2Mat");
    EXPECT_EQ(second->mat->shader, "Diffuse");
    EXPECT_EQ(second->gameObject().getComponent<hv::MeshFilter>()->mesh, second->mesh);
    EXPECT_EQ(second->gameObject().getComponent<hv::MeshRenderer>()->sharedMaterial(), second->mat);
}

}  // namespace
