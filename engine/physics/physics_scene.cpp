/*
 * Keeps the registered colliders and bodies and runs the physics step over them. Each step moves
 * the bodies, finds the contacts, compares them with those of the previous step and only then
 * calls the listeners. The stored contact lists are what turns lasting overlaps into single enter
 * and exit events. Ensure creates the scene on demand and registers its step with the engine,
 * whose closure owns it; Find only looks it up.
 */
#include "engine/physics/physics_scene.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_listener.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {

// The scene of the running engine, owned by the step closure it registered.
std::weak_ptr<PhysicsScene>& CurrentScene() {
    // Weak, so that this static does not prolong the scene's life. Once the owning closure is
    // gone, Find returns null and Ensure creates a new scene.
    static std::weak_ptr<PhysicsScene> scene;
    return scene;
}

// Adding a member twice has no effect, and new members go to the end. The queries rely on this
// joining order to settle ties.
template <class T>
void Join(std::vector<Ref<T>>& members, T& member) {
    if (std::none_of(members.begin(), members.end(), [&](const Ref<T>& m) { return m.Get() == &member; })) {
        members.emplace_back(member);
    }
}

// Also drops handles whose components are gone.
template <class T>
void Leave(std::vector<Ref<T>>& members, const T& member) {
    std::erase_if(members, [&](const Ref<T>& m) { return m.Get() == nullptr || m.Get() == &member; });
}

}  // namespace

PhysicsScene* PhysicsScene::Find() noexcept {
    // The engine's closure keeps the scene alive, so the plain pointer stays
    // valid for as long as the engine that owns it.
    return CurrentScene().lock().get();
}

PhysicsScene& PhysicsScene::Ensure() {
    if (PhysicsScene* scene = Find()) return *scene;
    auto scene = std::make_shared<PhysicsScene>();
    // The closure's copy of the shared pointer is the lasting owner; the local one ends with this
    // call.
    Engine::Current().AddSystem(FramePhase::Physics, "Physics", [scene] { scene->Step(); });
    CurrentScene() = scene;
    return *scene;
}

void PhysicsScene::Add(Collider& collider) {
    Join(colliders, collider);
}
void PhysicsScene::Remove(const Collider& collider) {
    Leave(colliders, collider);
}
void PhysicsScene::Add(Collider2D& collider) {
    Join(colliders2D, collider);
}
void PhysicsScene::Remove(const Collider2D& collider) {
    Leave(colliders2D, collider);
}
void PhysicsScene::Add(Rigidbody& body) {
    Join(bodies, body);
}
void PhysicsScene::Remove(const Rigidbody& body) {
    Leave(bodies, body);
}
void PhysicsScene::Add(Rigidbody2D& body) {
    Join(bodies2D, body);
}
void PhysicsScene::Remove(const Rigidbody2D& body) {
    Leave(bodies2D, body);
}

// ---- the step ----

void PhysicsScene::Step() {
    // Moving comes first so that contacts are found at the positions the bodies have reached in
    // this step.
    MoveBodies(Time::deltaTime());

    auto found = FindContacts();
    // The comparison must come before the stored list is replaced, or the previous step's contacts
    // would be lost.
    auto events = Compare(contacts, found);
    contacts = std::move(found);

    auto found2D = FindContacts2D();
    // Runs before any delivery, so listeners in both 2D and 3D are called after it.
    Resolve2D(found2D);
    auto events2D = Compare(contacts2D, found2D);
    contacts2D = std::move(found2D);

    // Listeners may add, remove, move or destroy anything: the events are
    // fixed by now and every delivery re-checks its handles.
    for (const auto& event : events) Deliver(event);
    for (const auto& event : events2D) Deliver(event);
}

// Bodies that are inactive or disabled are passed over but remain members, so they move again once
// enabled. The 3D bodies go before the 2D ones.
void PhysicsScene::MoveBodies(float deltaSeconds) {
    for (const Ref<Rigidbody>& entry : bodies) {
        if (Rigidbody* body = entry.Get(); body != nullptr && body->isActiveAndEnabled())
            body->Step(deltaSeconds);
    }
    for (const Ref<Rigidbody2D>& entry : bodies2D) {
        if (Rigidbody2D* body = entry.Get(); body != nullptr && body->isActiveAndEnabled())
            body->Step(deltaSeconds);
    }
}

// ---- contacts from one step to the next ----

template <class C>
bool PhysicsScene::Contact<C>::SamePair(const Contact& other) const noexcept {
    // The serials belong to the identity: if a collider's activation serial has changed since the
    // last step, the pair counts as a new one and enters again.
    const bool same = a.Identity() == other.a.Identity() && serialA == other.serialA &&
                      b.Identity() == other.b.Identity() && serialB == other.serialB;
    // The two sides may be listed in either order, so A-B and B-A are the same pair, with each
    // serial following its collider.
    const bool swapped = a.Identity() == other.b.Identity() && serialA == other.serialB &&
                         b.Identity() == other.a.Identity() && serialB == other.serialA;
    return same || swapped;
}

// Needs both colliders alive, taking part and with the serials recorded at the contact. A collider
// that left and came back under a new serial does not pass.
template <class C>
bool PhysicsScene::Contact<C>::StillTakesPart() const noexcept {
    const C* first = a.Get();
    const C* second = b.Get();
    return first != nullptr && second != nullptr && first->TakesPart() && second->TakesPart() &&
           first->activationSerial == serialA && second->activationSerial == serialB;
}

// With A-B and B-C before and B-C and C-D now, A-B may exit, C-D enters and B-C gives no event.
// Exits are listed ahead of enters. Only triggers have an exit; a solid contact that ends produces
// nothing.
template <class C>
std::vector<PhysicsScene::Event<C>> PhysicsScene::Compare(const std::vector<Contact<C>>& before,
                                                          const std::vector<Contact<C>>& now) {
    std::vector<Event<C>> events;
    // A pair that ended because one side stopped taking part ends silently;
    // only a pair whose sides both go on and no longer touch is an exit.
    for (const Contact<C>& old : before) {
        const bool goesOn =
            std::any_of(now.begin(), now.end(), [&](const Contact<C>& c) { return c.SamePair(old); });
        if (!goesOn && old.isTrigger && old.StillTakesPart())
            events.push_back({EventKind::TriggerExit, old.a, old.b});
    }
    for (const Contact<C>& fresh : now) {
        const bool known =
            std::any_of(before.begin(), before.end(), [&](const Contact<C>& c) { return c.SamePair(fresh); });
        if (!known) {
            events.push_back(
                {fresh.isTrigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, fresh.a, fresh.b});
        }
    }
    return events;
}

// ---- delivery ----

namespace {

// The components that hear about a contact of `collider`: those of its
// object, then those of its rigidbody's object when that is another one.
template <class C>
std::vector<Ref<Component>> ListenersOf(const C& collider) {
    // Handles rather than plain pointers, because a callback may destroy a component that comes
    // later in this list.
    std::vector<Ref<Component>> listeners;
    auto collect = [&](const GameObject& object) {
        for (Component* component : object.Components()) {
            if (dynamic_cast<PhysicsListener*>(component) != nullptr) listeners.emplace_back(component);
        }
    };
    collect(collider.gameObject());
    if (const auto* body = collider.attachedRigidbody();
        body != nullptr && &body->gameObject() != &collider.gameObject()) {
        collect(body->gameObject());
    }
    return listeners;
}

// Calls `call(listener, other)` on each listener of `self` while both
// colliders still exist.
template <class C, class F>
void Notify(const Ref<C>& self, const Ref<C>& other, const char* callback, F&& call) {
    // The listeners are gathered at delivery, not when the contact was found, so changes made by
    // earlier callbacks count.
    const C* own = self.Get();
    if (own == nullptr || !other) return;
    for (const Ref<Component>& handle : ListenersOf(*own)) {
        // Both handles are read again on each pass, since the previous listener may have destroyed
        // this component or the other collider.
        Component* component = handle.Get();
        C* otherCollider = other.Get();
        if (component == nullptr || otherCollider == nullptr) continue;
        auto* listener = dynamic_cast<PhysicsListener*>(component);
        Engine::Guard(*component, callback, [&] { call(*listener, *otherCollider); });
    }
}

}  // namespace

// The listeners of side a are called before those of side b. If a callback on the first side
// destroys either collider, the second Notify finds it gone and calls nobody.
void PhysicsScene::Deliver(const Event<Collider>& event) {
    auto bothSides = [&](const char* callback, auto&& call) {
        Notify(event.a, event.b, callback, call);
        Notify(event.b, event.a, callback, call);
    };
    switch (event.kind) {
        case EventKind::TriggerEnter:
            bothSides("OnTriggerEnter", [](PhysicsListener& l, Collider& other) { l.OnTriggerEnter(other); });
            break;
        case EventKind::TriggerExit:
            bothSides("OnTriggerExit", [](PhysicsListener& l, Collider& other) { l.OnTriggerExit(other); });
            break;
        case EventKind::CollisionEnter:
            bothSides("OnCollisionEnter", [](PhysicsListener& l, Collider& other) {
                l.OnCollisionEnter(Collision{Ref<Collider>(other)});
            });
            break;
    }
}

void PhysicsScene::Deliver(const Event<Collider2D>& event) {
    // The 2D record carries both colliders, the one that was hit and the listener's own side, so
    // self is passed along with the other.
    auto collision = [](const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
        Notify(self, other, "OnCollisionEnter2D", [&](PhysicsListener& l, Collider2D& hit) {
            l.OnCollisionEnter2D(Collision2D{Ref<Collider2D>(hit), self});
        });
    };
    switch (event.kind) {
        case EventKind::TriggerEnter:
            Notify(event.a, event.b, "OnTriggerEnter2D",
                   [](PhysicsListener& l, Collider2D& o) { l.OnTriggerEnter2D(o); });
            Notify(event.b, event.a, "OnTriggerEnter2D",
                   [](PhysicsListener& l, Collider2D& o) { l.OnTriggerEnter2D(o); });
            break;
        // Compare produces exit events for 2D triggers as well; they end here without a call.
        case EventKind::TriggerExit:  // no 2D exit callback is used
            break;
        case EventKind::CollisionEnter:
            collision(event.a, event.b);
            collision(event.b, event.a);
            break;
    }
}

}  // namespace engine
