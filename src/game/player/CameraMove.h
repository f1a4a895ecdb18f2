#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace hv {
class Camera;
}

namespace game {

/// The world scene's camera on "Main Camera": a damped chase view behind and above the player's
/// car that pulls in when scenery blocks it (mode 0), an interior view from the car's seat point
/// (mode 1) and a roadside camera that zooms after the passing car (mode 2). Dragging swings the
/// chase view around the car; releasing lets it swing back behind.
class CameraMove : public hv::Component {
public:
    float DistanceDefault = 9;      ///< set in the scene: chase distance from the aim point
    float AngleDefault = 19;        ///< set in the scene: elevation of the chase offset, degrees
    float UpDefault = 3;            ///< set in the scene: aim point height above the car's origin
    float minAngle = -22;           ///< set in the scene: lowest dragged pitch in chase mode
    bool DynamicCam = true;         ///< set in the scene: damp heading and height
    float heightDamping = 0.1f;     ///< set in the scene: height blend per physics step
    float rotationDamping = 0.13f;  ///< set in the scene: heading blend per physics step
    hv::Ref<hv::GameObject> target;
    float distance = 9;
    float dezoom = 2.5f;  ///< units per second at which the view backs off after an obstruction
    float radiusCam = 0.6f;
    float currentDistance = 9;
    hv::Vector3 normalCam;
    int layerMask = 528;  ///< water (4) and ground (9) block the view
    hv::Quaternion currentRotation;
    hv::Vector3 direction;
    hv::Vector3 backwardUp;
    hv::Vector3 rotateView;  ///< extra view rotation in degrees (pitch, heading, roll)
    bool isRetourAngleNormal = true;
    bool isRotation = true;  ///< a swing-back is pending
    hv::Vector3 velocity;    ///< swing-back spring state
    hv::Ref<hv::GameObject> myAircraft;
    hv::Vector3 targetPosition;
    float distanceFromheli = 9;
    hv::RaycastHit hit;  ///< last obstruction (its collider pointer is cleared after use)
    int ModeAngle = 0;   ///< 0 chase, 1 interior, 2 free
    hv::Ref<hv::GameObject> InterieurCam;
    float currentHeight = 0;
    float currentRotationAngle = 0;
    bool isFollowPitch = false;  ///< set in the scene: tilt the chase offset with the car's pitch
    hv::Vector3 newDirection;
    float cameraFreeRefreshDist = 0;
    hv::Vector3 cameraFreePos;
    bool playZoom = false;
    bool playDeZoom = false;

    /// Adds `rotate` (degrees) to the view rotation; in chase mode the pitch stays >= minAngle.
    void setRotate(const hv::Vector3& rotate);
    /// true lets the view swing back behind the car.
    void setResetView(bool b);
    /// Elevation of the chase offset in degrees.
    void SetAngle(float angleY);
    /// 0 chase, 1 interior, 2 free; other values are stored and show no view.
    void ChangeAngleCam(int mode);

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;

private:
    static bool frozen();
    hv::Camera* camera() const;
    float carHeading() const;
    void swingBack(float dt);
    void cameraClassicRotate();
    void cameraClassic(float dt);
    void cameraInterieur(float dt);
    void cameraFree();
    void cameraFreeNewPos();
};

}  // namespace game
