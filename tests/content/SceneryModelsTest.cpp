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

}  // namespace
