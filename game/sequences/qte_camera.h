#pragma once
// The QTE camera rig: an environment camera and a main camera that replace
// the first-person cameras while a QTE sequence runs. The parts move, turn
// and zoom it; Follow turns it smoothly towards a look rotation.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/graphics/camera.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace LUTSystem {
class ColorGradingManager;
}

class QTECamera final : public engine::Component {
public:  // commands
    void Enable();
    void Disable();
    void Init() {}
    // Placement applies only while the rig is active in the scene.
    void SetPosition(engine::Vector3 point);
    void SetRotation(engine::Quaternion rotation);
    // Both cameras; also on an inactive rig.
    void SetFov(float fov);
    void SetNearClip(float nearClip);
    // Closes the share smoothed frame time × rotationSpeed of the angle left.
    void Follow(engine::Quaternion lookRotation);

public:  // one camera alone, no activity test (no flow uses them)
    void SetQteFpsFov(float fov);
    void SetQteGunFov(float fov);
    void SetQteFpsRot(engine::Quaternion rotation);
    void SetQteGunRot(engine::Quaternion rotation);
    void SetQteFpsPosition(engine::Vector3 point);
    void SetQteGunPosition(engine::Vector3 point);

public:  // queries
    [[nodiscard]] engine::Vector3 GetPosition() const;
    [[nodiscard]] bool IsActiveInScene() const;

public:                                                            // scene data
    engine::Ref<LUTSystem::ColorGradingManager> qteCameraGrading;  // not used by the rig itself
    engine::Ref<engine::Camera> qteEnviCam;
    engine::Ref<engine::Camera> qteMainCam;
    float rotationSpeed = 1;
};
