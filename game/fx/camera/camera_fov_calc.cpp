/*
 * Captures the frustum height at the target on construction, then solves height = 2 * distance *
 * tan(fov / 2) for the field of view or the distance, whichever the mode leaves free. Each frame
 * the mode is applied first and the read-outs are taken from its result. Without a camera or a
 * target the whole frame is skipped.
 */
#include "game/fx/camera/camera_fov_calc.h"

#include <cmath>

#include "game/core/transform_extensions.h"

namespace {
constexpr float kRadPerDegree = 0.017453292f;
constexpr float kDegreesPerRad = 57.29578f;
}  // namespace

// At 60 degrees and distance 10 this gives 2 * 10 * tan(30) = 11.55; without a camera the height
// is 0.
float CameraFovCalc::FrustumHeightAtDistance(float distance) const {
    const engine::Camera* camera = cam.Get();
    const float fov = camera != nullptr ? camera->fieldOfView : 0.0f;
    return 2.0f * distance * std::tan(fov * 0.5f * kRadPerDegree);
}

float CameraFovCalc::FOVForHeightAndDistance(float height, float distance) {
    return 2.0f * std::atan(0.5f * height / distance) * kDegreesPerRad;
}

// The inverse of the height formula: height 11.55 at 60 degrees gives 10 again. The angle must lie
// above 0 and below 180.
float CameraFovCalc::DistanceFromFovAndHeight(float height, float fov) {
    return 0.5f * height / std::tan(fov * 0.5f * kRadPerDegree);
}

float CameraFovCalc::DistanceToTarget() const {
    const engine::Transform* framed = target.Get();
    return framed != nullptr ? (framed->position() - transform().position()).magnitude() : 0.0f;
}

void CameraFovCalc::OnConstruct() {
    initDistance = DistanceToTarget();
    // Needs `initDistance` from the line above.
    initHeight = FrustumHeightAtDistance(initDistance);
    if (const engine::Camera* camera = cam.Get()) initFov = camera->fieldOfView;
}

void CameraFovCalc::FrameUpdate() {
    engine::Camera* camera = cam.Get();
    engine::Transform* framed = target.Get();
    if (camera == nullptr || framed == nullptr) return;
    ApplyMode(*camera, *framed);
    RefreshReadOuts(*camera);
}

void CameraFovCalc::ApplyMode(engine::Camera& camera, engine::Transform& framed) {
    switch (mode) {
        case 1:
            // The target moves first, because the next line measures the distance anew.
            TransformExtensions::SetZ(framed, forceDistance);
            camera.fieldOfView = FOVForHeightAndDistance(initHeight, DistanceToTarget());
            break;
        case 2:
            camera.fieldOfView = forceFov;
            TransformExtensions::SetZ(framed, DistanceFromFovAndHeight(initHeight, forceFov));
            break;
        case 3:
            // The curve overwrites `forceFov`, so a value set in the scene does not last in this
            // mode.
            forceFov = fovCurve.Evaluate(zoomMult);
            camera.fieldOfView = forceFov;
            // A `sizeMult` of 2 doubles the framed height and so the distance, which halves the
            // target's share of the view.
            TransformExtensions::SetZ(framed, DistanceFromFovAndHeight(initHeight * sizeMult, forceFov));
            break;
        case 4:
            forceFov = fovCurve.Evaluate(zoomMult);
            camera.fieldOfView = forceFov;
            break;
        default:
            break;
    }
}

void CameraFovCalc::RefreshReadOuts(const engine::Camera& camera) {
    currentDistance = DistanceToTarget();
    currentFov = camera.fieldOfView;
    currentHeight = initHeight;
    if (const engine::Transform* sized = sizeTarget.Get()) {
        // Rescales the viewport height around the centre: y 0.75 gives 0.5, and y 0.5 gives 0.
        currentTargetSize = (camera.WorldToViewportPoint(sized->position()).y - 0.5f) * 2.0f;
    }
}
