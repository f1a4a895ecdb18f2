// What a direction sign reads, on a small road network: the place its road is the way to,
// the distance by road, and an arrow the way the road runs on from the reader.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/world/RoadGraph.h"
#include "content/world/SignRoutes.h"

namespace {

using content::world::RoadEdge;
using content::world::RoadGraph;
using content::world::SignPlace;
using content::world::Vec2;
using hv::Vector3;

// A main road W - J - E, a short side road from J north to N, which runs on north to a dead
// end M (3 km) and east to E (the long way round):
//
//        M
//        |
//        N ---------+
//        |          |
//   W -- J -------- E
struct Network {
    RoadGraph g;
    int j = 0, sideRoad = 0, eastRoad = 0;

    int road(const char* name, int from, int to, std::vector<Vec2> via = {}) {
        RoadEdge e;
        e.name = name;
        e.from = from;
        e.to = to;
        std::vector<Vector3> path;
        const auto at = [&](int n) { return g.nodes()[static_cast<size_t>(n)].position; };
        path.push_back(at(from));
        for (Vec2 p : via)
            path.push_back({p.x, 0, p.y});
        path.push_back(at(to));
        return g.addEdge(e, path);
    }

    Network() {
        const int w = g.addNode("W", {-1000, 0});
        j = g.addNode("J", {0, 0});
        const int e = g.addNode("E", {1000, 0});
        const int n = g.addNode("N", {0, 200});
        const int m = g.addNode("M", {0, 3200});
        road("west", w, j);
        eastRoad = road("east", j, e);
        sideRoad = road("side", j, n);
        road("north", n, m);
        road("round", n, e, {{1000, 200}});
        g.finalize();
    }
};

const std::vector<SignPlace> kPlaces = {
    {"甲", {0, 3200}},  // at the dead end: 3.2 km up the side road, and only that way
    {"乙", {1000, 0}},  // 1 km east; the side road also gets there, the long way (1.2 km)
    {"丙", {-20, 60}},  // beside the side road, 60 m in: the sign stands in it
};

struct Case {
    const char* what;
    bool side;     // the sign at the side road's mouth, else at the east road's
    Vector3 view;  // where the reader looks
    const char* reads;
};

TEST(SignRoutes, NamesThePlaceTheRoadIsTheWayToWithItsRoadDistanceAndArrow) {
    Network net;
    const Case cases[] = {
        // The side road reaches 乙 in 1.2 km, nearer than 甲, but the main road is the way there.
        {"side road, reader looking west", true, {-1, 0, 0}, "→ 甲 3.2 公里"},
        {"side road, reader looking east", true, {1, 0, 0}, "← 甲 3.2 公里"},
        {"side road, reader looking up it", true, {0, 0, 1}, "↑ 甲 3.2 公里"},
        {"east road, reader looking south", false, {0, 0, -1}, "← 乙 1.0 公里"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(content::world::directionSignText(
                      net.g, net.j, c.side ? net.sideRoad : net.eastRoad, c.view, kPlaces),
                  c.reads);
    }
}

TEST(SignRoutes, ARoadToNoPlaceReadsNothing) {
    Network net;
    // Only 丙, which the side road's sign stands in: nothing to point to.
    const std::vector<SignPlace> here = {kPlaces[2]};
    EXPECT_EQ(content::world::directionSignText(net.g, net.j, net.sideRoad, {1, 0, 0}, here), "");
    EXPECT_EQ(content::world::directionSignText(net.g, net.j, net.sideRoad, {1, 0, 0}, {}), "");
}

}  // namespace
