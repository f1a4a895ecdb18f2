/*
 * Composes a text of key labels from the player's bindings and paints it as a strip that fades out
 * a few seconds into a drive. update() runs the timer and decides visibility, and onGUI() paints
 * from the members update() left behind. The text is built once, when the strip appears, so a
 * binding changed while it is up shows the next time. describe() uses no member state, so other
 * dialogs can call it without an instance.
 */
#include "game/ui/KeyHints.h"

#include <cmath>

#include "engine/core/Api.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiSkin.h"
#include "game/core/Config.h"
#include "game/core/RunState.h"

namespace game {

namespace {

struct Hint {
    const char* caption;
    hv::Action first;
    hv::Action second;  ///< shown after the first when they differ (steering's two sides)
};
// The rows appear in the text in this order.
constexpr Hint kHints[] = {
    {"加速", hv::Action::Throttle, hv::Action::Throttle},
    {"倒车/刹车", hv::Action::Reverse, hv::Action::Reverse},
    {"转向", hv::Action::SteerLeft, hv::Action::SteerRight},
    {"警笛", hv::Action::Beacon, hv::Action::Beacon},
    {"喇叭", hv::Action::Horn, hv::Action::Horn},
    {"地图", hv::Action::Map, hv::Action::Map},
    {"暂停", hv::Action::Back, hv::Action::Back},
};

bool driving() {
    return RunState::isInPlay();
}

}  // namespace

// Empty slots are skipped and the separator goes in only after a first label, so a key bound in
// the second slot alone gives "W", not "/W". An action without keys gives an empty string, which
// describe() relies on.
std::string KeyHints::keysOf(const hv::KeyBindings& b, hv::Action a, const char* separator) {
    std::string keys;
    for (int slot = 0; slot < hv::KeyBindings::kSlots; ++slot) {
        const hv::Key k = b.key(a, slot);
        if (k == hv::Key::None) continue;
        if (!keys.empty()) keys += separator;
        keys += keyLabel(k);
    }
    return keys;
}

std::string KeyHints::keyLabel(hv::Key k) {
    switch (k) {
        case hv::Key::Up:
            return "↑";
        case hv::Key::Down:
            return "↓";
        case hv::Key::Left:
            return "←";
        case hv::Key::Right:
            return "→";
        case hv::Key::Space:
            return "空格";
        case hv::Key::Escape:
            return "Esc";
        case hv::Key::Return:
            return "回车";
        case hv::Key::Backspace:
            return "退格";
        default:
            return std::string(hv::keyName(k));
    }
}

std::string KeyHints::describe(const hv::KeyBindings& bindings, bool lines) {
    std::string text;
    for (const Hint& h : kHints) {
        std::string keys = KeyHints::keysOf(bindings, h.first);
        if (h.second != h.first) {
            const std::string other = KeyHints::keysOf(bindings, h.second);
            // A side without keys leaves no stray space: "←/A" and "→/D" give "←/A →/D", while an
            // unbound left side gives just "→/D".
            keys = keys.empty() ? other : other.empty() ? keys : keys + " " + other;
        }
        if (keys.empty()) continue;  // an action the player left without a key
        if (!text.empty()) text += lines ? "\n" : "    ";
        text += std::string(h.caption) + " " + keys;
    }
    return text;
}

void KeyHints::update() {
    const bool nowDriving = driving();
    // Only the change from not driving to driving restarts the timer; while driving goes on it
    // keeps counting past the limit, which keeps the strip away.
    if (nowDriving && !driving_) shownFor_ = 0;
    driving_ = nowDriving;
    if (nowDriving) shownFor_ += hv::Time::deltaTime();
    const bool show = !hv::Screen::state().touchPlatform && nowDriving && shownFor_ < kShowSeconds;
    if (show && !showing_) text_ = describe(hv::input().bindings());
    showing_ = show;
}

void KeyHints::onGUI() {
    if (!showing_) return;
    if (!styled_) {
        style_ = hv::GuiSkin::builtInLabel();
        style_.alignment = hv::TextAnchor::MiddleCenter;
        style_.normal = hv::GuiStyleState::fill({0.02f, 0.04f, 0.09f, 0.62f});
        style_.textColor = {0.92f, 0.95f, 1, 1};
        styled_ = true;
    }
    // Set on every pass, outside the one-time styling, so the text follows a changed width ratio.
    style_.fontSize = static_cast<int>(std::lround(15 * Config::WidthRatio));
    const float W = static_cast<float>(hv::Screen::width());
    const float H = static_cast<float>(hv::Screen::height());
    const float h = 30 * Config::HeightRatio;
    // Above the speed readout at the bottom centre, fading out over its last second.
    const float fade = std::min(1.f, kShowSeconds - shownFor_);
    // At 7.5 seconds the fade is 0.5. The previous colour is put back afterwards so that the fade
    // does not tint later GUI drawing.
    const hv::Color before = hv::Gui::color();
    hv::Gui::setColor({1, 1, 1, fade});
    hv::Gui::box({W * 0.12f, H - 2.6f * h, W * 0.76f, h}, text_, style_);
    hv::Gui::setColor(before);
}

}  // namespace game
