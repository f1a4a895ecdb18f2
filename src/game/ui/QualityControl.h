#pragma once

namespace game {

/// What the pause dialog needs of the quality manager (`ManageQuality` on the scene object
/// "Fps"), which implements it.
struct QualityControl {
    virtual ~QualityControl() = default;
    /// Applies a quality level: 0 low, 0.5 medium, 1 high (matching Config::Quality).
    virtual void SetQuality(float i) = 0;
};

}  // namespace game
