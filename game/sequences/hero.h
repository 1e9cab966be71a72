#pragma once
// The post-game screen's hero: a posed body with one weapon holder per gun
// model, on which the equipped gun's display model is mounted.

#include <array>

#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "game/menus/gun_preview.h"

class Hero final : public engine::Component {
public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands
    // Poses the body for the gun group, then mounts the equipped gun.
    engine::Routine SamplePlayerPose(int gunGroup);
    engine::Routine SpawnGun();
    // Debug: level 1 of that group, posed, shown after 1 s.
    void SpawnGunDebug(int gunGroup);
    void ShowGun();
    void HideGun();

public:  // queries
    // 1-based model number; none outside 1..14.
    [[nodiscard]] engine::Transform* GetGunHolder(int modelNumber) const;

public:  // scene data
    static constexpr int kGunModels = 14;
    std::array<engine::Ref<engine::Transform>, kGunModels> weaponTransforms{};  // entry 0 for model 1
    engine::Ref<engine::Animation> playerModelAnimation;                        // holds "slow_mo_action"

public:  // state
    engine::Ref<GunPreview> fakeGun;
    int spawneGunID = 0;
    engine::Ref<engine::GameObject> gunGo;

private:
    void MountGun(engine::GameObject& model, int equippedId, int equippedGroup);
};
