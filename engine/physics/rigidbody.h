#pragma once
// A 3D body. Each physics step moves a non-kinematic body by explicit Euler:
// velocity gains gravity (when `useGravity`) and the step's forces, loses
// drag, then carries the position; the angular velocity (radians per second,
// world axes) turns the rotation the same way. Frozen axes neither move nor
// turn. A kinematic body is moved only by its transform and by MovePosition /
// MoveRotation. Bodies are not pushed apart by contacts: they report them
// (see PhysicsListener) and pass on.

#include <optional>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
// Kept for content; every mode steps the same, discretely.
enum class CollisionDetectionMode {
    Discrete = 0,
    Continuous = 1,
    ContinuousDynamic = 2,
    ContinuousSpeculative = 3
};

// Bits of Rigidbody::constraints, with the engine's stored values.
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 2;
inline constexpr int FreezePositionY = 4;
inline constexpr int FreezePositionZ = 8;
inline constexpr int FreezeRotationX = 16;
inline constexpr int FreezeRotationY = 32;
inline constexpr int FreezeRotationZ = 64;
inline constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

class Rigidbody final : public Component {
public:  // engine callbacks: join and leave the physics scene
    void OnActivated() override;
    void OnDeactivated() override;

public:  // commands
    // Force and Acceleration act over the next step; Impulse and
    // VelocityChange change the velocity at once.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Applied at the start of the next physics step, for any kind of body.
    void MovePosition(Vector3 worldPosition) noexcept { pendingPosition = worldPosition; }
    void MoveRotation(Quaternion worldRotation) noexcept { pendingRotation = worldRotation; }

public:  // settings with a rule
    [[nodiscard]] float mass() const noexcept { return bodyMass; }
    // Positive; anything else is a programmer error (std::invalid_argument).
    void SetMass(float value);
    [[nodiscard]] bool freezeRotation() const noexcept {
        return (constraints & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
    }
    void SetFreezeRotation(bool value) noexcept;
    [[nodiscard]] Vector3 position() const;
    [[nodiscard]] Quaternion rotation() const;

public:                       // settings and state
    Vector3 velocity;         // units per second, world
    Vector3 angularVelocity;  // radians per second, world axes
    float drag = 0;           // per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

private:
    friend class PhysicsScene;
    void Step(float deltaSeconds);
    void Integrate(float deltaSeconds);

    float bodyMass = 1;
    Vector3 pendingAcceleration;  // from Force and Acceleration, for the next step
    std::optional<Vector3> pendingPosition;
    std::optional<Quaternion> pendingRotation;
};

}  // namespace engine
