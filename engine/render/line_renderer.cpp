/*
 * Stores the points of a line and works out the box that encloses it. Index checks come before the
 * casts to size_t, and the bounds are computed from the current points on each call.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // Cast to size_t, a negative count would become a huge one.
    if (count < 0) throw std::invalid_argument("A line cannot have " + std::to_string(count) + " positions");
    points.resize(static_cast<size_t>(count), Vector3::zero());
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        throw std::out_of_range("Line position index " + std::to_string(index) + " is outside 0.." +
                                std::to_string(positionCount() - 1));
    }
    points[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        throw std::out_of_range("Line position index " + std::to_string(index) + " is outside 0.." +
                                std::to_string(positionCount() - 1));
    }
    return points[static_cast<size_t>(index)];
}

Bounds LineRenderer::bounds() const {
    // With no points there is no first one to start from, so the box is empty at the object's
    // position.
    if (points.empty()) return Bounds{transform().position(), Vector3::zero()};
    // Starting at a real point keeps the world origin out of the box.
    Bounds box{points.front(), Vector3::zero()};
    for (const Vector3& p : points) box.Encapsulate(p);
    if (!useWorldSpace) box = TransformBounds(box, localToWorldMatrix());
    // Comes after the transform so that the object's scale does not affect the width.
    box.Expand(std::max(startWidth, endWidth));
    return box;
}

}  // namespace engine
