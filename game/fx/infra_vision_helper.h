#pragma once
// Infravision (life detection), a power of the scoped rifle: the battery, the
// wanted/on/off state, the global shader state ("INFRA_ON", "_infraColor")
// and the registry of objects whose look follows it.
//
// Objects register while active and leave when inactive; a registered
// component destroyed without leaving is skipped, so infravision never calls
// into a dead object. The battery drains in Global-timeline seconds, only
// while the player looks through the scope with infravision on.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "game/core/registry_entry.h"
#include "game/core/reset_handler.h"
#include "game/core/time_manager.h"
#include "game/core/timeline_membership.h"
#include "game/fx/infra_mat_changer.h"

class InfraVisionHelper final : public engine::Component, public IReset, public ITime {
public:  // engine callbacks
    void OnConstruct() override { Init(); }
    // Joins the reset registry and the Global timeline.
    void OnActivated() override;
    // Leaves both, the timeline except while the application quits.
    void OnDeactivated() override;
    void OnQuit() override { isQuiting = true; }
    // The battery.
    void FrameUpdate() override;

public:  // the registry, for the whole run
    // Appends; an item registered twice is switched twice.
    static void Register(InfraMatChanger& item);
    // Removes the first live occurrence; an absent item is ignored.
    static void Unregister(InfraMatChanger& item);

public:  // commands; the static ones act on the scene's instance and do nothing without one
    void Init() { instance = this; }
    // Capacity and charge both become `seconds`; the indicator shows full.
    static void SetInfravisionTimer(float seconds);
    // The recharge sound, then a full battery.
    static void ResetInfravision();
    // Whether it came on: refused without the scope up or with an empty battery.
    static bool TurnOnInfravision();
    // When the player wants it.
    static void TryTurnOnInfravision();
    // With disableInfraState the player must ask for it again.
    static void TurnOffInravision(bool disableInfraState);
    // The infravision button.
    static void Click();
    // "Click", which the HUD's infravision button calls by name.
    void DeclareMethods(engine::MethodTable& table) const override;
    void ResetToDefault() override { TurnOffInravision(true); }

public:  // queries
    // Exactly full: any drain, however short, makes the recharger usable.
    [[nodiscard]] static bool IsFull();

public:  // the Global timeline
    void StopTime(TimeManager::Timelines from) override;
    void StartTime(TimeManager::Timelines from, float scale) override;
    void SetTime(TimeManager::Timelines from, float scale) override;

public:                                              // set in the scene
    engine::Ref<engine::Renderer> progressRenderer;  // "_Progress" shows the charge fraction
    engine::Color infra;                             // the tint; a is 1 while on, 0 while off

public:                            // state
    float infravisionMaxTime = 0;  // seconds
    float infravisionTimer = 0;    // seconds of charge left
    bool infravisionActive = false;
    bool infraEnabled = false;  // the player wants it; survives zooming out and in
    float timeScale = 1;        // of the Global timeline
    bool isQuiting = false;

    static inline engine::Ref<InfraVisionHelper> instance;
    static inline std::vector<RegistryEntry<InfraMatChanger>> infravisionObjects;  // registration order
    static void ResetForTesting() noexcept;

private:
    void ClickButton() { Click(); }
    void ShowProgress(float fraction);
    void SetTint(float alpha);
    [[nodiscard]] bool IsDraining() const;
    void OnBatteryEmpty();

    TimelineMembership membership;
};
