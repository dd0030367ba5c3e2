#pragma once
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/physics/JointSpring.h"
#include "platform/physics/WheelFrictionCurve.h"

namespace nr {

// The wheel contact's tyre and suspension maths, free of the physics engine so it can be tested
// on its own. Units: metres, seconds, newtons, kilograms.
namespace WheelMath {

// Slip speed (m/s) below which slips are measured against this speed instead, so a wheel at
// rest reads small, steady slips rather than dividing by zero.
inline constexpr float kMinSlipSpeed = 0.5f;

// Grip factor of a friction curve at a signed slip: odd in the slip, scaled by stiffness.
float FrictionCurve(const WheelFrictionCurve& curve, float slip);

// Rolling-direction slip ratio from the contact's ground speed and the tyre's surface speed
// (ω·r) along the rolling direction: (ground − surface) ÷ max(|ground|, |surface|, min speed).
float ForwardSlip(float groundSpeed, float surfaceSpeed);

// Sideways slip angle (radians) from the contact's sideways and rolling-direction speeds.
float SidewaysSlip(float sidewaysSpeed, float forwardSpeed);

// Suspension force (N, never negative) at a compression (m, 0 = fully extended) rising at
// compressionSpeed (m/s): the sprung weight it carries, plus the spring about the rest point
// given by spring.targetPosition, plus the damper. At rest under its sprung weight the wheel
// therefore sits exactly at the target position.
float SuspensionForce(const JointSpring& spring, float travel, float compression, float compressionSpeed,
                      float sprungWeight);

// Limits a force opposing a velocity so that its impulse over dt at most stops that velocity on
// the given effective mass (kg): explicit tyre and damper forces then never overshoot.
float ClampToStop(float force, float velocity, float effectiveMass, float dt);

// Share of a body's mass carried by each wheel, from the wheels' positions relative to the centre
// of mass on the ground plane: the shares add up to the mass and balance about the centre of
// mass, as evenly as that allows (none negative).
std::vector<float> SprungMasses(float mass, const std::vector<Vector2>& wheelPositions);

// Spin inertia of a wheel as a solid disc (kg·m²).
inline float WheelInertia(float mass, float radius) { return 0.5f * mass * radius * radius; }

}  // namespace WheelMath
}  // namespace nr
