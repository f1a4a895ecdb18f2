// The world's prop models, checked on their built meshes: houses that read as houses, signs
// that carry something to read, a wreck shaped like the car it was.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/art/Palette.h"
#include "content/art/SceneryModels.h"

namespace {

using content::art::Model;
using hv::Vector3;
namespace p = content::art::palette;

bool sameColour(hv::Color32 a, hv::Color b) {
    const hv::Color32 c = hv::Color32::fromColor(b);
    return a.r == c.r && a.g == c.g && a.b == c.b;
}

/// Area of the mesh's triangles of colour `c` whose normal points along `dir`.
float areaFacing(const hv::Mesh& m, hv::Color c, Vector3 dir) {
    const auto& v = m.vertices();
    const auto& col = m.colors();
    const auto& idx = m.triangles();
    float area = 0;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        if (!sameColour(col[idx[t]], c)) continue;
        const Vector3 n = Vector3::cross(v[idx[t + 1]] - v[idx[t]], v[idx[t + 2]] - v[idx[t]]);
        const float len = n.magnitude();
        if (len <= 0 || Vector3::dot(n / len, dir) < 0.95f) continue;
        area += len * 0.5f;
    }
    return area;
}

const content::art::ModelLibrary& library() {
    static const content::art::ModelLibrary lib;
    return lib;
}

TEST(SceneryModels, HousesHaveWindowsOnEveryWallADoorAndAChimneyAboveTheRoof) {
    struct Case {
        Model model;
        const char* name;
        float minWindowArea;  ///< on each wall
    };
    const Case cases[] = {
        {Model::HouseA, "HouseA", 1.0f},       {Model::HouseB, "HouseB", 1.0f},
        {Model::HouseC, "HouseC", 1.0f},       {Model::HouseD, "HouseD", 2.0f},
        {Model::FarmHouse, "FarmHouse", 1.0f}, {Model::Shop, "Shop", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const hv::Mesh& m = library().get(c.model);
        for (const Vector3 wall :
             {Vector3{0, 0, 1}, Vector3{0, 0, -1}, Vector3{1, 0, 0}, Vector3{-1, 0, 0}})
            EXPECT_GE(areaFacing(m, p::kWindow, wall), c.minWindowArea)
                << "windows facing " << wall.x << "," << wall.z;
        EXPECT_GE(areaFacing(m, p::kDoor, {0, 0, 1}), 2.0f) << "a door on the front";
        // The chimney's cap stands above everything else but the ridge line's own height.
        float ridge = 0;
        for (const Vector3& v : m.vertices())
            if (std::fabs(v.z) < 0.01f) ridge = std::max(ridge, v.y);
        EXPECT_GT(m.bounds().max().y, ridge + 0.3f) << "a chimney over the roof";
    }
}

TEST(SceneryModels, SignsCarryWhatTheyTellOnTheirFace) {
    // The direction sign: white arrow and lettering on the blue board's front; the speed
    // sign: dark digits on the white disc.
    const hv::Mesh& road = library().get(Model::RoadSign);
    EXPECT_GE(areaFacing(road, p::kSignBlue, {0, 0, 1}), 1.0f);
    EXPECT_GE(areaFacing(road, p::kLineWhite, {0, 0, 1}), 0.12f);
    const hv::Mesh& speed = library().get(Model::SpeedSign);
    EXPECT_GE(areaFacing(speed, p::kBlack, {0, 0, 1}), 0.03f);
}

TEST(SceneryModels, TheWreckIsACarCrushedAtTheNoseAndTheParkedCarIsWhole) {
    const hv::Bounds parked = library().get(Model::Car).bounds();
    const hv::Bounds wreck = library().get(Model::CarWreck).bounds();
    // A car's body: long, with a cabin above the belt.
    EXPECT_GT(parked.size().z, 4.0f);
    EXPECT_GT(parked.size().y, 1.3f);
    // The crushed car is shorter than the whole one along its own body, and its torn parts lie
    // about it on the ground.
    float bodyFront = -1e9f;
    for (const Vector3& v : library().get(Model::CarWreck).vertices())
        if (std::fabs(v.x) < 0.7f && v.y > 0.5f) bodyFront = std::max(bodyFront, v.z);
    EXPECT_LT(bodyFront, parked.max().z - 0.3f);
    EXPECT_GT(wreck.size().x, parked.size().x + 0.5f);
    EXPECT_GT(wreck.size().y, 1.2f);
}

float volume(const hv::Bounds& b) {
    return b.size().x * b.size().y * b.size().z;
}

bool inside(const hv::Bounds& inner, const hv::Bounds& outer) {
    const float e = 0.01f;
    const Vector3 lo = inner.min() - outer.min(), hi = outer.max() - inner.max();
    return lo.x > -e && lo.y > -e && lo.z > -e && hi.x > -e && hi.y > -e && hi.z > -e;
}

// Far off the merged scenery keeps what a viewer makes out there: the buildings whole or as
// their walls and roof in the same outline, the bushes as plainer clumps; the small props go.
TEST(SceneryModels, FarFormsKeepTheLargePiecesInTheirOutlineAndLeaveTheSmallPropsOut) {
    using content::art::FarForm;
    struct Case {
        Model model;
        FarForm form;
    };
    const Case cases[] = {
        {Model::HouseA, FarForm::Plain},
        {Model::HouseB, FarForm::Plain},
        {Model::HouseC, FarForm::Plain},
        {Model::HouseD, FarForm::Plain},
        {Model::Shop, FarForm::Plain},
        {Model::FarmHouse, FarForm::Plain},
        {Model::Bush, FarForm::Plain},
        {Model::Church, FarForm::Whole},
        {Model::Temple, FarForm::Whole},
        {Model::TempleGate, FarForm::Whole},
        {Model::Barn, FarForm::Whole},
        {Model::Silo, FarForm::Whole},
        {Model::Hangar, FarForm::Whole},
        {Model::ControlTower, FarForm::Whole},
        {Model::PlaneFuselageWreck, FarForm::Whole},
        {Model::PlaneWingWreck, FarForm::Whole},
        {Model::CarWreck, FarForm::Whole},
        {Model::HayBale, FarForm::Left},
        {Model::Windsock, FarForm::Left},
        {Model::FenceSection, FarForm::Left},
        {Model::PenFence, FarForm::Left},
        {Model::RoadSign, FarForm::Left},
        {Model::SpeedSign, FarForm::Left},
        {Model::Cone, FarForm::Left},
        {Model::Bench, FarForm::Left},
        {Model::LampPost, FarForm::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.model));
        EXPECT_EQ(content::art::farForm(c.model), c.form);
        const hv::Mesh& full = library().get(c.model);
        const hv::Mesh* far = library().far(c.model);
        switch (c.form) {
            case FarForm::Whole:
                EXPECT_EQ(far, &full);
                break;
            case FarForm::Left:
                EXPECT_EQ(far, nullptr);
                EXPECT_LT(volume(full.bounds()), 20.f) << "only what is smaller than a car";
                break;
            case FarForm::Plain: {
                ASSERT_NE(far, nullptr);
                EXPECT_LE(far->indexCount() * 2, full.indexCount());
                EXPECT_LE(far->vertexCount() * 5, full.vertexCount() * 3);
                // Nothing sticks out of the full model, and it fills its footprint (but for a
                // porch or a step before the door) and its height.
                EXPECT_TRUE(inside(far->bounds(), full.bounds()));
                for (int axis = 0; axis < 3; ++axis)
                    EXPECT_GE(far->bounds().size()[axis], 0.85f * full.bounds().size()[axis])
                        << "axis " << axis;
                break;
            }
        }
    }
    // Whatever is as large as a car stays.
    for (int i = 0; i < static_cast<int>(Model::Count); ++i) {
        const auto m = static_cast<Model>(i);
        if (volume(library().get(m).bounds()) >= 20.f) {
            EXPECT_NE(library().far(m), nullptr) << i;
        }
    }
}

// Far off a house keeps what reads at a few pixels a metre, its walls and roof with the
// windows' glass, the door and the chimney, and sheds the frames, shutters, step and ridge.
TEST(SceneryModels, AFarHouseKeepsItsWallsRoofWindowsAndDoorButNotTheirTrim) {
    struct Case {
        Model model;
        hv::Color trim;
    };
    const Case cases[] = {{Model::HouseA, p::kWallCream}, {Model::HouseB, p::kWallWhite},
                          {Model::HouseC, p::kWallWhite}, {Model::HouseD, p::kWallWhite},
                          {Model::Shop, p::kWallWhite},   {Model::FarmHouse, p::kWood}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.model));
        const hv::Mesh& full = library().get(c.model);
        const hv::Mesh& far = *library().far(c.model);
        const hv::Color wall = far.colors().front().toColor();
        for (const Vector3 side :
             {Vector3{0, 0, 1}, Vector3{0, 0, -1}, Vector3{1, 0, 0}, Vector3{-1, 0, 0}}) {
            SCOPED_TRACE(side.x + 2 * side.z);
            // The walls are whole blocks behind the windows: the same wall area on every side.
            const float a = areaFacing(far, wall, side);
            EXPECT_GT(a, 10.f);
            EXPECT_NEAR(a, areaFacing(full, wall, side), 0.01f * a);
            EXPECT_NEAR(areaFacing(far, p::kWindow, side), areaFacing(full, p::kWindow, side),
                        0.01f);
            EXPECT_NEAR(areaFacing(far, p::kDoor, side), areaFacing(full, p::kDoor, side), 0.01f);
            EXPECT_GT(areaFacing(full, c.trim, side), 0.5f);
            EXPECT_EQ(areaFacing(far, c.trim, side), 0.f);
        }
        // The chimney still stands over the roof.
        EXPECT_NEAR(far.bounds().max().y, full.bounds().max().y, 0.2f);
    }
}

// From the middle distance on a house is drawn without its details: what is under a pixel or
// two there. The two parts together are the whole house; the details hold the trim, the
// knob, the step, the ridge and the chimney's cap, and none of the walls, glass, door or
// shutters, which the rest keeps in full.
TEST(SceneryModels, AHouseSplitsIntoItsBodyAndTheDetailsThatAreLostInTheMiddleDistance) {
    struct Case {
        Model model;
        hv::Color wall, trim, shutters;
    };
    const hv::Color none{0, 0, 0, 0};
    const Case cases[] = {
        {Model::HouseA, p::kWallWhite, p::kWallCream, {0.22f, 0.42f, 0.28f, 1}},
        {Model::HouseB, p::kWallCream, p::kWallWhite, none},
        {Model::HouseC, p::kWallOchre, p::kWallWhite, {0.25f, 0.38f, 0.55f, 1}},
        {Model::HouseD, p::kWallGrey, p::kWallWhite, none},
        {Model::Shop, p::kWallCream, p::kWallWhite, none},
        {Model::FarmHouse, p::kWallCream, p::kWood, content::art::shade(p::kWood, 0.8f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.model));
        const hv::Mesh& full = library().get(c.model);
        const hv::Mesh& body = library().near(c.model);
        ASSERT_NE(library().detail(c.model), nullptr);
        const hv::Mesh& detail = *library().detail(c.model);
        // All of it, and the chimney's top, which the cap covers when both are drawn.
        EXPECT_EQ(body.vertexCount() + detail.vertexCount(), full.vertexCount() + 4);
        EXPECT_EQ(body.indexCount() + detail.indexCount(), full.indexCount() + 6);
        EXPECT_LT(detail.vertexCount() * 3, full.vertexCount() * 2);
        EXPECT_GT(detail.vertexCount() * 4, full.vertexCount()) << "a quarter at least";
        for (const Vector3 side :
             {Vector3{0, 0, 1}, Vector3{0, 0, -1}, Vector3{1, 0, 0}, Vector3{-1, 0, 0}}) {
            SCOPED_TRACE(side.x + 2 * side.z);
            for (const hv::Color kept : {c.wall, p::kWindow, p::kDoor, c.shutters}) {
                if (kept.a <= 0) continue;
                EXPECT_NEAR(areaFacing(body, kept, side), areaFacing(full, kept, side), 0.01f);
                EXPECT_EQ(areaFacing(detail, kept, side), 0.f);
            }
            EXPECT_EQ(areaFacing(body, c.trim, side), 0.f);
            EXPECT_NEAR(areaFacing(detail, c.trim, side), areaFacing(full, c.trim, side), 0.01f);
        }
        EXPECT_GT(areaFacing(detail, c.trim, {0, 0, 1}), 0.5f) << "frames and the door's surround";
        EXPECT_GT(areaFacing(detail, p::kGold, {0, 0, 1}), 0.f) << "the knob";
        EXPECT_GT(areaFacing(detail, p::kStone, {0, 1, 0}), 1.f) << "the step";
        EXPECT_GT(areaFacing(detail, p::kMetalDark, {0, 1, 0}), 0.9f) << "the chimney's cap";
        // The body alone still shows the chimney's top, where the cap no longer covers it.
        EXPECT_NEAR(body.bounds().max().y, full.bounds().max().y - 0.15f, 0.01f);
    }
    // A street lamp keeps its post, and its arm and shade are details.
    const hv::Mesh& lamp = library().get(Model::LampPost);
    const hv::Mesh& post = library().near(Model::LampPost);
    ASSERT_NE(library().detail(Model::LampPost), nullptr);
    const hv::Mesh& arm = *library().detail(Model::LampPost);
    EXPECT_EQ(post.vertexCount() + arm.vertexCount(), lamp.vertexCount());
    EXPECT_NEAR(post.bounds().max().y, 5.f, 0.01f);
    EXPECT_LT(post.bounds().size().x, 0.2f);
    EXPECT_GT(areaFacing(arm, p::kLineYellow, {0, -1, 0}), 0.1f) << "the shade";
    EXPECT_GT(arm.bounds().max().x, 1.1f) << "the arm reaching out";
    // A model without details is the same mesh in the middle distance.
    EXPECT_EQ(library().detail(Model::Church), nullptr);
    EXPECT_EQ(&library().near(Model::Church), &library().get(Model::Church));
}

/// Triangles of `m` whose normal points along `dir` and whose corners all lie at height `y`,
/// with their centroid inside the box from `lo` to `hi` in x and z.
int facesAt(const hv::Mesh& m, Vector3 dir, float y, Vector3 lo = {-1e9f, 0, -1e9f},
            Vector3 hi = {1e9f, 0, 1e9f}) {
    const auto& v = m.vertices();
    const auto& idx = m.triangles();
    int n = 0;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const Vector3 a = v[idx[t]], b = v[idx[t + 1]], c = v[idx[t + 2]];
        const Vector3 nrm = Vector3::cross(b - a, c - a);
        if (nrm.magnitude() <= 0 || Vector3::dot(nrm.normalized(), dir) < 0.99f) continue;
        if (std::fabs(a.y - y) > 0.01f || std::fabs(b.y - y) > 0.01f || std::fabs(c.y - y) > 0.01f)
            continue;
        const Vector3 mid = (a + b + c) / 3.0f;
        if (mid.x > lo.x && mid.x < hi.x && mid.z > lo.z && mid.z < hi.z) ++n;
    }
    return n;
}

// Faces no eye can reach cost a copy of every house in the village four vertices each: what
// stands on the ground has no underside, and the walls have no top under the roof.
TEST(SceneryModels, NothingIsDrawnUnderTheGroundOrUnderTheRoof) {
    const Model standing[] = {Model::HouseA,   Model::HouseB,       Model::HouseC,
                              Model::HouseD,   Model::Shop,         Model::FarmHouse,
                              Model::Church,   Model::Temple,       Model::Barn,
                              Model::Hangar,   Model::ControlTower, Model::Silo,
                              Model::Pine,     Model::BroadTree,    Model::FenceSection,
                              Model::PenFence, Model::RadarPost,    Model::TrafficPole,
                              Model::Bench,    Model::LampPost,     Model::BridgePier};
    for (const Model m : standing) {
        SCOPED_TRACE(static_cast<int>(m));
        EXPECT_EQ(facesAt(library().get(m), Vector3::down(), 0), 0);
        if (const hv::Mesh* far = library().far(m)) {
            EXPECT_EQ(facesAt(*far, Vector3::down(), 0), 0);
        }
    }
    for (const Model m : {Model::HouseA, Model::HouseB, Model::HouseC, Model::HouseD, Model::Shop,
                          Model::FarmHouse, Model::Barn, Model::Church}) {
        SCOPED_TRACE(static_cast<int>(m));
        for (const hv::Mesh* mesh : {&library().get(m), library().far(m)}) {
            // The eaves are where the roof's underside is, its largest face turned down.
            const auto& v = mesh->vertices();
            const auto& idx = mesh->triangles();
            float eaves = 0, largest = 0;
            Vector3 lo, hi;
            for (size_t t = 0; t + 2 < idx.size(); t += 3) {
                const Vector3 a = v[idx[t]], b = v[idx[t + 1]], c = v[idx[t + 2]];
                const Vector3 nrm = Vector3::cross(b - a, c - a);
                if (nrm.y >= 0 || nrm.magnitude() * 0.5f <= largest) continue;
                largest = nrm.magnitude() * 0.5f;
                eaves = a.y;
                lo = Vector3::min(a, Vector3::min(b, c));
                hi = Vector3::max(a, Vector3::max(b, c));
            }
            ASSERT_GT(largest, 20.f);
            EXPECT_EQ(facesAt(*mesh, Vector3::up(), eaves, lo, hi), 0);
        }
    }
}

}  // namespace
