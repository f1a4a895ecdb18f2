#pragma once

#include <array>
#include <cstddef>

namespace hv {

/// The mixer group a source plays in. Each bus has a level and a mute of its own, so the music,
/// the world's sounds, the menus' clicks and the countryside's bed sit together and can be
/// silenced apart.
enum class AudioBus { Effects, Music, Ui, Ambience, Count };

/// Level and mute of every bus, in AudioBus order.
struct AudioBusLevels {
    /// Levels picked by ear so that no bus covers another: the clicks sit under the music's
    /// peaks, the ambience under the engine.
    std::array<float, static_cast<size_t>(AudioBus::Count)> level{1.0f, 0.7f, 0.5f, 0.5f};
    std::array<bool, static_cast<size_t>(AudioBus::Count)> muted{};

    /// Level of `bus` after its mute, 0..1.
    float gain(AudioBus bus) const {
        const auto i = static_cast<size_t>(bus);
        return i < level.size() && !muted[i] ? level[i] : 0.0f;
    }
};

}  // namespace hv
