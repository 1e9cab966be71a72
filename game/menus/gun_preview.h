#pragma once
// A 3D gun model as the gun page, the post-game hero and the in-mission hero
// show it: the nodes others mount on or fire from, and its scope and muzzle
// effects. It mounts its own scope: the model "Scope{scopeID}/Scope" on the
// slot the gun's upgrade level gives.

#include <array>

#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/graphics/particle_system.h"
#include "engine/render/renderer.h"

class GunSelectionRotation;
class Scope;
class UpgradeAnim;

class GunPreview : public engine::Component {
public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;
    // In a mission the muzzle effects, elsewhere the shown record's scope.
    void OnActivated() override;
    void OnDeactivated() override { StopKillCamParticles(); }

public:  // on the gun page's row
    void Enable() { gameObject().SetActive(true); }
    void Disable() { gameObject().SetActive(false); }
    void SetRotator(GunSelectionRotation& rotator);
    void EnableGunRotation();
    // The row's names of the nodes its materials are chosen by: "Armature",
    // "WeaponModel" and "Pivot" for every scope slot.
    void UseMenuMat();

public:  // scope
    // Mounts the scope of the record the page shows, unless it is mounted.
    void Setup();
    // The same, always mounting.
    void AddScope();
    void EnableScope();
    void DisableScope();
    // Replaces the mounted scope unless it is the same one; in a mission the
    // scope stays hidden until the hero shows it. A scope id without its
    // model is logged once per call and nothing is mounted.
    void SetScope(int scopeId, int scopeSlot);

public:  // the scope upgrade's two scopes: the old one beside the new one until the end
    // The old scope moves to scopeOutHolder, the new record's scope (the
    // finished import counted) is mounted hidden with its "ScopeInEffects".
    void PrepareScopesForAnim();
    // The old scope and the effect go; the new scope shows.
    void DestroyOldScope();
    // The record of the owned level, a finished import counted, mounted
    // unless a new scope is already in place.
    void MountOwnedScopeIfMissing();

public:  // a finished import shown after its skip popup, and the way back; bound to clip events
    // The model turned side on with both scopes staged, the background
    // blurred in; once the popups are gone the new scope and the stats come,
    // and the upgrade animation is reported ended.
    void RunImportSkipAnim(engine::Ref<engine::Renderer> bluredRenderer);
    // The background blurred out and the model back with "GunUpgradeEnd".
    void GoBackFromUpgrade(engine::Ref<engine::Renderer> blured);
    engine::Routine WaitForPopupDisappearance();

public:  // muzzle effects, made once under the barrel end
    // The kill-cam flash ("MuzzleFlash", posed at rest with its parts hidden)
    // and, in a mission with hunter enemies, the QTE particles of the
    // mission's kind ("MuzzleFlashQTE" or "MuzzleFlashQTEUnderwater").
    void PrepareParticles();
    // The QTE particles played with their children; none outside a mission
    // with hunter enemies.
    engine::GameObject* SpawnQTEParticles();
    void PlayKillCamMuzzle();
    // Stops the flash and hides its parts; nothing when it was never made.
    void StopKillCamParticles();

public:             // from the model's template
    int gunID = 0;  // model number
    engine::Ref<engine::Transform> weaponHolder;
    engine::Ref<engine::Transform> barrelEnd;
    engine::Ref<engine::Animation> aimAnimation;
    engine::Ref<engine::Renderer> weaponRenderer;              // may be absent
    engine::Ref<engine::Renderer> weaponMagRenderer;           // may be absent
    engine::Ref<engine::GameObject> currentScope;              // may be absent
    std::array<engine::Ref<engine::Transform>, 4> scopeSlots;  // by scope number 0 to 3
    engine::Ref<engine::Transform> scopeInHolder;
    engine::Ref<engine::Transform> scopeOutHolder;
    engine::Ref<Scope> scope;
    engine::Ref<UpgradeAnim> upgradeAnim;                  // the gun page's clips; may be absent
    engine::Ref<engine::Transform> hierarchyWeaponName;    // the weapon mesh's node; may be absent
    engine::Ref<engine::Transform> hierarchyArmatureName;  // the armature's node; may be absent

    static constexpr int playerLayer = 9;  // every node of a mounted scope

public:  // state
    int scopeID = 0;
    int scopeSlot = 0;
    int currentScopeID = -1;         // none mounted yet
    bool normalUpgradeAnim = false;  // the gun page's next upgrade of this model: normal, else scope
    engine::Ref<engine::Animation> killCamMuzzle;      // made on demand
    engine::Ref<engine::ParticleSystem> qteParticles;  // made on demand
    engine::Ref<GunSelectionRotation> gunRotator;      // the turntable on the gun page; none elsewhere

private:
    [[nodiscard]] int DisplayedGunID() const;
    [[nodiscard]] int OwnedGunID() const;
    void MountUnder(engine::GameObject& mounted, engine::Transform& holder);
    // The effect's object at the barrel end, or none when its model is missing.
    engine::GameObject* MakeEffect(const char* resource);
};
