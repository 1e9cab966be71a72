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

    // A run of instance ids set aside for objects made later that must number
    // as if made at the point of the reservation.
    struct IdBlock {
        int next = 0;
        int end = 0;
    };
    // The ids handed out so far: the next one made takes this.
    [[nodiscard]] static int IssuedIds() noexcept;
    [[nodiscard]] static IdBlock ReserveIds(int count);
    // While a block is drawn from, every new object takes its next id; none
    // is drawn from with null.
    static void DrawIdsFrom(IdBlock* block) noexcept;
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
