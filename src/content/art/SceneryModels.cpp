#include "content/art/SceneryModels.h"

#include <cmath>

#include "content/art/Palette.h"
#include "content/art/ShapeKit.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshBuilder.h"

namespace content::art {

using hv::Color;
using hv::Vector3;
namespace p = palette;

namespace {

struct HouseStyle {
    float w, d, wallH, rise;
    Color wall, roof;
    int floors;
};

void house(ShapeKit& k, const HouseStyle& s) {
    k.at({}).color(s.wall).block({}, {s.w, s.wallH, s.d});
    k.color(s.roof).gableRoof(s.w, s.d, s.wallH, s.rise);
    k.color(p::kWindow);
    for (int f = 0; f < s.floors; ++f) {
        const float y = 1.6f + 2.8f * static_cast<float>(f);
        const int n = std::max(1, static_cast<int>(s.w / 3));
        k.windows({0, y, s.d * 0.5f}, {0, 0, 1}, s.w, n, y);
        k.windows({0, y, -s.d * 0.5f}, {0, 0, -1}, s.w, n, y);
    }
    k.color(p::kDoor).quad({-0.6f, 0, s.d * 0.5f + 0.04f}, {-0.6f, 2.1f, s.d * 0.5f + 0.04f},
                           {0.6f, 2.1f, s.d * 0.5f + 0.04f}, {0.6f, 0, s.d * 0.5f + 0.04f},
                           {0, 0, 1});
    k.color(shade(s.wall, 0.8f))
        .block({s.w * 0.3f, s.wallH + s.rise * 0.5f, 0}, {0.8f, s.rise, 0.8f});
}

void church(ShapeKit& k) {
    const float w = 12, d = 26, h = 9;
    k.at({}).color(p::kStone).block({0, 0, -2}, {w, h, d});
    k.color(p::kRoofSlate).at({0, 0, -2}, 90).gableRoof(d, w, h, 5, 0.5f);
    k.at({});
    // Tower at the front with a spire.
    k.color(p::kStone).block({0, 0, 12}, {6, 18, 6});
    k.color(p::kRoofSlate).at({0, 18, 12}).column({}, 4.2f, 11, 4, 0.05f);
    k.at({}).color(p::kGold).block({0, 29, 12}, {0.25f, 2.2f, 0.25f});
    k.block({0, 30.2f, 12}, {1.2f, 0.25f, 0.25f});
    k.color(p::kDoor).quad({-1.2f, 0, 15.05f}, {-1.2f, 3.5f, 15.05f}, {1.2f, 3.5f, 15.05f},
                           {1.2f, 0, 15.05f}, {0, 0, 1});
    k.color(p::kWindow);
    for (int i = 0; i < 4; ++i) {
        const float z = -12 + 5.5f * static_cast<float>(i);
        k.quad({6.03f, 2.5f, z - 0.8f}, {6.03f, 6.5f, z - 0.8f}, {6.03f, 6.5f, z + 0.8f},
               {6.03f, 2.5f, z + 0.8f}, {1, 0, 0});
        k.quad({-6.03f, 2.5f, z - 0.8f}, {-6.03f, 6.5f, z - 0.8f}, {-6.03f, 6.5f, z + 0.8f},
               {-6.03f, 2.5f, z + 0.8f}, {-1, 0, 0});
    }
    k.quad({-1, 11, 15.03f}, {-1, 14, 15.03f}, {1, 14, 15.03f}, {1, 11, 15.03f}, {0, 0, 1});
}

void temple(ShapeKit& k) {
    // A stepped platform, a red hall and three tiers of wide, dark roofs.
    k.at({}).color(p::kStone).block({}, {30, 1.2f, 24});
    k.block({0, 1.2f, 0}, {26, 1.0f, 20});
    k.color(p::kStone).block({0, 0, 13}, {10, 1.0f, 3});
    k.color(p::kTempleRed).block({0, 2.2f, 0}, {18, 6, 13});
    for (int i = -2; i <= 2; ++i)
        k.color(p::kTempleRed).column({static_cast<float>(i) * 4.2f, 2.2f, 7.2f}, 0.45f, 6, 8);
    k.color(p::kTempleRoof).hipRoof(21, 16, 8.2f, 2.6f, 2.2f);
    k.color(p::kTempleRed).block({0, 10.8f, 0}, {12, 3.2f, 8});
    k.color(p::kTempleRoof).hipRoof(13, 9, 14.0f, 2.2f, 1.8f);
    k.color(p::kTempleRed).block({0, 16.2f, 0}, {6, 2.5f, 4.5f});
    k.color(p::kTempleRoof).hipRoof(6.5f, 5, 18.7f, 2.4f, 1.4f);
    k.color(p::kGold).column({0, 21.1f, 0}, 0.3f, 2.5f, 6, 0.05f);
    k.color(p::kDoor).quad({-1.5f, 2.2f, 6.55f}, {-1.5f, 6, 6.55f}, {1.5f, 6, 6.55f},
                           {1.5f, 2.2f, 6.55f}, {0, 0, 1});
}

void templeGate(ShapeKit& k) {
    k.at({}).color(p::kTempleRed);
    k.column({-4, 0, 0}, 0.5f, 7, 8);
    k.column({4, 0, 0}, 0.5f, 7, 8);
    k.block({0, 6.2f, 0}, {11, 0.7f, 1.0f});
    k.color(p::kBlack).block({0, 7.3f, 0}, {12.5f, 0.6f, 1.4f});
}

void barn(ShapeKit& k) {
    k.at({}).color(p::kBarnRed).block({}, {14, 7, 20});
    k.color(p::kRoofSlate).at({}, 90).gableRoof(20, 14, 7, 5, 0.6f);
    k.at({})
        .color(p::kWoodLight)
        .quad({-2.5f, 0, 10.04f}, {-2.5f, 5, 10.04f}, {2.5f, 5, 10.04f}, {2.5f, 0, 10.04f},
              {0, 0, 1});
}

void hangar(ShapeKit& k) {
    // A half barrel on low walls, open toward +z.
    k.at({}).color(p::kMetal);
    const float r = 12, len = 36;
    const int seg = 16;
    for (int i = 0; i < seg; ++i) {
        const float a0 = hv::mathf::PI * static_cast<float>(i) / seg;
        const float a1 = hv::mathf::PI * static_cast<float>(i + 1) / seg;
        const Vector3 p0{r * std::cos(a0), 2 + r * std::sin(a0) * 0.8f, 0};
        const Vector3 p1{r * std::cos(a1), 2 + r * std::sin(a1) * 0.8f, 0};
        const Vector3 mid = (p0 + p1) * 0.5f;
        const Vector3 out{mid.x, mid.y - 2, 0};
        k.quad(p0 + Vector3{0, 0, -len / 2}, p1 + Vector3{0, 0, -len / 2},
               p1 + Vector3{0, 0, len / 2}, p0 + Vector3{0, 0, len / 2}, out);
        k.quad(p0 + Vector3{0, 0, -len / 2}, p1 + Vector3{0, 0, -len / 2},
               p1 + Vector3{0, 0, len / 2}, p0 + Vector3{0, 0, len / 2}, -out);
    }
    k.color(p::kMetalDark).block({-r, 0, 0}, {0.4f, 2, len});
    k.block({r, 0, 0}, {0.4f, 2, len});
    k.block({0, 0, -len / 2}, {2 * r, 2, 0.4f});
    k.color(p::kConcrete).decal({0, 0.03f, 0}, 2 * r, len);
}

void controlTower(ShapeKit& k) {
    k.at({}).color(p::kWallWhite).block({}, {4, 14, 4});
    k.color(p::kWindow).block({0, 14, 0}, {6, 3, 6});
    k.color(p::kMetalDark).block({0, 17, 0}, {6.6f, 0.4f, 6.6f});
    k.color(p::kSignRed).column({0, 17.4f, 0}, 0.1f, 3, 4);
}

void windsock(ShapeKit& k) {
    k.at({}).color(p::kMetal).column({}, 0.08f, 6, 6);
    k.at({0.0f, 5.6f, 0.9f}, hv::Quaternion::euler(90, 0, 0)).color(p::kCone);
    k.column({}, 0.45f, 1.8f, 8, 0.2f);
}

void plane(ShapeKit& k, bool wreckFuselage, bool wreckWing) {
    // A light aircraft: fuselage along +z, high wings, tail.
    if (!wreckWing) {
        k.at({0, 1.3f, 0}, hv::Quaternion::euler(90, 0, 0)).color(p::kPlaneWhite);
        k.column({0, -4.5f, 0}, 0.7f, 9, 10, 0.35f);
        k.at({}).color(p::kPlaneStripe).block({0, 0.9f, 0}, {1.42f, 0.3f, 6});
        k.color(p::kWindow).block({0, 1.7f, 2.2f}, {1.3f, 0.6f, 1.2f});
        k.color(p::kPlaneWhite).block({0, 1.4f, -4.2f}, {0.15f, 2.2f, 1.2f});
        k.block({0, 1.3f, -4.2f}, {3.2f, 0.12f, 1.0f});
        k.color(p::kMetalDark).column({0, 0, 1}, 0.12f, 0.6f, 6);
        k.column({-1.3f, 0, 0}, 0.12f, 0.6f, 6);
        k.column({1.3f, 0, 0}, 0.12f, 0.6f, 6);
        k.color(p::kBlack).block({0, 1.3f, 4.6f}, {0.2f, 1.6f, 0.1f});
    }
    if (!wreckFuselage) {
        k.at({})
            .color(p::kPlaneWhite)
            .block({0, 2.05f, 1.2f}, {wreckWing ? 5.0f : 11, 0.18f, 1.6f});
        k.color(p::kPlaneStripe).block({0, 2.15f, 1.2f}, {wreckWing ? 5.0f : 11, 0.02f, 0.5f});
    }
}

void car(ShapeKit& k, Color body, bool wreck) {
    k.at({}).color(body).block({0, 0.35f, 0}, {1.8f, 0.7f, 4.2f});
    k.color(wreck ? p::kScorch : p::kWindow).block({0, 1.05f, -0.2f}, {1.6f, 0.6f, 2.2f});
    k.color(p::kBlack);
    for (float x : {-0.85f, 0.85f})
        for (float z : {-1.3f, 1.3f})
            k.at({x, 0.33f, z}, hv::Quaternion::euler(0, 0, 90))
                .column({0, -0.12f, 0}, 0.33f, 0.24f, 8);
    k.at({});
    if (wreck) {
        k.color(p::kMetalDark).block({0.6f, 0.7f, 1.9f}, {0.9f, 0.3f, 0.8f});
    }
}

void pine(ShapeKit& k) {
    k.at({}).color(p::kTrunk).column({}, 0.25f, 2.0f, 5);
    k.color(p::kPine).column({0, 1.5f, 0}, 2.2f, 4.5f, 7, 0.3f);
    k.color(shade(p::kPine, 1.15f)).column({0, 4.2f, 0}, 1.6f, 4.0f, 7, 0.05f);
}

void broadTree(ShapeKit& k) {
    k.at({}).color(p::kTrunk).column({}, 0.3f, 3.0f, 5);
    k.color(p::kLeaves).builder().addSphere({0, 4.6f, 0}, 2.8f, 7, 5);
    k.color(shade(p::kLeaves, 0.85f)).builder().addSphere({1.2f, 3.9f, 0.6f}, 1.8f, 6, 4);
}

void bush(ShapeKit& k) {
    k.at({}).color(p::kGrassDark).builder().addSphere({0, 0.6f, 0}, 1.1f, 6, 4);
}

void fence(ShapeKit& k, float len, Color c) {
    // One section along +x from 0 to len: posts and two rails.
    k.at({}).color(c);
    k.block({0, 0, 0}, {0.15f, 1.2f, 0.15f});
    k.block({len, 0, 0}, {0.15f, 1.2f, 0.15f});
    k.box({len * 0.5f, 0.95f, 0}, {len, 0.12f, 0.08f});
    k.box({len * 0.5f, 0.5f, 0}, {len, 0.12f, 0.08f});
}

void roadSign(ShapeKit& k, bool speed) {
    k.at({}).color(p::kMetal).column({}, 0.06f, 2.6f, 6);
    if (speed) {
        k.at({0, 2.6f, 0}, hv::Quaternion::euler(90, 0, 0)).color(p::kSignRed);
        k.column({0, -0.04f, 0}, 0.45f, 0.05f, 12);
        k.color(p::kLineWhite).column({0, -0.06f, 0}, 0.35f, 0.07f, 12);
    } else {
        k.at({}).color(p::kSignBlue).block({0, 2.2f, 0}, {1.6f, 0.8f, 0.06f});
        k.color(p::kLineWhite).block({0, 2.45f, 0}, {1.2f, 0.08f, 0.08f});
    }
}

void radarPost(ShapeKit& k) {
    k.at({}).color(p::kMetalDark).column({}, 0.12f, 3.2f, 6);
    k.color(p::kLineYellow).block({0, 3.2f, 0}, {0.7f, 0.6f, 0.9f});
    k.color(p::kBlack).block({0, 3.5f, -0.48f}, {0.4f, 0.4f, 0.08f});
}

void trafficPole(ShapeKit& k) {
    k.at({}).color(p::kMetalDark).column({}, 0.1f, 3.4f, 6);
    k.block({0, 3.4f, 0}, {0.45f, 1.5f, 0.35f});
}

void cone(ShapeKit& k) {
    k.at({}).color(p::kCone).column({}, 0.28f, 0.75f, 8, 0.04f);
    k.color(p::kBlack).block({}, {0.6f, 0.05f, 0.6f});
}

void bench(ShapeKit& k) {
    k.at({}).color(p::kWood).block({0, 0.45f, 0}, {1.8f, 0.08f, 0.45f});
    k.block({0, 0.6f, -0.22f}, {1.8f, 0.4f, 0.06f});
    k.color(p::kMetalDark).block({-0.8f, 0, 0}, {0.08f, 0.45f, 0.4f});
    k.block({0.8f, 0, 0}, {0.08f, 0.45f, 0.4f});
}

void lampPost(ShapeKit& k) {
    k.at({}).color(p::kMetalDark).column({}, 0.08f, 5, 6);
    k.block({0.5f, 5, 0}, {1.2f, 0.12f, 0.2f});
    k.color(p::kLineYellow).block({1.0f, 4.85f, 0}, {0.4f, 0.15f, 0.3f});
}

void bridgePier(ShapeKit& k) {
    // Unit height: scaled by the builder to reach the ground.
    k.at({}).color(p::kConcrete).block({}, {2.2f, 1, 2.2f});
}

void markerRing(ShapeKit& k) {
    // A flat glowing ring lying on the ground.
    k.at({}).color(p::kMarker);
    const int seg = 24;
    const float r0 = 3.2f, r1 = 4.0f;
    for (int i = 0; i < seg; ++i) {
        const float a0 = 2 * hv::mathf::PI * static_cast<float>(i) / seg;
        const float a1 = 2 * hv::mathf::PI * static_cast<float>(i + 1) / seg;
        const Vector3 in0{r0 * std::sin(a0), 0, r0 * std::cos(a0)};
        const Vector3 in1{r0 * std::sin(a1), 0, r0 * std::cos(a1)};
        const Vector3 out0{r1 * std::sin(a0), 0, r1 * std::cos(a0)};
        const Vector3 out1{r1 * std::sin(a1), 0, r1 * std::cos(a1)};
        k.quad(in0, out0, out1, in1, {0, 1, 0});
    }
}

std::shared_ptr<hv::Mesh> modelMesh(Model m) {
    hv::MeshBuilder mb;
    ShapeKit k(mb);
    switch (m) {
        case Model::HouseA:
            house(k, {9, 8, 5.5f, 3.2f, p::kWallWhite, p::kRoofRed, 2});
            break;
        case Model::HouseB:
            house(k, {11, 8, 3.2f, 3.6f, p::kWallCream, p::kRoofBrown, 1});
            break;
        case Model::HouseC:
            house(k, {8, 10, 5.8f, 2.8f, p::kWallOchre, p::kRoofRed, 2});
            break;
        case Model::HouseD:
            house(k, {10, 9, 8.6f, 3.0f, p::kWallGrey, p::kRoofSlate, 3});
            break;
        case Model::Shop:
            house(k, {14, 10, 4.2f, 2.4f, p::kWallCream, p::kRoofSlate, 1});
            k.at({}).color(p::kSignBlue).block({0, 3.6f, 5.2f}, {8, 0.7f, 0.2f});
            break;
        case Model::Church:
            church(k);
            break;
        case Model::Temple:
            temple(k);
            break;
        case Model::TempleGate:
            templeGate(k);
            break;
        case Model::FarmHouse:
            house(k, {12, 9, 5.8f, 3.8f, p::kWallCream, p::kRoofBrown, 2});
            break;
        case Model::Barn:
            barn(k);
            break;
        case Model::Silo:
            k.at({}).color(p::kMetal).column({}, 2.6f, 12, 12);
            k.color(p::kMetalDark).column({0, 12, 0}, 2.7f, 1.6f, 12, 0.3f);
            break;
        case Model::HayBale:
            k.at({0, 0.7f, 0}, hv::Quaternion::euler(0, 0, 90)).color(p::kWheat);
            k.column({0, -0.6f, 0}, 0.7f, 1.2f, 10);
            break;
        case Model::Hangar:
            hangar(k);
            break;
        case Model::ControlTower:
            controlTower(k);
            break;
        case Model::Windsock:
            windsock(k);
            break;
        case Model::Plane:
            plane(k, false, false);
            break;
        case Model::PlaneFuselageWreck:
            plane(k, true, false);
            break;
        case Model::PlaneWingWreck:
            plane(k, false, true);
            break;
        case Model::Car:
            car(k, p::kCarBodies[1], false);
            break;
        case Model::CarWreck:
            car(k, p::kCarBodies[0], true);
            break;
        case Model::Pine:
            pine(k);
            break;
        case Model::BroadTree:
            broadTree(k);
            break;
        case Model::Bush:
            bush(k);
            break;
        case Model::FenceSection:
            fence(k, 4, p::kWoodLight);
            break;
        case Model::PenFence:
            fence(k, 3, p::kWood);
            break;
        case Model::RoadSign:
            roadSign(k, false);
            break;
        case Model::SpeedSign:
            roadSign(k, true);
            break;
        case Model::RadarPost:
            radarPost(k);
            break;
        case Model::TrafficPole:
            trafficPole(k);
            break;
        case Model::Cone:
            cone(k);
            break;
        case Model::Bench:
            bench(k);
            break;
        case Model::LampPost:
            lampPost(k);
            break;
        case Model::BridgePier:
            bridgePier(k);
            break;
        case Model::Star:
            return starMesh();
        case Model::MarkerRing:
            markerRing(k);
            break;
        case Model::Count:
            break;
    }
    return mb.build();
}

}  // namespace

std::shared_ptr<hv::Mesh> starMesh(float thickness) {
    hv::MeshBuilder mb;
    ShapeKit k(mb);
    const int points = 5;
    const float outer = 1, inner = 0.45f, h = thickness * 0.5f;
    std::array<Vector3, 10> rim;
    for (int i = 0; i < 2 * points; ++i) {
        const float a = hv::mathf::PI * static_cast<float>(i) / points;
        const float r = (i % 2 == 0) ? outer : inner;
        rim[static_cast<size_t>(i)] = {r * std::sin(a), r * std::cos(a), 0};
    }
    const Vector3 front{0, 0, -h}, back{0, 0, h};
    for (size_t i = 0; i < rim.size(); ++i) {
        const Vector3 a = rim[i], b = rim[(i + 1) % rim.size()];
        k.triangle(front, a, b, {0, 0, -1});
        k.triangle(back, a, b, {0, 0, 1});
    }
    return mb.build("Star");
}

ModelLibrary::ModelLibrary() {
    for (size_t i = 0; i < meshes_.size(); ++i)
        meshes_[i] = modelMesh(static_cast<Model>(i));
}

}  // namespace content::art
