#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyBindings.h"

namespace hv {
class GameObject;
class UiText;
class UiToggle;
}  // namespace hv

namespace game {

/// The desktop's "显示与控制" page of the options screen: window or fullscreen, the window's
/// size from the display's modes, vsync, a frame cap, gamepad rumble, and the keys of every
/// action with a press-a-key capture (a key already in use elsewhere is swapped, never shared)
/// and a reset to the defaults. Every change takes effect at once and is written to the
/// desktop's settings file; the game's preference store is not touched.
class DisplaySettingsPanel : public hv::Component {
public:
    // Set in the scene.
    hv::Ref<hv::GameObject> panel;  ///< shown over the options box while open
    hv::Ref<hv::UiToggle> optFullscreen, optVsync, optRumble;
    hv::Ref<hv::UiText> textResolution, textFrameCap, textStatus;
    std::array<hv::Ref<hv::UiText>, hv::KeyBindings::kActions> textKeys;

    /// The page's caption of an action ("加速", "左转", ...).
    static const char* actionCaption(hv::Action a);
    /// Frame caps offered, 0 meaning none (vsync paces the frames).
    static constexpr int kFrameCaps[] = {0, 30, 45, 60, 120};

    void onClickOpen();
    void onClickClose();
    void onClickFullscreen();
    void onClickVsync();
    void onClickRumble();
    void onClickResolutionNext();
    void onClickResolutionPrevious();
    void onClickFrameCap();
    /// Waits for the next key, which becomes `action`'s first key (Escape cancels).
    void onClickBind(hv::Action action);
    void onClickReset();

    /// The action waiting for its key, or Action::Count.
    hv::Action capturing() const { return capturing_; }
    /// True while this frame's back key belongs to a key capture (waiting, or cancelled by it
    /// this frame), so the menu does not also leave the options screen on the same press.
    bool ownsBackKey() const;
    /// The window sizes offered: the display's modes, or common sizes when it names none.
    std::vector<std::pair<int, int>> resolutions() const;

    void start() override;
    void update() override;
    /// Leaving the options screen (the back key) drops a capture in progress.
    void onDisable() override;

private:
    void refresh();
    void commit();
    void stepResolution(int by);

    hv::Action capturing_ = hv::Action::Count;
    long cancelledOnFrame_ = -1;
};

}  // namespace game
