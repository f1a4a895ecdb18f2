/*
 * Holds the mission markers as data and turns their rough road spots into exact poses in a given
 * world. The table gives approximate points with a heading; snapToLane moves such a point onto the
 * lane that runs that way, and resolveMarkers does this for a row's three spots, then shifts the
 * marker itself from the road to the verge. The table does not depend on the world, so a change to
 * the roads moves the resolved poses without an edit here, as long as the spots stay close to the
 * roads they mean.
 */
#include "content/world/MarkerTable.h"

namespace content::world {

// Yaw: 0 north (+z), 90 east (+x), 180 south, 270 west.
const std::array<MarkerPlacement, 25>& markerTable() {
    // Created on the first call and kept until the program ends, so pointers to its rows stay
    // valid. The values are matched to the fields by position, and trailing fields left out take
    // their defaults. A row that sets only the hidden objects must therefore spell out the camera
    // angle and speed before them, as ID 4 does with 12 and 0. A missing row would still compile
    // and leave a default entry with ID 1 at the end.
    static const std::array<MarkerPlacement, 25> table = {{
        {1,
         "Emergency run to the car accident",
         "AccidentSite",
         {750, 480, 0},
         {750, 430, 0},
         {750, 520, 0}},
        {2,
         "Speed radar 1 on the north straight",
         "Radar1",
         {560, 1202, 90},
         {640, 1202, 90},
         {600, 1202, 90}},
        {3,
         "Helicopter chase from the airfield",
         "Airfield",
         {840, 270, 90},
         {905, 270, 90},
         {880, 270, 90},
         8},
        {4,
         "Patrol around the church",
         "Church",
         {110, 405, 0},
         {110, 380, 0},
         {110, 440, 0},
         12,
         0,
         {"ChurchSquareBenches", nullptr}},
        {5,
         "Escort the president from the village",
         "Village",
         {-200, 270, 90},
         {-150, 270, 90},
         {-160, 270, 90}},
        {6,
         "Race on the ring road",
         "RingRoad",
         {0, -650, 270},
         {-50, -650, 270},
         {-40, -650, 270}},
        {7,
         "Animals crossing the lake road",
         "Lake",
         {-560, -700, 180},
         {-560, -640, 180},
         {-560, -740, 180}},
        {8,
         "Chase the wolves away from the farm",
         "Farm",
         {200, -820, 180},
         {200, -880, 180},
         {200, -850, 180},
         16},
        {9,
         "Speed radar 2 on the ring",
         "Radar2",
         {480, -650, 270},
         {420, -650, 270},
         {440, -650, 270}},
        {10,
         "High-speed patrol on the north straight",
         "NorthStraight",
         {-250, 1202, 90},
         {-400, 1202, 90},
         {-210, 1202, 90},
         10,
         kHighSpeedPatrol},
        {11,
         "Wrong way over the long bridge",
         "Bridge",
         {-560, 270, 270},
         {-610, 270, 270},
         {-530, 270, 90}},
        {12,
         "Stop the gangsters on the ring",
         "RingRoad",
         {-450, 450, 0},
         {-450, 500, 0},
         {-450, 490, 0}},
        {13,
         "Stop the gangsters, second gang",
         "RingRoad",
         {-450, -150, 180},
         {-450, -200, 180},
         {-450, -190, 180}},
        {14,
         "Helicopter chase along the lake",
         "Lake",
         {-100, -1060, 90},
         {-60, -1060, 90},
         {-60, -1060, 90},
         8},
        {15,
         "Speed radar 3 on the avenue",
         "Radar3",
         {200, -150, 0},
         {200, -80, 0},
         {200, -110, 0}},
        {16,
         "Slalom around the temple",
         "Temple",
         {-1080, 560, 0},
         {-1080, 585, 0},
         {-1080, 520, 180}},
        {17,
         "Escort the president, second run",
         "RingRoad",
         {750, -150, 180},
         {750, -200, 180},
         {750, -190, 180}},
        {18,
         "Obstacle course to the parking lot",
         "ParkingLot",
         {20, 225, 0},
         {20, 195, 0},
         {20, 255, 0},
         12,
         0,
         {"ParkingCars", nullptr}},
        {19,
         "Animals crossing the south road",
         "SouthHamlet",
         {450, -1060, 90},
         {500, -1060, 90},
         {490, -1060, 90}},
        {20,
         "Emergency run to the crashed plane",
         "CrashSite",
         {450, 270, 90},
         {500, 270, 90},
         {490, 270, 90}},
        {21,
         "Red-light runner at the crossing",
         "TrafficLights",
         {200, 600, 180},
         // Just short of the crossing, where the red-light runner comes by.
         {200, 345, 180},
         {200, 640, 180}},
        {22,
         "High-speed patrol, eastern start",
         "NorthStraight",
         {850, 1202, 270},
         {1050, 1202, 270},
         {810, 1202, 270},
         10,
         kHighSpeedPatrol},
        {23,
         "Obstacle course on the airfield",
         "Apron",
         {1030, 150, 180},
         {1030, 110, 180},
         {1030, 200, 180},
         12,
         0,
         {"ApronPlanes", nullptr}},
        {24,
         "Helicopter chase from the north connector",
         "NorthStraight",
         {-100, 1000, 0},
         {-100, 1060, 0},
         {-100, 1040, 0},
         8},
        {25,
         "Clear the west bank road",
         "Lookout",
         {-1080, 150, 180},
         {-1080, 80, 180},
         {-1080, 190, 0}},
    }};
    return table;
}

// Looks up the nearest road point, then asks the graph for the lane pose at that distance along
// the edge. The spot's yaw only selects the direction of travel; the yaw returned is the lane's
// own, so a rough heading is enough. The marker and respawn spots of ID 11, with yaws 270 and 90,
// ask for opposite directions in this way.
Pose snapToLane(const WorldModel& world, const RoadSpot& spot, int* edgeOut) {
    const RoadGraph& g = world.roads();
    const RoadHit hit = g.nearest({spot.x, 0, spot.z}, 80);
    // Written before the check below, so the caller gets a negative edge when no road was found.
    if (edgeOut) *edgeOut = hit.edge;
    // With no road within 80 units the spot stays where it is, set on the surface with its own
    // yaw.
    if (hit.edge < 0) return {world.onSurface(spot.x, spot.z), spot.yaw};
    const RoadGraph::LanePose lane = g.lanePose(hit.edge, hit.along, directionOf(spot.yaw));
    return {lane.position, lane.yaw};
}

// Returns one entry per table row, in table order. Each entry points back into the table instead
// of copying the row.
std::vector<ResolvedMarker> resolveMarkers(const WorldModel& world) {
    const RoadGraph& g = world.roads();
    std::vector<ResolvedMarker> out;
    for (const MarkerPlacement& m : markerTable()) {
        ResolvedMarker r;
        r.placement = &m;
        // r.edge records the edge found from the table's spot, not the one from the second search
        // below.
        const Pose lane = snapToLane(world, m.marker, &r.edge);
        const hv::Vector3 dir = directionOf(lane.yaw);
        // The lane pose lies to one side of the road, so a second search from it recovers the
        // centre-line point, from which the verge is measured.
        const RoadHit hit = g.nearest(lane.position, 20);
        // The edge is used directly as an index, so every marker spot in the table has to lie near
        // a road.
        const RoadEdge& e = g.edges()[static_cast<size_t>(hit.edge)];
        const hv::Vector3 centre = hit.point;
        // Right is taken from the direction of travel. With a half width of 5 the marker's centre
        // is 9.5 from the centre line. The setback of 4.5 is half the trigger's width of 9, so the
        // trigger begins just where the asphalt ends.
        const hv::Vector3 p = centre + rightOf(dir) * (e.halfWidth() + kMarkerSetback);
        // The height is read again at the shifted point, since the verge can lie higher or lower
        // than the road.
        r.marker = {world.onSurface(p.x, p.z), lane.yaw};
        // The car's two places stay on the lane itself, without the setback.
        r.spawnStart = snapToLane(world, m.SpawnStart);
        r.reSpawn = snapToLane(world, m.ReSpawn);
        out.push_back(r);
    }
    return out;
}

}  // namespace content::world
