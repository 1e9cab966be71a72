#pragma once
// The physics of one engine: the colliders and bodies taking part, and the
// step that moves bodies and reports contacts. Internal to the module; game
// code uses Physics, Physics2D and the components.
//
// The scene is made the first time a collider or body joins in an engine and
// hooks its step into that engine's physics phase. The step's closure owns the
// scene, so the scene ends with its engine, and the next engine gets a fresh
// one the first time it is needed.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/shape_2d.h"

namespace engine {

class Collider;
class Collider2D;
class Rigidbody;
class Rigidbody2D;

class PhysicsScene {
public:  // the current engine's scene
    // None before anything joined in the current engine (or with no engine).
    [[nodiscard]] static PhysicsScene* Find() noexcept;
    // Makes the scene and hooks its step on first use; needs a current engine.
    static PhysicsScene& Ensure();

public:  // membership, kept by the components' activation callbacks
    void Add(Collider& collider);
    void Remove(const Collider& collider);
    void Add(Collider2D& collider);
    void Remove(const Collider2D& collider);
    void Add(Rigidbody& body);
    void Remove(const Rigidbody& body);
    void Add(Rigidbody2D& body);
    void Remove(const Rigidbody2D& body);

public:  // queries, in joining order
    [[nodiscard]] const std::vector<Ref<Collider>>& Colliders() const noexcept { return colliders; }
    [[nodiscard]] const std::vector<Ref<Collider2D>>& Colliders2D() const noexcept { return colliders2D; }

public:  // one fixed step
    void Step();

private:
    // A pair of colliders in contact, and the activations it was seen in.
    template <class C>
    struct Contact {
        Ref<C> a;
        Ref<C> b;
        unsigned serialA = 0;
        unsigned serialB = 0;
        bool isTrigger = false;
        std::optional<Contact2D> manifold;  // 2D solid contacts only

        [[nodiscard]] bool SamePair(const Contact& other) const noexcept;
        [[nodiscard]] bool StillTakesPart() const noexcept;
    };
    enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter };
    template <class C>
    struct Event {
        EventKind kind;
        Ref<C> a;
        Ref<C> b;
    };

    void MoveBodies(float deltaSeconds);
    [[nodiscard]] std::vector<Contact<Collider>> FindContacts() const;
    [[nodiscard]] std::vector<Contact<Collider2D>> FindContacts2D() const;
    static void Resolve2D(const std::vector<Contact<Collider2D>>& contacts);
    static void Separate(const Collider2D& first, const Collider2D& second, const Contact2D& manifold);
    template <class C>
    static std::vector<Event<C>> Compare(const std::vector<Contact<C>>& before,
                                         const std::vector<Contact<C>>& now);
    static void Deliver(const Event<Collider>& event);
    static void Deliver(const Event<Collider2D>& event);

    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<Collider2D>> colliders2D;
    std::vector<Ref<Rigidbody>> bodies;
    std::vector<Ref<Rigidbody2D>> bodies2D;
    std::vector<Contact<Collider>> contacts;
    std::vector<Contact<Collider2D>> contacts2D;

    // The 2D step's scratch, kept between steps so a steady step allocates
    // nothing: the colliders taking part, and the places of those with a body.
    struct Member2D {
        Collider2D* collider;
        const Rigidbody2D* body;
        bool isTrigger;
        bool isDynamic;
        bool isShaped;  // shape worked out (only once a pair needs it)
        Shape2D shape;
    };
    mutable std::vector<Member2D> members2D;
    mutable std::vector<size_t> bodied2D;
};

}  // namespace engine
