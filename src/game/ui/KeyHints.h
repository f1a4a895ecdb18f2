#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/gui/GuiStyle.h"
#include "engine/input/KeyBindings.h"

namespace game {

/// The keyboard's controls as the player has bound them, for a desktop player who cannot see
/// them on the screen: a strip along the bottom for the first seconds of each drive (and the
/// pause dialog's own copy). Nothing shows on a touch platform, where the on-screen controls
/// are the controls.
class KeyHints : public hv::Component {
public:
    /// Seconds the strip stays after a drive begins.
    static constexpr float kShowSeconds = 8;

    /// "加速 ↑/W   倒车 ↓/S   转向 ←/A →/D   警笛 空格   地图 M   暂停 Esc"; `lines` puts each
    /// action on a line of its own.
    static std::string describe(const hv::KeyBindings& bindings, bool lines = false);
    /// A short label for a key ("↑", "空格", "Esc", "W").
    static std::string keyLabel(hv::Key k);
    /// The labels of an action's keys in slot order, joined by `separator`.
    static std::string keysOf(const hv::KeyBindings& b, hv::Action a, const char* separator = "/");

    /// Whether the strip is on screen this frame.
    bool showing() const { return showing_; }
    const std::string& text() const { return text_; }

    void update() override;
    void onGUI() override;

private:
    bool driving_ = false;
    float shownFor_ = 0;
    bool showing_ = false;
    std::string text_;
    hv::GuiStyle style_;
    bool styled_ = false;
};

}  // namespace game
