#pragma once

#include <memory>

namespace hv {
class AudioClip;
class Texture;
}  // namespace hv

namespace content {

/// Images and music of the menu and the garage, made in code. Images are clamped at the edges.
struct MenuArt {
    MenuArt() = delete;

    /// The paint picker: a colour disc on a `size` × `size` image, transparent outside it. Hue
    /// turns with the angle; from the centre out the colour goes from white to full colour at
    /// half the radius, then darkens toward the rim. Colours continue to the image's corners
    /// (only alpha marks the disc), so any cell the picker reads holds a paint.
    static std::shared_ptr<hv::Texture> colorWheel(int size = 280);
    /// Title screen backdrop: a dark band on the left fading out to the right, where the car is.
    static std::shared_ptr<hv::Texture> titleBackdrop();
    /// Backdrop of the options, about and loading screens: a veil, light in the middle (the
    /// credits are drawn beneath it) and deep at the edges.
    static std::shared_ptr<hv::Texture> pageBackdrop();
    /// A page dot: bright (shown car) or dim.
    static std::shared_ptr<hv::Texture> pageDot(bool on, int size = 32);
    /// A gold five-pointed star.
    static std::shared_ptr<hv::Texture> star(int size = 64);
    /// A padlock.
    static std::shared_ptr<hv::Texture> padlock(int size = 64);
    /// The tick of a toggle.
    static std::shared_ptr<hv::Texture> tick(int size = 32);
    /// The self-promotion card: a police badge on a blue card with beacon stripes, 5:8.
    static std::shared_ptr<hv::Texture> promoCard();

    /// The menu theme: a looping two-voice tune, about 27 seconds.
    static std::shared_ptr<hv::AudioClip> menuMusic();
};

}  // namespace content
