#pragma once
// The gun of the running mission: loads the equipped gun's model and
// initialises its weapon, and is the one entry through which HUD buttons,
// gestures and the gamepad reach the weapon. Every entry is safe while no
// weapon is loaded.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "game/core/reset_handler.h"
#include "game/player/weapon/zoom_status.h"

class Crosshair;
class FPSController;
class Weapon;
class ZoomKnob;

class GunController final : public engine::Component, public IReset {
public:  // engine callbacks
    // In the reset registry from creation until destroyed.
    void OnConstruct() override;
    void OnRemoved() override;
    // The entry points, by name, for the HUD buttons the scene binds.
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // loading
    // Over frames: destroys the loaded weapon, loads the model of record `gunID`
    // through the asset lookup (the default gun's model when it cannot be
    // supplied) and initialises its weapon from that record.
    engine::Routine LoadGun(int gunID, ZoomKnob* zoomKnob = nullptr);
    [[nodiscard]] static int GetScopeNr(int upgradeLvl) noexcept;

public:                  // entry points
    void Zoom();         // at most once in 0.8 s of real time
    void ZoomGesture();  // a double tap zooms
    void Reload();
    void Shoot();
    // The zoom stick's or knob's change; true when it was blocked or stopped at a limit.
    bool ZoomWithJoystick(float value);
    void ZoomAdjust(float value);
    void ResetToDefault() override { ZoomEnabled = true; }
    // The screen point of a shot, by `shootCam`: the crosshair's; the screen centre without one.
    [[nodiscard]] engine::Vector3 GetShootPosition(const engine::Camera& shootCam,
                                                   ZoomStatus zoomStatus) const;

    static void ResetForTesting() noexcept { ZoomEnabled = true; }

public:
    float joystickZoom = 0;               // the zoom stick's value of this frame, -1..1
    engine::AnimationCurve zoomFovCurve;  // zoom level to scoped field of view, degrees
    engine::Ref<FPSController> fpsController;
    engine::Ref<Crosshair> crosshair;  // the unscoped crosshair
    int GunIndex = 0;
    engine::Ref<Weapon> CurrentGun;
    engine::Ref<engine::Transform> weaponsHolder;
    engine::Ref<engine::Transform> fpsCamHolder;
    float lastTapTime = -1000;  // game time of the last gesture tap
    double timeZoom = -1000;    // real time of the last zoom that passed, or of the last shot
    static inline bool ZoomEnabled = true;

private:
    [[nodiscard]] Weapon* LoadedWeapon() const noexcept;
};
