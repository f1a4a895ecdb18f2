/*
 * Checks the world model as data, without drawing it: roads, water, ground heights, the marker,
 * star and landmark tables, and the boxes of the scenery. The tests read one shared model from
 * worldtest::model(), so they need no order among themselves, and each finds its subject by kind,
 * name or fixed coordinates. Those numbers belong to the present layout: moving a road or the lake
 * means changing them here too. Where a later line indexes or divides by a value, an ASSERT comes
 * first, so a broken world ends the test instead of reading out of range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/WorldTestSupport.h"
#include "content/world/Landmarks.h"
#include "content/world/MarkerTable.h"
#include "content/world/RoadHeights.h"
#include "content/world/StarTable.h"
#include "content/world/WorldArt.h"
#include "content/world/WorldBounds.h"
#include "engine/math/Mathf.h"

namespace {

using namespace content::world;
using hv::Vector3;
using worldtest::model;

// Tests a square, not a circle, with its border included. Height is ignored, so callers with a
// flat position may pass 0 for y.
bool insidePlayable(Vector3 p) {
    return std::fabs(p.x) <= kPlayableHalf && std::fabs(p.z) <= kPlayableHalf;
}

TEST(WorldRoads, DefaultSpawnLiesOnTheStraightWithGroundAtItsHeight) {
    const WorldModel& w = model();
    const Vector3 spawn{kDefaultSpawnX, kDefaultSpawnY, kDefaultSpawnZ};
    // The distance counts from the asphalt's edge and is 0 anywhere on the surface, so this alone
    // does not place the spawn on the centre line.
    EXPECT_EQ(w.roads().distanceToRoad(spawn), 0);
    const RoadHit hit = w.roads().nearest(spawn);
    // A negative edge would turn into a huge index in the cast below.
    ASSERT_GE(hit.edge, 0);
    EXPECT_EQ(w.roads().edges()[static_cast<size_t>(hit.edge)].kind, RoadKind::Highway);
    EXPECT_NEAR(w.surfaceHeight(spawn.x, spawn.z), 37.5f, 1.0f);
    EXPECT_NEAR(w.terrain().height(spawn.x, spawn.z), 37.5f, 1.0f);
    // The car's origin (y 38) is just above the asphalt.
    EXPECT_GT(spawn.y, w.surfaceHeight(spawn.x, spawn.z));
}

TEST(WorldRoads, LongStraightIsStraightFlatAndLongEnough) {
    const RoadGraph& g = model().roads();
    float length = 0;
    for (const RoadEdge& e : g.edges()) {
        if (e.kind != RoadKind::Highway) continue;
        // The straight may consist of several edges, so the length is summed over all of them,
        // while flatness is measured within each edge against its own first point.
        length += e.length();
        for (const Vector3& p : e.points) {
            EXPECT_NEAR(p.z, 1202, 0.01f) << e.name;
            EXPECT_NEAR(p.y, e.points.front().y, 0.05f) << e.name;
        }
    }
    EXPECT_GE(length, 1500);
}

TEST(WorldRoads, RingRoadIsAClosedLoop) {
    const RoadGraph& g = model().roads();
    std::vector<int> ring;
    for (size_t i = 0; i < g.edges().size(); ++i)
        if (g.edges()[i].kind == RoadKind::Ring) ring.push_back(static_cast<int>(i));
    ASSERT_GE(ring.size(), 4u);
    // Walk from the first ring edge along ring edges only; it must come back to its start.
    const int start = g.edges()[static_cast<size_t>(ring[0])].from;
    int node = g.edges()[static_cast<size_t>(ring[0])].to;
    std::set<int> used{ring[0]};
    while (node != start) {
        int next = -1;
        // Only edges that start at the current node qualify, so all ring edges must point the same
        // way round. Skipping used ones makes the walk end: each pass either takes a new edge or
        // fails the assertion.
        for (int e : ring)
            if (!used.count(e) && g.edges()[static_cast<size_t>(e)].from == node) next = e;
        ASSERT_GE(next, 0) << "ring broken at node " << g.nodes()[static_cast<size_t>(node)].name;
        used.insert(next);
        node = g.edges()[static_cast<size_t>(next)].to;
    }
    // Returning to the start is not enough: a ring edge left out of the walk would belong to a
    // side branch or a second loop.
    EXPECT_EQ(used.size(), ring.size());
}

TEST(WorldRoads, EdgesMeetTheirNodesAndStayDrivable) {
    const RoadGraph& g = model().roads();
    for (const RoadEdge& e : g.edges()) {
        ASSERT_GE(e.points.size(), 2u) << e.name;
        const Vector3 a = g.nodes()[static_cast<size_t>(e.from)].position;
        const Vector3 b = g.nodes()[static_cast<size_t>(e.to)].position;
        EXPECT_LT(Vector3::distance(e.points.front(), a), 0.05f) << e.name;
        EXPECT_LT(Vector3::distance(e.points.back(), b), 0.05f) << e.name;
        for (size_t i = 1; i < e.points.size(); ++i) {
            // The entries of along match the points by index and must strictly increase, because
            // the step is the divisor of the slope. The limit of 0.15 allows a rise of just under
            // 1.5 over a run of 10.
            const float run = e.along[i] - e.along[i - 1];
            ASSERT_GT(run, 0) << e.name << " at " << i << " of " << e.points.size();
            EXPECT_LT(std::fabs(e.points[i].y - e.points[i - 1].y) / run, 0.15f) << e.name;
        }
    }
}

TEST(WorldRoads, OnlyBridgesCrossWaterAndTheyStandWellAboveIt) {
    const WorldModel& w = model();
    int bridges = 0;
    for (const RoadEdge& e : w.roads().edges()) {
        for (size_t i = 0; i < e.points.size(); ++i) {
            const Vec2 p = flat(e.points[i]);
            if (e.onBridge(e.along[i])) {
                EXPECT_GE(e.points[i].y, kWaterLevel + kMinDeckAboveWater) << e.name;
            } else {
                // Shore distance is positive on land. Asking for more than half the road's width
                // keeps the asphalt's edge dry too, not just its centre line.
                EXPECT_GT(w.water().shoreDistance(p), e.halfWidth()) << e.name << " at " << i;
            }
        }
        for (const BridgeSpan& b : e.bridges) {
            ++bridges;
            EXPECT_GE(b.end - b.start, 200) << "the long bridge";
        }
    }
    EXPECT_EQ(bridges, 1);
}

TEST(WorldRoads, VillageGridHasASignalledFourWayCrossing) {
    const RoadGraph& g = model().roads();
    int village = 0, signalled = 0;
    for (const RoadNode& n : g.nodes()) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        if (n.name.rfind("Village", 0) == 0) ++village;
        if (n.trafficLights) {
            ++signalled;
            EXPECT_EQ(n.edges.size(), 4u);
        }
    }
    EXPECT_EQ(village, 16);
    EXPECT_EQ(signalled, 1);
}

TEST(WorldRoads, DistanceQueriesAndLanes) {
    const RoadGraph& g = model().roads();
    const int e = g.findEdge("Ring E lower");  // x = 750, running south
    ASSERT_GE(e, 0);
    const RoadEdge& edge = g.edges()[static_cast<size_t>(e)];
    struct Case {
        float dx;
        float expected;
    };
    // Offsets from the centre line at x = 750. Within half the width the result is 0, never
    // negative; beyond it, only the part past the edge counts, so half the width plus 12 gives 12,
    // on the west side as on the east.
    for (const Case& c : {Case{0, 0}, Case{edge.halfWidth() - 0.1f, 0},
                          Case{edge.halfWidth() + 5, 5}, Case{-(edge.halfWidth() + 12), 12}})
        EXPECT_NEAR(g.distanceToRoad({750 + c.dx, 0, 0}), c.expected, 0.01f) << c.dx;
    // Heading south, the right-hand lane lies west of the centre line (right of -z is -x).
    const auto south = g.lanePose(e, 300, {0, 0, -1});
    EXPECT_NEAR(south.position.x, 750 - edge.laneWidth / 2, 0.01f);
    EXPECT_NEAR(hv::mathf::deltaAngle(south.yaw, 180), 0, 0.5f);
    const auto north = g.lanePose(e, 300, {0, 0, 1});
    EXPECT_NEAR(north.position.x, 750 + edge.laneWidth / 2, 0.01f);
    // The angles are compared as a difference round the circle, so a yaw of 359.8 is 0.2 away from
    // 0 and passes.
    EXPECT_NEAR(hv::mathf::deltaAngle(north.yaw, 0), 0, 0.5f);
    // Both lanes' paths run the edge's length in their own direction.
    const auto lanes = edge.lanes();
    ASSERT_EQ(lanes.size(), 2u);
    const auto fwd = g.lanePath(e, lanes[0]);
    const auto back = g.lanePath(e, lanes[1]);
    // This edge runs south, so z falls along the first lane, which follows the edge, and rises
    // along the second, which runs against it.
    EXPECT_GT(fwd.front().z, fwd.back().z);
    EXPECT_LT(back.front().z, back.back().z);
}

TEST(WorldTerrain, GroundIsDeterministicAndLevelUnderTheRoads) {
    const WorldModel& w = model();
    WaterLayout water;
    // A second shape built from a fresh water layout must give exactly the same heights. There is
    // no tolerance on purpose: any random or leftover state in the generator would show up here.
    TerrainShape again(water);
    for (Vec2 p : {Vec2{0, 0}, Vec2{-1200, 900}, Vec2{640, -333}, Vec2{1499, -1499}})
        EXPECT_EQ(again.natural(p.x, p.y), w.shape().natural(p.x, p.y));
    // Under the asphalt the ground sits just below the road surface.
    const RoadGraph& g = w.roads();
    for (const RoadEdge& e : g.edges()) {
        for (size_t i = 0; i < e.points.size(); i += 7) {
            // Under a bridge the ground is far below the deck, so the fixed gap between road and
            // ground does not apply there.
            if (e.onBridge(e.along[i])) continue;
            const Vector3 p = e.points[i];
            EXPECT_NEAR(w.terrain().height(p.x, p.z), p.y - TerrainData::kBelowRoad, 0.12f)
                << e.name;
        }
    }
    // Water: the beds lie below the surface, the land around stays above it.
    const auto& river = w.water().centreLine(1);
    const Vector3 mid = river[river.size() / 2];
    EXPECT_LT(w.terrain().height(mid.x, mid.z), kWaterLevel - 2);
    EXPECT_LT(w.terrain().height(w.water().lake().center.x, w.water().lake().center.y),
              kWaterLevel - 2);
    EXPECT_GT(w.terrain().height(0, 0), kWaterLevel + 3);
}

TEST(WorldMarkers, TableHoldsTheCatalogueInOrderWithItsValues) {
    const auto& t = markerTable();
    // IDs run from 1 without gaps, so the entry for an ID is at index ID - 1. The lookups below
    // depend on this: t[3] is marker 4 and t[10] is marker 11.
    for (size_t i = 0; i < t.size(); ++i)
        EXPECT_EQ(t[i].ID, static_cast<int>(i) + 1);
    for (int id : {10, 22})
        EXPECT_NEAR(t[static_cast<size_t>(id - 1)].Speed_M, 77.42f, 0.01f);
    for (const MarkerPlacement& m : t) {
        if (m.ID != 10 && m.ID != 22) {
            EXPECT_EQ(m.Speed_M, 0) << m.ID;
        }
    }
    EXPECT_STREQ(t[3].landmark, "Church");   // 巡逻教堂
    EXPECT_STREQ(t[10].landmark, "Bridge");  // 错误的方式
    EXPECT_STREQ(t[15].landmark, "Temple");  // Police Slalom Temple
}

TEST(WorldMarkers, PointsLieOnLanesInsideThePlayableSquareAndOutsideEveryTrigger) {
    const WorldModel& w = model();
    const auto markers = resolveMarkers(w);
    ASSERT_EQ(markers.size(), 25u);
    // Turns the offset back by the marker's yaw so that the trigger becomes an upright box along
    // the axes, then compares it with half the size plus a margin of 1. A trigger 8 wide would
    // thus reach 5 from its centre. Height is left out.
    auto insideTrigger = [&](const ResolvedMarker& m, Vector3 p) {
        const Vector3 local = hv::Quaternion::inverse(hv::Quaternion::euler(0, m.marker.yaw, 0)) *
                              (p - m.marker.position);
        return std::fabs(local.x) < kMarkerTriggerSize[0] / 2 + 1 &&
               std::fabs(local.z) < kMarkerTriggerSize[2] / 2 + 1;
    };
    for (const ResolvedMarker& m : markers) {
        const int id = m.placement->ID;
        for (const Pose& p : {m.spawnStart, m.reSpawn}) {
            EXPECT_TRUE(insidePlayable(p.position)) << id;
            EXPECT_LE(w.roads().distanceToRoad(p.position), 0) << id;
            EXPECT_LE(w.roads().nearest(p.position).distance, 3) << id;
            EXPECT_NEAR(p.position.y, w.surfaceHeight(p.position.x, p.position.z), 0.05f) << id;
            // The marker itself is included: a car must not be placed inside the trigger it
            // belongs to either.
            for (const ResolvedMarker& other : markers)
                EXPECT_FALSE(insideTrigger(other, p.position))
                    << id << " stands in the trigger of " << other.placement->ID;
        }
        // The marker stands beside its road, its trigger reaching the asphalt's edge.
        EXPECT_TRUE(insidePlayable(m.marker.position)) << id;
        const float d = w.roads().distanceToRoad(m.marker.position);
        // Bounds the marker from both sides: more than 1 off the asphalt, yet near enough for its
        // trigger to reach the road. With a trigger 10 wide, the distance must lie between 1 and
        // 5.5.
        EXPECT_GT(d, 1) << id;
        EXPECT_LT(d, kMarkerTriggerSize[0] / 2 + 0.5f) << id;
        for (const ResolvedMarker& other : markers) {
            // Compared with itself, a marker would be at distance 0 and fail.
            if (&other == &m) continue;
            EXPECT_GT(Vector3::distance(m.marker.position, other.marker.position), 30)
                << id << " and " << other.placement->ID;
        }
    }
}

TEST(WorldStarsAndLandmarks, PlacesAreInsideTheWorldAndOffTheWater) {
    const WorldModel& w = model();
    std::set<int> ids;
    for (const StarPlacement& s : starTable()) {
        ids.insert(s.ID);
        // These positions are flat, so their y is the world's z.
        EXPECT_TRUE(insidePlayable({s.position.x, 0, s.position.y})) << s.ID;
        EXPECT_GT(w.water().shoreDistance(s.position), 0) << s.ID;
    }
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    std::set<std::string> names;
    for (const Landmark& l : landmarks()) {
        // The insertion reports false for a name already present. Landmarks are looked up by name,
        // so each name must be unique.
        EXPECT_TRUE(names.insert(l.name).second) << l.name;
        EXPECT_TRUE(insidePlayable({l.position.x, 0, l.position.y})) << l.name;
    }
    for (const char* needed : {"Church", "Temple", "Farm", "SheepPen", "Airfield", "CrashSite",
                               "AccidentSite", "ParkingLot", "Bridge", "TrafficLights"})
        EXPECT_TRUE(names.count(needed)) << needed;
    // Every marker names a landmark or one of the radars.
    for (const MarkerPlacement& m : markerTable()) {
        const std::string_view l = m.landmark;
        EXPECT_TRUE(findLandmark(l) || l.substr(0, 5) == "Radar") << m.ID;
    }
}

}  // namespace

namespace {

TEST(WorldScenery, NothingSolidStandsOnTheRoadsOrTheMarkerPoints) {
    using namespace content::world;
    const WorldModel& w = worldtest::model();
    const WorldArt art(w);
    // Minimum counts come first, since empty lists would let the loops below pass without checking
    // a single box.
    ASSERT_GT(art.solids.size(), 80u);
    size_t trunks = 0;
    for (const auto& [chunk, list] : art.trunks)
        trunks += list.size();
    ASSERT_GT(trunks, 1000u);
    // Points over the box's footprint, no more than 4 units apart.
    auto footprint = [](const BoxSpec& b) {
        const hv::Quaternion q = hv::Quaternion::euler(0, b.yawDeg, 0);
        std::vector<hv::Vector3> pts;
        // At least one step per side, so the divisions below never divide by zero. A side of 10
        // gets 3 steps of 3.33, and a side of 0.5 gets 1 step, which samples just its two ends.
        const int nx = 1 + static_cast<int>(b.size.x / 4), nz = 1 + static_cast<int>(b.size.z / 4);
        // Both ends are included, so the fractions run from -0.5 to 0.5 and the corners of the box
        // are sampled as well.
        for (int i = 0; i <= nx; ++i)
            for (int k = 0; k <= nz; ++k)
                pts.push_back(b.center +
                              q * hv::Vector3{(static_cast<float>(i) / nx - 0.5f) * b.size.x, 0,
                                              (static_cast<float>(k) / nz - 0.5f) * b.size.z});
        return pts;
    };
    std::vector<hv::Vector3> points;
    for (const ResolvedMarker& m : art.markers)
        for (const Pose& p : {m.marker, m.spawnStart, m.reSpawn})
            points.push_back(p.position);
    // Planar distance from p to the outside of the box's footprint.
    auto outside = [](const BoxSpec& b, hv::Vector3 p) {
        const hv::Vector3 local =
            hv::Quaternion::inverse(hv::Quaternion::euler(0, b.yawDeg, 0)) * (p - b.center);
        // Along an axis where the point lies within the box, the gap is 0. For a box 4 by 2 and a
        // local point (5, 0, 5), the gaps are 3 and 4, so the distance is 5; a point inside gives
        // 0.
        const float dx = std::max(std::fabs(local.x) - b.size.x / 2, 0.0f);
        const float dz = std::max(std::fabs(local.z) - b.size.z / 2, 0.0f);
        return std::sqrt(dx * dx + dz * dz);
    };
    // Roads are tested against sampled footprint points, because the road query takes a single
    // point. Marker points are tested against the exact rectangle, so a large box cannot slip past
    // them between samples.
    auto check = [&](const BoxSpec& b, const char* what) {
        for (const hv::Vector3& p : footprint(b))
            EXPECT_GT(w.roads().distanceToRoad(p), 0.3f)
                << what << " at " << b.center.x << ", " << b.center.z;
        for (const hv::Vector3& p : points)
            EXPECT_GT(outside(b, p), 2) << what << " at " << b.center.x << ", " << b.center.z;
    };
    for (const BoxSpec& b : art.solids)
        check(b, "solid");
    for (const auto& [chunk, list] : art.trunks)
        for (const BoxSpec& b : list)
            check(b, "tree");
}

}  // namespace
