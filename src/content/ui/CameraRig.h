#pragma once

namespace hv {
class GameObject;
}

namespace content {

/// Makes `cam` the camera a player drives with: it hears the world (the listener), follows the
/// car (CameraMove), holds the control settings the car reads, and sounds the free view's zoom
/// from its first sound source, which CameraMove plays: add other sources after this, or on
/// children.
void addCameraRig(hv::GameObject& cam);

}  // namespace content
