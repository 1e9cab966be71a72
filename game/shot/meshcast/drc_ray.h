#pragma once
// A ray of the mesh ray cast: origin P0 and direction P1 (a direction, not a
// second point; kept as given, so casts are exact only for unit directions).
// The pointer forms build the ray under the screen pointer from the near clip
// plane of a camera.

#include "engine/math/ray.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

struct DRCRay {
public:  // construction
    DRCRay() = default;
    DRCRay(engine::Vector3 p0, engine::Vector3 p1) noexcept : P0(p0), P1(p1) {}
    explicit DRCRay(const engine::Transform& t) noexcept;
    explicit DRCRay(const engine::Ray& ray) noexcept : P0(ray.origin), P1(ray.direction) {}

public:  // rays of the main camera and the pointer
    [[nodiscard]] static DRCRay RayCastMainCam();
    [[nodiscard]] static DRCRay RayCastMouseClick();
    [[nodiscard]] static DRCRay RayCastMouseClick(engine::Vector2 screenPos);
    [[nodiscard]] static DRCRay RayCastMouseClick(const engine::Camera& cam, engine::Vector2 screenPos);
    // This ray becomes the pointer ray; the point and direction are kept too.
    void RayFromMouseClick();

public:  // queries
    [[nodiscard]] engine::Vector3 GetPoint(float distance) const noexcept { return P0 + P1 * distance; }
    [[nodiscard]] engine::Ray ToEngineRay() const noexcept { return {P0, P1}; }
    // Copies carry origin and direction only, never the pointer fields.
    [[nodiscard]] DRCRay CopyTo() const noexcept { return {P0, P1}; }
    void CopyTo(DRCRay& r) const noexcept {
        r.P0 = P0;
        r.P1 = P1;
    }
    // By the engine's vector tolerance; decides the per-frame ray cache.
    [[nodiscard]] bool Equals(const DRCRay& r) const noexcept { return P0 == r.P0 && P1 == r.P1; }

public:
    engine::Vector3 P0;
    engine::Vector3 P1;
    engine::Vector3 mouseScreenPos;
    engine::Vector3 screenRayDir;
};
