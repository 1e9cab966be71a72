#pragma once
// The demo shooter of the mesh ray-cast scene: fires through the registry in
// five fire types and shows what every hit returns (a tint, a marker, a
// sticker on skinned meshes, hit and blood effects, damage messages, the
// console read-out and the time the shot took). Keys switch the fire type,
// the pass-through-walls flag, the shooting distance, the side menu and the
// registry's worker switch. The fire rate of the ray types is measured in
// lengths of the animator's "Fire" state, which every shot restarts.
//
// Settings are checked when the component is created: a fire type whose
// fire-rate entry or template is missing is logged once and left unusable,
// and so are stickers without a template.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_state_info.h"
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "game/shot/meshcast/drc_hit_info.h"
#include "game/tools/raycast/demo_shooter_base.h"

class DRCMesh;
class UIManager;

class Quorrel final : public DemoShooterBase {
public:  // engine callbacks
    void OnConstruct() override;
    void FrameUpdate() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands
    void Fire();
    // Prints the bone nearest a skinned hit on the console.
    void GetClosestBone(DRCMesh* skinnedObject, int triangleIndex, engine::Vector3 barycentricCoordinate);

public:  // queries
    // Whether the settings checked at creation allow the fire type (or the grenade).
    [[nodiscard]] bool CanFire(FireType type) const noexcept;
    [[nodiscard]] bool CanThrowGrenade() const noexcept { return grenadeUsable; }

public:  // the demo's values
    static constexpr float kDebugSphereScale = 0.05f;

public:  // settings, from the scene (the shared ones are the base's)
    bool createDebugSphere = false;
    bool drawHitNormal = false;  // declared for the scene; not read
    bool spawnBloodParticles = false;
    bool changeObjectsColor = true;
    engine::Ref<engine::AudioSource> autogunSource;
    engine::Ref<engine::AudioSource> shotgunSource;

public:  // found when created, and state
    engine::Ref<engine::Animator> anim;
    engine::AnimatorStateInfo animStateInfo;
    engine::Ref<engine::GameObject> settingMenu;
    engine::Ref<engine::GameObject> dbgTime;
    engine::Ref<engine::GameObject> crosshair;
    engine::Ref<UIManager> uiManager;

protected:
    // Entering Projectile hides the crosshair, any other type shows it.
    void FireTypeSwitched() override;

private:  // the per-frame steps
    void FollowCharacterSpeed();
    void ReadFireInput();
    void ReadKeys();

private:  // the fire types
    void FireRayCast();
    void FireRayCastAll();
    void FireShotgun(bool allHits);
    void ThrowGrenade();
    void RestartFireAnimation();
    void HandleHit(const DRCHitInfo& hit, bool pellet);
    void StickTo(const DRCHitInfo& hit);
    void ShowShotTime(double startSeconds, bool hit) const;
    // The settings check at creation; each missing piece is logged once.
    void CheckSettings();

    bool rayTypesUsable = true;
    bool shotgunUsable = true;
    bool bulletUsable = true;
    bool grenadeUsable = true;
    bool stickersUsable = true;
    std::vector<DRCHitInfoRef> hitsScratch;  // reused by the all-hits casts
};
