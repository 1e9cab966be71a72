// The shot resolver over mission kinds and hit layouts: which hit is kept,
// what it does when applied, and what the weapon is told.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tests/shot/resolver_test_support.h"

namespace shottest {
namespace {

enum class Layout { BodyHeadBrain, BodyHeadHeartBrain, BodyHead, BodyOnly, DecoyInFront, DeadTarget, Miss };

// One row of the table: the mission and hit layout going in, then what detection must keep and
// what applying the shot must change. Damage is the hit points lost, not clamped at zero: a brain
// shot of 300 on 250 hit points leaves -50 and is expected as 300.
struct ShotCase {
    std::string name;
    HitBoxType killType;
    bool boss;
    bool zombie;
    bool crystal;
    Layout layout;
    float hp;
    // expected
    HitBoxType zone;
    float targetDamage;
    float decoyDamage;
    bool prediction;
    bool accuracyKept;
    int counters;
    int gold;
    float bloodZ;  // NaN: no skin was hit
};

// A depth no row's skin can have, as the enemies stand at z 5 and 10. The test compares it with
// ==, so it has to be an ordinary number that equals itself.
constexpr float kNoBlood = -1;

// Gun damage in these rows is 100 times the zone factor. In the heart row the target is a zombie:
// the held head has factor 2 and the required heart 1, so the search ends with the head at 200 and
// the brain, factor 3, is not taken. In the equal-value boss rows both zones have factor 0.25, so
// damage is 25: a skin hit must be stronger to replace the held one, an organ hit need only be
// equal.
const std::vector<ShotCase> kShots{
    {"AnyZoneTheStrongestOrganWins", HitBoxType::Any, false, false, false, Layout::BodyHeadBrain, 250,
     HitBoxType::BrainShot, 300, 0, true, true, 1, 50, 10},
    {"RequiredHeadWinsOverAStrongerOrganAndExactlyZeroKills", HitBoxType::HeadShot, false, false, false,
     Layout::BodyHeadBrain, 200, HitBoxType::HeadShot, 200, 0, true, true, 1, 25, 10},
    {"RequiredOrganWeakerThanTheHeldHeadEndsTheSearch", HitBoxType::HeartShot, false, true, false,
     Layout::BodyHeadHeartBrain, 250, HitBoxType::HeadShot, 200, 0, false, false, 1, 30, 10},
    {"DecoyInFrontAbsorbsTheShot", HitBoxType::Any, false, false, false, Layout::DecoyInFront, 250,
     HitBoxType::BodyShot, 0, 100, false, true, 0, 0, 5},
    {"DeadTargetShowsBloodOnly", HitBoxType::Any, false, false, false, Layout::DeadTarget, 0,
     HitBoxType::HeadShot, 0, 0, false, true, 0, 0, 10},
    {"EqualBodyAndHeadKeepTheBody", HitBoxType::BrainShot, true, false, false, Layout::BodyHead, 250,
     HitBoxType::BodyShot, 25, 0, false, false, 0, 0, 10},
    {"AnOrganEqualToTheHeldHitReplacesIt", HitBoxType::HeartShot, true, false, false, Layout::BodyHeadBrain,
     250, HitBoxType::BrainShot, 25, 0, false, false, 1, 50, 10},
    {"BossZombieHitInTheRequiredZoneHurtsAndPays", HitBoxType::HeadShot, true, true, false, Layout::BodyHead,
     100, HitBoxType::HeadShot, 100, 0, true, true, 1, 25, 10},
    {"CrystalBulletMultipliesTheDamage", HitBoxType::Any, false, false, true, Layout::BodyOnly, 250,
     HitBoxType::BodyShot, 150, 0, false, true, 0, 0, 10},
    {"AMissDisablesTheAccuracyBonus", HitBoxType::Any, false, false, false, Layout::Miss, 250,
     HitBoxType::Any, 0, 0, false, false, 0, 0, kNoBlood},
};

class ShotTableTest : public ResolverScene, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ShotTableTest, KeepsTheBestHitAndAppliesIt) {
    const ShotCase& c = GetParam();
    // The zombie id selects the zombie column of the zone table, and the mission gets the same id
    // so that the enemy built below is still its target.
    const int targetID = c.zombie ? BasicMission::kZombieEnemyID : kTargetID;
    Mission(c.killType, c.boss, targetID);
    GameStatusHolder::crystalBulletActive = c.crystal;
    // The body sheet lies in front of the head sheet, so one straight shot crosses both and the
    // resolver has to choose by strength, not by depth. Blood is still expected at the first skin,
    // z 10.
    const std::vector<Sheet> bodyHead{{HitBoxType::BodyShot, 0}, {HitBoxType::HeadShot, 0.1f}};
    std::vector<Sheet> skin = bodyHead;
    std::vector<Sheet> organs;
    switch (c.layout) {
        case Layout::BodyHeadBrain:
        case Layout::DeadTarget:
            organs = {{HitBoxType::BrainShot, 0.2f}};
            break;
        case Layout::BodyHeadHeartBrain:
            organs = {{HitBoxType::HeartShot, 0.2f}, {HitBoxType::BrainShot, 0.3f}};
            break;
        case Layout::BodyOnly:
        case Layout::Miss:
            skin = {{HitBoxType::BodyShot, 0}};
            break;
        case Layout::BodyHead:
        case Layout::DecoyInFront:
            break;
    }
    // Stays empty in the other layouts; the null controller is what later skips the decoy's damage
    // check.
    ShotEnemy decoy;
    if (c.layout == Layout::DecoyInFront)
        decoy = Enemy(5, kDecoyID, 250, {{HitBoxType::BodyShot, 0}}, {}, true);
    // The dead target is built with 1 hit point and brought to 0 afterwards, so that it is set up
    // like a living enemy and then moved by hand from the target list to the dying one.
    ShotEnemy target = Enemy(10, targetID, c.layout == Layout::DeadTarget ? 1 : c.hp, skin, organs);
    if (c.layout == Layout::DeadTarget) {
        target.controller->stats.hp = 0;  // dying, still in the dying list
        spawner->targetEnemies.clear();
        spawner->dyingEnemies.emplace_back(target.controller);
    }
    // Read after the dead target has been set to 0, so its expected loss is 0 and not the 1 it was
    // built with.
    const float targetHP = target.controller->stats.hp;

    // Detection chooses the hit and predicts the kill; QuickShot below applies it. The checks in
    // between therefore see the state left by detection alone. A sideways shift of 5 carries the
    // shot past the sheets in the Miss layout.
    const bool answer =
        BulletHelper::DetectCollisionWithSpread(Shot(c.layout == Layout::Miss ? 5.0f : 0.0f), false);

    EXPECT_EQ(answer, c.prediction);
    EXPECT_EQ(GameStatusHolder::killCamActive, c.prediction);
    EXPECT_EQ(BulletHelper::bestHitBox.type, c.zone);
    EXPECT_EQ(Bonuses::accuracyBonus, c.accuracyKept);
    // A miss leaves no first hit object, so there is no hit point to compare.
    if (c.bloodZ == kNoBlood) {
        EXPECT_FALSE(BulletHelper::firstHit.hitObject);
    } else {
        EXPECT_NEAR(BulletHelper::firstHit.hitPoint.z, c.bloodZ, 1e-4f) << "blood at the skin entry";
    }

    BulletHelper::QuickShot();

    EXPECT_FLOAT_EQ(targetHP - target.controller->stats.hp, c.targetDamage);
    if (decoy.controller) {
        EXPECT_FLOAT_EQ(250 - decoy.controller->stats.hp, c.decoyDamage);
    }
    EXPECT_EQ(ZoneCounters(), c.counters);
    EXPECT_EQ(ZoneBonuses(), c.gold);
}

// The row's name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores, or the suite is not accepted.
INSTANTIATE_TEST_SUITE_P(MissionsAndLayouts, ShotTableTest, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return info.param.name; });

using ResolverTest = ResolverScene;

// The kept hit has to survive further casts between detection and QuickShot. If it shared the
// organ's record, the second cast would move its hit point.
TEST_F(ResolverTest, TheKeptHitIsACopyThatALaterCastCannotChange) {
    ShotEnemy target =
        Enemy(10, kTargetID, 250, {{HitBoxType::BodyShot, 0}}, {{HitBoxType::BrainShot, 0.2f}});
    // The brain shot does 300 damage against 250 hit points, so detection must predict a kill.
    // ASSERT stops here on failure, since the rest reads the kept hit.
    ASSERT_TRUE(BulletHelper::DetectCollisionWithSpread(Shot(), false));
    ASSERT_EQ(BulletHelper::bestHitBox.type, HitBoxType::BrainShot);
    const engine::Vector3 kept = BulletHelper::bestHit.hitPoint;

    // The organ's own scratch record is rewritten by the next cast of it.
    DRCHitInfoRef other = std::make_shared<DRCHitInfo>();
    // Aimed at another spot of the same organ. The depth does not change along z, which is why x
    // and y are the coordinates compared below.
    ASSERT_TRUE(target.organs[0]->RayCast(DRCRay({0.5f, 0.5f, 0}, {0, 0, 1}), 500, other));

    EXPECT_EQ(BulletHelper::bestHit.hitPoint.x, kept.x);
    EXPECT_EQ(BulletHelper::bestHit.hitPoint.y, kept.y);
    BulletHelper::QuickShot();
    EXPECT_EQ(PlayerPrefsController::prefsContainer->brainShotsCount, 1);
}

// Both faulty enemies stand in front of the target, at z 5 and 8 against 10. The shot must pass
// them and take 100 from the target, leaving 150, rather than stop at the first mesh it meets.
TEST_F(ResolverTest, HitsWithoutAnEnemyOrOnABoxThatFailedItsSetUpAreSkipped) {
    ShotEnemy orphan = Enemy(5, kDecoyID, 250, {{HitBoxType::BodyShot, 0}});
    orphan.body->enemyController = nullptr;  // a mesh nobody wired to its enemy
    ShotEnemy broken = Enemy(8, kDecoyID, 250, {{HitBoxType::BodyShot, 0}});
    broken.body->initialized = false;
    ShotEnemy target = Enemy(10, kTargetID, 250, {{HitBoxType::BodyShot, 0}});

    BulletHelper::DetectCollisionWithSpread(Shot(), false);
    BulletHelper::QuickShot();

    EXPECT_EQ(BulletHelper::bestHit.drcmObject.Get(), target.body);
    EXPECT_FLOAT_EQ(target.controller->stats.hp, 150);
    EXPECT_FLOAT_EQ(broken.controller->stats.hp, 250);
}

// The zone an organ was set up with wins over the tag on its triangles. The damage tells them
// apart: heart is 100 x 2.5 = 250, head would be 200, and the counters must agree.
TEST_F(ResolverTest, AnOrganHitIsAppliedInTheOrgansOwnZone) {
    engine::LogCapture log;
    // The heart mesh carries the head's tag: a content fault, seen at set-up.
    ShotEnemy target =
        Enemy(10, kTargetID, 500, {{HitBoxType::BodyShot, 0}}, {{HitBoxType::HeartShot, 0.2f}});
    target.organs[0]->SetTrianglesTags({TagOf(HitBoxType::HeadShot), TagOf(HitBoxType::HeadShot)});
    // The tags were changed after the enemy was built, so set-up is run again for the mismatch to
    // be noticed and logged.
    target.properties->Init(4);
    EXPECT_TRUE(log.Contains("organ mesh of zone HeartShot carries tag HeadShot"));

    BulletHelper::DetectCollisionWithSpread(Shot(), false);
    BulletHelper::QuickShot();

    EXPECT_EQ(PlayerPrefsController::prefsContainer->heartShotsCount, 1);
    EXPECT_EQ(PlayerPrefsController::prefsContainer->headShotsCount, 0);
    EXPECT_FLOAT_EQ(target.controller->stats.hp, 500 - 250);
}

// An unknown tag falls back to the body factor of 1: two hits of 100 take 250 down to 50. The
// error appears once although the same tag comes in twice.
TEST_F(ResolverTest, ATagThatNamesNoZoneIsLoggedOnceAndCountsAsABodyShot) {
    engine::LogCapture log;
    ShotEnemy target = Enemy(10, kTargetID, 250, {{HitBoxType::BodyShot, 0}});
    DRCHitInfo hit;
    hit.drcTag = "Tail";
    hit.drcmObject = target.body;
    HitBoxes::Hit(hit, target.controller, true, false, true);
    HitBoxes::Hit(hit, target.controller, true, false, true);

    EXPECT_FLOAT_EQ(target.controller->stats.hp, 50) << "both hits applied as body shots";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// Two zones are in play: the caller's sets the damage, 100 x 2.5 = 250 for the heart, while the
// tag on the mesh touched decides which counter goes up.
TEST_F(ResolverTest, TheQuickTimeHitDamagesInTheCallersZone) {
    ShotEnemy target = Enemy(10, kTargetID, 500, {{HitBoxType::HeadShot, 0}});
    BulletHelper::DetectSkinHitPoint(DRCRay({0.1f, 0, 5}, {0, 0, 1}), HitBoxType::HeartShot);

    EXPECT_FLOAT_EQ(target.controller->stats.hp, 500 - 250) << "the heart's damage, not the head's";
    EXPECT_EQ(PlayerPrefsController::prefsContainer->headShotsCount, 1) << "the zone touched is counted";
    EXPECT_EQ(progress->headShotsBonus, 0) << "no gold without the cloud";
}

}  // namespace
}  // namespace shottest
