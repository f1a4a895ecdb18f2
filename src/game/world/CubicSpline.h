#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace game {

/// Samples a chain of control positions: as a polyline, as one Bézier curve over all of them,
/// or as a smooth blend of the two. Plain object owned by its river.
class CubicSpline {
public:
    int segment = 2;              ///< samples per span between two control positions
    float smoothness = 0.5f;      ///< 0 polyline, 1 Bézier
    bool isLocal = true;          ///< read local (parent-relative) positions instead of world ones
    std::vector<hv::Vector3> cp;  ///< control positions
    std::vector<hv::Vector3> lp;  ///< polyline samples
    std::vector<hv::Vector3> np;  ///< Bézier samples
    std::vector<hv::Vector3> bp;  ///< blended samples

    /// Copies the positions of `objects`; destroyed or empty entries are removed from the list.
    CubicSpline(std::vector<hv::Ref<hv::GameObject>>& objects, int segment, float smoothness,
                bool isLocal);

    /// Re-reads `cp` from `objects`, removing their empty entries the same way.
    void updatePointsByGameobjects(std::vector<hv::Ref<hv::GameObject>>& objects);
    void updateSegment(int s) { segment = s; }
    void updateSmoothness(float s) { smoothness = s; }

    /// Computes and returns the Bézier samples: (n − 1)·s + 1 points for n ≥ 2.
    const std::vector<hv::Vector3>& GetCubicPoints();
    /// Computes and returns the polyline samples (same count; every s-th is a control position).
    const std::vector<hv::Vector3>& GetLinearPoints();
    /// Stores `smoothness`, computes both sample lists and returns their blend.
    const std::vector<hv::Vector3>& GetBazierPoints(float smoothness);

    /// n choose k with integer steps; 0 when n < k.
    static long BinomCoefficient(long n, long k);

private:
    int clampedSegment() const;
};

}  // namespace game
