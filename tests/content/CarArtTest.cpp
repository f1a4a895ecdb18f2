// The garage cars' bodies and the block lettering on their doors, checked on the built meshes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/BlockLetters.h"
#include "content/art/CarModel.h"
#include "content/cars/CarList.h"
#include "content/cars/CarParts.h"
#include "engine/render/MeshBuilder.h"

namespace {

using hv::Vector3;

/// Reads the cells of one letter back from a mesh laid out in the XY plane (cell 1, letter
/// `index` of the text, the text's left edge at x = 0 and its foot at y = 0).
std::vector<std::string> readBack(const hv::Mesh& m, int index) {
    std::vector<std::string> rows(5, "...");
    const auto& v = m.vertices();
    const auto& idx = m.triangles();
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col) {
            const float x = static_cast<float>(index * 4 + col) + 0.5f;
            const float y = static_cast<float>(4 - row) + 0.5f;
            for (size_t t = 0; t + 2 < idx.size(); t += 3) {
                const Vector3 a = v[idx[t]], b = v[idx[t + 1]], c = v[idx[t + 2]];
                auto side = [&](Vector3 p, Vector3 q) {
                    return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
                };
                const float d0 = side(a, b), d1 = side(b, c), d2 = side(c, a);
                // On an edge counts: a cell's centre can lie on the diagonal of its bar.
                if ((d0 >= -1e-4f && d1 >= -1e-4f && d2 >= -1e-4f) ||
                    (d0 <= 1e-4f && d1 <= 1e-4f && d2 <= 1e-4f)) {
                    rows[static_cast<size_t>(row)][static_cast<size_t>(col)] = '#';
                    break;
                }
            }
        }
    return rows;
}

TEST(BlockLetters, EachLetterReadsBackCellForCellFacingOut) {
    struct Case {
        char c;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {'P', {"###", "#.#", "###", "#..", "#.."}}, {'O', {"###", "#.#", "#.#", "#.#", "###"}},
        {'L', {"#..", "#..", "#..", "#..", "###"}}, {'I', {"###", ".#.", ".#.", ".#.", "###"}},
        {'C', {"###", "#..", "#..", "#..", "###"}}, {'E', {"###", "#..", "##.", "#..", "###"}},
        {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'>', {"#..", ".#.", "..#", ".#.", "#.."}},
        {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {' ', {"...", "...", "...", "...", "..."}},
    };
    std::string text;
    for (const Case& c : cases)
        text += c.c;
    content::art::BlockText t;
    t.cell = 1;
    hv::MeshBuilder mb;
    t.add(mb, text, {t.width(text) / 2, 2.5f, 0});
    const auto mesh = mb.build();
    EXPECT_FLOAT_EQ(t.width(text), static_cast<float>(text.size() * 4 - 1));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(std::string("letter ") + cases[i].c);
        EXPECT_EQ(readBack(*mesh, static_cast<int>(i)), cases[i].rows);
    }
    for (const Vector3& n : mesh->normals())
        EXPECT_GT(n.z, 0.99f) << "every quad faces the side it is read from";
    // Merged bars: a whole "PO" takes far fewer quads than its 24 filled cells.
    hv::MeshBuilder two;
    t.add(two, "PO", {});
    EXPECT_LE(two.build()->triangles().size() / 6, 9u);
}

TEST(PatrolBodies, EveryGarageCarCoversItsWheelsAndCarriesItsBarOnTheRoof) {
    for (const content::CarBlueprint& car : content::garageCars()) {
        SCOPED_TRACE(car.id);
        const auto body = content::patrolBodyMesh(car);
        const hv::Bounds b = body->bounds();
        // The arches' lips stand out over the wheels' outer faces.
        const float wheelOuter = car.track * 0.5f + car.wheelWidth * 0.5f;
        EXPECT_GE(b.max().x, wheelOuter + 0.02f);
        EXPECT_LE(b.min().x, -wheelOuter - 0.02f);
        // Something of the body reaches over each wheel's top within a hand's breadth.
        for (float axle : {car.frontAxle, car.rearAxle}) {
            float lowestOver = 1e9f;
            for (const Vector3& v : body->vertices())
                if (std::fabs(v.z - axle) < 0.05f && v.x > wheelOuter - 0.05f &&
                    v.y > 2 * car.wheelRadius)
                    lowestOver = std::min(lowestOver, v.y);
            EXPECT_LT(lowestOver, 2 * car.wheelRadius + 0.2f)
                << "no arch over the wheel at " << axle;
        }
        if (car.lightBarWidth <= 0) continue;
        // Placed at the roof's height, the bar's feet sink into the roof (no gap under it),
        // and it fits on the roof's flat top.
        const hv::Bounds bar = content::art::lightBarMesh(car.lightBarWidth)->bounds();
        const content::art::CarShape& s = car.shape;
        EXPECT_LT(bar.min().y, 0.f);
        EXPECT_GT(bar.min().y, -0.05f);
        const float roofHalf = s.width * 0.5f - 0.06f - s.cabinTaper;
        EXPECT_LE(bar.max().x, roofHalf);
        EXPECT_LE(bar.size().z, s.roofFront - s.roofRear);
    }
}

}  // namespace
