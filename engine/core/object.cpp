#include "engine/core/object.h"

#include "engine/core/block_pool.h"

namespace engine {
namespace {
int nextInstanceId = 1;
}

// Every object and component makes a token, and a scene makes thousands at
// once: they come from the pools rather than the general heap.
Object::Object()
    : instanceId(nextInstanceId++), liveness(std::allocate_shared<Liveness>(PooledAllocator<Liveness>())) {}
Object::Object(const Object& /*other*/) : Object() {}
Object::~Object() {
    liveness->alive = false;
}

}  // namespace engine
