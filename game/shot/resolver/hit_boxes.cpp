/*
 * Builds the running mission's table of zone damage and gold, and applies a resolved hit with it.
 * Init has to run first: on an empty table the lookups give zero damage and zero gold. A hit is
 * turned into a zone by ZoneOf, then the gold is looked up, the cloud and blood are shown, the
 * zone is counted, and the damage comes last. The table is keyed by zone name, so triangle tags
 * and enum values meet in the same list of names.
 */
#include "game/shot/resolver/hit_boxes.h"

#include <array>
#include <string>

#include "engine/base/log.h"
#include "game/core/saturating_add.h"
#include "game/core/static_reset.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/mission_progress_controller.h"
#include "game/player/hud/game_gui.h"
#include "game/player/weapon.h"
#include "game/shot/meshcast/drc_hit_info.h"
#include "game/shot/meshcast/drcm.h"
#include "game/shot/resolver/shot_tuning.h"

namespace {

const StaticReset kReset{"HitBoxes", &HitBoxes::ResetForTesting};
constexpr std::string_view kLogTag = "[HitBoxes] ";

// Any is left out, so it gets no table entry. Init dereferences the result of KeysOf for each zone
// listed here, so a zone may be added only once it has keys.
constexpr std::array<HitBoxType, 5> kZones{HitBoxType::BodyShot, HitBoxType::HeadShot, HitBoxType::BrainShot,
                                           HitBoxType::LungShot, HitBoxType::HeartShot};
// Indexed by the enum's value in NameOf and cast back from the index in GetHitType, so the order
// must match HitBoxType. The order of kZones above does not matter.
constexpr std::array<std::string_view, 6> kNames{"Any",       "BodyShot",  "HeadShot",
                                                 "BrainShot", "HeartShot", "LungShot"};

HitBoxes::HitBox NormalZone(HitBoxType zone, const ShotTuning::ZoneKeys& keys) {
    return {zone, keys.damage.Get(), keys.gold.Get(), keys.zombieDamage.Get(), keys.zombieGold.Get()};
}

// The boss missions have no zombie values of their own: a zombie there takes
// the same values as any other enemy, instead of no damage and no gold.
HitBoxes::HitBox BossZone(HitBoxType zone, HitBoxType required, const ShotTuning::ZoneKeys& keys) {
    // Only the factors for desired and other zones count here, not the zone's own. With the values
    // listed in ShotTuning and HeartShot required, the heart gets 1.0 and 40 gold, the head 0.25
    // and 25 gold, the body 0.25 and 0 gold.
    const bool desired = zone == required;
    HitBoxes::HitBox box;
    box.type = zone;
    box.damageModifier =
        desired ? ShotTuning::kBossDesiredShotDmgChange.Get() : ShotTuning::kBossOtherShotDmgChange.Get();
    if (zone == HitBoxType::BodyShot || desired) {
        box.bonusGold = keys.gold.Get();
    } else {
        box.bonusGold = ShotTuning::kBossOtherShotBonusGold.Get();
        // -1 stands for the zone's own gold; 0 is a real value and gives none.
        if (box.bonusGold == -1) box.bonusGold = keys.gold.Get();
    }
    box.zombieDamageModifier = box.damageModifier;
    box.zombieBonusGold = box.bonusGold;
    return box;
}

}  // namespace

// ---- the zone table ----

void HitBoxes::Init() {
    hitboxes.clear();
    // Read once per Init, so a changed tuning value takes effect with the next Init.
    crystalBulletMod = ShotTuning::kCrystalBulletModDmg.Get();
    const bool boss = MissionInitializer::IsBossMission();
    // A boss mission that requires Any matches no entry of kZones, so all its zones get the factor
    // for other shots.
    const HitBoxType required = boss ? MissionInitializer::GetBossMissionHitType() : HitBoxType::Any;
    for (HitBoxType zone : kZones) {
        const ShotTuning::ZoneKeys& keys = *ShotTuning::KeysOf(zone);
        hitboxes.insert_or_assign(std::string(NameOf(zone)),
                                  boss ? BossZone(zone, required, keys) : NormalZone(zone, keys));
    }
}

HitBoxes::HitBox HitBoxes::Get(HitBoxType hitType) {
    const auto found = hitboxes.find(NameOf(hitType));
    return found != hitboxes.end() ? found->second : HitBox{};
}

std::string_view HitBoxes::NameOf(HitBoxType zone) noexcept {
    const auto index = static_cast<std::size_t>(zone);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

HitBoxType HitBoxes::GetHitType(std::string_view tag) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // The match is exact, including case. "Any" is in the list too, so that tag comes back as
        // Any, which has no entry and deals no damage.
        if (kNames[i] == tag) return static_cast<HitBoxType>(i);
    }
    // A tag from the content that names no zone must not stop a shot halfway.
    if (!unknownTagReported) {
        // Init leaves this flag alone, so one message stands for all unknown tags until
        // ResetForTesting.
        unknownTagReported = true;
        engine::LogError(std::string(kLogTag) + "tag \"" + std::string(tag) +
                         "\" names no hit zone; read as BodyShot");
    }
    return HitBoxType::BodyShot;
}

int HitBoxes::GetBonusGold(std::string_view type, bool isZombie) {
    const auto found = hitboxes.find(type);
    return found != hitboxes.end() ? found->second.GetGoldBonus(isZombie) : 0;
}

float HitBoxes::HitBox::CalculateDamage(const NavPointEnemyController& controller) const {
    const float f = GameStatusHolder::crystalBulletActive ? crystalBulletMod : 1.0f;
    const Weapon* weapon = Weapon::instance.Get();
    const float d = weapon ? static_cast<float>(weapon->GetDamage()) : 0.0f;
    // A weapon damage of 100 with the crystal bullet at 1.5 and a head factor of 2.0 gives 300.
    // Without a weapon the result is 0.
    return (f * d) * GetModifier(controller.IsZombie());
}

float HitBoxes::CalculateDamage(const NavPointEnemyController& enemyController, HitBoxType selectedOrgan) {
    const auto found = hitboxes.find(NameOf(selectedOrgan));
    return found != hitboxes.end() ? found->second.CalculateDamage(enemyController) : 0.0f;
}

// ---- applying a hit ----

void HitBoxes::AddDamage(NavPointEnemyController& enemyController, HitBoxType hitType) {
    enemyController.ApplyDamage(CalculateDamage(enemyController, hitType), hitType);
}

void HitBoxes::AddDamage(const DRCHitInfo& /*firstHit*/, NavPointEnemyController& enemyController,
                         HitBoxType hitType) {
    AddDamage(enemyController, hitType);
}

HitBoxType HitBoxes::ZoneOf(const DRCHitInfo& hitInfo) {
    const DRCM* mesh = hitInfo.drcmObject.Get();
    // A rigid mesh hit whose mesh is already gone falls through to the tag.
    if (hitInfo.hitObjectType == ObjectType::RigidMesh && mesh) return mesh->hitboxType;
    return GetHitType(hitInfo.drcTag);
}

void HitBoxes::Hit(const DRCHitInfo& hitInfo, NavPointEnemyController* enemy, bool addDamage,
                   bool showHitCloud, bool showBlood) {
    const HitBoxType zone = ZoneOf(hitInfo);
    // Without the cloud the gold stays 0, so CountZoneHit still raises the player's counter but
    // adds nothing to the mission's bonus. A hit without an enemy is priced as a non-zombie.
    const int gold = showHitCloud ? GetBonusGold(NameOf(zone), enemy && enemy->IsZombie()) : 0;
    if (showHitCloud) GameGUI::CreateHitCloud(hitInfo.hitPoint, zone, gold);
    if (showBlood && enemy) enemy->HitParticles(hitInfo);
    if (!enemy) return;
    // Counted before the damage, so the killing shot still counts its zone.
    if (!enemy->IsDead()) CountZoneHit(zone, gold);
    if (addDamage) AddDamage(*enemy, zone);
}

void HitBoxes::Hit(const DRCHitInfo& hitInfo, NavPointEnemyController* enemy, bool addDamage,
                   bool showHitCloud, const DRCHitInfo& bloodHit) {
    const HitBoxType zone = ZoneOf(hitInfo);
    // Looked up whether or not the cloud is shown, so the mission's bonus grows even for a hidden
    // cloud.
    const int gold = GetBonusGold(NameOf(zone), enemy && enemy->IsZombie());
    if (showHitCloud) GameGUI::CreateHitCloud(hitInfo.hitPoint, zone, gold);
    if (!enemy) return;
    enemy->HitParticles(bloodHit);
    if (!enemy->IsDead()) CountZoneHit(zone, gold);
    if (addDamage) AddDamage(*enemy, zone);
    // Asked again after the damage, so a killing shot makes no hit sound.
    if (!enemy->IsDead()) enemy->HitSound();
}

// The switch picks three things for the zone: the mission's bonus, the player's setter and the
// player's present count. The two updates at the end are independent: without saved prefs only the
// bonus grows, and without a progress controller only the counter does.
void HitBoxes::CountZoneHit(HitBoxType zone, int gold) {
    MissionProgressController* progress = MissionProgressController::instance.Get();
    int* bonus = nullptr;
    void (*setCount)(int) = nullptr;
    int count = 0;
    const bool saved = PlayerPrefsController::prefsContainer.has_value();
    // prefs() is called only once the container holds a value.
    const PrefsContainer* prefs = saved ? &PlayerData::prefs() : nullptr;
    switch (zone) {
        case HitBoxType::HeadShot:
            bonus = progress ? &progress->headShotsBonus : nullptr;
            setCount = &PlayerData::SetHeadShotsCount;
            count = prefs ? prefs->headShotsCount : 0;
            break;
        case HitBoxType::BrainShot:
            bonus = progress ? &progress->brainShotsBonus : nullptr;
            setCount = &PlayerData::SetBrainShotsCount;
            count = prefs ? prefs->brainShotsCount : 0;
            break;
        case HitBoxType::HeartShot:
            bonus = progress ? &progress->heartShotsBonus : nullptr;
            setCount = &PlayerData::SetHeartShotsCount;
            count = prefs ? prefs->heartShotsCount : 0;
            break;
        case HitBoxType::LungShot:
            bonus = progress ? &progress->lungShotsBonus : nullptr;
            setCount = &PlayerData::SetLungShotsCount;
            count = prefs ? prefs->lungShotsCount : 0;
            break;
        case HitBoxType::Any:
        case HitBoxType::BodyShot:
            // Body hits have neither counter nor bonus, so any gold of theirs shows in the cloud
            // at most.
            return;
    }
    // The setter asks for a save; the record merges it with the others of the frame.
    if (saved) setCount(SaturatingAdd(count, 1));
    if (bonus) *bonus += gold;
}

void HitBoxes::ResetForTesting() noexcept {
    hitboxes.clear();
    crystalBulletMod = 0;
    unknownTagReported = false;
}
