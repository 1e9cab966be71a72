#pragma once
// The mission's hit zone table and the application of a resolved hit.
//
// Each zone has a damage factor and a bonus gold from the tuning values, with
// a second pair for zombies; boss missions replace them by their own rules.
// A body mesh's hit names its zone by its triangle tag (a HitBoxType member
// name); an organ mesh's hit carries the zone of the mesh itself.

#include <map>
#include <string>
#include <string_view>

#include "game/shot/hit_box_type.h"

class DRCHitInfo;
class NavPointEnemyController;

class HitBoxes {
public:
    // One zone's damage factor and bonus gold, with the zombie columns.
    struct HitBox {
        [[nodiscard]] float GetModifier(bool isZombie) const noexcept {
            return isZombie ? zombieDamageModifier : damageModifier;
        }
        [[nodiscard]] int GetGoldBonus(bool isZombie) const noexcept {
            return isZombie ? zombieBonusGold : bonusGold;
        }
        // Weapon damage x zone factor (x the crystal bullet's factor while it is loaded).
        [[nodiscard]] float CalculateDamage(const NavPointEnemyController& controller) const;
        // A record that names a zone; the empty record answers Any.
        [[nodiscard]] bool IsPresent() const noexcept { return type != HitBoxType::Any; }

        HitBoxType type = HitBoxType::Any;
        float damageModifier = 0;
        int bonusGold = 0;
        float zombieDamageModifier = 0;
        int zombieBonusGold = 0;
    };

public:  // the zone table
    // Rebuilds the table for the running mission.
    static void Init();
    // The zone's record; an empty record for Any or a zone without an entry.
    [[nodiscard]] static HitBox Get(HitBoxType hitType);
    // The member named tag; a name that is no member is logged once and read as BodyShot.
    [[nodiscard]] static HitBoxType GetHitType(std::string_view tag);
    [[nodiscard]] static int GetBonusGold(std::string_view type, bool isZombie);
    // 0 for a zone without an entry.
    [[nodiscard]] static float CalculateDamage(const NavPointEnemyController& enemyController,
                                               HitBoxType selectedOrgan);
    [[nodiscard]] static std::string_view NameOf(HitBoxType zone) noexcept;

public:  // applying a hit
    static void AddDamage(NavPointEnemyController& enemyController, HitBoxType hitType);
    static void AddDamage(const DRCHitInfo& firstHit, NavPointEnemyController& enemyController,
                          HitBoxType hitType);
    // Gold only with the cloud; blood at the hit itself when showBlood.
    static void Hit(const DRCHitInfo& hitInfo, NavPointEnemyController* enemy, bool addDamage,
                    bool showHitCloud, bool showBlood);
    // Gold always; blood at bloodHit (where the bullet entered the skin); the
    // hit sound when the enemy lives on.
    static void Hit(const DRCHitInfo& hitInfo, NavPointEnemyController* enemy, bool addDamage,
                    bool showHitCloud, const DRCHitInfo& bloodHit);
    // The zone a hit lands in: the organ mesh's own zone, else its triangle tag's.
    [[nodiscard]] static HitBoxType ZoneOf(const DRCHitInfo& hitInfo);

    // A live enemy's hit in the zone: the player's counter and the mission's bonus.
    static void CountZoneHit(HitBoxType zone, int gold);

    static void ResetForTesting() noexcept;

public:  // state
    static inline std::map<std::string, HitBox, std::less<>> hitboxes;
    static inline float crystalBulletMod = 0;

private:
    static inline bool unknownTagReported = false;
};
