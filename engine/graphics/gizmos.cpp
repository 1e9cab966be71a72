/*
 * Turns each draw call into a record holding copies of the current colour and matrix, so changing
 * either one later affects only the shapes that follow.
 */
#include "engine/graphics/gizmos.h"

namespace engine {

void Gizmos::DrawSphere(Vector3 center, float radius) {
    Record(GizmoShape::Sphere, center, {}, radius);
}

void Gizmos::DrawWireSphere(Vector3 center, float radius) {
    Record(GizmoShape::WireSphere, center, {}, radius);
}

void Gizmos::DrawWireCube(Vector3 center, Vector3 size) {
    Record(GizmoShape::WireCube, center, size, 0);
}

void Gizmos::DrawLine(Vector3 from, Vector3 to) {
    Record(GizmoShape::Line, from, to, 0);
}

// Also restores the shared colour and matrix, which ClearRecorded leaves as they are.
void Gizmos::ResetForTesting() noexcept {
    color = Color::white();
    matrix = Matrix4x4::identity();
    records.clear();
}

void Gizmos::Record(GizmoShape shape, Vector3 center, Vector3 size, float radius) {
    records.push_back({shape, color, matrix, center, size, radius});
}

}  // namespace engine
