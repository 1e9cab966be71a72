#pragma once
// The player's rifle inside a mission. Input and HUD calls ask it to zoom,
// shoot and reload; the gun model's animator decides the order of its states
// and calls back through the receiver, and those callbacks set the state the
// guards, the HUD and the crosshair read. Exactly one exists per mission.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/graphics/camera.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "game/core/event_delegate.h"
#include "game/core/reset_handler.h"
#include "game/core/time_manager.h"
#include "game/player/gun.h"
#include "game/player/weapon/gun_controller.h"
#include "game/player/weapon/weapon_animator.h"
#include "game/player/weapon/weapon_effects.h"
#include "game/player/weapon/weapon_shoot_helper.h"
#include "game/player/weapon/zoom_status.h"

class FPSController;
class ZoomKnob;

class Weapon final : public engine::Component, public IReset, public ITime {
public:
    enum class WeaponState { Idle = 0, ZoomIn = 1, ZoomOut = 2, Zoomed = 3, Reload = 4, Bolt = 5, Shot = 6 };
    using WeaponStateChanged = EventExtensions::EventDelegate<WeaponState>;

public:                           // engine callbacks
    void OnConstruct() override;  // joins the reset registry, again at each restart
    void OnRemoved() override;
    void OnActivated() override;  // follows the global timeline and the end of QTEs
    void OnDeactivated() override;
    void OnQuit() override { isQuiting = true; }
    void FrameUpdate() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // state
    [[nodiscard]] WeaponState weaponState() const noexcept { return state; }
    void weaponState(WeaponState value);  // stores, then raises onWeaponStateChanged
    [[nodiscard]] bool IsInState(WeaponState value) const noexcept { return state == value; }
    [[nodiscard]] bool IsNotTransition() const;
    [[nodiscard]] bool CanTransition() const noexcept { return CanReload(); }
    [[nodiscard]] bool CanReload() const noexcept;
    [[nodiscard]] bool IsReloadState(int stateNo) const noexcept;
    void SetIdleState() { weaponState(WeaponState::Idle); }
    void ShootState() { weaponState(WeaponState::Shot); }
    void IdleState();
    [[nodiscard]] float CurrentZoom() const noexcept { return currentZoom; }
    // The loaded gun's damage per hit; its underwater damage in underwater missions.
    [[nodiscard]] int GetDamage() const noexcept;

public:  // zoom toggle and scope
    void Zoom();
    [[nodiscard]] bool CanZoom() const;
    void ZoomIn();
    void TryQueueZoom();
    void ZoomedState();     // the animator reached its zoomed state: the scope is up
    void ZoomedOutState();  // raises and empties onZoomedOut
    void ActiveZoom();
    void DeactivateScope();
    void DisableBlur();
    void BlurIn(float progress);
    void BlurOut(float progress);
    void ZoomProgress(float progress, bool isZoomIn);
    void GunViewPlayZoomIn();
    void GunViewPlayZoomOut();
    void ZoomOut();
    void ZoomOutGun() { ZoomOut(); }
    void ForceZoomOut();
    void ZoomRestart();
    void ResetQueuedZoom() {
        queuedZoom = false;
        ShowQueuedZoomHighlight(false);
    }

public:                             // zoom level and field of view
    void CurrentZoom(float value);  // also the zoom knob's label, while the knob is shown
    // True when the level was blocked or stopped at a limit.
    bool ZoomWithJoystick(float delta);
    void ZoomDelta(float value);
    void ZoomDelta(int plus);
    // 1 at the lowest zoom, 0 at the highest; 1 for a gun without a zoom range.
    [[nodiscard]] float zoomNormalized() const noexcept;
    void HandleZoom();
    void SetupZoomCamera();
    void SetZoomCameraFov();
    void ForceZoomFov();
    [[nodiscard]] ZoomStatus zoomStatus() const noexcept { return zoomState; }
    void zoomStatus(ZoomStatus value);  // raises onScopeEnabled / onScopeDisabled

public:  // guards
    void TryShoot();
    [[nodiscard]] bool IsLocked() const;
    [[nodiscard]] bool CanShoot() const;
    [[nodiscard]] static bool IsMainTutorialLock();
    [[nodiscard]] static bool IsInfravisionTutorialLock();

public:  // shooting, bolt and reload
    void Shoot();
    void HandleShot();
    void ShootAnim();
    engine::Routine DelayedShootAnim(float delay);
    void ShowShootEfect(float playbackSpeed);
    void PlayPutDownAnim();
    // The mission-ending shot from afar goes to the kill camera.
    static void KillCamShot();
    [[nodiscard]] float GetMinimalScale() const noexcept;
    [[nodiscard]] static engine::Camera* GetCamera() noexcept;  // origin of every shot ray
    [[nodiscard]] engine::Vector3 GetBarrelEnd() const;         // where the QTE's bullets start
    void QTEShoot();
    void QTEAfterShot();
    // The weapon comes back after a QTE with the QTE's muzzle particles under its barrel.
    void RestoreAfterQTE(engine::GameObject& particles, bool playShotAnim);
    void Reload();
    void ReloadState();
    void ReloadComplete();
    void ReloadStateExit();
    void BoltState();
    [[nodiscard]] float GetReloadSpeed() const noexcept;
    void SetAmmo();
    [[nodiscard]] int ammoLeftInMagazine() const noexcept { return AmmoLeftInMagazine; }
    void ammoLeftInMagazine(int value);  // also written to the animator's "AmmoLeft"
    [[nodiscard]] int clipSize() const noexcept { return ClipSize; }
    void clipSize(int value) noexcept { ClipSize = value; }

public:                                  // loading
    void LoadGunData(const Gun& value);  // the gun's record and its animation speeds
    void Init();                         // ends in InitEvent
    void Init(GunController* gunController, FPSController* fpsController);
    void Init(ZoomKnob* zoomKnob, GunController* gunController, FPSController* fpsController);

public:  // waiting routines
    void WaitForIdle();
    void WaitForIdleState(std::function<void()> OnComplete, std::function<bool()> condition);
    void WaitForZoomedState();

public:  // life cycle
    void ForceIdle();
    void ResetForQTE();
    void QTEStarted() {}
    void QTEEnded();
    void ShowFPSEnd();
    void ResetWeaponState();
    void StopAllStopableRoutines();
    void Reset();
    void ResetToDefault() override { Reset(); }
    void EnableTimeManipulations() noexcept { timeManipulationEnabled = true; }
    void DisableTimeManipulations() noexcept { timeManipulationEnabled = false; }
    void StopTime(TimeManager::Timelines from) override;
    void StartTime(TimeManager::Timelines from, float time) override;
    void SetTime(TimeManager::Timelines from, float time) override;

    static void ResetForTesting();

public:  // state
    // The weapon of the running mission; tests as none once it is destroyed.
    static inline engine::Ref<Weapon> instance;

    float baseFOV = 0;  // degrees: the first-person field of view the weapon returns to
    WeaponState state = WeaponState::Idle;
    float minimalZoom = 2;  // zoom level at the scope's widest
    float currentZoom = 1;
    static constexpr float kDefaultMinimalScale = 0.8f;
    float minimalScale = kDefaultMinimalScale;  // of the mounted scope's size
    Gun gun;                                    // the loaded gun's record
    bool zoomed = false;                        // the scope state the player asked for

    // The QTE's start node on the weapon rig and the index of its pre-part path shape.
    engine::Ref<engine::Transform> qteDesiredStartTr;
    int qteCurveSetup = 0;

    bool action = false;      // a zoom toggle is under way
    bool isZooming = false;   // a scope blend runs; the per-frame zoom handling pauses
    bool queuedZoom = false;  // a zoom waits for the weapon to become idle
    bool initialized = false;
    float timeElapsed = 0;  // seconds on the weapon's clock since the last shot
    float timeScale = 1;
    bool timeManipulationEnabled = true;
    bool isQuiting = false;
    float lastTimeShoot = 0;  // the mission's first alerting shot; written by the alert manager
    float zoomDelay = 0.4f;   // seconds a scoped shot keeps the scope view before its animation
    bool autoZoomIn = true;   // the scope returns by itself after a scoped shot or reload
    int AmmoLeftInMagazine = 0;
    int ClipSize = 0;
    ZoomStatus zoomState = ZoomStatus::UnZoomed;
    float desiredZoom = 2;  // the zoom level the field of view was last computed for
    float desiredFOV = 20;  // degrees, scoped
    float fovVelocity = 0;
    float zoomDamp = 0.2f;  // seconds of smoothing
    float zoomOutFov = 48;  // degrees with the scope down
    float zoomInFov = 38;
    float MouseSensitive = 1;
    int scopeNo = 0;                       // scope size slot, 0..3
    engine::AnimationCurve fovCurve;       // scope animation progress to field-of-view blend, on the model
    engine::Ref<ZoomKnob> zoomController;  // the HUD's zoom knob, given to Init
    engine::Ref<GunController> gunController;
    engine::Ref<FPSController> fpsController;
    engine::Ref<engine::Camera> gunViewCamera;  // draws the gun model; on the model
    engine::Vector3 gunCamUnzoomedPos{};
    float fov4_3 = 60;   // gun-view field of view on a 4:3 screen, on the model
    float fov16_9 = 50;  // and on a 16:9 screen
    float gunCamBaseFov = 0;
    float weaponScale = 1;
    float KickPower = 3;

    // the last routine of each kind; only these are stopped by StopAllStopableRoutines
    engine::Routine blurCoro, shootDelayedC, waitForZoomC, waitForIdleStateC, idleStateC;

    engine::Ref<WeaponAnimator> weaponAnimator;  // set on the model
    engine::Ref<WeaponEffects> weaponEffects;
    engine::Ref<WeaponShootHelper> weaponShootHelper;
    float boltActionSoundSample = 0;  // seconds into the reload clip where the bolt sound starts

    // animator states (full paths) and parameters
    const int idleState = engine::StringToHash("WeaponBase.Idle");
    const int zoomInState = engine::StringToHash("WeaponBase.ZoomIn");
    const int zoomedState = engine::StringToHash("WeaponBase.Zoomed");
    const int reloadZState = engine::StringToHash("WeaponBase.ReloadZoomed");
    const int reloadUZState = engine::StringToHash("WeaponBase.ReloadUnzoomed");
    const int zoomInHash = engine::StringToHash("ZoomIn");
    const int ammoLeftHash = engine::StringToHash("AmmoLeft");
    const int forceIdleHash = engine::StringToHash("ForceIdle");
    const int qteActiveHash = engine::StringToHash("QTEActive");
    const int boltSpeedHash = engine::StringToHash("BoltSpeed");
    const int shootSpeedHash = engine::StringToHash("ShootSpeed");
    const int shootTriggerHash = engine::StringToHash("Shoot");
    const int reloadSpeedHash = engine::StringToHash("ReloadSpeedZoomed");
    const int reloadTriggerhash = engine::StringToHash("Reload");

    WeaponStateChanged onWeaponStateChanged;
    EventExtensions::EventDelegate<> onZoomedOut;  // one-shot: emptied when raised

    static inline EventExtensions::EventDelegate<> InitEvent;
    static inline EventExtensions::EventDelegate<> ShootAlertEvent;
    // A zoom into the scope begins; the zoom status became unzoomed.
    static inline EventExtensions::EventDelegate<> onScopeEnabledStart;
    static inline EventExtensions::EventDelegate<> onScopeDisabled;
    // The zoom status became zoomed.
    static inline EventExtensions::EventDelegate<> onScopeEnabled;
    static inline EventExtensions::EventDelegate<> onScopeDisabledStart;
    // The end of every shot that does not start the kill camera.
    static inline EventExtensions::EventDelegate<> PostShoot;

private:
    [[nodiscard]] engine::Animator* PlayingAnimator() const noexcept;
    [[nodiscard]] static bool ZoomButtonEnabled();
    static void ShowQueuedZoomHighlight(bool shown);  // the zoom button's mark of a waiting zoom
    void InfravisionTutorialOnScopeUp();
    void AlertShot();
    void PutDownAfterScope();
    void SetScopeGlassAlpha(float alpha);
    void TriggerDroppingScope(int trigger);
    void RegisterForReset();
    engine::Routine WaitForIdleStateC(std::function<void()> OnComplete, std::function<bool()> condition);
    engine::Routine WaitForZoomedC();
    engine::Routine IdleStateC();
    engine::Routine BlurInZoom();
    engine::Routine BlurOutZoom();
    [[nodiscard]] float ZoomFov(float zoom) const;
};
