/*
 * Works out what a hit on a collider organ is worth and applies it to the organ's enemy.
 * BuildHitInfo stores the zone's factor and gold in hitInfo; the damage, the hit cloud and the
 * zone count read that record when a hit comes. So it has to be built before the first hit: a
 * default record has factor 0 and deals no damage.
 */
#include "game/shot/resolver/as_bullet_hiter.h"

#include "engine/core/transform.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_initializer.h"
#include "game/player/hud/game_gui.h"
#include "game/player/weapon.h"
#include "game/shot/resolver/hit_boxes.h"
#include "game/shot/resolver/shot_tuning.h"

void AS_BulletHiter::Init() {
    engine::Transform* root = &transform();
    while (root->parent()) root = root->parent();
    RootObject = &root->gameObject();
    if (!enemyController) enemyController = root->gameObject().GetComponent<NavPointEnemyController>();
}

void AS_BulletHiter::OnHit(const engine::RaycastHit& hitElement, bool showHitCloud, bool showBlood) {
    if (showHitCloud) GameGUI::CreateHitCloud(transform(), hitInfo);
    if (NavPointEnemyController* enemy = enemyController.Get(); showBlood && enemy)
        enemy->HitParticles(hitElement);
}

// With weapon damage 40, factor 1.5 and no crystal bullet this gives 1 * 40 * 1.5 = 60; without a
// weapon it gives 0.
float AS_BulletHiter::CalculateDamage(const NavPointEnemyController& /*enemy*/) const {
    const float f = GameStatusHolder::crystalBulletActive ? ShotTuning::kCrystalBulletModDmg.Get() : 1.0f;
    const Weapon* weapon = Weapon::instance.Get();
    const float d = weapon ? static_cast<float>(weapon->GetDamage()) : 0.0f;
    return f * d * hitInfo.modifier;
}

void AS_BulletHiter::AddDamage() {
    NavPointEnemyController* enemy = enemyController.Get();
    if (enemy) enemy->ApplyDamage(CalculateDamage(*enemy), hitInfo.type);
}

void AS_BulletHiter::BuildHitInfo(HitBoxType zone) {
    const ShotTuning::ZoneKeys& keys = *ShotTuning::KeysOf(zone);
    float modifier = 0;
    int gold = 0;
    // The boss case is asked first, so a zombie in a boss mission gets the boss factors.
    if (MissionInitializer::IsBossMission()) {
        const bool desired = zone == MissionInitializer::GetBossMissionHitType();
        modifier =
            desired ? ShotTuning::kBossDesiredShotDmgChange.Get() : ShotTuning::kBossOtherShotDmgChange.Get();
        gold = desired ? keys.gold.Get() : ShotTuning::kBossOtherShotBonusGold.Get();
        // A bonus of -1 stands for the zone's own gold: with 20 in keys.gold it becomes 20, while
        // 0 stays 0.
        if (gold == -1) gold = keys.gold.Get();
    } else if (const NavPointEnemyController* enemy = enemyController.Get(); enemy && enemy->IsZombie()) {
        modifier = keys.zombieDamage.Get();
        gold = keys.zombieGold.Get();
    } else {
        modifier = keys.damage.Get();
        gold = keys.gold.Get();
    }
    hitInfo = HitBox(zone, modifier, gold);
}

void AS_BulletHiter::OnOrganHit(const engine::RaycastHit& hitElement, bool showHitCloud, bool showBlood) {
    if (enemyController) AddDamage();
    // Named with its class to bypass the virtual call: the organ classes override OnHit to call
    // OnOrganHit, which would recurse without end.
    AS_BulletHiter::OnHit(hitElement, showHitCloud, showBlood);
    HitBoxes::CountZoneHit(hitInfo.type, hitInfo.bonusGold);
}
