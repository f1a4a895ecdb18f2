#pragma once

#include <memory>

namespace hv {
class Engine;
class Texture;
}  // namespace hv

namespace content {

/// Resource paths of the on-screen driving controls' pictures.
namespace controlart {
inline constexpr const char* kThrottlePad = "img/padThrottle";  ///< "LeftPad"
inline constexpr const char* kSteerPad = "img/padSteer";        ///< "RightPad"
inline constexpr const char* kKnob = "img/padKnob";             ///< "MobilePad" of both pads
inline constexpr const char* kWheel = "img/steerWheel";         ///< "SteerPad"
inline constexpr const char* kBreakOff = "img/break0";          ///< beacon button, siren off
inline constexpr const char* kBreakOn = "img/break1";           ///< beacon button, siren on
}  // namespace controlart

/// The controls' pictures, drawn in code. Pads, wheel and beacon button are mostly white: the
/// control layout tints them grey and translucent, and the white keeps them readable over any
/// scenery. Transparent around the shapes, clamped at the edges, no mipmaps.
struct ControlArt {
    ControlArt() = delete;

    /// The throttle slot: a tall rounded frame with an arrow up and an arrow down.
    static std::shared_ptr<hv::Texture> throttlePad(int width = 96, int height = 240);
    /// The steering slot: a wide rounded frame with an arrow to each side.
    static std::shared_ptr<hv::Texture> steerPad(int width = 240, int height = 96);
    /// The knob that follows the finger: a soft white disc with a rim.
    static std::shared_ptr<hv::Texture> knob(int size = 96);
    /// The steering wheel: rim, three spokes, hub, and a red mark at the top so its turn reads.
    static std::shared_ptr<hv::Texture> wheel(int size = 256);
    /// The beacon button: a round button with a beacon dome, dark when `on` is false, red and
    /// blue with rays when true.
    static std::shared_ptr<hv::Texture> beaconButton(bool on, int size = 128);
};

/// Registers the controls' pictures under the paths of `controlart`.
void registerControlAssets(hv::Engine& engine);

}  // namespace content
