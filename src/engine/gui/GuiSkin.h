#pragma once

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Resources.h"
#include "engine/gui/GuiStyle.h"

namespace hv {

/// A set of named styles. A new skin already holds the built-in "label", "button", "box" and
/// "textfield" styles; addStyle replaces a style of the same name. Names compare
/// case-insensitively. Loadable as an asset (Resources::load<GuiSkin>).
class GuiSkin : public Asset {
public:
    /// A skin holding the built-in styles.
    GuiSkin();

    /// The style named `name`, or the skin's default style (logged once per name) when missing.
    /// References stay valid for the skin's lifetime.
    const GuiStyle& style(std::string_view name) const;
    /// The style named `name`, or nullptr.
    GuiStyle* find(std::string_view name);
    const GuiStyle* find(std::string_view name) const;
    /// Adds `s`, or replaces the style with its name; returns the stored style.
    GuiStyle& addStyle(GuiStyle s);
    /// Number of named styles.
    size_t styleCount() const { return styles_.size(); }

    /// What style() returns for a missing name: plain white text, no background.
    const GuiStyle& defaultStyle() const { return default_; }
    /// Replaces what missing names give.
    void setDefaultStyle(GuiStyle s) { default_ = std::move(s); }

    /// The "label" style.
    const GuiStyle& label() const { return style("label"); }
    /// The "button" style.
    const GuiStyle& button() const { return style("button"); }
    /// The "box" style.
    const GuiStyle& box() const { return style("box"); }
    /// The "textfield" style.
    const GuiStyle& textField() const { return style("textfield"); }

    /// The built-in styles (fresh copies).
    /// Plain white text, wrapping, no background.
    static GuiStyle builtInLabel();
    /// Centred text on a dark fill that lightens on hover and darkens when pressed.
    static GuiStyle builtInButton();
    /// Text at the top centre of a translucent black fill.
    static GuiStyle builtInBox();
    /// Text at the middle left of a dark fill.
    static GuiStyle builtInTextField();

private:
    std::deque<GuiStyle> styles_;  // a deque keeps references stable when styles are added
    GuiStyle default_;
    mutable std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace hv
