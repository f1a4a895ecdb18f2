/*
 * Builds the fixed road map: a ring road, a northern straight, a village grid, western and
 * southern country roads and an airfield. Nodes are created by name first, and roads then look
 * their ends up by those names, so a node has to exist before a road uses it. Each road turns its
 * corner points into a sampled centre line and joins it to the lane and speed settings of its
 * kind. Points are left at height 0 with no bridges, and the graph is indexed once the last edge
 * is in.
 */
#include "content/world/RoadLayout.h"

#include <string>
#include <vector>

namespace content::world {

namespace {

/// Road kinds as data: lanes, widths and speeds.
RoadEdge edgeOf(RoadKind kind) {
    // Fields a case does not set keep the RoadEdge defaults: one lane each way, a shoulder of 0.5
    // and traffic allowed. A Highway thus comes to a half width of 3.75 * 0.5 * 4 + 0.5 = 8.
    RoadEdge e;
    e.kind = kind;
    switch (kind) {
        case RoadKind::Country:
            e.laneWidth = 3.5f;
            e.speedLimit = 22;
            break;
        case RoadKind::Ring:
            e.laneWidth = 3.75f;
            e.speedLimit = 26;
            break;
        case RoadKind::Highway:
            e.laneWidth = 3.75f;
            e.lanesForward = e.lanesBackward = 2;
            e.speedLimit = 36;
            break;
        case RoadKind::Street:
            e.laneWidth = 3.0f;
            e.speedLimit = 14;
            break;
        case RoadKind::Taxiway:
            e.laneWidth = 5.0f;
            e.traffic = false;
            e.speedLimit = 20;
            break;
    }
    return e;
}

struct Builder {
    RoadGraph g;

    int node(const std::string& name, Vec2 p, bool lights = false) {
        // Names are unique here: asking again for a known name returns the existing node and
        // ignores the new position and lights.
        const int found = g.findNode(name);
        return found >= 0 ? found : g.addNode(name, p, lights);
    }
    /// An edge between two named nodes through `via` corners, rounded with `radius`.
    int road(const std::string& name, RoadKind kind, const std::string& from, const std::string& to,
             std::vector<Vec2> via = {}, float radius = 0) {
        // Both names must be known, since the results are used directly as indices.
        const int a = g.findNode(from), b = g.findNode(to);
        std::vector<Vec2> w;
        // The end nodes' own positions frame the corners, so the path starts and ends on its
        // junctions. With no corners the radius has no effect.
        w.push_back(flat(g.nodes()[static_cast<size_t>(a)].position));
        w.insert(w.end(), via.begin(), via.end());
        w.push_back(flat(g.nodes()[static_cast<size_t>(b)].position));
        RoadEdge e = edgeOf(kind);
        e.name = name;
        e.from = a;
        e.to = b;
        return g.addEdge(std::move(e), roundedPath(w, radius, kRoadSampleStep));
    }
    int roadPath(const std::string& name, RoadKind kind, const std::string& from,
                 const std::string& to, std::vector<hv::Vector3> path) {
        // For shapes that corners cannot describe. The path is taken as given, so its ends must
        // already match the two nodes.
        RoadEdge e = edgeOf(kind);
        e.name = name;
        e.from = g.findNode(from);
        e.to = g.findNode(to);
        return g.addEdge(std::move(e), std::move(path));
    }
};

std::string villageNode(int x, int z) {
    return "Village" + std::to_string(x) + "_" + std::to_string(z);
}

}  // namespace

RoadGraph buildRoadLayout() {
    Builder b;
    // Fits every ring corner uncut. At the north-east one, a right angle needs 180 units of each
    // leg and the legs are 550 and 250, so the arc runs from (570, 850) to (750, 670).
    const float ringRadius = 180;

    // Junctions of the ring road (a rounded rectangle x -450..750, z -650..850).
    b.node("RingW600", {-450, 600});
    b.node("RingW270", {-450, 270});
    b.node("RingW-400", {-450, -400});
    b.node("RingN-100", {-100, 850});
    b.node("RingN200", {200, 850});
    b.node("RingE600", {750, 600});
    b.node("RingE270", {750, 270});
    b.node("RingE-400", {750, -400});
    b.node("RingS200", {200, -650});

    // The nine ring edges chain end to start, so their forward lanes all circulate the same way:
    // east along the north side, then south along the east side.
    b.road("Ring N", RoadKind::Ring, "RingN-100", "RingN200");
    b.road("Ring NE", RoadKind::Ring, "RingN200", "RingE600", {{750, 850}}, ringRadius);
    b.road("Ring E upper", RoadKind::Ring, "RingE600", "RingE270");
    b.road("Ring E lower", RoadKind::Ring, "RingE270", "RingE-400");
    b.road("Ring SE", RoadKind::Ring, "RingE-400", "RingS200", {{750, -650}}, ringRadius);
    b.road("Ring SW", RoadKind::Ring, "RingS200", "RingW-400", {{-450, -650}}, ringRadius);
    b.road("Ring W lower", RoadKind::Ring, "RingW-400", "RingW270");
    b.road("Ring W upper", RoadKind::Ring, "RingW270", "RingW600");
    b.road("Ring NW", RoadKind::Ring, "RingW600", "RingN-100", {{-450, 850}}, ringRadius);

    // The long northern straight (x -460..1110 at z 1202, 1570 units) with its links to the
    // ring and the connector from the ring's north side.
    b.node("StraightW", {-460, 1202});
    b.node("StraightN-100", {-100, 1202});
    b.node("StraightE", {1110, 1202});
    // The last leg is just 100 long, equal to the radius, and may be used whole, so the curve ends
    // at StraightW already heading along the straight.
    b.road("North-west link", RoadKind::Country, "RingW600", "StraightW",
           {{-560, 600}, {-560, 1202}}, 100);
    b.road("North straight west", RoadKind::Highway, "StraightW", "StraightN-100");
    b.road("North straight", RoadKind::Highway, "StraightN-100", "StraightE");
    b.road("North-east link", RoadKind::Country, "StraightE", "RingE600",
           {{1210, 1202}, {1210, 800}, {1000, 600}}, 100);
    b.road("North connector", RoadKind::Country, "RingN-100", "StraightN-100");

    // Village grid: streets every 90 units; the avenue (x 200) and the main road (z 270) cross
    // at the signalled crossing.
    const int xs[] = {20, 110, 200, 290};
    const int zs[] = {180, 270, 360, 450};
    // Sixteen crossings, named by their coordinates, such as Village200_270, which is the one with
    // traffic lights.
    for (int x : xs)
        for (int z : zs)
            b.node(villageNode(x, z), {static_cast<float>(x), static_cast<float>(z)},
                   x == 200 && z == 270);
    // Three edges in each of four rows, running towards +x. The row at z 270 is built as Country
    // road, the others as Street; a typical name is "Street z180 x20".
    for (int zi = 0; zi < 4; ++zi)
        for (int xi = 0; xi + 1 < 4; ++xi) {
            const bool main = zs[zi] == 270;
            b.road((main ? "Main road " : "Street z") + std::to_string(zs[zi]) + " x" +
                       std::to_string(xs[xi]),
                   main ? RoadKind::Country : RoadKind::Street, villageNode(xs[xi], zs[zi]),
                   villageNode(xs[xi + 1], zs[zi]));
        }
    // The same for the columns, running towards +z, with x 200 as the wider avenue.
    for (int xi = 0; xi < 4; ++xi)
        for (int zi = 0; zi + 1 < 4; ++zi) {
            const bool main = xs[xi] == 200;
            b.road((main ? "Avenue " : "Street x") + std::to_string(xs[xi]) + " z" +
                       std::to_string(zs[zi]),
                   main ? RoadKind::Country : RoadKind::Street, villageNode(xs[xi], zs[zi]),
                   villageNode(xs[xi], zs[zi + 1]));
        }
    // These four continue the grid's main axes out to the ring in the same forward direction, so
    // the avenue runs +z and the main road +x from one side of the ring to the other.
    b.road("Avenue south", RoadKind::Country, "RingS200", villageNode(200, 180));
    b.road("Avenue north", RoadKind::Country, villageNode(200, 450), "RingN200");
    b.road("Main road west", RoadKind::Country, "RingW270", villageNode(20, 270));
    b.road("Main road east", RoadKind::Country, villageNode(290, 270), "RingE270");

    // Across the long bridge to the west bank, the temple loop and the lookout by the lake.
    b.node("WestBank", {-1080, 270});
    b.node("TempleSouth", {-1080, 600});
    b.node("TempleNorth", {-1080, 780});
    b.node("Lookout", {-1000, -380});
    b.road("West road", RoadKind::Country, "RingW270", "WestBank");
    b.road("West bank north", RoadKind::Country, "WestBank", "TempleSouth");
    // Half a circle of radius 90 around z 690, which meets the nodes at z 600 and 780. Compass 180
    // down to 0 passes through 90, the +x side.
    b.roadPath("Temple loop east", RoadKind::Street, "TempleSouth", "TempleNorth",
               arcPath({-1080, 690}, 90, 180, 0, kRoadSampleStep));
    // Starts at 360 rather than 0 so that the sweep down to 180 passes through 270, the -x side,
    // and closes the loop.
    b.roadPath("Temple loop west", RoadKind::Street, "TempleNorth", "TempleSouth",
               arcPath({-1080, 690}, 90, 360, 180, kRoadSampleStep));
    b.road("West bank south", RoadKind::Country, "WestBank", "Lookout", {{-1080, -250}}, 80);

    // The southern country loop: past the lake, the farm and up to the ring's east side.
    b.node("FarmJunction", {200, -1060});
    b.road("Lake road", RoadKind::Country, "RingW-400", "FarmJunction",
           {{-560, -520}, {-560, -920}, {-380, -1060}}, 120);
    b.road("Farm road", RoadKind::Country, "RingS200", "FarmJunction");
    b.road("South road", RoadKind::Country, "FarmJunction", "RingE-400",
           {{620, -1060}, {950, -880}, {950, -400}}, 120);

    // Airfield: the east road ends on the apron; a taxiway joins the runway (x 1030).
    b.node("Apron", {930, 270});
    b.node("RunwayMid", {1030, 270});
    b.node("RunwaySouth", {1030, -250});
    b.node("RunwayNorth", {1030, 500});
    b.road("East road", RoadKind::Country, "RingE270", "Apron");
    b.road("Taxiway", RoadKind::Taxiway, "Apron", "RunwayMid");
    {
        RoadEdge e = edgeOf(RoadKind::Taxiway);
        // Three wide lanes each way: 24 units of concrete.
        e.laneWidth = 4;
        e.lanesForward = e.lanesBackward = 3;
        e.name = "Runway south";
        e.from = b.g.findNode("RunwaySouth");
        e.to = b.g.findNode("RunwayMid");
        // e is passed as a copy so that its settings can serve the northern half too. The path
        // repeats the node positions as plain numbers, so moving a runway node means changing them
        // here as well.
        b.g.addEdge(e, roundedPath({{1030, -250}, {1030, 270}}, 0, kRoadSampleStep));
        e.name = "Runway north";
        e.from = b.g.findNode("RunwayMid");
        e.to = b.g.findNode("RunwayNorth");
        b.g.addEdge(e, roundedPath({{1030, 270}, {1030, 500}}, 0, kRoadSampleStep));
    }

    // Has to follow the last edge, since the index holds pointers into the stored edges.
    b.g.finalize();
    // The graph owns its index through a unique_ptr and cannot be copied, and a member of a local
    // is not moved implicitly. Moving hands over the edge storage itself, so the index's pointers
    // stay valid.
    return std::move(b.g);
}

}  // namespace content::world
