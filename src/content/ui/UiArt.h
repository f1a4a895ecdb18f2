#pragma once

#include <memory>

namespace hv {
class Texture;
}

namespace content {

/// Interface images drawn in code (shapes with anti-aliased edges), so the game ships no image
/// files. All are square, transparent around the shape, clamped at the edges.
struct UiArt {
    UiArt() = delete;

    /// The guidance arrow: a yellow arrow with a dark rim, pointing up (toward the top row).
    static std::shared_ptr<hv::Texture> arrow(int size = 64);
    /// A five-pointed star: gold when lit, slate grey when not.
    static std::shared_ptr<hv::Texture> star(bool lit, int size = 64);
    /// The pause button: two bars in a shaded disc.
    static std::shared_ptr<hv::Texture> pauseIcon(int size = 64);
    enum class Control { Gyro, Buttons, Wheel };
    /// A control-scheme button of the pause dialog: bright on blue when selected, grey when not.
    static std::shared_ptr<hv::Texture> controlIcon(Control kind, bool selected, int size = 96);
    /// The self-promotion card shown beside the win and loss dialogs: a police badge.
    static std::shared_ptr<hv::Texture> promoCard(int size = 128);
};

}  // namespace content
