#pragma once

#include "engine/core/Component.h"

namespace hv {

/// The ears of the scene, usually on the main camera. The first enabled one is used; the
/// global pause and volume live in AudioSystem.
class AudioListener : public Component {
public:
    void onEnable() override;
    void onDisable() override;

    /// Shortcuts to the current AudioSystem's global pause and volume.
    static void setPause(bool paused);
    static bool pause();
    static void setVolume(float volume);
    static float volume();

private:
    friend class AudioSystem;
    int registrySlot_ = -1;
};

}  // namespace hv
