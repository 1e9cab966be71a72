#pragma once
// A dolly-zoom tool: keeps a camera and a target in one framing by trading
// field of view against distance, in one of four modes (other modes only
// refresh the read-outs). Angles in degrees.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/math/animation_curve.h"

class CameraFovCalc final : public engine::Component {
public:  // engine callbacks
    // Takes the start framing: distance, frustum height there, field of view.
    void OnConstruct() override;
    void FrameUpdate() override;

public:  // the framing formulas
    [[nodiscard]] float FrustumHeightAtDistance(float distance) const;
    [[nodiscard]] static float FOVForHeightAndDistance(float height, float distance);
    [[nodiscard]] static float DistanceFromFovAndHeight(float height, float fov);

public:  // set in the scene
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Camera> cam;
    float sizeMult = 1;
    engine::Ref<engine::Transform> sizeTarget;
    int mode = 0;
    engine::AnimationCurve fovCurve;
    float zoomMult = 1;
    float forceFov = 0;
    float forceDistance = 5;

public:  // taken on creation
    float initFov = 0;
    float initDistance = 0;
    float initHeight = 0;

public:  // read-outs, refreshed each frame
    float currentDistance = 0;
    float currentFov = 0;
    float currentHeight = 0;
    float currentTargetSize = 0;

private:
    [[nodiscard]] float DistanceToTarget() const;
    void ApplyMode(engine::Camera& camera, engine::Transform& framed);
    void RefreshReadOuts(const engine::Camera& camera);
};
