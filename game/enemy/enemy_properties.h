#pragma once
// What the game needs of an enemy's body: the organ meshes shown under
// infravision with a rim colour on the mission's required organ, the focus
// points of the hit zones, the body materials (plain, outlined under the
// crosshair, infravision) and the shadow. One set of material instances is
// made per enemy and reused at every spawn of the pooled enemy; they die with it.

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/projector.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/renderer.h"
#include "game/fx/infra_mat_changer.h"
#include "game/shot/hit_box_type.h"
#include "game/shot/meshcast/drc_hit_info.h"
#include "game/shot/meshcast/drc_mesh.h"
#include "game/shot/meshcast/src_mesh.h"

class NavPointEnemyController;

class EnemyProperties final : public engine::Component, public InfraMatChanger {
public:  // engine callbacks
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnRemoved() override;

public:  // set-up per spawn; spawnNo is distinct per spawned enemy
    void Init(int spawnNo);

public:  // hit zones
    // A new list: the body mesh first, then the organ meshes in their sorted order.
    [[nodiscard]] std::vector<DRCM*> GetOrderedHitboxes() const;
    [[nodiscard]] DRCMesh* GetBodyHitBox() const noexcept { return skinnedMeshHitbox.Get(); }
    // organs[0] brain, [1] heart, [2] lungs; none for other zones or a missing slot.
    [[nodiscard]] engine::Renderer* GetHitBoxRenderer(HitBoxType zone) const;
    // Head, brain, heart (also body and any), lungs; none for a missing slot.
    [[nodiscard]] engine::Transform* GetHitBoxFocusPoint(HitBoxType zone) const;
    void DisableOrgans();
    // The order the shot resolver tests organs in: the required zone first,
    // then by decreasing damage modifier, ties in their original order. A
    // strict ordering, so any sort gives one answer.
    template <class Organ>
    static void SortOrgans(std::vector<Organ>& organs, HitBoxType killType);

public:  // outline under the crosshair
    void EnableOutline();
    void DisableOutline();
    void LockOutline();
    void UnlockOutline() { outlineEnabled = true; }
    void OutlineEnabled() { outlineEnabled = true; }
    [[nodiscard]] bool CanOutline() const noexcept { return outlineEnabled; }
    void ResetToDefault() { outlineEnabled = true; }
    void SetDinoMaterial(const std::shared_ptr<engine::Material>& material);

public:  // infravision
    void InfraOn() override;
    void InfraOff() override;

public:  // shadows
    void EnableRealTimeShadows();
    void DisableShadows();
    void EnableBlobShadows();
    void TryEnableShadows();
    void TryDisableShadows();

public:  // detection helpers; the crosshair's detection decides by its own cast
    // The enlarged body bounds on the first-person camera's forward ray, near enough.
    [[nodiscard]] bool BoxDetected() const;
    [[nodiscard]] bool MeshDetected() const noexcept;

public:  // blood and pooled effects
    // Blood from the scene's pool at a mesh hit, along its normal. Under
    // water one effect stays on the body centre, replaced at each hit.
    void ShowHitParticles(const DRCHitInfo& hit);
    void ReleasePooledObjects();

public:  // mission restart
    void Restart();

private:
    [[nodiscard]] std::shared_ptr<engine::Shader> BodyShader() const;
    void SetRimColours(int spawnNo);
    // The zone values of the running mission into the hit meshes, the organs sorted.
    void InitHitboxes();
    static void CheckOrganTags(const SRCMesh& organ);

public:  // template data
    engine::Ref<DRCMesh> skinnedMeshHitbox;
    std::vector<engine::Ref<SRCMesh>> organHitboxes;                // each with its zone in hitboxType
    std::vector<engine::Ref<engine::Transform>> hitboxFocusPoints;  // head, brain, heart, lungs
    std::vector<engine::Ref<engine::Renderer>> organs;              // brain, heart, lungs
    int bodyMatNo = 0;
    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<engine::Projector> blobProjector;
    bool outlineEnabled = true;
    engine::Vector3 AddTosizeBounds{1, 1, 1};

public:  // state
    std::shared_ptr<engine::Material> normalMat;
    std::shared_ptr<engine::Material> infravisionMat;
    std::shared_ptr<engine::Material> organMat;  // shared by the organ renderers
    int id = 0;
    engine::Ref<NavPointEnemyController> thisEnemy;
    bool EnableHPBarBool = false;
    bool detected = false;
    std::shared_ptr<engine::Material> currentMat;
    engine::MaterialPropertyBlock organPropertyBlock;
    engine::Ref<engine::ParticleSystem> underwaterBlood;  // taken from the scene's pool
};

template <class Organ>
void EnemyProperties::SortOrgans(std::vector<Organ>& organs, HitBoxType killType) {
    std::stable_sort(organs.begin(), organs.end(), [killType](const Organ& x, const Organ& y) {
        const bool xRequired = x->hitboxType == killType;
        const bool yRequired = y->hitboxType == killType;
        if (xRequired != yRequired) return xRequired;
        return x->damageModifier > y->damageModifier;
    });
}
