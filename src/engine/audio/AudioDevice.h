#pragma once

namespace hv {

class AudioClip;
class AudioSource;
class AudioSystem;

/// Output behind the audio model. The model (AudioSource, AudioSystem) decides what plays and
/// tracks play positions itself; a device mirrors it on real hardware. The base class is the
/// headless device: every call does nothing.
///
/// Calls come inside the call that caused them (play(), stop(), ...) and once per frame
/// update() after positions advanced, where a device pushes volumes, pitches, 3D positions, the
/// listener pose and the global pause/volume. A device must not keep an AudioSource pointer
/// past sourceReleased().
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// The source's main voice (re)starts: its clip from source.time().
    virtual void sourcePlay(AudioSource& /*source*/) {}
    /// The main voice and its one-shots stop (a device fades them out over a few milliseconds).
    virtual void sourceStop(AudioSource& /*source*/) {}
    /// The main clip, not looping, reached its end in the model: the device's voice ends by
    /// itself, a frame's worth later at most.
    virtual void sourceEnded(AudioSource& /*source*/) {}
    /// The source was paused or resumed by pause()/unPause().
    virtual void sourcePause(AudioSource& /*source*/) {}
    virtual void sourceResume(AudioSource& /*source*/) {}
    /// The play position was set while playing or paused.
    virtual void sourceSeek(AudioSource& /*source*/) {}
    /// An extra overlapping voice of `clip` at `volumeScale` × the source's volume.
    virtual void sourceOneShot(AudioSource& /*source*/, const AudioClip& /*clip*/,
                               float /*volumeScale*/) {}
    /// The voice cap took the source's voices (AudioSystem::setVoiceCap): its main voice and
    /// one-shots fade out and are freed while the model plays on; sourcePlay brings the main
    /// voice back from source.time() when the source is among the loudest again.
    virtual void sourceVoiceLost(AudioSource& /*source*/) {}
    /// The source is disabled or destroyed: free everything kept for it.
    virtual void sourceReleased(AudioSource& /*source*/) {}
    /// Once per frame, after the model advanced.
    virtual void update(AudioSystem& /*system*/) {}
    /// The application lost (true) or regained (false) focus.
    virtual void applicationPause(bool /*paused*/) {}
};

}  // namespace hv
