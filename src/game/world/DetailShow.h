#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

/// Removes the listed objects from the scene when created (detail the target devices do
/// without) and lights the world without per-pixel lights.
class DetailShow : public hv::Component {
public:
    std::vector<hv::Ref<hv::GameObject>> objects;  ///< set in the scene

    /// The main camera draws with per-vertex lighting.
    void setLowQuality();
    /// The main camera draws with forward lighting.
    void setHighQuality();

    void awake() override;
};

}  // namespace game
