#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/gui/TextLayout.h"
#include "engine/gui/TextureRef.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace hv {
class GameObject;
class UiButton;
class UiImage;
class UiText;
class UiToggle;
}  // namespace hv

namespace content::menu {

/// Anchor points of a parent rect, as fractions (0, 0 top-left; 1, 1 bottom-right).
namespace anchor {
inline constexpr hv::Vector2 topLeft{0, 0}, top{0.5f, 0}, topRight{1, 0};
inline constexpr hv::Vector2 left{0, 0.5f}, centre{0.5f, 0.5f}, right{1, 0.5f};
inline constexpr hv::Vector2 bottomLeft{0, 1}, bottom{0.5f, 1}, bottomRight{1, 1};
}  // namespace anchor

/// A child of `parent` whose rect `r` (canvas units, y down) is relative to the point `at` of
/// the parent's rect: the layout follows the screen's corners and edges on any aspect ratio.
hv::GameObject* pinned(hv::GameObject* parent, const std::string& name, hv::Vector2 at,
                       const hv::Rect& r);
/// A child filling its parent.
hv::GameObject* filling(hv::GameObject* parent, const std::string& name);
/// A decoration image that never takes the pointer.
hv::UiImage* picture(hv::GameObject* parent, const std::string& name, hv::Vector2 at,
                     const hv::Rect& r, hv::Color color, hv::TextureRef texture = nullptr);
/// A shadowed text.
hv::UiText* label(hv::GameObject* parent, const std::string& name, hv::Vector2 at,
                  const hv::Rect& r, int size, hv::TextAnchor align, const std::string& text,
                  hv::Color color = hv::Color::white());
/// A coloured push button with a centred caption.
hv::UiButton* pushButton(hv::GameObject* parent, const std::string& name, hv::Vector2 at,
                         const hv::Rect& r, const std::string& caption, hv::Color color,
                         std::function<void()> onClick, int fontSize = 20);
/// A tick box with its label to the right; the whole row takes the click. The box is the
/// row's first `r.height` units.
hv::UiToggle* tickBox(hv::GameObject* parent, const std::string& name, hv::Vector2 at,
                      const hv::Rect& r, const std::string& text, int fontSize = 18);
/// A rating bar: a dark track and a filled bar (the returned image) in `r`.
hv::UiImage* ratingBar(hv::GameObject* parent, const std::string& name, hv::Vector2 at,
                       const hv::Rect& r, hv::Color fill);

/// The short-message box (game::Toast) near the top of the screen, hidden until a message comes.
void toastBox(hv::GameObject* canvas);

/// A handler calling `method` of `target` while it lives.
template <class T>
std::function<void()> call(T* target, void (T::*method)()) {
    hv::Ref<T> ref = target;
    return [ref, method] {
        if (T* t = ref.get()) (t->*method)();
    };
}

}  // namespace content::menu
