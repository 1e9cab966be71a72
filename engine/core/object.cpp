#include "engine/core/object.h"

namespace engine {
namespace {
int nextInstanceId = 1;
}

Object::Object() : instanceId(nextInstanceId++), liveness(std::make_shared<Liveness>()) {}
Object::Object(const Object& /*other*/) : Object() {}
Object::~Object() {
    liveness->alive = false;
}

}  // namespace engine
