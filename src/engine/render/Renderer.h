#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace hv {

/// Base of everything drawn with materials. Enabling and disabling the component (or its
/// object) shows and hides it.
///
/// Materials: slot i draws sub-mesh i; a mesh with more sub-meshes than slots draws the extra
/// ones with the last slot. sharedMaterial()/sharedMaterials() are the assets as assigned;
/// material()/materialAt(i) first replace the slot by a private copy (once), so per-object
/// changes (a blinking colour, a scrolling offset) leave other users of the asset alone.
class Renderer : public Component {
public:
    bool castShadows = true;
    bool receiveShadows = true;
    /// Camera distances, to the nearest point of bounds(), within which it is drawn (and casts
    /// its shadow): from lodNear up to, not including, lodFar. Both are multiplied by the
    /// quality's lodBias, so a coarser level of detail takes over sooner at a lower quality.
    /// Levels of one thing share their limits: each starts where the finer one stops.
    float lodNear = 0;
    float lodFar = std::numeric_limits<float>::infinity();
    /// The renderer whose bounds the distances above (and the fog's end) are measured to, when
    /// not this one: the parts of one thing and its coarse stand-in then swap at one distance
    /// all together, never leaving a gap or drawing both. Unset or gone: its own bounds.
    Ref<Renderer> lodGroup;
    /// The boxes lodNear and lodFar are measured to instead of bounds() or lodGroup's, when set
    /// (the fog's end still to those). A level of detail merged over a group of pieces hands
    /// over to the finer levels by its own box, while each finer piece hands back by the
    /// group's box (its farBox): with each level's box inside the next coarser one, every spot
    /// shows exactly one level, never a piece finer and its group coarse at once.
    struct LodBoxes {
        Bounds nearBox, farBox;
    };
    std::optional<LodBoxes> lodBoxes;
    /// Left out where linear fog has swallowed it whole (past the fog's end distance): small
    /// things there would only be drawn in the fog's colour.
    bool cullInFog = false;
    /// A promise that, while it stays enabled, neither its place nor its parents' change, nor
    /// its mesh, its layer, the settings above or its lodGroup's place. The render system then
    /// culls it from a copy of its world box and settings, taken the first time it is culled
    /// after being enabled, without reading the object again: a world of thousands of fixed
    /// pieces is tested from one compact list. Disabling and enabling it takes a fresh copy.
    bool isStatic = false;

    /// The slot-0 asset as assigned (no copy), or nullptr.
    std::shared_ptr<Material> sharedMaterial() const;
    /// Assigns slot 0 (the slot count becomes at least 1).
    void setSharedMaterial(std::shared_ptr<Material> m);
    /// All slots as assigned (no copies made).
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> m);
    /// Assigns slot i (the slot count grows to i + 1 when needed); swapping between shared
    /// assets this way copies nothing.
    void setSharedMaterialAt(size_t i, std::shared_ptr<Material> m);
    /// Slot 0 as this renderer's own copy (made on first call), or nullptr without a material.
    std::shared_ptr<Material> material() { return materialAt(0); }
    /// Slot i as this renderer's own copy, or nullptr for an empty or missing slot.
    std::shared_ptr<Material> materialAt(size_t i);
    /// Every slot as this renderer's own copy.
    const std::vector<std::shared_ptr<Material>>& materials();
    /// Number of material slots.
    size_t materialCount() const { return materials_.size(); }

    /// World-space box around what is drawn.
    virtual Bounds bounds() const = 0;
    /// True when some camera drew it in this or the previous frame.
    bool isVisible() const;
    /// Called by the renderer (backend or headless) when a camera draws it this frame.
    void markVisible(long frame) { lastVisibleFrame_ = frame; }

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> ownCopy_;
    long lastVisibleFrame_ = -100;
};

}  // namespace hv
