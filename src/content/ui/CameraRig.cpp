/*
 * Adds the listener, the zoom's sound source, the camera movement and the control settings to one
 * object, with the source in place before CameraMove.
 */
#include "content/ui/CameraRig.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSourceDef.h"
#include "engine/core/GameObject.h"
#include "game/player/CameraMove.h"
#include "game/player/ControlSettings.h"

namespace content {

void addCameraRig(hv::GameObject& cam) {
    cam.addComponent<hv::AudioListener>();
    hv::addAudioSource(cam, {.clip = "sound/camera-zoom"});
    cam.addComponent<game::CameraMove>();
    cam.addComponent<game::ControlSettings>();
}

}  // namespace content
