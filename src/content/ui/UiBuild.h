#pragma once

#include <functional>
#include <string>

#include "engine/gui/TextLayout.h"
#include "engine/gui/TextureRef.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace hv {
class GameObject;
class UiButton;
class UiImage;
class UiRect;
class UiText;
}  // namespace hv

namespace content::ui {

/// Colours of the dialogs: dark navy panels with a light rim, and one colour per kind of
/// button (go forward, stop, neutral, secondary).
struct Palette {
    static constexpr hv::Color rim{0.55f, 0.7f, 0.95f, 1};
    static constexpr hv::Color panel{0.06f, 0.09f, 0.16f, 0.93f};
    static constexpr hv::Color band{0.12f, 0.2f, 0.38f, 1};
    static constexpr hv::Color go{0.13f, 0.6f, 0.3f, 1};
    static constexpr hv::Color stop{0.75f, 0.2f, 0.18f, 1};
    static constexpr hv::Color neutral{0.16f, 0.42f, 0.85f, 1};
    static constexpr hv::Color muted{0.3f, 0.32f, 0.38f, 1};
    static constexpr hv::Color gold{1.f, 0.84f, 0.35f, 1};
    static constexpr hv::Color soft{0.84f, 0.89f, 1.f, 1};
    /// Under a figure laid over the scene (the stars count, the car name).
    static constexpr hv::Color plate{0.03f, 0.05f, 0.12f, 0.7f};
};

/// A child object of `parent` (a root object when parent is null).
hv::GameObject* node(hv::GameObject* parent, const std::string& name);
/// A child with a fixed rect relative to the parent's top-left corner (canvas units).
hv::GameObject* placed(hv::GameObject* parent, const std::string& name, const hv::Rect& r);
/// A plain colour (or `texture`) filling `r`.
hv::UiImage* image(hv::GameObject* parent, const std::string& name, const hv::Rect& r,
                   hv::Color color, hv::TextureRef texture = nullptr);
/// A shadowed text in `r`.
hv::UiText* text(hv::GameObject* parent, const std::string& name, const hv::Rect& r, int size,
                 hv::TextAnchor align, const std::string& s, hv::Color color = hv::Color::white());
/// A coloured push button with a centred caption (the caption is the child "Text").
hv::UiButton* button(hv::GameObject* parent, const std::string& name, const hv::Rect& r,
                     const std::string& caption, hv::Color color, std::function<void()> onClick);
/// The caption of a button made by button().
hv::UiText* caption(hv::UiButton* b);
/// A framed panel body inside `frame`: a light rim of 3 units around a dark fill.
hv::GameObject* framedPanel(hv::GameObject* frame);

}  // namespace content::ui
