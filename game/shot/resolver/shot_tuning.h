#pragma once
// The tuning values of the hit zones: per zone a damage factor and a bonus
// gold, a second pair for zombies, the boss missions' replacements and the
// crystal bullet's factor.

#include "game/data/tuning_value.h"
#include "game/shot/hit_box_type.h"

namespace ShotTuning {

// The four keys of one zone.
struct ZoneKeys {
    const TuningFloat& damage;
    const TuningInt& gold;
    const TuningFloat& zombieDamage;
    const TuningInt& zombieGold;
};

// The keys of BodyShot, HeadShot and the organs; none for Any.
[[nodiscard]] const ZoneKeys* KeysOf(HitBoxType zone) noexcept;

extern const TuningFloat kCrystalBulletModDmg;
extern const TuningFloat kBossDesiredShotDmgChange;
extern const TuningFloat kBossOtherShotDmgChange;
extern const TuningInt kBossOtherShotBonusGold;  // -1: the zone's own gold

}  // namespace ShotTuning
