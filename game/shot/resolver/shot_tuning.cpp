/*
 * Holds the tuning values behind zone damage and bonus gold, each with a key, a value and an
 * allowed range. The zone values are grouped in fours, and KeysOf hands out a zone's group, from
 * which HitBoxes::Init fills its table. The crystal bullet and boss values stand apart, since they
 * do not belong to a single zone.
 */
#include "game/shot/resolver/shot_tuning.h"

namespace ShotTuning {

namespace {
constexpr TuningRange<float> kFactor{0.0f, 100.0f};
// The lower bound is -1 because kBossOtherShotBonusGold uses it to mean the zone's own gold.
constexpr TuningRange<int> kGold{-1, 1000000};

// With these values a weapon damage of 100 does 100 to an ordinary body but 50 to a zombie's, and
// 250 against 100 at the heart. Head and brain keep their factors for zombies and pay more gold.
const TuningFloat kAllBodyShotDmgChange{"SM_AllBodyShotDmgChange", 1.0f, kFactor};
const TuningInt kAllBodyShotBonusGold{"SM_AllBodyShotBonusGold", 0, kGold};
const TuningFloat kZombieBodyShotDmgChange{"SM_ZombieBodyShotDmgChange", 0.5f, kFactor};
const TuningInt kZombieBodyShotBonusGold{"SM_ZombieBodyShotBonusGold", 0, kGold};
const TuningFloat kAllHeadShotDmgChange{"SM_AllHeadShotDmgChange", 2.0f, kFactor};
const TuningInt kAllHeadShotBonusGold{"SM_AllHeadShotBonusGold", 25, kGold};
const TuningFloat kZombieHeadShotDmgChange{"SM_ZombieHeadShotDmgChange", 2.0f, kFactor};
const TuningInt kZombieHeadShotBonusGold{"SM_ZombieHeadShotBonusGold", 30, kGold};
const TuningFloat kAllBrainShotDmgChange{"SM_AllBrainShotDmgChange", 3.0f, kFactor};
const TuningInt kAllBrainShotBonusGold{"SM_AllBrainShotBonusGold", 50, kGold};
const TuningFloat kZombieBrainShotDmgChange{"SM_ZombieBrainShotDmgChange", 3.0f, kFactor};
const TuningInt kZombieBrainShotBonusGold{"SM_ZombieBrainShotBonusGold", 60, kGold};
const TuningFloat kAllHeartShotDmgChange{"SM_AllHeartShotDmgChange", 2.5f, kFactor};
const TuningInt kAllHeartShotBonusGold{"SM_AllHeartShotBonusGold", 40, kGold};
const TuningFloat kZombieHeartShotDmgChange{"SM_ZombieHeartShotDmgChange", 1.0f, kFactor};
const TuningInt kZombieHeartShotBonusGold{"SM_ZombieHeartShotBonusGold", 10, kGold};
const TuningFloat kAllLungShotDmgChange{"SM_AllLungShotDmgChange", 1.5f, kFactor};
const TuningInt kAllLungShotBonusGold{"SM_AllLungShotBonusGold", 15, kGold};
const TuningFloat kZombieLungShotDmgChange{"SM_ZombieLungShotDmgChange", 0.75f, kFactor};
const TuningInt kZombieLungShotBonusGold{"SM_ZombieLungShotBonusGold", 5, kGold};

// The order is damage, gold, zombie damage, zombie gold. Swapping the two factors would still
// compile.
const ZoneKeys kBody{kAllBodyShotDmgChange, kAllBodyShotBonusGold, kZombieBodyShotDmgChange,
                     kZombieBodyShotBonusGold};
const ZoneKeys kHead{kAllHeadShotDmgChange, kAllHeadShotBonusGold, kZombieHeadShotDmgChange,
                     kZombieHeadShotBonusGold};
const ZoneKeys kBrain{kAllBrainShotDmgChange, kAllBrainShotBonusGold, kZombieBrainShotDmgChange,
                      kZombieBrainShotBonusGold};
const ZoneKeys kHeart{kAllHeartShotDmgChange, kAllHeartShotBonusGold, kZombieHeartShotDmgChange,
                      kZombieHeartShotBonusGold};
const ZoneKeys kLung{kAllLungShotDmgChange, kAllLungShotBonusGold, kZombieLungShotDmgChange,
                     kZombieLungShotBonusGold};
}  // namespace

const TuningFloat kCrystalBulletModDmg{"CrystalBulletModDmg", 1.5f, kFactor};
const TuningFloat kBossDesiredShotDmgChange{"SM_BossDesiredShotDmgChange", 1.0f, kFactor};
// Replaces the zone's own factor: at weapon damage 100, a brain shot on a boss that requires
// another zone does 25, not 300.
const TuningFloat kBossOtherShotDmgChange{"SM_BossOtherShotDmgChange", 0.25f, kFactor};
const TuningInt kBossOtherShotBonusGold{"SM_BossOtherShotBonusGold", -1, kGold};

// The pointer leads to a constant of this namespace, so callers neither own nor free it.
const ZoneKeys* KeysOf(HitBoxType zone) noexcept {
    switch (zone) {
        case HitBoxType::BodyShot:
            return &kBody;
        case HitBoxType::HeadShot:
            return &kHead;
        case HitBoxType::BrainShot:
            return &kBrain;
        case HitBoxType::HeartShot:
            return &kHeart;
        case HitBoxType::LungShot:
            return &kLung;
        case HitBoxType::Any:
            // Any has no values and ends in null, so a caller that dereferences the result must
            // pass a real zone.
            break;
    }
    return nullptr;
}

}  // namespace ShotTuning
