#pragma once
// The organ hit boxes made of colliders: one component per organ of an enemy,
// carrying that organ's zone record, that applies its own hit when its hit
// entry is called. The mesh-based resolver does not use them.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/raycast_hit.h"
#include "game/shot/hit_box_type.h"

class NavPointEnemyController;

// The zone record of one collider organ.
struct HitBox {
    HitBox() = default;
    HitBox(HitBoxType type, float modifier, int bonusGold) noexcept
        : type(type), modifier(modifier), bonusGold(bonusGold) {}

    HitBoxType type = HitBoxType::Any;
    float modifier = 0;
    int bonusGold = 0;
};

class AS_BulletHiter : public engine::Component {
public:  // set-up
    // Finds the hierarchy's root and, when none was configured, its enemy.
    void Init();

public:  // hits
    void Hit(const engine::RaycastHit& hitElement) { OnHit(hitElement, true, true); }
    void Hit(bool /*showHitCloud*/, bool /*showBlood*/) {}
    virtual void OnHit(const engine::RaycastHit& hitElement, bool showHitCloud, bool showBlood);
    virtual void AddDamage();
    [[nodiscard]] float CalculateDamage(const NavPointEnemyController& enemy) const;

public:
    engine::Vector3 PositionFocusOffset;
    engine::Ref<engine::GameObject> RootObject;
    HitBox hitInfo;
    engine::Ref<NavPointEnemyController> enemyController;

protected:
    void OnConstruct() override { Init(); }
    // The organ's record from the running mission's zone values.
    void BuildHitInfo(HitBoxType zone);
    // Damage first, then the base feedback, then the zone's counter and bonus.
    void OnOrganHit(const engine::RaycastHit& hitElement, bool showHitCloud, bool showBlood);
};

class Hit_Brain final : public AS_BulletHiter {
public:
    void OnHit(const engine::RaycastHit& hitElement, bool showHitCloud, bool showBlood) override {
        OnOrganHit(hitElement, showHitCloud, showBlood);
    }

protected:
    void OnFirstFrame() override { BuildHitInfo(HitBoxType::BrainShot); }
};

class Hit_Heart final : public AS_BulletHiter {
public:
    void OnHit(const engine::RaycastHit& hitElement, bool showHitCloud, bool showBlood) override {
        OnOrganHit(hitElement, showHitCloud, showBlood);
    }

protected:
    void OnFirstFrame() override { BuildHitInfo(HitBoxType::HeartShot); }
};

class Hit_Lung final : public AS_BulletHiter {
public:
    void OnHit(const engine::RaycastHit& hitElement, bool showHitCloud, bool showBlood) override {
        OnOrganHit(hitElement, showHitCloud, showBlood);
    }

protected:
    void OnFirstFrame() override { BuildHitInfo(HitBoxType::LungShot); }
};
