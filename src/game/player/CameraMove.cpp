/*
 * Moves a camera around the player's car in three modes, chosen by ChangeAngleCam. The chase mode
 * is split over two callbacks: fixedUpdate blends heading and height in physics steps, and
 * lateUpdate turns them into a position, casts for obstructions and places the camera. The two
 * halves share targetPosition, currentHeight and currentRotationAngle, which start seeds from the
 * car. Drags add to rotateView, and swingBack returns it to zero in the chase and interior modes.
 * While frozen() holds, neither callback moves the camera.
 */
#include "game/player/CameraMove.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"

namespace game {

namespace {
// The angle enters as a sine over a depth of 1, so the real elevation is a little lower than
// asked: 19 degrees gives (0, 0.326, -1), normalized to (0, 0.31, -0.95), about 18 degrees.
hv::Vector3 offsetDirection(float angleDegrees) {
    return hv::Vector3{0, std::sin(angleDegrees * hv::mathf::DEG2RAD), -1}.normalized();
}
}  // namespace

bool CameraMove::frozen() {
    const int s = Config::Step;
    return s == Config::stepFin || s == Config::stepFinFailed || s == Config::stepIntroCam ||
           s == Config::stepWinMission;
}

hv::Camera* CameraMove::camera() const {
    if (auto* own = gameObject().getComponent<hv::Camera>()) return own;
    return hv::Camera::main();
}

float CameraMove::carHeading() const {
    const hv::GameObject* car = target.get();
    return car ? car->transform().eulerAngles().y : 0;
}

void CameraMove::awake() {
    if (hv::Camera* cam = camera()) cam->nearClipPlane = 0.65f;
}

void CameraMove::start() {
    InterieurCam = hv::GameObject::find("InterieurCam");
    distance = currentDistance = DistanceDefault;
    target = hv::GameObject::find("Player");
    myAircraft = target;
    backwardUp = offsetDirection(AngleDefault);
    // The view starts 80 degrees to the side. isRotation and isRetourAngleNormal default to true,
    // so swingBack turns it behind the car without any drag.
    rotateView = {0, 80, 0};
    if (hv::GameObject* car = target.get()) {
        const float heading = carHeading();
        targetPosition = car->transform().position() + hv::Vector3{0, UpDefault, 0};
        normalCam = targetPosition +
                    hv::Quaternion::euler(rotateView.x, heading + rotateView.y, rotateView.z) *
                        backwardUp * distance;
        currentHeight = normalCam.y;
        currentRotationAngle = heading;
    }
}

void CameraMove::setRotate(const hv::Vector3& rotate) {
    rotateView += rotate;
    if (ModeAngle == 0 && rotateView.x < minAngle) rotateView.x = minAngle;
    isRotation = true;
}

void CameraMove::setResetView(bool b) {
    isRetourAngleNormal = b;
}

void CameraMove::SetAngle(float angleY) {
    AngleDefault = angleY;
    backwardUp = offsetDirection(angleY);
}

void CameraMove::ChangeAngleCam(int mode) {
    // Stored before the check, so with a value such as 5 lateUpdate takes its default case and the
    // camera stays where it is.
    ModeAngle = mode;
    hv::Camera* cam = camera();
    if (mode < 0 || mode > 2 || !cam) return;
    if (mode == 2) {
        cameraFreeNewPos();
        cam->flareLayer = true;
        cam->nearClipPlane = 0.65f;
    } else if (mode == 1) {
        cam->flareLayer = false;
        cam->nearClipPlane = 0.1f;
    } else {
        cam->flareLayer = true;
        cam->nearClipPlane = 0.65f;
    }
    // cameraFree changes the field of view, so a valid mode change puts it back to 60.
    cam->fieldOfView = 60;
}

void CameraMove::fixedUpdate() {
    if (frozen() || ModeAngle != 0) return;
    cameraClassicRotate();
}

// The damping factors are fractions per call with no time term, so this has to run at the fixed
// physics rate. With rotationDamping 0.13 and the car turned 90 degrees away, the first step turns
// 11.7 degrees, the next 13 % of the remaining 78.3.
void CameraMove::cameraClassicRotate() {
    currentRotation =
        hv::Quaternion::euler(rotateView.x, currentRotationAngle + rotateView.y, rotateView.z);
    direction = currentRotation * backwardUp;
    normalCam = targetPosition + direction * distance;
    if (!target) return;
    if (DynamicCam) {
        currentRotationAngle =
            hv::mathf::lerpAngle(currentRotationAngle, carHeading(), rotationDamping);
        currentHeight = hv::mathf::lerp(currentHeight, normalCam.y, heightDamping);
    } else {
        currentRotationAngle = carHeading();
        currentHeight = normalCam.y;
    }
}

void CameraMove::lateUpdate() {
    if (frozen() || !target) return;
    const float dt = hv::Time::deltaTime();
    switch (ModeAngle) {
        case 0:
            cameraClassic(dt);
            break;
        case 1:
            cameraInterieur(dt);
            break;
        case 2:
            cameraFree();
            break;
        default:
            break;
    }
}

void CameraMove::swingBack(float dt) {
    if (!isRetourAngleNormal || !isRotation) return;
    // smoothDamp only eases towards zero, so once all three axes are under 0.1 degrees the view
    // snaps there and the swing ends until setRotate arms it again.
    if (std::abs(rotateView.x) < 0.1f && std::abs(rotateView.y) < 0.1f &&
        std::abs(rotateView.z) < 0.1f) {
        rotateView = hv::Vector3::zero();
        isRotation = false;
        return;
    }
    rotateView = hv::Vector3::smoothDamp(rotateView, hv::Vector3::zero(), velocity, 0.6f, 80, dt);
}

void CameraMove::cameraClassic(float dt) {
    swingBack(dt);
    const hv::Transform& car = target->transform();
    if (isFollowPitch) {
        const float pitch = car.eulerAngles().x;
        backwardUp = offsetDirection(pitch + AngleDefault);
    }
    currentRotation =
        hv::Quaternion::euler(rotateView.x, currentRotationAngle + rotateView.y, rotateView.z);
    direction = currentRotation * backwardUp;
    targetPosition = car.position() + hv::Vector3{0, UpDefault, 0};

    const hv::Vector3 p = targetPosition + direction * distance;
    normalCam = {p.x, currentHeight, p.z};
    distanceFromheli = distance;
    newDirection = (normalCam - targetPosition).normalized();

    hv::Transform& self = transform();
    const float step = dezoom * dt;
    hv::PhysicsWorld* world = hv::physics();
    const bool blocked =
        world && world->sphereCast(targetPosition, radiusCam, newDirection, distanceFromheli,
                                   static_cast<uint32_t>(layerMask), hit);
    hit.collider = nullptr;
    if (blocked) {
        // A nearer obstruction pulls the camera in at once, but backing off is limited to dezoom
        // per second. With distance 9 and a hit at 4 the view jumps to 4, and once clear it needs
        // (9 - 4) / 2.5 = 2 seconds to return.
        if (hit.distance > currentDistance + step)
            currentDistance += step;
        else
            currentDistance = hit.distance;
    } else {
        if (currentDistance >= distanceFromheli) {
            self.setPosition(normalCam);
            self.lookAt(targetPosition);
            return;
        }
        currentDistance = std::min(currentDistance + step, distanceFromheli);
    }
    self.setPosition(targetPosition + newDirection * currentDistance);
    self.lookAt(targetPosition);
}

void CameraMove::cameraInterieur(float dt) {
    swingBack(dt);
    const hv::GameObject* seat = InterieurCam.get();
    if (!seat) return;
    transform().setPositionAndRotation(
        seat->transform().position(),
        seat->transform().rotation() * hv::Quaternion::euler(rotateView));
}

void CameraMove::cameraFree() {
    const hv::Vector3 carPos = target->transform().position();
    float d = Utils::DistanceFast(carPos, transform().position());
    cameraFreeRefreshDist = d;
    if (d > 260) {
        cameraFreeNewPos();
        // The transform still holds the old place here, so the distance is taken from the new
        // point.
        d = Utils::DistanceFast(carPos, cameraFreePos);
    }
    // The view narrows linearly from 60 to 8 degrees: d = 90 gives 34, and from 180 on it stays at
    // 8.
    const float fov = hv::mathf::clamp(hv::mathf::lerp(60.f, 8.f, d / 180), 8.f, 60.f);
    if (hv::Camera* cam = camera()) cam->fieldOfView = fov;

    // Each flag is armed on one side of its threshold and spent on the other, so a crossing plays
    // the sound once and not in every frame.
    if (fov < 10) playDeZoom = true;
    if (fov > 24) playZoom = true;
    auto* sound = gameObject().getComponent<hv::AudioSource>();
    if (fov < 24 && playZoom) {
        if (sound) sound->play();
        playZoom = false;
    }
    if (fov > 10 && playDeZoom) {
        if (sound) sound->play();
        playDeZoom = false;
    }
    transform().setPosition(cameraFreePos);
    transform().lookAt(carPos);
}

void CameraMove::cameraFreeNewPos() {
    const hv::GameObject* car = target.get();
    if (!car) return;
    const hv::Transform& t = car->transform();
    const float a = static_cast<float>(Utils::nbRandomSens());
    const float b = static_cast<float>(Utils::nbRandomSens());
    const hv::Vector3 up = t.up();
    const hv::Vector3 fwd = t.forward();
    const hv::Vector3 right = t.right();
    auto rnd = [](int n) { return static_cast<float>(Utils::nbRandom(n)); };
    cameraFreePos = t.position() + up * 5 + up * rnd(5) + fwd * 5 * a + fwd * rnd(10) * a +
                    right * 5 * b + right * rnd(10) * b;
    playZoom = true;
    // A far old spot leaves playDeZoom armed; clearing it keeps the jump to a new spot from
    // playing the sound.
    playDeZoom = false;
}

}  // namespace game
