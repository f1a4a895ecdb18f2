#pragma once

#include <string>
#include <vector>

namespace hv {

/// One rendering-quality preset.
struct QualityLevel {
    std::string name;
    float shadowDistance = 50;         ///< world units within which real-time shadows are drawn
    float lodBias = 1;                 ///< scales level-of-detail switch distances
    int pixelLightCount = 1;           ///< lights lit per pixel (the rest per vertex)
    int antiAliasing = 0;              ///< multisample count: 0, 2, 4 or 8
    int vSyncCount = 1;                ///< 0 off, 1 every vertical blank, 2 every second one
    float terrainDetailDistance = 80;  ///< world units within which terrain details are drawn
    bool anisotropicFiltering = false;
    /// Shadow edges from four spread taps of the sun's picture instead of one: a penumbra a
    /// few texels wide in place of a hard, stepped outline.
    bool softShadows = false;
};

/// Rendering-quality presets and the values in force. setLevel copies a preset into the values
/// in force; the game may then change single values. The renderer reads the values in force
/// each frame.
class QualitySettings : public QualityLevel {
public:
    /// Six presets from "Fastest" to "Fantastic"; level 1 ("Fast") in force.
    QualitySettings();

    std::vector<QualityLevel> levels;

    /// Index of the preset last applied.
    int levelIndex() const { return level_; }
    /// Preset names in order.
    std::vector<std::string> names() const;
    /// Applies preset `index` (clamped to the list); `applyExpensiveChanges` asks the renderer
    /// to also rebuild costly state (multisampling) at once rather than at the next reset.
    void setLevel(int index, bool applyExpensiveChanges = true);
    /// Set by setLevel(…, true); the renderer clears it when it has rebuilt.
    bool expensiveChangesPending = false;

private:
    int level_ = 1;
};

}  // namespace hv
