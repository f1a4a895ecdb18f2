#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hv {
class AudioSource;
class GameObject;
class Resources;
}  // namespace hv

namespace content::world {

/// Music on the road, for a player who turns it on in the options (it is off unless asked
/// for): a plain 2D loop on the music bus, under the engine. It swells in while the car is in
/// play and fades out when the run stops (a dialog's pause holds it with every other sound;
/// the music mute and the global mute silence it as they do the menu's music).
class DriveMusic : public hv::Component {
public:
    static constexpr const char* kClip = "sound/drive-music";

    float level = 0.45f;       ///< the source's volume while it plays
    float fadeSeconds = 1.5f;  ///< from silence to level, and back
    hv::Ref<hv::AudioSource> source;

    /// Adds the music's source and the component to `ears` (the camera).
    static DriveMusic* addTo(hv::GameObject& ears);
    /// Registers the clip (once).
    static void registerClip(hv::Resources& res);
    /// Music is wanted now: the player chose it and the car is in play.
    static bool wanted();
    /// Makes the tune and gives it to the source, unless it has it.
    void loadTune();

    void update() override;
};

}  // namespace content::world
