#pragma once
// A 2D body in the x, y plane. Each physics step a dynamic body gains gravity
// (scaled by `gravityScale`) and the step's forces, loses drag, and moves by
// its velocity; a kinematic body moves by its velocity alone; a static one
// stays. Contacts between a dynamic body and another solid collider push the
// two apart and reflect the approach (see engine/physics/README.md). The body
// moves its own transform; z is left as it is, and bodies do not turn.

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D final : public Component {
public:  // engine callbacks: join and leave the physics scene
    void OnActivated() override;
    void OnDeactivated() override;

public:  // commands
    // Force acts over the next step; Impulse changes the velocity at once.
    // Static bodies take neither.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

public:  // settings with a rule
    [[nodiscard]] float mass() const noexcept { return bodyMass; }
    // Positive; anything else is a programmer error (std::invalid_argument).
    void SetMass(float value);
    [[nodiscard]] bool isKinematic() const noexcept { return bodyType == RigidbodyType2D::Kinematic; }
    // True makes the body kinematic, false dynamic.
    void SetIsKinematic(bool value) noexcept;
    // Zero for bodies that contacts cannot move (kinematic and static).
    [[nodiscard]] float InverseMass() const noexcept;

public:  // settings and state
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    Vector2 velocity;  // units per second
    float gravityScale = 1;
    float drag = 0;  // per second

private:
    friend class PhysicsScene;
    void Step(float deltaSeconds);
    void MoveBy(Vector2 offset);

    float bodyMass = 1;
    Vector2 pendingAcceleration;
};

}  // namespace engine
