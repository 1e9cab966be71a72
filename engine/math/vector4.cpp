/*
 * Text form and stepwise movement for the four-component vector, built on its inline operators and
 * the shared component formatter.
 */
#include "engine/math/vector4.h"

#include "engine/math/vector_text.h"

namespace engine {

std::string Vector4::ToString() const {
    return VectorText({x, y, z, w});
}

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) noexcept {
    const Vector4 toTarget = target - current;
    const float distance = toTarget.magnitude();
    // The zero test prevents a division by zero when a negative step fails the first test.
    if (distance <= maxDistanceDelta || distance == 0.0f) {
        return target;
    }
    return current + toTarget / distance * maxDistanceDelta;
}

}  // namespace engine
