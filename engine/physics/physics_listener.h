#pragma once
// The contact callbacks. The core's Component has none, so a component that
// wants them also derives from PhysicsListener:
//
//   class TriggerTest final : public engine::Component, public engine::PhysicsListener {
//       void OnTriggerEnter(engine::Collider& other) override;
//   };
//
// The physics step finds listeners with dynamic_cast among the components of
// the collider's object and, when different, of its rigidbody's object. Like
// messages, they reach disabled components too (a component may enable itself
// in answer to a contact). Every call runs inside the physics step, after the
// step moved the bodies; see engine/physics/README.md for the rules.

namespace engine {

class Collider;
class Collider2D;
struct Collision;
struct Collision2D;

class PhysicsListener {
public:
    virtual ~PhysicsListener() = default;

public:  // 3D
    // `other` started or stopped overlapping a trigger of this object (or
    // this object's trigger); at least one side has a rigidbody.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // Two solid colliders started touching; at least one side has a
    // non-kinematic rigidbody.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

public:  // 2D, by the same rules
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}

protected:
    PhysicsListener() = default;
    PhysicsListener(const PhysicsListener&) = default;
    PhysicsListener& operator=(const PhysicsListener&) = default;
};

}  // namespace engine
