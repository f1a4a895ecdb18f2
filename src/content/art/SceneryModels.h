#pragma once

#include <array>
#include <memory>

#include "engine/core/Resources.h"
#include "engine/render/Mesh.h"

namespace content::art {

/// Height of the middle of a direction sign's blue board; the scene letters it there.
inline constexpr float kSignBoardHeight = 2.2f;

/// The world's props, each modelled once in its own space (standing on y = 0, facing +z) and
/// then copied into the batched scenery wherever it stands.
enum class Model {
    HouseA,
    HouseB,
    HouseC,
    HouseD,
    Shop,
    Church,
    Temple,
    TempleGate,
    FarmHouse,
    Barn,
    Silo,
    HayBale,
    Hangar,
    ControlTower,
    Windsock,
    Plane,
    PlaneFuselageWreck,
    PlaneWingWreck,
    Car,
    CarWreck,
    Pine,
    BroadTree,
    Bush,
    FenceSection,
    PenFence,
    RoadSign,
    SpeedSign,
    RadarPost,
    TrafficPole,
    Cone,
    Bench,
    LampPost,
    BridgePier,
    Star,
    MarkerRing,
    Count,
};

/// The dwellings: walls with windows and a door under a gable roof.
bool isHouse(Model m);

/// How a model looks from far off, where the merged scenery swaps to its far level: as it is
/// (few and large, or already plain), as a plainer shape with the same outline (a house as its
/// walls and roof, without windows, door or chimney), or not at all (small props, a few pixels
/// there).
enum class FarForm { Whole, Plain, Left };
FarForm farForm(Model m);

/// Prototype meshes of every Model, built once per engine context (an asset).
class ModelLibrary : public hv::Asset {
public:
    ModelLibrary();
    const hv::Mesh& get(Model m) const { return *meshes_[static_cast<size_t>(m)]; }
    std::shared_ptr<hv::Mesh> shared(Model m) const { return meshes_[static_cast<size_t>(m)]; }
    /// The model as the far level draws it (see farForm): nullptr when it is left out there.
    const hv::Mesh* far(Model m) const { return farMeshes_[static_cast<size_t>(m)].get(); }
    /// The model split in two for the middle distance: all of it but its details, and the
    /// details alone (nullptr for a model without). The two together are get(m): a house's
    /// window frames and sills, its door's surround and knob, the step, the ridge, the
    /// chimney's cap and the porch's posts, a street lamp's arm and shade, each under a pixel
    /// or two from ~100 m on.
    const hv::Mesh& near(Model m) const { return *nearMeshes_[static_cast<size_t>(m)]; }
    const hv::Mesh* detail(Model m) const { return detailMeshes_[static_cast<size_t>(m)].get(); }

private:
    std::array<std::shared_ptr<hv::Mesh>, static_cast<size_t>(Model::Count)> meshes_;
    std::array<std::shared_ptr<hv::Mesh>, static_cast<size_t>(Model::Count)> nearMeshes_;
    std::array<std::shared_ptr<hv::Mesh>, static_cast<size_t>(Model::Count)> detailMeshes_;
    std::array<std::shared_ptr<hv::Mesh>, static_cast<size_t>(Model::Count)> farMeshes_;
};

/// A star with five points in the XY plane, `thickness` deep, outer radius 1.
std::shared_ptr<hv::Mesh> starMesh(float thickness = 0.25f);

}  // namespace content::art
