/*
 * Finds which mesh hit box a shot counts for and keeps that hit until it is applied.
 * FirstDetectTarget takes the enemies in the spawn controller's order and has ResolveEnemy cast at
 * the boxes of each until one ends the shot, then answers whether the held hit would kill the
 * mission's target. The hit is held in the statics bestHit, bestHitBox, bestModificator and
 * firstHit, which QuickShot reads, so a detection has to run before it. DetectSkinHitPoint casts
 * and applies at once, without those statics.
 */
#include "game/shot/resolver/bullet_helper.h"

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game/core/enum_extensions.h"
#include "game/core/global.h"
#include "game/core/static_reset.h"
#include "game/enemy/enemy_properties.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/mission/bonuses.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/mission_progress_controller.h"
#include "game/mission/spawn_controller.h"
#include "game/shot/meshcast/drcm.h"
#include "game/shot/meshcast/drcs.h"
#include "game/shot/resolver/as_bullet_hiter.h"

namespace {

const StaticReset kReset{"BulletHelper", &BulletHelper::ResetForTesting};

// What one resolution carries from enemy to enemy.
struct Resolution {
    // Held by reference, so the ray must outlive the resolution, which lasts for one
    // FirstDetectTarget call.
    const DRCRay& ray;
    float length;
    HitBoxType killType;
    float nearestSkin = kNotHitYet;
    // Set when the ray meets the body of an enemy already dead and there are organs to go on to;
    // FirstDetectTarget then answers false.
    bool deadTarget = false;
    bool accuracyKept = false;
};

enum class Next { Enemy, End };

// Without a mission the answer is Any, and then a hit on whatever enemy keeps the accuracy bonus.
HitBoxType MissionKillType() {
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    return mission ? mission->thisMission.killType : HitBoxType::Any;
}

NavPointEnemyController* EnemyOf(const DRCHitInfo& hit) {
    const DRCM* mesh = hit.drcmObject.Get();
    return mesh ? mesh->enemyController.Get() : nullptr;
}

// The body first, then the organs in the order they are tested.
std::vector<DRCM*> OrderedHitboxes(const NavPointEnemyController& enemy) {
    if (const EnemyProperties* properties = enemy.properties.Get();
        properties && properties->GetBodyHitBox()) {
        return properties->GetOrderedHitboxes();
    }
    return {enemy.GetBodyHitBox()};
}

bool IsLive(const DRCM& box) {
    if (!box.gameObject().activeInHierarchy()) return false;
    const engine::Transform* root = box.rootTransform.Get();
    return !root || root->gameObject().activeInHierarchy();
}

}  // namespace

// ---- the shots ----

bool BulletHelper::DetectCollision(const engine::Transform& t, bool takeDamage) {
    bestHitBox = {};
    // With takeDamage true the answer is false and the kill cam stays off, but the best hit is
    // still held for QuickShot.
    GameStatusHolder::killCamActive = FirstDetectTarget(takeDamage, DRCRay(t));
    return GameStatusHolder::killCamActive;
}

bool BulletHelper::DetectCollisionWithSpread(const DRCRay& ray, bool takeDamage) {
    bestHitBox = {};
    GameStatusHolder::killCamActive = FirstDetectTarget(takeDamage, ray);
    return GameStatusHolder::killCamActive;
}

namespace {

// One candidate's boxes; End when this enemy absorbs the shot or no organ
// left can beat the hit held.
Next ResolveEnemy(NavPointEnemyController& enemy, Resolution& shot) {
    bool bodyHit = false;
    bool stop = false;
    const std::vector<DRCM*> boxes = OrderedHitboxes(enemy);
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        if (k >= 1) {
            // Entry 0 is the body: a ray that missed its skin is not cast against the organs.
            if (!bodyHit) break;
            if (enemy.IsDead()) {
                // The loop runs on, but with stop set no further entry is read, so the hit taken
                // on the dead body stays the one held.
                stop = true;
                shot.deadTarget = true;
            }
        }
        DRCM* box = boxes[k];
        // A box whose set-up failed has nothing to cast against.
        if (!box || !box->initialized || !IsLive(*box)) continue;
        // Strictly below: with 2.0 held, a box at 1.5 ends the shot, while one at 2.0 is still
        // cast because an equal organ may take over.
        if (box->objectType == ObjectType::RigidMesh &&
            box->GetHitMod(HitBoxType::Any) < BulletHelper::bestModificator) {
            return Next::End;
        }
        // The list is shared by all casts; entries left from the previous box would be counted
        // again for this one.
        BulletHelper::hits.Clear();
        if (!box->RayCastMultiHit(shot.ray, shot.length, BulletHelper::hits)) continue;
        for (const HitInfoDictionary::Entry& entry : BulletHelper::hits) {
            if (stop) break;
            const DRCHitInfo* hit = entry.second.get();
            if (!hit || hit->hitObjectType == ObjectType::Collider) continue;
            NavPointEnemyController* owner = EnemyOf(*hit);
            if (!owner) continue;
            HitBoxType zone = HitBoxType::Any;
            if (hit->hitObjectType == ObjectType::SkinnedMesh) {
                // Keeps the entry point nearest the shooter: with 12 held, a skin hit at 9
                // replaces it and one at 10 after that does not.
                if (hit->hitDistance < shot.nearestSkin) {
                    shot.nearestSkin = hit->hitDistance;
                    BulletHelper::firstHit = *hit;
                }
                zone = HitBoxes::GetHitType(hit->drcTag);
                bodyHit = true;
            } else {
                zone = hit->drcmObject->hitboxType;
            }
            const float modificator = HitBoxes::Get(zone).GetModifier(owner->IsZombie());
            // The required zone on the target wins whatever the factors say.
            if (BulletHelper::IsDesiredShot(zone, owner->stats.id)) {
                BulletHelper::Take(*hit, zone, modificator);
                stop = true;
                shot.accuracyKept = true;
                break;
            }
            // When the mission does require a zone, only the desired shot above keeps the bonus.
            if (shot.killType == HitBoxType::Any) shot.accuracyKept = true;
            // An equal body or head hit never replaces the one held; an equal organ does.
            if (!BulletHelper::HasBestHit() || modificator > BulletHelper::bestModificator ||
                (EnumExtensions::IsOrgan(zone) && modificator == BulletHelper::bestModificator)) {
                // With 2.0 held, an organ at 2.0 or anything at 2.1 gets here, a body hit at 2.0
                // does not. The first hit is taken even at factor 0.
                BulletHelper::Take(*hit, zone, modificator);
            }
        }
    }
    // The first enemy whose body the ray meets absorbs the shot.
    return bodyHit || stop ? Next::End : Next::Enemy;
}

}  // namespace

bool BulletHelper::FirstDetectTarget(bool takeDamage, const DRCRay& ray) {
    Resolution shot{ray, Global::firstRayLenght, MissionKillType()};
    engine::RaycastHit obstacle;
    // The obstacle does not shorten the casts, which run the full shot.length; its distance only
    // goes to OrderEnemies.
    const float obstacleDistance =
        engine::Physics::Raycast(ray.P0, ray.P1, obstacle, shot.length, kObstacleLayerMask)
            ? obstacle.distance
            : kNotHitYet;
    const SpawnController* spawn = SpawnController::instance.Get();
    const std::vector<NavPointEnemyController*> candidates =
        spawn ? spawn->OrderEnemies(obstacleDistance) : std::vector<NavPointEnemyController*>{};

    // Cleared before the loop because ResolveEnemy compares against it: a high factor left from
    // the last shot would end this one at the first weaker organ.
    bestModificator = 0;
    bestHit.Clear();
    bestHitBox = {};
    for (NavPointEnemyController* enemy : candidates) {
        if (ResolveEnemy(*enemy, shot) == Next::End) break;
    }
    // A shot that meets no enemy, or finds no spawn controller, also ends up here and loses the
    // bonus.
    if (!shot.accuracyKept) Bonuses::DisableAccuracyBonus();

    if (shot.deadTarget || takeDamage || !HasBestHit()) return false;
    const NavPointEnemyController* enemy = EnemyOf(bestHit);
    if (!enemy) return false;
    const MissionProgressController* progress = MissionProgressController::instance.Get();
    // Damage equal to the health left is a kill: 60 health less 60 gives 0, which passes, while 61
    // less 60 does not.
    return enemy->stats.hp - bestHitBox.CalculateDamage(*enemy) <= 0 && progress &&
           progress->CompareKillAndMissionTarget(enemy->stats.id, bestHitBox.type);
}

// Writes the three together so that the factor compared next belongs to the hit held. The hit is
// copied, as the list it comes from is cleared before the next cast.
void BulletHelper::Take(const DRCHitInfo& hit, HitBoxType zone, float modificator) {
    bestHit = hit;
    bestHitBox = HitBoxes::Get(zone);
    bestModificator = modificator;
}

NavPointEnemyController* BulletHelper::BestHitEnemy() {
    return HasBestHit() ? EnemyOf(bestHit) : nullptr;
}

void BulletHelper::DoQuickShot(const engine::Transform& /*t*/) {
    QuickShot();
}

void BulletHelper::QuickShot() {
    // Detection empties bestHitBox first, so after a miss there is nothing to apply from an
    // earlier shot.
    if (!bestHitBox.IsPresent()) return;
    NavPointEnemyController* enemy = EnemyOf(bestHit);
    if (!enemy) return;
    const bool alive = !enemy->IsDead();
    // The blood shows where the bullet entered the skin, even for an organ hit.
    HitBoxes::Hit(bestHit, enemy, alive, alive, firstHit);
}

// ---- the mission's wish ----

bool BulletHelper::IsDesiredShot(HitBoxType hitType, int hitEnemyID) {
    const MissionInitializer* mission = MissionInitializer::instance.Get();
    if (!mission) return false;
    const HitBoxType killType = mission->thisMission.killType;
    // Any is ruled out by name, or a hit of zone Any would count as desired in a mission that
    // requires none.
    return hitType == killType && killType != HitBoxType::Any && hitEnemyID == mission->GetTargetEnemyID();
}

bool BulletHelper::IsDesiredShot(const AS_BulletHiter& bulletHit) {
    const NavPointEnemyController* enemy = bulletHit.enemyController.Get();
    return enemy && IsDesiredShot(bulletHit.hitInfo.type, enemy->stats.id);
}

// ---- shots inside a quick-time event ----

void BulletHelper::DetectSkinHitPoint(const DRCRay& ray, HitBoxType hitBoxType) {
    DRCHitInfoRef hit = std::make_shared<DRCHitInfo>();
    DRCS::RayCast(ray, Global::qteRayLenght, hit, false);
    if (!hit || !hit->hitObject || hit->hitObjectType == ObjectType::Collider) return;
    NavPointEnemyController* enemy = EnemyOf(*hit);
    if (!enemy) return;
    HitBoxes::Hit(*hit, enemy, false, false, true);
    // The damage goes to the zone the caller names, wherever on the skin the ray landed.
    HitBoxes::AddDamage(*enemy, hitBoxType);
}

void BulletHelper::ResetForTesting() {
    bestHit.Clear();
    bestHitBox = {};
    bestModificator = 0;
    firstHit.Clear();
    hits.Clear();
}
