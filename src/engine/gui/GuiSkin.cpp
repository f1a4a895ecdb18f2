/*
 * Builds the styles a skin starts with and looks styles up by name. Lookups go through the const
 * find(), a linear scan; style() turns a miss into the default style, while addStyle() uses the
 * scan to decide between overwriting and appending.
 */
#include "engine/gui/GuiSkin.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Names.h"

namespace hv {

GuiStyle GuiSkin::builtInLabel() {
    GuiStyle s;
    s.name = "label";
    s.padding = {2, 2, 2, 2};
    s.wordWrap = true;
    return s;
}

GuiStyle GuiSkin::builtInButton() {
    GuiStyle s;
    s.name = "button";
    // The order is left, right, top, bottom: 6 pixels at the sides, 3 above and below.
    s.padding = {6, 6, 3, 3};
    s.alignment = TextAnchor::MiddleCenter;
    s.normal = GuiStyleState::fill({0.25f, 0.25f, 0.25f, 0.9f});
    s.hover = GuiStyleState::fill({0.35f, 0.35f, 0.35f, 0.9f});
    s.active = GuiStyleState::fill({0.15f, 0.15f, 0.15f, 0.95f});
    return s;
}

GuiStyle GuiSkin::builtInBox() {
    GuiStyle s;
    s.name = "box";
    s.padding = {4, 4, 4, 4};
    s.alignment = TextAnchor::UpperCenter;
    s.normal = GuiStyleState::fill({0, 0, 0, 0.6f});
    return s;
}

// No active fill is set, so a pressed control in this style shows the normal fill, not the hover
// one.
GuiStyle GuiSkin::builtInTextField() {
    GuiStyle s;
    s.name = "textfield";
    s.padding = {3, 3, 3, 3};
    s.alignment = TextAnchor::MiddleLeft;
    s.normal = GuiStyleState::fill({0.1f, 0.1f, 0.1f, 0.9f});
    s.hover = GuiStyleState::fill({0.15f, 0.15f, 0.15f, 0.9f});
    return s;
}

GuiSkin::GuiSkin() {
    styles_.push_back(builtInLabel());
    styles_.push_back(builtInButton());
    styles_.push_back(builtInBox());
    styles_.push_back(builtInTextField());
}

const GuiStyle* GuiSkin::find(std::string_view name) const {
    for (const GuiStyle& s : styles_)
        if (equalsIgnoreCase(s.name, name)) return &s;
    return nullptr;
}

GuiStyle* GuiSkin::find(std::string_view name) {
    // This overload runs on a non-const skin, so the cast only takes off the const that as_const
    // put on.
    return const_cast<GuiStyle*>(std::as_const(*this).find(name));
}

const GuiStyle& GuiSkin::style(std::string_view name) const {
    if (const GuiStyle* s = find(name)) return *s;
    // The set compares exact spelling, unlike find(), so "Title" and "title" are each logged once.
    if (reportedMissing_.find(name) == reportedMissing_.end()) {
        reportedMissing_.emplace(name);
        Log::info("GUI skin: no style \"" + std::string(name) + "\", using the default");
    }
    return default_;
}

GuiStyle& GuiSkin::addStyle(GuiStyle s) {
    // Overwriting in place means that references handed out earlier now show the new style.
    if (GuiStyle* existing = find(s.name)) {
        *existing = std::move(s);
        return *existing;
    }
    styles_.push_back(std::move(s));
    return styles_.back();
}

}  // namespace hv
