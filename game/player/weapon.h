#pragma once
// The player's rifle inside a mission. So far only what the look controls and
// the enemies read: its state, its zoom range and its scope and shot events.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/event_delegate.h"
#include "game/player/gun.h"

// Whether the scope view is up.
enum class ZoomStatus { Zoomed = 0, UnZoomed = 1 };

class Weapon final : public engine::Component {
public:
    enum class WeaponState { Idle = 0, ZoomIn = 1, ZoomOut = 2, Zoomed = 3, Reload = 4, Bolt = 5, Shot = 6 };

public:  // queries
    [[nodiscard]] bool IsInState(WeaponState value) const noexcept { return state == value; }
    [[nodiscard]] float CurrentZoom() const noexcept { return currentZoom; }
    // The loaded gun's damage per hit; its underwater damage in underwater missions.
    [[nodiscard]] int GetDamage() const noexcept;
    // The HUD scope overlay's scale when fully zoomed out.
    [[nodiscard]] float GetMinimalScale() const noexcept { return minimalScale; }

    static void ResetForTesting();

public:  // state
    // The weapon of the running mission; tests as none once it is destroyed.
    static inline engine::Ref<Weapon> instance;

    float baseFOV = 0;  // degrees: the first-person field of view the weapon returns to
    WeaponState state = WeaponState::Idle;
    float minimalZoom = 1;  // zoom factor at the scope's widest
    float currentZoom = 1;
    static constexpr float kDefaultMinimalScale = 0.8f;
    float minimalScale = kDefaultMinimalScale;  // of the mounted scope's size
    Gun gun;  // the loaded gun's record
    bool zoomed = false;  // the scope is zoomed in
    ZoomStatus zoomStatus = ZoomStatus::UnZoomed;
    float gunCamBaseFov = 0;  // degrees: the gun-view camera's field of view at rest
    // The end of the weapon's initialisation for a mission.
    static inline EventExtensions::EventDelegate<> InitEvent;

    // A zoom into the scope begins; the zoom status became unzoomed.
    static inline EventExtensions::EventDelegate<> onScopeEnabledStart;
    static inline EventExtensions::EventDelegate<> onScopeDisabled;
    // The zoom status became zoomed.
    static inline EventExtensions::EventDelegate<> onScopeEnabled;
    // The end of every shot that does not start the kill camera.
    static inline EventExtensions::EventDelegate<> PostShoot;
    // Every shot fired while no silent-shot boost is active, after the alert.
    static inline EventExtensions::EventDelegate<> ShootAlertEvent;
    // A zoom out of the scope begins.
    static inline EventExtensions::EventDelegate<> onScopeDisabledStart;
};
