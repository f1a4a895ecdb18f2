// The lit panes of the houses' windows, checked on the real models: they cover glass and only
// glass, a little in front of it, follow the house where it is placed, and about the chosen
// share of them is lit, differently from house to house.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "content/art/LitWindows.h"
#include "content/art/Palette.h"
#include "content/art/SceneryModels.h"

namespace {

using content::art::LitWindows;
using content::art::Model;
using hv::Vector3;

const content::art::ModelLibrary& library() {
    static const content::art::ModelLibrary lib;
    return lib;
}

/// The glass triangles of `m` placed by `place`, as (point on it, unit normal).
struct Plane {
    Vector3 at, normal;
    Vector3 a, b, c;
};
std::vector<Plane> glass(const hv::Mesh& m, const hv::Matrix4& place) {
    const hv::Color32 g = hv::Color32::fromColor(content::art::palette::kWindow);
    std::vector<Plane> out;
    const auto& v = m.vertices();
    const auto& idx = m.triangles();
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        if (!(m.colors()[idx[t]] == g)) continue;
        const Vector3 a = place.multiplyPoint3x4(v[idx[t]]),
                      b = place.multiplyPoint3x4(v[idx[t + 1]]),
                      c = place.multiplyPoint3x4(v[idx[t + 2]]);
        const Vector3 n = Vector3::cross(b - a, c - a);
        if (n.magnitude() <= 0) continue;
        out.push_back({a, n.normalized(), a, b, c});
    }
    return out;
}

/// Whether p lies inside triangle (a, b, c) seen along its normal n (with a small margin).
bool insideTriangle(const Plane& t, Vector3 p) {
    auto side = [&](Vector3 u, Vector3 w) {
        return Vector3::dot(Vector3::cross(w - u, p - u), t.normal);
    };
    const float e = -1e-3f;
    const float s1 = side(t.a, t.b), s2 = side(t.b, t.c), s3 = side(t.c, t.a);
    return (s1 >= e && s2 >= e && s3 >= e) || (s1 <= -e && s2 <= -e && s3 <= -e);
}

constexpr Model kInhabited[] = {Model::HouseA, Model::HouseB,    Model::HouseC,      Model::HouseD,
                                Model::Shop,   Model::FarmHouse, Model::ControlTower};

TEST(LitWindows, EveryLitPaneLiesJustInFrontOfTheGlassOfThePlacedHouse) {
    const hv::Matrix4 place =
        hv::Matrix4::trs({120, 4, -35}, hv::Quaternion::euler(0, 37, 0), Vector3::one());
    for (Model model : kInhabited) {
        SCOPED_TRACE(static_cast<int>(model));
        const hv::Mesh& house = library().get(model);
        const std::vector<Plane> panes = glass(house, place);
        ASSERT_FALSE(panes.empty()) << "the model has windows";
        hv::MeshBuilder b;
        const int lit = LitWindows::add(b, house, place, 7);
        ASSERT_GT(lit, 0);
        const auto mesh = b.build();
        ASSERT_EQ(mesh->triangles().size(), static_cast<size_t>(lit) * 6) << "two triangles a pane";
        for (size_t t = 0; t < mesh->triangles().size(); t += 3) {
            Vector3 centre{};
            for (size_t k = 0; k < 3; ++k)
                centre = centre + mesh->vertices()[mesh->triangles()[t + k]] / 3.f;
            // Back along the glass's own normal by the lift: on one of its triangles.
            bool onGlass = false;
            for (const Plane& g : panes) {
                const Vector3 back = centre - g.normal * LitWindows::kLift;
                if (std::fabs(Vector3::dot(back - g.at, g.normal)) < 1e-3f &&
                    insideTriangle(g, back)) {
                    onGlass = true;
                    break;
                }
            }
            EXPECT_TRUE(onGlass) << "lit triangle " << t / 3 << " floats off the glass";
        }
    }
}

TEST(LitWindows, AboutTheChosenShareIsLitAndHousesDiffer) {
    for (Model model : kInhabited) {
        SCOPED_TRACE(static_cast<int>(model));
        const hv::Mesh& house = library().get(model);
        const size_t panes = glass(house, hv::Matrix4::identity()).size() / 2;
        std::set<std::vector<float>> patterns;
        long total = 0;
        constexpr int kHouses = 64;
        for (uint32_t seed = 0; seed < kHouses; ++seed) {
            hv::MeshBuilder b;
            const int lit = LitWindows::add(b, house, hv::Matrix4::identity(), seed * 977u + 13u);
            EXPECT_LE(static_cast<size_t>(lit), panes);
            total += lit;
            // Which panes are lit: the lit vertices tell the patterns apart.
            const auto m = b.build();
            std::vector<float> where;
            for (const Vector3& v : m->vertices())
                where.push_back(v.x + v.y * 100 + v.z * 10000);
            patterns.insert(where);
        }
        const double share = static_cast<double>(total) / (kHouses * static_cast<double>(panes));
        EXPECT_NEAR(share, LitWindows::kLitShare, 0.15);
        EXPECT_GT(patterns.size(), 4u) << "not every house lit the same way";
    }
}

TEST(LitWindows, OnlyBuildingsWithRoomsHaveLitWindows) {
    for (Model m : kInhabited)
        EXPECT_TRUE(LitWindows::inhabited(m)) << static_cast<int>(m);
    for (Model m : {Model::Car, Model::CarWreck, Model::Plane, Model::Church, Model::Barn,
                    Model::BroadTree, Model::LampPost})
        EXPECT_FALSE(LitWindows::inhabited(m)) << static_cast<int>(m);
}

}  // namespace
