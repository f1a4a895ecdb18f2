#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace content::art {

/// The moving scenery's parts, each a separate mesh so that its object can turn: the fixed
/// part stands on y = 0, the turning part is modelled about its own pivot.
struct MillModels {
    /// A stone tower mill, 13 high with its cap; the sails' hub sits at windmillHub().
    static std::shared_ptr<hv::Mesh> windmillTower();
    /// Four lattice sails in the XY plane about the origin (they turn about z), 9 long.
    static std::shared_ptr<hv::Mesh> windmillSails();
    /// The hub of the sails on the tower, in the tower's space (facing -z).
    static constexpr float kHubY = 10.6f, kHubZ = -2.6f;

    /// A half-timbered mill house, 7 × 6, its wheel side toward -x.
    static std::shared_ptr<hv::Mesh> waterMillHouse();
    /// A paddle wheel in the XY plane about the origin (it turns about z), radius 2.6.
    static std::shared_ptr<hv::Mesh> millWheel();
    static constexpr float kWheelRadius = 2.6f;

    /// A flagpole 8 high; the cloth hangs at flagTop().
    static std::shared_ptr<hv::Mesh> flagPole();
    /// A cloth from its hoist at the origin toward +x, 2.4 × 1.5, two-coloured.
    static std::shared_ptr<hv::Mesh> flagCloth(int colour);
    static constexpr float kFlagTop = 7.8f;

    /// A mast 4 high with a cross of cups that spins on its top.
    static std::shared_ptr<hv::Mesh> anemometerMast();
    static std::shared_ptr<hv::Mesh> anemometerCups();
    static constexpr float kMastTop = 4.0f;

    /// A weathervane arrow with its cardinal cross, turning about y at the origin.
    static std::shared_ptr<hv::Mesh> weathervane();
};

}  // namespace content::art
