#pragma once

#include <memory>
#include <string_view>

#include "engine/gui/GuiSkin.h"
#include "engine/gui/GuiStyle.h"
#include "engine/gui/TextureRef.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace hv {

/// The immediate-mode GUI, for components' onGUI. Rects are GUI pixels: top-left origin, y
/// down. Every call records draw commands in the current engine's GuiSystem; without one the
/// calls do nothing (buttons return false). Colour, depth, matrix and skin are reset at the
/// start of each GUI pass.
struct Gui {
    /// Text in the skin's "label" style (or `style`).
    static void label(const Rect& r, std::string_view text);
    /// Text in `style`.
    static void label(const Rect& r, std::string_view text, const GuiStyle& style);
    /// Text in the skin's style named `styleName`.
    static void label(const Rect& r, std::string_view text, std::string_view styleName);
    /// Background and text in the skin's "box" style (or `style`).
    static void box(const Rect& r, std::string_view text);
    /// Background and text in `style`.
    static void box(const Rect& r, std::string_view text, const GuiStyle& style);
    /// A push button in the skin's "button" style (or `style`): true on the frame the pointer
    /// is released inside after it was pressed inside.
    static bool button(const Rect& r, std::string_view text);
    /// A push button in `style`.
    static bool button(const Rect& r, std::string_view text, const GuiStyle& style);
    /// A push button in the skin's style named `styleName`.
    static bool button(const Rect& r, std::string_view text, std::string_view styleName);
    /// A button showing `image` (fitted inside the padding).
    static bool button(const Rect& r, const TextureRef& image, const GuiStyle& style);
    /// `texture` in `r`, tinted by the GUI colour; a null texture draws nothing.
    static void drawTexture(const Rect& r, const TextureRef& texture,
                            ScaleMode mode = ScaleMode::StretchToFill);
    /// The uv window `texCoords` (origin bottom-left, 1 = whole texture) of `texture` in `r`.
    static void drawTextureWithTexCoords(const Rect& r, const TextureRef& texture,
                                         const Rect& texCoords);
    /// Size of `text` in `style`, padding included, pixels.
    static Vector2 calcSize(std::string_view text, const GuiStyle& style);

    /// Tint of everything drawn after it.
    static Color color();
    /// Sets the tint.
    static void setColor(Color c);
    /// Depth of what is drawn after it; lower draws on top.
    static int depth();
    /// Sets the depth.
    static void setDepth(int d);
    /// Transformation from GUI space to the screen of what is drawn after it.
    static Matrix4 matrix();
    /// Sets the transformation (pointer hits follow it).
    static void setMatrix(const Matrix4& m);
    /// Rotates what follows by `angleDegrees` (clockwise on screen) about `pivot` (screen
    /// pixels, top-left origin).
    static void rotateAroundPivot(float angleDegrees, Vector2 pivot);
    /// Scales what follows about `pivot` (screen pixels, top-left origin).
    static void scaleAroundPivot(Vector2 scale, Vector2 pivot);
    /// The skin in force.
    static std::shared_ptr<GuiSkin> skin();
    /// nullptr restores the built-in skin.
    static void setSkin(std::shared_ptr<GuiSkin> skin);
};

/// Restores the GUI matrix when it goes out of scope.
class GuiMatrixScope {
public:
    /// Saves the current matrix.
    GuiMatrixScope() : saved_(Gui::matrix()) {}
    ~GuiMatrixScope() { Gui::setMatrix(saved_); }
    GuiMatrixScope(const GuiMatrixScope&) = delete;
    GuiMatrixScope& operator=(const GuiMatrixScope&) = delete;

private:
    Matrix4 saved_;
};

/// Restores the GUI colour when it goes out of scope.
class GuiColorScope {
public:
    /// Saves the current colour and sets `c`.
    explicit GuiColorScope(Color c) : saved_(Gui::color()) { Gui::setColor(c); }
    ~GuiColorScope() { Gui::setColor(saved_); }
    GuiColorScope(const GuiColorScope&) = delete;
    GuiColorScope& operator=(const GuiColorScope&) = delete;

private:
    Color saved_;
};

}  // namespace hv
