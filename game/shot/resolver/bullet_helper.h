#pragma once
// The shot resolver: finds the obstacle of a shot, walks the enemies nearer
// than it, casts the ray against each one's body and then its organs with
// triangle precision, and keeps the one best hit by the mission's required
// zone and the zones' damage factors, with the skin entry for the blood.
// It answers whether that hit kills the target and ends the mission; the
// weapon applies the kept hit at once (QuickShot) or the kill camera applies
// it when its bullet lands.
//
// The kept hits are copies: a later cast of the same mesh cannot change the
// hit that is applied. Main thread only; resolutions must not overlap.

#include "game/shot/hit_box_type.h"
#include "game/shot/meshcast/drc_hit_info.h"
#include "game/shot/meshcast/drc_ray.h"
#include "game/shot/meshcast/hit_info_dictionary.h"
#include "game/shot/resolver/hit_boxes.h"

namespace engine {
class Transform;
}
class AS_BulletHiter;

class BulletHelper {
public:  // the shots
    // Along t's forward axis; the answer goes to GameStatusHolder::killCamActive.
    static bool DetectCollision(const engine::Transform& t, bool takeDamage);
    static bool DetectCollisionWithSpread(const DRCRay& ray, bool takeDamage);
    // True when the kept hit would kill and end the mission; never with takeDamage.
    static bool FirstDetectTarget(bool takeDamage, const DRCRay& ray);
    static void DoQuickShot(const engine::Transform& t);
    // Applies the kept hit now; nothing without one.
    static void QuickShot();
    static void QuickShotWithoutBlood() {}

public:  // the mission's wish
    [[nodiscard]] static bool IsDesiredShot(HitBoxType hitType, int hitEnemyID);
    [[nodiscard]] static bool IsDesiredShot(const AS_BulletHiter& bulletHit);

public:  // shots inside a quick-time event
    // Blood and zone counters at the skin hit; damage of the zone the caller names.
    static void DetectSkinHitPoint(const DRCRay& ray, HitBoxType hitBoxType);

    static void ResetForTesting();

public:  // state of the last resolution
    static inline DRCHitInfo bestHit;
    static inline HitBoxes::HitBox bestHitBox;
    static inline float bestModificator = 0;
    static inline DRCHitInfo firstHit;  // the nearest skin hit: where the bullet entered
    static inline HitInfoDictionary hits;

    static constexpr int kObstacleLayerMask = 0x20001;

public:  // steps of a resolution
    [[nodiscard]] static bool HasBestHit() noexcept { return static_cast<bool>(bestHit.drcmObject); }
    // The enemy the best hit belongs to; none without one.
    [[nodiscard]] static NavPointEnemyController* BestHitEnemy();
    // A copy of hit becomes the best hit, with its zone's record.
    static void Take(const DRCHitInfo& hit, HitBoxType zone, float modificator);

    BulletHelper() = delete;
};
