#pragma once

#include <vector>

#include "content/world/RoadGraph.h"

namespace content::world {

/// One road leaving a junction.
struct JunctionArm {
    int edge = -1;
    bool atStart = true;  ///< the edge starts at the junction (else it ends there)
    hv::Vector3 dir;      ///< planar unit direction away from the junction
    float halfWidth = 0;
    /// Distance along the arm from the junction's centre to its mouth: the edge's own strip
    /// begins there and the junction's surface covers everything inside.
    float cut = 0;
    /// Distance along the edge (from its start) of the mouth.
    float mouthAlong(const RoadEdge& e) const { return atStart ? cut : e.length() - cut; }
};

/// The asphalt where three or more roads meet, as one surface: its outline runs from each
/// arm's mouth along a rounded kerb to the next arm's mouth, so it never reaches past the
/// road edges and no arm's strip runs into it.
struct JunctionShape {
    int node = -1;
    hv::Vector3 centre;
    std::vector<JunctionArm> arms;  ///< in order of increasing angle atan2(dir.z, dir.x)
    /// Closed outline with heights, in the same turning order as the arms; the two corners of
    /// each mouth are exact copies of the arm strip's end corners.
    std::vector<hv::Vector3> outline;
    /// For each outline point, the index of the arm whose mouth it is a corner of, or -1 on a
    /// kerb between two arms.
    std::vector<int> mouthOf;
    /// The two arms whose markings run straight across (the main road through the junction),
    /// or {-1, -1} where no road is clearly the through one.
    int through[2] = {-1, -1};
};

/// Radius of the rounded kerb between two neighbouring arms.
inline constexpr float kJunctionKerbRadius = 3.0f;

/// The surface of junction `node` (three or more edges); arms empty for any other node.
JunctionShape junctionShape(const RoadGraph& g, int node);

/// The corner of an arm's mouth on one side: the edge's point at the mouth offset by its half
/// width to the right (`side` +1) or left (-1) of the edge's own direction.
hv::Vector3 mouthCorner(const RoadGraph& g, const JunctionArm& arm, float side);

}  // namespace content::world
