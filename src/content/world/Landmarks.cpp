/*
 * Places the world's fixed sights by hand: a table of named spots, and builders that turn
 * hard-coded ground points into models, colliders, clearings and named groups. buildLandmarks ties
 * the world, the model library and the output into one Placer and hands it to a function per
 * place. Points are dropped on the world's surface, and roadside spots are worked out from the
 * road graph. Table and builders share no data, so moving the church, say, means changing its
 * numbers in both.
 */
#include "content/world/Landmarks.h"

#include <cmath>
#include <cstring>

#include "content/art/Palette.h"
#include "content/art/ShapeKit.h"
#include "content/world/SignRoutes.h"
#include "engine/math/Mathf.h"

namespace content::world {

using art::Model;
using hv::Vector3;

const std::vector<Landmark>& landmarks() {
    // Built on the first call and kept until the program ends, so the pointers findLandmark
    // returns stay good.
    static const std::vector<Landmark> table = {
        {"Village", {155, 315}, 0, "village of streets every 90 units around the crossing"},
        {"TrafficLights", {200, 270}, 0, "signalled crossing of the avenue and the main road"},
        {"Church", {155, 400}, 0, "church with its tower facing the street z 450"},
        {"ChurchSquare", {155, 432}, 0, "square in front of the church"},
        {"ParkingLot", {65, 225}, 0, "parking lot of the village, 56 x 56"},
        {"Temple", {-1080, 690}, 180, "temple on its hill inside the temple loop road"},
        {"TempleGate", {-1080, 628}, 0, "gate between the loop road and the temple"},
        {"Bridge", {-780, 270}, 270, "long bridge of the west road over the river"},
        {"WestBank", {-1080, 270}, 0, "junction on the west bank"},
        {"Lake", {-850, -800}, 0, "lake fed by the river"},
        {"Lookout", {-1000, -380}, 0, "end of the west bank road above the lake"},
        {"Farm", {110, -900}, 90, "farm yard west of the farm road"},
        {"FarmHouse", {165, -880}, 90, "farm house facing the farm road"},
        {"Barn", {108, -935}, 90, "barn"},
        {"SheepPen", {68, -872}, 0, "fenced sheep pen, gate to the east"},
        {"Airfield", {985, 125}, 0, "airfield: runway x 1030, z -250..500"},
        {"Apron", {963, 270}, 90, "apron in front of the hangar"},
        {"Hangar", {962, 380}, 90, "hangar open toward the runway"},
        {"ControlTower", {955, 180}, 0, "control tower"},
        {"CrashSite", {1030, -640}, 200, "crashed plane in the field south of the airfield"},
        {"AccidentSite", {1112, 693}, 40, "car accident beside the north-east link"},
        {"NorthStraight", {325, 1202}, 90, "long straight, x -460..1110 at z 1202"},
        {"RingRoad", {150, 100}, 0, "ring road, x -450..750, z -650..850"},
        {"SouthHamlet", {600, -1060}, 0, "hamlet on the south road"},
        {"WestHamlet", {-1080, 330}, 0, "hamlet on the west bank"},
    };
    return table;
}

const Landmark* findLandmark(std::string_view name) {
    for (const Landmark& l : landmarks())
        if (name == l.name) return &l;
    return nullptr;
}

namespace {

struct Placer {
    const WorldModel& world;
    const art::ModelLibrary& lib;
    SceneryOut& out;

    // A Vec2 here is a map point: its y is the world's z, and the height comes from the surface.
    Vector3 ground(Vec2 p) const { return world.onSurface(p.x, p.y); }

    /// A solid box for a placed model, from its footprint in its own space.
    void solid(Vector3 pos, float yaw, Vector3 localCenter, Vector3 size) {
        // Only the centre offset is turned here; the size stays in the model's own axes and the
        // yaw goes along with the box.
        const Vector3 c = hv::Quaternion::euler(0, yaw, 0) * localCenter;
        out.solids.push_back({pos + c, size, yaw});
    }

    void put(Model m, Vec2 p, float yaw, Vector3 scale = Vector3::one(), Vector3 tilt = {}) {
        out.place(lib, m, ground(p), yaw, scale, tilt);
    }

    /// A building with its collider and a clearing around it.
    void building(Model m, Vec2 p, float yaw) {
        const Vector3 pos = ground(p);
        out.place(lib, m, pos, yaw);
        const hv::Bounds b = lib.get(m).bounds();
        solid(pos, yaw, {b.center.x, b.center.y, b.center.z},
              {b.size().x * 0.95f, b.size().y, b.size().z * 0.95f});
        // More than half the longer side plus a margin: a 10 by 14 footprint gives 0.6 * 14 + 3 =
        // 11.4.
        out.clearings.push_back({p, 0.6f * std::max(b.size().x, b.size().z) + 3});
    }

    /// A point beside a road: `side` +1 right of the edge's direction, -1 left, `setback`
    /// beyond the asphalt; `facing` gives the yaw that looks back at the road.
    Vec2 beside(const char* edgeName, float along, float side, float setback, float& facing) {
        const RoadGraph& g = world.roads();
        // The name has to exist in the road graph, because the index found is used for lookups as
        // it comes. Renaming a road means changing the strings passed here too.
        const int e = g.findEdge(edgeName);
        const Vector3 c = g.pointAt(e, along);
        const Vector3 r = rightOf(g.tangentAt(e, along));
        const float d = g.edges()[static_cast<size_t>(e)].halfWidth() + setback;
        facing = yawOf(r * -side);
        return flat(c + r * (side * d));
    }

    // The setback runs to the model's origin, not to its front wall, so it has to leave room for
    // the part of the building that stands out toward the road.
    void roadside(Model m, const char* edgeName, float along, float side, float setback) {
        float yaw;
        const Vec2 p = beside(edgeName, along, side, setback, yaw);
        building(m, p, yaw);
    }
};

// Fills seven of the nine blocks between the street lines, each with two buildings along either z
// side and one on either x side, around a tree in the middle.
void village(Placer& pl) {
    static const float xs[] = {20, 110, 200, 290};
    static const float zs[] = {180, 270, 360, 450};
    const Model houses[] = {Model::HouseA, Model::HouseB, Model::HouseC, Model::HouseD};
    int pick = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if ((i == 0 && j == 0) || (i == 1 && j == 2)) continue;  // parking lot, church
            const float x0 = xs[i], x1 = xs[i + 1], z0 = zs[j], z1 = zs[j + 1];
            const float cx = (x0 + x1) / 2, cz = (z0 + z1) / 2;
            const float m = 9.5f;  // street half-width and front garden
            auto next = [&]() { return houses[(pick++) % 4]; };
            // Blocks touching the line z 270 get shops on that side, which leave the house cycle
            // where it was. The compare is exact, so a change to that value in zs must be made
            // here too.
            const bool southMain = z0 == 270, northMain = z1 == 270;
            for (float dx : {-20.0f, 20.0f}) {
                pl.building(northMain ? Model::Shop : next(), {cx + dx, z1 - m - 5}, 0);
                pl.building(southMain ? Model::Shop : next(), {cx + dx, z0 + m + 5}, 180);
            }
            pl.building(next(), {x1 - m - 5, cz}, 90);
            pl.building(next(), {x0 + m + 5, cz}, 270);
            // The running house count doubles as a source of varied yaws: the first block built
            // ends with pick at 4, so its tree is turned 188 degrees.
            pl.put(Model::BroadTree, {cx, cz}, static_cast<float>(pick * 47 % 360));
            pl.out.trunks.push_back({pl.ground({cx, cz}) + Vector3{0, 1.5f, 0}, {0.7f, 3, 0.7f}});
        }
    }
    // Outskirts along the roads into the village.
    for (float a : {330.0f, 365.0f, 400.0f, 435.0f}) {
        pl.roadside(houses[(pick++) % 4], "Main road west", a, 1, 8);
        pl.roadside(houses[(pick++) % 4], "Main road west", a + 12, -1, 8);
    }
    for (float a : {740.0f, 775.0f})
        pl.roadside(houses[(pick++) % 4], "Avenue south", a, -1, 8);
    for (float a : {60.0f, 95.0f})
        pl.roadside(houses[(pick++) % 4], "Avenue north", a, 1, 8);
    // Street lamps and benches.
    const RoadGraph& g = pl.world.roads();
    for (const RoadEdge& e : g.edges()) {
        if (e.kind != RoadKind::Street || e.name.rfind("Temple", 0) == 0) continue;
        float yaw;
        const Vec2 p = pl.beside(e.name.c_str(), e.length() * 0.5f, 1, 1.2f, yaw);
        pl.put(Model::LampPost, p, yaw + 90);
        pl.solid(pl.ground(p), 0, {0, 2.5f, 0}, {0.3f, 5, 0.3f});
    }
}

void church(Placer& pl) {
    pl.building(Model::Church, {155, 400}, 0);
    // The tower is taller than the nave: a second collider.
    pl.solid(pl.ground({155, 400}), 0, {0, 15, 12}, {6, 30, 6});
    // The benches stand where the church patrol lays out its cones: a group it can hide.
    auto& benches = pl.out.group("ChurchSquareBenches");
    for (float x : {135.0f, 175.0f}) {
        benches.push_back({Model::Bench, pl.ground({x, 428}), 0, {}});
        pl.put(Model::LampPost, {x, 436}, 90);
    }
    pl.put(Model::BroadTree, {128, 372}, 30);
    pl.put(Model::BroadTree, {182, 372}, 200);
}

void parkingLot(Placer& pl) {
    const Vec2 c{65, 225};
    // Lifted 0.03 above the ground so that the two flat surfaces do not flicker through each
    // other; the stall lines go 0.01 higher again for the same reason.
    const Vector3 base = pl.ground(c) + Vector3{0, 0.03f, 0};
    for (hv::MeshBuilder* b : pl.out.bothLevelsAt(base)) {
        art::ShapeKit level(*b);
        level.at(base).color(art::palette::kAsphaltLight).decal({}, 56, 56);
        level.at({});
    }
    // The stalls' lines only near by.
    art::ShapeKit k(pl.out.batch.builderAt(base));
    k.at(base).color(art::palette::kLineWhite);
    for (int i = 0; i <= 8; ++i) {
        const float x = -24 + 6.0f * static_cast<float>(i);
        k.decal({x, 0.01f, 16}, 0.15f, 12);
        k.decal({x, 0.01f, -16}, 0.15f, 12);
    }
    k.at({});
    auto& cars = pl.out.group("ParkingCars");
    const float stalls[] = {-21, -15, -3, 9, 15};
    int i = 0;
    for (float x : stalls) {
        cars.push_back({Model::Car, pl.ground({c.x + x, c.y + 16}), 180, {}});
        if (i++ % 2 == 0) cars.push_back({Model::Car, pl.ground({c.x + x + 3, c.y - 16}), 0, {}});
    }
    pl.out.clearings.push_back({c, 40});
}

void temple(Placer& pl) {
    pl.building(Model::Temple, {-1080, 690}, 180);
    pl.building(Model::TempleGate, {-1080, 628}, 0);
    for (float dx : {-14.0f, 14.0f})
        pl.put(Model::LampPost, {-1080 + dx, 650}, 0);
    pl.out.clearings.push_back({{-1080, 690}, 100});
    // A ring of old trees around the loop road.
    for (int i = 0; i < 14; ++i) {
        const float a = 2 * hv::mathf::PI * static_cast<float>(i) / 14 + 0.2f;
        const Vec2 p{-1080 + 112 * std::sin(a), 690 + 112 * std::cos(a)};
        if (std::fabs(p.x + 1080) < 15 && p.y < 690) continue;  // the road to the south
        pl.put(i % 3 == 0 ? Model::Pine : Model::BroadTree, p, static_cast<float>(i * 33));
        pl.out.trunks.push_back({pl.ground(p) + Vector3{0, 1.5f, 0}, {0.7f, 3, 0.7f}});
    }
}

void fenceLine(Placer& pl, Model m, Vec2 a, Vec2 b, float section) {
    const float len = (b - a).magnitude();
    // Rounds to whole sections, at least one, and then stretches or squeezes them to fit: 11 units
    // of 3-unit sections give 4 pieces of 2.75, scaled by 0.917.
    const int n = std::max(1, static_cast<int>(std::round(len / section)));
    const Vec2 d = (b - a) / static_cast<float>(n);
    // Sections run along their own x axis while yawOf aims the z axis, hence the quarter turn
    // back; the collider below is long in z and takes the yaw without it.
    const float yaw = yawOf({d.x, 0, d.y}) - 90;
    const float scale = d.magnitude() / section;
    for (int i = 0; i < n; ++i)
        pl.put(m, a + d * static_cast<float>(i), yaw, {scale, 1, 1});
    // One box covers the whole line at the ground height of its midpoint, whereas each section
    // takes its own height, so a line should run over fairly level ground.
    const Vec2 mid = (a + b) * 0.5f;
    pl.solid(pl.ground(mid), yawOf({d.x, 0, d.y}), {0, 0.6f, 0}, {0.2f, 1.2f, len});
}

void farm(Placer& pl) {
    pl.building(Model::FarmHouse, {165, -880}, 90);
    pl.building(Model::Barn, {108, -935}, 90);
    pl.building(Model::Silo, {140, -968}, 0);
    for (int i = 0; i < 5; ++i)
        pl.put(Model::HayBale, {128 + 3.0f * static_cast<float>(i), -905 + (i % 2) * 2.0f},
               static_cast<float>(i * 20));
    // Sheep pen: 36 × 30 with a gate gap on the east side.
    const float x0 = 50, x1 = 86, z0 = -887, z1 = -857;
    fenceLine(pl, Model::PenFence, {x0, z0}, {x1, z0}, 3);
    fenceLine(pl, Model::PenFence, {x0, z1}, {x1, z1}, 3);
    fenceLine(pl, Model::PenFence, {x0, z0}, {x0, z1}, 3);
    // The east side is two runs, ending at -876 and starting again at -868: the 8 units between
    // them have neither fence nor collider and form the gate.
    fenceLine(pl, Model::PenFence, {x1, z0}, {x1, -876}, 3);
    fenceLine(pl, Model::PenFence, {x1, -868}, {x1, z1}, 3);
    // Field fences along the farm road.
    fenceLine(pl, Model::FenceSection, {240, -700}, {240, -995}, 4);
    fenceLine(pl, Model::FenceSection, {-70, -690}, {-70, -910}, 4);
    pl.out.clearings.push_back({{110, -900}, 80});
}

void airfield(Placer& pl) {
    const Vec2 apron{963, 270};
    for (hv::MeshBuilder* b : pl.out.bothLevelsAt(pl.ground(apron))) {
        art::ShapeKit k(*b);
        k.at(pl.ground(apron) + Vector3{0, 0.03f, 0})
            .color(art::palette::kConcrete)
            .decal({}, 60, 160);
        k.at({});
    }
    pl.building(Model::Hangar, {962, 380}, 90);
    pl.building(Model::ControlTower, {955, 180}, 0);
    pl.put(Model::Windsock, {1058, 460}, 0);
    auto& planes = pl.out.group("ApronPlanes");
    planes.push_back({Model::Plane, pl.ground({978, 305}), 90, {}});
    planes.push_back({Model::Plane, pl.ground({978, 240}), 90, {}});
    // The field is long in z, so three clearings strung out from -150 to 400 serve it instead of
    // one huge one.
    pl.out.clearings.push_back({{985, 125}, 120});
    pl.out.clearings.push_back({{985, 400}, 120});
    pl.out.clearings.push_back({{1030, -150}, 110});
}

void crashSite(Placer& pl) {
    const Vec2 c{1030, -640};
    pl.put(Model::PlaneFuselageWreck, c, 200, Vector3::one(), {12, 0, 25});
    // The collider follows the wreck's yaw but not its tilt, so it stays an upright box.
    pl.solid(pl.ground(c), 200, {0, 1.2f, 0}, {2, 2.4f, 9});
    pl.put(Model::PlaneWingWreck, {c.x + 14, c.y + 10}, 120, Vector3::one(), {0, 0, 10});
    for (int i = 0; i < 6; ++i) {
        // Steps of 1.1 radians take the six cones nearly all the way round: the last stands at
        // 5.5, leaving a gap of about 0.78 to the first.
        const float a = static_cast<float>(i) * 1.1f;
        pl.put(Model::Cone, {c.x + 16 * std::cos(a), c.y + 16 * std::sin(a)}, 0);
    }
    pl.out.clearings.push_back({c, 35});
}

void accident(Placer& pl) {
    // Two wrecks off the road on the outside of the north-east link, cones along its edge.
    const Vec2 c{1112, 693};
    pl.put(Model::CarWreck, c, 40, Vector3::one(), {0, 0, 70});
    pl.solid(pl.ground(c), 40, {0, 0.8f, 0}, {1.8f, 1.6f, 4.2f});
    const Vec2 second{1118, 686};
    pl.put(Model::CarWreck, second, 130, Vector3::one(), {0, 0, 0});
    pl.solid(pl.ground(second), 130, {0, 0.7f, 0}, {1.8f, 1.4f, 4.2f});
    for (int i = 0; i < 4; ++i)
        pl.put(Model::Cone,
               {c.x - 12 + 2.5f * static_cast<float>(i), c.y + 12 - 2.2f * static_cast<float>(i)},
               0);
    pl.out.clearings.push_back({c, 25});
}

void hamlets(Placer& pl) {
    const Model houses[] = {Model::HouseB, Model::HouseA, Model::FarmHouse, Model::HouseC};
    int pick = 0;
    for (float a : {380.0f, 415.0f, 450.0f}) {
        pl.roadside(houses[(pick++) % 4], "South road", a, 1, 9);
        pl.roadside(houses[(pick++) % 4], "South road", a + 15, -1, 9);
    }
    for (float a : {40.0f, 75.0f, 110.0f})
        pl.roadside(houses[(pick++) % 4], "West bank north", a, 1, 9);
    pl.roadside(Model::HouseB, "West bank north", 60, -1, 9);
    pl.roadside(Model::HouseA, "Lake road", 260, 1, 14);
}

void signs(Placer& pl) {
    const RoadGraph& g = pl.world.roads();
    for (const RoadNode& n : g.nodes()) {
        // Only junctions of exactly three roads without traffic lights get a sign, and at most
        // one: the break below stops at the first edge that qualifies, so the order of the node's
        // edges decides which road it is.
        if (n.edges.size() != 3 || n.trafficLights) continue;
        // A direction sign at the mouth of each side road of a T junction.
        for (int id : n.edges) {
            const RoadEdge& e = g.edges()[static_cast<size_t>(id)];
            if (e.kind == RoadKind::Street || e.kind == RoadKind::Taxiway) continue;
            // Comparing addresses works because n is a reference into the same node list; a copy
            // of the node would never match and would spoil the index worked out below.
            const bool atStart = &g.nodes()[static_cast<size_t>(e.from)] == &n;
            const float along = atStart ? 18 : e.length() - 18;
            // At the shortest length allowed, 40, the sign stands 18 from this junction and 22
            // from the far end, so it is always nearer to its own.
            if (e.length() < 40) continue;
            float yaw;
            // The side flips with the edge's direction, so that the sign stands on the right of a
            // driver leaving the junction either way.
            const Vec2 p = pl.beside(e.name.c_str(), along, atStart ? 1.0f : -1.0f, 1.5f, yaw);
            pl.put(Model::RoadSign, p, yaw);
            // The text goes to the newest sign face, so nothing else may be placed between the put
            // above and this assignment. The direction handed over is the way a reader looks,
            // opposite to the sign's own facing.
            const int junction = static_cast<int>(&n - g.nodes().data());
            pl.out.signFaces.back().text =
                directionSignText(g, junction, id, directionOf(yaw) * -1.0f, signPlaces());
            break;
        }
    }
    // Speed signs where the straight begins.
    float yaw = 0;
    const Vec2 west = pl.beside("North straight west", 20, 1, 1.5f, yaw);
    pl.put(Model::SpeedSign, west, yaw);
    const Vec2 east = pl.beside("North straight", 1190, -1, 1.5f, yaw);
    pl.put(Model::SpeedSign, east, yaw);
}

}  // namespace

void buildLandmarks(const WorldModel& world, const art::ModelLibrary& lib, SceneryOut& out) {
    Placer pl{world, lib, out};
    village(pl);
    church(pl);
    parkingLot(pl);
    temple(pl);
    farm(pl);
    airfield(pl);
    crashSite(pl);
    accident(pl);
    hamlets(pl);
    signs(pl);
}

}  // namespace content::world
