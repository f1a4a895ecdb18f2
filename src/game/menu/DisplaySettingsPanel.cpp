/*
 * Lets the player change window size, fullscreen, vsync, frame cap, rumble and key bindings. The
 * engine holds the values: a handler changes them there, then commit() saves and applies them and
 * has refresh() redraw the controls from the engine. Rebinding takes two steps, with onClickBind()
 * putting the action in `capturing_` and update() waiting for the next key press. Action::Count in
 * `capturing_` means that no key is awaited.
 */
#include "game/menu/DisplaySettingsPanel.h"

#include <algorithm>

#include "engine/core/Api.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/gui/UiText.h"
#include "engine/gui/UiToggle.h"
#include "game/core/PanelKit.h"
#include "game/core/Utils.h"
#include "game/ui/KeyHints.h"

namespace game {

namespace {

// Stands in when no reported mode is large enough. Largest first, as stepResolution() starts from
// the first entry when the current size is not listed.
constexpr std::pair<int, int> kCommonSizes[] = {{1920, 1080}, {1600, 900}, {1366, 768},
                                                {1280, 720},  {1024, 600}, {800, 480}};

using panel::setText;

// Set without notifying, because refresh() calls this: a notification could run the click handler,
// whose commit() calls refresh() again.
void setToggle(const hv::Ref<hv::UiToggle>& t, bool on) {
    if (hv::UiToggle* toggle = t.get()) toggle->setIsOnWithoutNotify(on);
}

bool toggleOn(const hv::Ref<hv::UiToggle>& t, bool fallback) {
    const hv::UiToggle* toggle = t.get();
    return toggle ? toggle->isOn() : fallback;
}

}  // namespace

const char* DisplaySettingsPanel::actionCaption(hv::Action a) {
    switch (a) {
        case hv::Action::SteerLeft:
            return "左转";
        case hv::Action::SteerRight:
            return "右转";
        case hv::Action::Throttle:
            return "加速";
        case hv::Action::Reverse:
            return "倒车/刹车";
        case hv::Action::Beacon:
            return "警笛";
        case hv::Action::Back:
            return "返回/暂停";
        case hv::Action::Map:
            return "地图";
        case hv::Action::Screenshot:
            return "截图";
        case hv::Action::Horn:
            return "喇叭";
        case hv::Action::Count:
            break;
    }
    return "";
}

// The result is never empty, which stepResolution() relies on when it divides by the count.
std::vector<std::pair<int, int>> DisplaySettingsPanel::resolutions() const {
    std::vector<std::pair<int, int>> sizes;
    for (const auto& mode : hv::Screen::state().displayModes)
        if (mode.first >= 640 && mode.second >= 360) sizes.push_back(mode);
    if (sizes.empty()) sizes.assign(std::begin(kCommonSizes), std::end(kCommonSizes));
    return sizes;
}

void DisplaySettingsPanel::start() {
    refresh();
}

void DisplaySettingsPanel::onClickOpen() {
    capturing_ = hv::Action::Count;
    if (hv::GameObject* p = panel.get()) p->setActive(true);
    setText(textStatus, "");
    refresh();
}

void DisplaySettingsPanel::onClickClose() {
    capturing_ = hv::Action::Count;
    if (hv::GameObject* p = panel.get()) p->setActive(false);
}

void DisplaySettingsPanel::refresh() {
    hv::Engine& engine = hv::Engine::get();
    const hv::DesktopSettings& d = engine.desktopSettings();
    setToggle(optFullscreen, d.fullscreen);
    setToggle(optVsync, d.vsync);
    setToggle(optRumble, engine.input().rumbleEnabled());
    setText(textResolution, std::to_string(d.width) + " × " + std::to_string(d.height));
    setText(textFrameCap, d.frameCap > 0 ? std::to_string(d.frameCap) + " 帧/秒" : "不限");
    const hv::KeyBindings& b = engine.input().bindings();
    for (int a = 0; a < hv::KeyBindings::kActions; ++a) {
        const auto action = static_cast<hv::Action>(a);
        const std::string keys = KeyHints::keysOf(b, action, " / ");
        // The action being rebound shows the prompt in place of its keys, so `capturing_` must be
        // up to date before refresh() is called.
        setText(textKeys[static_cast<size_t>(a)], action == capturing_ ? "请按一个键…"
                                                  : keys.empty()       ? "（无）"
                                                                       : keys);
    }
}

void DisplaySettingsPanel::commit() {
    hv::Engine& engine = hv::Engine::get();
    std::string error;
    // A failed save does not stop the change from being applied to the running game. Callers set
    // their status text before commit(), so the failure message replaces it, and refresh() leaves
    // it standing.
    if (!engine.saveDesktopSettings(error)) {
        setText(textStatus, "设置无法保存");
        Utils::Log("display settings not saved: " + error);
    }
    engine.applyDesktopSettings();
    refresh();
}

void DisplaySettingsPanel::onClickFullscreen() {
    // Takes the state the toggle now shows instead of inverting the setting, so the two cannot
    // drift apart.
    hv::Engine::get().desktopSettings().fullscreen = toggleOn(optFullscreen, false);
    commit();
}

void DisplaySettingsPanel::onClickVsync() {
    hv::Engine::get().desktopSettings().vsync = toggleOn(optVsync, true);
    commit();
}

void DisplaySettingsPanel::onClickRumble() {
    hv::Engine::get().input().setRumbleEnabled(toggleOn(optRumble, true));
    commit();
}

void DisplaySettingsPanel::stepResolution(int by) {
    hv::DesktopSettings& d = hv::Engine::get().desktopSettings();
    const std::vector<std::pair<int, int>> sizes = resolutions();
    auto at = std::find(sizes.begin(), sizes.end(), std::pair{d.width, d.height});
    const int n = static_cast<int>(sizes.size());
    // A size missing from the list goes to the first entry in either direction.
    int i = at == sizes.end() ? 0 : static_cast<int>(at - sizes.begin()) + by;
    // The remainder of a negative number is negative in C++, hence the added n. With six sizes,
    // stepping back from index 0 gives -1, then 5, the last entry; stepping on from 5 gives 0.
    i = ((i % n) + n) % n;
    d.width = sizes[static_cast<size_t>(i)].first;
    d.height = sizes[static_cast<size_t>(i)].second;
    commit();
}

void DisplaySettingsPanel::onClickResolutionNext() {
    stepResolution(1);
}

void DisplaySettingsPanel::onClickResolutionPrevious() {
    stepResolution(-1);
}

void DisplaySettingsPanel::onClickFrameCap() {
    hv::DesktopSettings& d = hv::Engine::get().desktopSettings();
    // Cycles through the caps; the last one, or a value not in the list, leads back to the first.
    const auto* at = std::find(std::begin(kFrameCaps), std::end(kFrameCaps), d.frameCap);
    d.frameCap =
        at == std::end(kFrameCaps) || at + 1 == std::end(kFrameCaps) ? kFrameCaps[0] : *(at + 1);
    commit();
}

void DisplaySettingsPanel::onClickBind(hv::Action action) {
    capturing_ = action;
    setText(textStatus, "Esc 取消");
    refresh();
}

void DisplaySettingsPanel::onClickReset() {
    capturing_ = hv::Action::Count;
    hv::Engine& engine = hv::Engine::get();
    engine.input().bindings().reset();
    hv::DesktopSettings& d = engine.desktopSettings();
    // A default-constructed object supplies the default values. They are copied field by field
    // into the live settings, while rumble goes through the input object, as in onClickRumble().
    const hv::DesktopSettings defaults;
    d.fullscreen = defaults.fullscreen;
    d.width = defaults.width;
    d.height = defaults.height;
    d.vsync = defaults.vsync;
    d.frameCap = defaults.frameCap;
    engine.input().setRumbleEnabled(defaults.rumble);
    setText(textStatus, "已恢复默认");
    commit();
}

// Escape during a capture cancels it and must not also act as the back key. By then update() has
// cleared `capturing_`, so the remembered frame number keeps the answer true for the rest of that
// frame.
bool DisplaySettingsPanel::ownsBackKey() const {
    return capturing_ != hv::Action::Count || cancelledOnFrame_ == hv::Time::frameCount();
}

// Otherwise the first key pressed after the panel is enabled again would be bound.
void DisplaySettingsPanel::onDisable() {
    capturing_ = hv::Action::Count;
}

void DisplaySettingsPanel::update() {
    if (capturing_ == hv::Action::Count) return;
    const hv::Input& input = hv::input();
    // When several keys go down in one frame, the one with the lowest number is taken.
    for (int k = 1; k < static_cast<int>(hv::Key::Count); ++k) {
        const auto key = static_cast<hv::Key>(k);
        if (!input.getKeyDown(key)) continue;
        const hv::Action action = capturing_;
        // Cleared before refresh() or commit() runs, or the row would keep showing the prompt; the
        // action is copied first for bind().
        capturing_ = hv::Action::Count;
        if (key == hv::Key::Escape) {
            cancelledOnFrame_ = hv::Time::frameCount();
            setText(textStatus, "");
            refresh();
            return;
        }
        const hv::KeyBindings::Change change =
            hv::Engine::get().input().bindings().bind(action, 0, key);
        // Names the other action when the key was exchanged with it, so the player sees that a
        // second binding changed too.
        setText(textStatus,
                change.swappedWith && *change.swappedWith != action
                    ? std::string("已与「") + actionCaption(*change.swappedWith) + "」交换"
                    : "已设置");
        commit();
        return;
    }
}

}  // namespace game
