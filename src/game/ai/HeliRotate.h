#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace game {

/// A rotor spinner: turns its object about one of its own axes at `rotationSpeed` degrees
/// per second. HeliRotateX, HeliRotateY and HeliRotateZ differ only in the axis (and in how
/// strongly a command speeds them up).
class HeliRotate : public hv::Component {
public:
    float rotationSpeedInit = 400;  ///< set in the scene
    float rotationSpeed = 400;      ///< current spin, degrees per second

    /// rotationSpeed = rotationSpeedInit + the spinner's gain × one.
    void setSpeed(float one);
    float getSpeed() const { return rotationSpeed; }
    void setSpeedAbs(float one) { rotationSpeed = one; }

    void start() override;
    void update() override;

protected:
    HeliRotate(hv::Vector3 axis, float gain) : axis_(axis), gain_(gain) {}

private:
    hv::Vector3 axis_;
    float gain_;
};

/// Spins about its own X axis (the tail rotor).
class HeliRotateX : public HeliRotate {
public:
    HeliRotateX() : HeliRotate({1, 0, 0}, 200) {}
};

/// Spins about its own Y axis (the main rotor).
class HeliRotateY : public HeliRotate {
public:
    HeliRotateY() : HeliRotate({0, 1, 0}, 200) {}
};

/// Spins about its own Z axis.
class HeliRotateZ : public HeliRotate {
public:
    HeliRotateZ() : HeliRotate({0, 0, 1}, 150) {}
};

}  // namespace game
