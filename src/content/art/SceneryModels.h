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

/// Prototype meshes of every Model, built once per engine context (an asset).
class ModelLibrary : public hv::Asset {
public:
    ModelLibrary();
    const hv::Mesh& get(Model m) const { return *meshes_[static_cast<size_t>(m)]; }
    std::shared_ptr<hv::Mesh> shared(Model m) const { return meshes_[static_cast<size_t>(m)]; }

private:
    std::array<std::shared_ptr<hv::Mesh>, static_cast<size_t>(Model::Count)> meshes_;
};

/// A star with five points in the XY plane, `thickness` deep, outer radius 1.
std::shared_ptr<hv::Mesh> starMesh(float thickness = 0.25f);

}  // namespace content::art
