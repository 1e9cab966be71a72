#pragma once
// Editor gizmos: the shapes a component draws in the scene view to show its
// settings. Nothing is drawn here; each call is recorded with the colour and
// the matrix of the moment, in the space the matrix puts it in, so a test can
// read back what the editor would show. A component that draws gizmos offers
// an OnDrawGizmos() of its own, which the editor (or a test) calls.

#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"

namespace engine {

enum class GizmoShape { Sphere, WireSphere, WireCube, Line };

struct GizmoRecord {
    GizmoShape shape = GizmoShape::Line;
    Color color = Color::white();
    Matrix4x4 matrix = Matrix4x4::identity();
    Vector3 center;    // spheres and boxes; a line's start
    Vector3 size;      // a box's size; a line's end
    float radius = 0;  // spheres
};

class Gizmos {
public:  // the state the next calls draw with
    static inline Color color = Color::white();
    static inline Matrix4x4 matrix = Matrix4x4::identity();

public:  // shapes, in the space `matrix` places them in
    static void DrawSphere(Vector3 center, float radius);
    static void DrawWireSphere(Vector3 center, float radius);
    static void DrawWireCube(Vector3 center, Vector3 size);
    static void DrawLine(Vector3 from, Vector3 to);

public:  // what was drawn
    [[nodiscard]] static std::span<const GizmoRecord> Recorded() noexcept { return records; }
    static void ClearRecorded() noexcept { records.clear(); }
    static void ResetForTesting() noexcept;

    Gizmos() = delete;

private:
    static void Record(GizmoShape shape, Vector3 center, Vector3 size, float radius);
    static inline std::vector<GizmoRecord> records;
};

}  // namespace engine
