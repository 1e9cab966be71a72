// The zone table by mission kind, the damage formula, the application of a
// hit (counters before damage, gold only with the cloud, saved through the
// record's merged write) and the collider organ components.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/prefs.h"
#include "engine/base/json_fields.h"
#include "engine/physics/raycast_hit.h"
#include "game/core/global.h"
#include "game/data/prefs_container_json.h"
#include "game/shot/resolver/as_bullet_hiter.h"
#include "game/ui/tutorial_manager.h"
#include "tests/shot/resolver_test_support.h"

namespace shottest {
namespace {

// One row gives a mission kind and a zone, with the factor and gold expected after the boss
// values, the zombie column and the -1 rule have been applied.
struct ZoneCase {
    std::string name;
    bool boss;
    HitBoxType required;
    HitBoxType zone;
    bool zombie;
    float modifier;
    int gold;
};

// The shipped values: all 1/0 2/25 3/50 2.5/40 1.5/15 (body, head, brain,
// heart, lung), zombie 0.5/0 2/30 3/60 1/10 0.75/5, boss desired 1, other
// 0.25 with gold -1 (the zone's own).
const std::vector<ZoneCase> kZones{
    {"NormalHead", false, HitBoxType::Any, HitBoxType::HeadShot, false, 2, 25},
    {"NormalZombieBody", false, HitBoxType::Any, HitBoxType::BodyShot, true, 0.5f, 0},
    {"NormalZombieLung", false, HitBoxType::Any, HitBoxType::LungShot, true, 0.75f, 5},
    {"BossRequiredHead", true, HitBoxType::HeadShot, HitBoxType::HeadShot, false, 1, 25},
    {"BossBodyPaysTheBodyGold", true, HitBoxType::HeadShot, HitBoxType::BodyShot, false, 0.25f, 0},
    {"BossOtherOrganPaysItsOwnGoldForMinusOne", true, HitBoxType::HeadShot, HitBoxType::BrainShot, false,
     0.25f, 50},
    {"BossZombieTakesTheMissionsValues", true, HitBoxType::HeadShot, HitBoxType::HeadShot, true, 1, 25},
    {"AnyHasNoEntry", false, HitBoxType::Any, HitBoxType::Any, false, 0, 0},
};

class ZoneTableTest : public ResolverScene, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ZoneTableTest, GivesTheZonesFactorAndGold) {
    const ZoneCase& c = GetParam();
    // Set before the lookup, because the table's answer depends on the current mission: a head is
    // worth 2 in a normal mission and 1 when a boss mission requires it.
    Mission(c.required, c.boss);
    const HitBoxes::HitBox box = HitBoxes::Get(c.zone);
    EXPECT_FLOAT_EQ(box.GetModifier(c.zombie), c.modifier);
    EXPECT_EQ(box.GetGoldBonus(c.zombie), c.gold);
    // The lookup by zone name must give the same gold as the one by type, with -1 already replaced
    // by the zone's own amount.
    EXPECT_EQ(HitBoxes::GetBonusGold(HitBoxes::NameOf(c.zone), c.zombie), c.gold);
}

INSTANTIATE_TEST_SUITE_P(MissionKinds, ZoneTableTest, ::testing::ValuesIn(kZones),
                         [](const auto& info) { return info.param.name; });

using HitTest = ResolverScene;

// Gun damage is 100 here: the heart's 2.5 gives 250, and crystal bullets multiply that by 1.5 to
// 375. Any has no entry, so its factor is 0 and no damage comes out.
TEST_F(HitTest, DamageIsGunDamageTimesZoneFactorTimesTheCrystalBullets) {
    ShotEnemy enemy = Enemy(10, kTargetID, 1000, {{HitBoxType::BodyShot, 0}});
    EXPECT_FLOAT_EQ(HitBoxes::CalculateDamage(*enemy.controller, HitBoxType::HeartShot), 250);
    GameStatusHolder::crystalBulletActive = true;
    EXPECT_FLOAT_EQ(HitBoxes::CalculateDamage(*enemy.controller, HitBoxType::HeartShot), 375);
    EXPECT_FLOAT_EQ(HitBoxes::CalculateDamage(*enemy.controller, HitBoxType::Any), 0);
}

// The head shot does exactly the 200 hit points the enemy has, so zero already means dead. The
// shot is counted before the damage is applied; in the opposite order the kill would look like a
// shot on a dead enemy and go uncounted. The repeated hit must leave the counter at 1 and the gold
// at 25.
TEST_F(HitTest, TheKillingShotCountsItsZoneAndAShotOnTheDeadCountsNothing) {
    ShotEnemy enemy = Enemy(10, kTargetID, 200, {{HitBoxType::HeadShot, 0}});
    DRCHitInfo head;
    head.drcTag = "HeadShot";
    head.drcmObject = enemy.body;
    HitBoxes::Hit(head, enemy.controller, true, true, head);
    EXPECT_TRUE(enemy.controller->IsDead());
    EXPECT_EQ(PlayerPrefsController::prefsContainer->headShotsCount, 1);
    EXPECT_EQ(progress->headShotsBonus, 25);

    HitBoxes::Hit(head, enemy.controller, true, true, head);
    EXPECT_EQ(PlayerPrefsController::prefsContainer->headShotsCount, 1);
    EXPECT_EQ(progress->headShotsBonus, 25);
}

// Gold and counting are separate: the head counter still goes up and the damage of 200 is still
// taken, leaving 800, while the bonus stays at 0.
TEST_F(HitTest, WithoutTheCloudTheFirstFormPaysNoGold) {
    ShotEnemy enemy = Enemy(10, kTargetID, 1000, {{HitBoxType::HeadShot, 0}});
    DRCHitInfo head;
    head.drcTag = "HeadShot";
    head.drcmObject = enemy.body;
    HitBoxes::Hit(head, enemy.controller, true, false, true);
    EXPECT_EQ(PlayerPrefsController::prefsContainer->headShotsCount, 1);
    EXPECT_EQ(progress->headShotsBonus, 0);
    EXPECT_FLOAT_EQ(enemy.controller->stats.hp, 800);
}

TEST_F(HitTest, AColliderOrganTakesItsZoneValuesAtStartAndAppliesItsOwnHit) {
    ShotEnemy enemy = Enemy(10, BasicMission::kZombieEnemyID, 1000, {{HitBoxType::BodyShot, 0}});
    GameObject& organ = GameObject::Create("heart");
    // Parented before the frame runs, because the component looks for its enemy at the root of the
    // hierarchy when it starts and copies its zone values then.
    organ.transform().SetParent(&enemy.controller->transform(), false);
    auto& heart = organ.AddComponent<Hit_Heart>();
    engine.RunFrame();
    EXPECT_EQ(heart.enemyController.Get(), enemy.controller) << "found at the hierarchy's root";
    EXPECT_EQ(heart.hitInfo.type, HitBoxType::HeartShot);
    EXPECT_FLOAT_EQ(heart.hitInfo.modifier, 1) << "the zombie column";
    EXPECT_EQ(heart.hitInfo.bonusGold, 10);

    // An empty hit is enough: zone, factor and gold come from the component itself. The zombie
    // heart has factor 1, so 1000 drops by 100 to 900.
    heart.Hit(engine::RaycastHit{});
    EXPECT_FLOAT_EQ(enemy.controller->stats.hp, 900);
    EXPECT_EQ(PlayerPrefsController::prefsContainer->heartShotsCount, 1);
    EXPECT_EQ(progress->heartShotsBonus, 10);
}

// The counters of a hit are saved, but by the record's merged write: a burst
// of shots must not write the whole record once per shot and zone.
TEST_F(HitTest, ShotsAndZoneHitsAreSavedByOneMergedWriteOfTheRecord) {
    // The two cases send the same hits and differ in game status alone, which decides whether the
    // merged write may happen while frames run or has to wait for a pause.
    struct Case {
        const char* name;
        GameStatus status;
        int writesWithinASecondAndAHalf;
    };
    const Case cases[] = {
        {"in the menu: one write about a second after the first hit", GameStatus::Menu, 1},
        {"in a mission: held back until the game pauses", GameStatus::Ingame, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::ResetForTesting();
        GameObject& saver = GameObject::Create("saver");
        auto& controller = saver.AddComponent<PlayerPrefsController>();
        PlayerPrefsController::prefsContainer.emplace();
        Global::prefsLoaded = true;
        TutorialManager::step = TutorialStep::BuyFirstGun;
        GameStatusHolder::gameStatus = c.status;
        // Writes are counted from this baseline, so flushes made during set-up do not enter the
        // result.
        const int flushesBefore = engine::Prefs::SaveCount();

        ShotEnemy target = Enemy(10, kTargetID, 200, {{HitBoxType::HeadShot, 0}});
        ShotEnemy decoy = Enemy(20, kDecoyID, 1000, {{HitBoxType::LungShot, 0}}, {}, true);
        DRCHitInfo head;
        head.drcTag = "HeadShot";
        head.drcmObject = target.body;
        DRCHitInfo lung;
        lung.drcTag = "LungShot";
        lung.drcmObject = decoy.body;
        // Two lung shots take 2 x 150 from the decoy's 1000, so it is alive for both and both
        // count; the head shot then kills the target. That gives the stored totals: 2 lung, 1
        // head, 3 shots in target, decoy hits included.
        HitBoxes::Hit(lung, decoy.controller, true, true, lung);
        HitBoxes::Hit(lung, decoy.controller, true, true, lung);
        HitBoxes::Hit(head, target.controller, true, true, head);
        EXPECT_FALSE(engine::Prefs::HasKey(PlayerPrefsController::fullPrefsName))
            << "nothing written per shot";
        EXPECT_EQ(engine::Prefs::SaveCount(), flushesBefore);

        int writes = 0;
        // Fifteen frames of 0.1 s cover 1.5 s, long enough for the one write due about a second
        // after the first hit, and for a second, unwanted one to show if it followed quickly.
        for (int frame = 0; frame < 15; ++frame) {
            engine.RunFrame(0.1f);
            if (engine::Prefs::SaveCount() > flushesBefore + writes) ++writes;
        }
        EXPECT_EQ(writes, c.writesWithinASecondAndAHalf);
        // During a mission the change stays marked as pending, and pausing is what writes it.
        // Without this step the stored record checked below would not exist.
        if (c.status == GameStatus::Ingame) {
            EXPECT_TRUE(PlayerPrefsController::changePending);
            controller.OnPaused(true);
        }
        ASSERT_TRUE(engine::Prefs::HasKey(PlayerPrefsController::fullPrefsName)) << "the result is kept";
        // Read back from the stored text rather than from memory, so the check covers what a
        // restart would load.
        const auto stored =
            engine::FromJson<PrefsContainer>(engine::Prefs::GetString(PlayerPrefsController::fullPrefsName));
        EXPECT_EQ(stored.headShotsCount, 1);
        EXPECT_EQ(stored.lungShotsCount, 2);
        EXPECT_EQ(stored.shotsInTarget, 3);

        // The first case's controller must be gone before the second starts, or it could still
        // save and spoil the expected count of 0. The statics are reset after the frame that
        // follows the destroys.
        engine::Destroy(saver);
        engine::Destroy(target.controller->gameObject());
        engine::Destroy(decoy.controller->gameObject());
        engine.RunFrame();
        PlayerPrefsController::ResetForTesting();
    }
    // Leaves no stored record behind for tests that run later in the same process.
    engine::Prefs::ResetForTesting();
}

}  // namespace
}  // namespace shottest
