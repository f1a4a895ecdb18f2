/*
 * Logs audio calls as events in order, copying the names so that an entry can be read after its
 * source or clip is gone.
 */
#include "engine/backend/headless/RecordingAudioDevice.h"

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

namespace hv {

RecordingAudioDevice& RecordingAudioDevice::install() {
    auto device = std::make_unique<RecordingAudioDevice>();
    // Taken before the move, which empties the pointer but leaves the device where it is.
    RecordingAudioDevice& ref = *device;
    audioSystem().setDevice(std::move(device));
    return ref;
}

int RecordingAudioDevice::count(Kind kind, std::string_view clip) const {
    int n = 0;
    for (const Event& e : events_)
        n += e.kind == kind && (clip.empty() || e.clip == clip) ? 1 : 0;
    return n;
}

void RecordingAudioDevice::record(Kind k, AudioSource& s, const AudioClip* clip) {
    // Only a one-shot brings its own clip.
    if (!clip) clip = s.clip().get();
    events_.push_back(
        {k, clip ? clip->name : std::string(), s.gameObject().name, s.objectId(), s.time()});
}

}  // namespace hv
