#pragma once
// The HUD crosshair shown while the scope is down. Its size is the spread of
// an unscoped shot: it grows while the view turns quickly and whenever the
// weapon leaves Idle, and shrinks back while the view is steady. An unscoped
// shot takes a random point inside it, a scoped one a fixed point.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite_renderer.h"
#include "game/player/weapon.h"

class FPSController;

class Crosshair final : public engine::Component {
public:                           // engine callbacks
    void OnConstruct() override;  // follows the restarts until destroyed
    void OnRemoved() override;
    void FrameUpdate() override;

public:           // set-up
    void Init();  // after the gun is loaded
    void SetModificators(int gunStability);

public:  // shots
    [[nodiscard]] engine::Vector3 GetShootPosition(const engine::Camera& shootCam, ZoomStatus zoomStatus);
    [[nodiscard]] engine::Vector3 RandomPosition() const;

public:  // showing and size
    void Reset();
    void EnableCrosshair();
    void ShowCrosshair();
    void DisableCrosshair();
    void HideCrosshair();
    void LockSize() noexcept { sizeLocked = true; }
    void UnlockSize() noexcept { sizeLocked = false; }
    void SetSizeToMax() noexcept { accuracy = 1; }
    void Instance_onWeaponStateChanged(Weapon::WeaponState state);

public:
    engine::Ref<engine::Transform> zoomedTr;  // its screen point is the aim of a scoped shot
    engine::Ref<FPSController> fpsController;
    float accuracy = 0;  // 0 smallest .. 1 largest
    float crosshairWorldRadius = 1.37f;
    float currentSize = 0;
    bool sizeLocked = false;
    bool canShowCrosshair = true;
    engine::AnimationCurve probabilityCurve;  // uniform 0..1 to distance fraction from the centre
    float shrinkSpeed = 0;
    float enlargeSpeed = 0;
    float minSize = 0;
    float maxSize = 0;
    std::vector<engine::Ref<engine::SpriteRenderer>> sr;

private:
    void Step();
    engine::Ref<Weapon> listenedWeapon;
};
