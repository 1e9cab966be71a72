/*
 * Builds cast rays from a transform, the main camera or the screen pointer. The pointer overloads
 * fill in what the caller left out, first the pointer position and then the main camera, and end
 * in PointerRayOf. Without a main camera the static forms return a default ray, while
 * RayFromMouseClick leaves its ray unchanged.
 */
#include "game/shot/meshcast/drc_ray.h"

#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"

namespace {

// The point under the pointer on the near clip plane, and the way from the camera to it.
struct PointerRay {
    engine::Vector3 point;
    engine::Vector3 direction;
};

PointerRay PointerRayOf(const engine::Camera& cam, engine::Vector2 screenPos) {
    // The third component is the depth in front of the camera, which puts the point on the near
    // plane.
    const engine::Vector3 point = cam.ScreenToWorldPoint({screenPos.x, screenPos.y, cam.nearClipPlane});
    return {point, (point - cam.transform().position()).normalized()};
}

engine::Vector2 PointerPosition() {
    const engine::Vector3 p = engine::Input::mousePosition();
    return {p.x, p.y};
}

}  // namespace

DRCRay::DRCRay(const engine::Transform& t) noexcept : P0(t.position()), P1(t.forward()) {}

DRCRay DRCRay::RayCastMainCam() {
    const engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) return {};
    return DRCRay(cam->transform());
}

DRCRay DRCRay::RayCastMouseClick() {
    return RayCastMouseClick(PointerPosition());
}

DRCRay DRCRay::RayCastMouseClick(engine::Vector2 screenPos) {
    const engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) return {};
    return RayCastMouseClick(*cam, screenPos);
}

DRCRay DRCRay::RayCastMouseClick(const engine::Camera& cam, engine::Vector2 screenPos) {
    const PointerRay pointer = PointerRayOf(cam, screenPos);
    return {pointer.point, pointer.direction};
}

void DRCRay::RayFromMouseClick() {
    const engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) return;
    const PointerRay pointer = PointerRayOf(*cam, PointerPosition());
    P0 = pointer.point;
    P1 = pointer.direction;
    // Holds the same world-space point as P0, not pixel coordinates.
    mouseScreenPos = pointer.point;
    screenRayDir = pointer.direction;
}
