#include "engine/core/object.h"

#include <stdexcept>

#include "engine/core/block_pool.h"

namespace engine {
namespace {
int nextInstanceId = 1;
Object::IdBlock* drawing = nullptr;

int NewInstanceId() {
    if (drawing == nullptr) return nextInstanceId++;
    if (drawing->next >= drawing->end) throw std::logic_error("A reserved block of instance ids ran out");
    return drawing->next++;
}
}  // namespace

int Object::IssuedIds() noexcept {
    return nextInstanceId;
}

Object::IdBlock Object::ReserveIds(int count) {
    if (count < 0) throw std::invalid_argument("A negative count of instance ids to reserve");
    const IdBlock block{nextInstanceId, nextInstanceId + count};
    nextInstanceId += count;
    return block;
}

void Object::DrawIdsFrom(IdBlock* block) noexcept {
    drawing = block;
}

// Every object and component makes a token, and a scene makes thousands at
// once: they come from the pools rather than the general heap.
Object::Object()
    : instanceId(NewInstanceId()), liveness(std::allocate_shared<Liveness>(PooledAllocator<Liveness>())) {}
Object::Object(const Object& /*other*/) : Object() {}
Object::~Object() {
    liveness->alive = false;
}

}  // namespace engine
