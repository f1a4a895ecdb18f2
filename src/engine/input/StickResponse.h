#pragma once

namespace hv {

/// How a gamepad's stick and triggers become axis values. A stick rests a little off centre, so
/// a dead zone reads as 0; past it the value starts again from 0 rather than jumping to the
/// dead zone's edge, so the smallest correction is a small one, and grows in a straight line
/// to 1 a little before the rim, which a worn stick may never reach. Each axis has its own dead
/// zone, so the wobble of a stick pushed hard to one side never reaches the other axis.
struct StickResponse {
    float deadZone = 0.12f;  ///< share of the travel that reads as rest
    float fullAt = 0.95f;    ///< share of the travel that reads as full deflection

    /// One axis or trigger, -1..1 (sign kept).
    float axis(float value) const;

private:
    /// Travel 0..1 beyond the dead zone, as 0..1.
    float ramp(float travel) const;
};

}  // namespace hv
