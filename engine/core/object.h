#pragma once
// The root of everything the engine owns: scene objects and components. An
// object has an instance id and a liveness token that its handles share.

#include <memory>

#include "engine/core/ref.h"

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&);  // a copy is a new object with its own identity
    Object& operator=(const Object&) = delete;

    [[nodiscard]] int GetInstanceID() const noexcept { return instanceId; }
    [[nodiscard]] bool IsAlive() const noexcept { return liveness->alive; }
    [[nodiscard]] std::shared_ptr<const Liveness> LivenessToken() const noexcept { return liveness; }
    // The token's address: the same as a handle's Identity(), without sharing the token.
    [[nodiscard]] const void* Identity() const noexcept { return liveness.get(); }

protected:
    // Called by the world when the object is destroyed; handles then test as none.
    void MarkDead() noexcept { liveness->alive = false; }

private:
    friend class World;
    int instanceId;
    std::shared_ptr<Liveness> liveness;
};

}  // namespace engine
