// Pool sizes by mission mode, zombie variants, arrows on the target kind, and
// the body properties: ordered organs, rim colours, materials made once.

#include "game/enemy/enemy_pool.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/code/content_pack.h"
#include "engine/base/log.h"
#include "engine/core/resources.h"
#include "game/data/game_data_holder.h"
#include "game/enemy/enemy_properties.h"
#include "game/enemy/zombie_enemy_pool.h"
#include "game/mission/game_controller.h"
#include "game/mission/mission_initializer.h"
#include "game/player/arrow_pointer.h"
#include "game/player/hp_bar.h"
#include "game/sequences/qte_manager.h"
#include "tests/enemy/enemy_test_support.h"

namespace enemytest {
namespace {

// Fills enemy pools for various mission modes and checks what comes out of them, then the body
// properties of single enemies built from content templates. The fixture registers the content
// first, because the tests load their templates by name, and sets up a mission whose target is
// enemy 7. Pools are made with automatic loading off, so a test first sets the template and then
// calls Load with the mode and count it wants. Whether an enemy gets an arrow or a rim colour
// depends on how its id compares with the mission's target.
class EnemyPoolTest : public EnemyTest {
protected:
    EnemyPoolTest() {
        content::RegisterContent();
        mission = &Make<MissionInitializer>("mission");
        mission->thisMission.targetEnemy.enemyID = 7;
        // A bare object with just the pointer component is enough for the pools to copy as their
        // arrow.
        engine::Resources::RegisterTemplate(
            "TestArrow", [](engine::GameObject& root) { root.AddComponent<ArrowPointer>(); });
    }

    // `targetID` is the kind that the pool holds, not the mission's target; the two are compared
    // when arrows are given out. The template is left for the caller to set, since the two pool
    // types take theirs differently.
    template <class Pool>
    Pool& MakePool(int targetID) {
        auto& pool = Make<Pool>("pool");
        pool.autoLoad = false;
        pool.targetID = targetID;
        pool.arrowPointerTemplate = engine::Resources::LoadTemplate("TestArrow");
        return pool;
    }

    MissionInitializer* mission = nullptr;
};

TEST_F(EnemyPoolTest, PoolSizesFollowTheMissionMode) {
    struct Case {
        const char* name;
        MissionModes mode;
        bool freelanceMechanic;
        int enemyCount;
        int enemies, zombies;
    };
    // In mission mode a request for 12 is cut to 9 and -3 gives an empty pool. The zombie pool
    // keeps spares within the same cap: 3 becomes 5, but 8 becomes only 9. A boss pool holds 1
    // though 4 are asked, and a freelance hunt asking 1 still gets 9 and 10.
    const std::vector<Case> cases = {
        {"a mission asking 12", MissionModes::Mission, false, 12, 9, 9},
        {"a mission asking -3", MissionModes::Mission, false, -3, 0, 0},
        {"a mission asking 3", MissionModes::Mission, false, 3, 3, 5},
        {"a mission asking 8", MissionModes::Mission, false, 8, 8, 9},
        {"boss", MissionModes::Boss, false, 4, 1, 1},
        {"freelance hunt", MissionModes::FreelanceHunter, false, 1, 9, 10},
        {"daily hunt with the freelance mechanic", MissionModes::DailyHunting, true, 2, 5, 5},
        {"daily hunt", MissionModes::DailyHunting, false, 2, 2, 4},
        {"none", MissionModes::None, false, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The daily hunt reads this flag from the mission, not from Load's arguments: with the
        // same count of 2 it gives 5 enemies when set and 2 when not.
        mission->thisMission.isFreelanceMechanic = c.freelanceMechanic;
        auto& pool = MakePool<EnemyPool>(3);
        pool.template_ = engine::Resources::LoadTemplate("Enemy3");
        pool.Load(c.mode, c.enemyCount);
        EXPECT_EQ(static_cast<int>(pool.pooledObjects.size()), c.enemies);
        auto& zombies = MakePool<ZombieEnemyPool>(1);
        for (int v = 1; v <= 2; ++v)
            zombies.AddTemplate(engine::Resources::LoadTemplate("Enemy1_" + std::to_string(v)));
        zombies.Load(c.mode, c.enemyCount);
        EXPECT_EQ(static_cast<int>(zombies.pooledObjects.size()), c.zombies);
        engine::Destroy(pool.gameObject());
        engine::Destroy(zombies.gameObject());
        // Runs a frame after the two Destroy calls, so that the next case starts without these
        // pools.
        engine.RunFrame();
    }
}

TEST_F(EnemyPoolTest, PopHandsOutActiveEnemiesAndMakesOneWhenEmpty) {
    auto& pool = MakePool<EnemyPool>(3);
    pool.template_ = engine::Resources::LoadTemplate("Enemy3");
    // A count of -3 leaves the pool empty, so the Pop below has to make its enemy from the
    // template.
    pool.Load(MissionModes::Mission, -3);
    NavPointEnemyController* enemy = pool.Pop();
    ASSERT_TRUE(enemy);
    EXPECT_TRUE(enemy->gameObject().activeInHierarchy());
    // A popped enemy stands at the top level of the scene, not under the pool.
    EXPECT_EQ(enemy->transform().parent(), nullptr);
    EXPECT_FALSE(enemy->arrowPointer) << "not the target kind";

    // No variant is added to this pool, so neither Load nor Pop has anything to build from.
    auto& empty = MakePool<ZombieEnemyPool>(1);
    empty.Load(MissionModes::Mission, 3);
    EXPECT_EQ(empty.Pop(), nullptr) << "no variants: none, never a crash";
}

TEST_F(EnemyPoolTest, ArrowsGoOnlyToTheTargetKind) {
    auto& targets = MakePool<EnemyPool>(7);
    targets.template_ = engine::Resources::LoadTemplate("Enemy7");
    targets.Load(MissionModes::Mission, 2);
    for (const auto& enemy : targets.pooledObjects) {
        ASSERT_TRUE(enemy->arrowPointer);
        EXPECT_EQ(enemy->arrowPointer->transform().parent(), &enemy->transform());
    }
    // The row links enemy 7, the mission's target, to template 44. The boss pool below is made for
    // 44, so comparing it with the plain id 7 would give no arrow; the match is found only through
    // this row.
    Enemy row;
    row.id = 7;
    row.templateID = 44;
    GameDataHolder::enemies.Add(7, row);
    mission->thisMission.type = MissionModes::Boss;
    auto& boss = MakePool<EnemyPool>(44);
    boss.template_ = engine::Resources::LoadTemplate("Enemy7Boss");
    boss.Load(MissionModes::Boss, 1);
    ASSERT_EQ(boss.pooledObjects.size(), 1u);
    EXPECT_TRUE(boss.pooledObjects[0]->arrowPointer) << "a boss pool compares the template id";
}

// Holds the zone and the damage to sort by, plus the position in the input, which tells apart the
// two organs of equal damage.
struct TestOrgan {
    HitBoxType hitboxType;
    float damageModifier;
    int original;
};

TEST(SortOrgansTest, RequiredZoneFirstThenByDamageTiesInOrder) {
    struct Case {
        const char* name;
        HitBoxType killType;
        std::vector<int> expected;  // original indices
    };
    const std::vector<TestOrgan> organs = {
        {HitBoxType::BrainShot, 2, 0}, {HitBoxType::HeartShot, 3, 1}, {HitBoxType::LungShot, 2, 2}};
    // With the lungs required, organ 2 leads, and the heart (3) comes before the brain (2). The
    // heart also has the highest damage, so the first and last cases give the same order. Organs 0
    // and 2 tie at 2 and must keep their input order, which calls for a stable sort.
    const std::vector<Case> cases = {
        {"heart required", HitBoxType::HeartShot, {1, 0, 2}},
        {"lungs required", HitBoxType::LungShot, {2, 1, 0}},
        {"none of them: by damage, ties in order", HitBoxType::BodyShot, {1, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<const TestOrgan*> sorted;
        // The sort moves pointers, not organs, so `organs` stays in its original order for the
        // next case.
        for (const TestOrgan& organ : organs) sorted.push_back(&organ);
        EnemyProperties::SortOrgans(sorted, c.killType);
        std::vector<int> order;
        for (const TestOrgan* organ : sorted) order.push_back(organ->original);
        EXPECT_EQ(order, c.expected);
    }
}

TEST_F(EnemyPoolTest, RimColoursOnlyOnTheRequiredOrganOfATarget) {
    struct Case {
        const char* name;
        int enemyID;
        HitBoxType killType;
        int rimOrgan;  // -1: none
    };
    // Organ 1 is the heart. A head mission colours nothing even on a target, and -1 matches no
    // index in the loop below, so there all three blocks must be empty.
    const std::vector<Case> cases = {
        {"target, heart mission", 7, HitBoxType::HeartShot, 1},
        {"target, head mission", 7, HitBoxType::HeadShot, -1},
        {"another kind, heart mission", 3, HitBoxType::HeartShot, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mission->thisMission.killType = c.killType;
        engine::GameObject& enemy = engine::Instantiate(*engine::Resources::LoadTemplate("Enemy3"));
        auto& controller = *enemy.GetComponent<GroundNavPointEnemyController>();
        // The id and the mission's kill type are both set before Init, the call after which the
        // rim colours are checked.
        controller.stats.id = c.enemyID;
        EnemyProperties& body = *controller.properties;
        body.Init(4);
        for (int organ = 0; organ < 3; ++organ) {
            engine::MaterialPropertyBlock block;
            // The block starts empty, so it has content afterwards only if properties were set on
            // that organ's renderer.
            body.organs[static_cast<size_t>(organ)]->GetPropertyBlock(block);
            EXPECT_EQ(!block.isEmpty(), organ == c.rimOrgan) << "organ " << organ;
        }
        const auto normal = body.normalMat;
        const auto infra = body.infravisionMat;
        // Rules out null as well: two null pointers would make the comparisons after the second
        // Init pass without proving anything.
        ASSERT_TRUE(normal && infra && normal != infra);
        body.Init(6);  // the next spawn of the pooled enemy
        EXPECT_EQ(body.normalMat, normal) << "the same instances, marked anew";
        EXPECT_EQ(body.infravisionMat, infra);
        // The number given to Init ends up in the material as `_Mask`, so reusing the instance
        // must replace the earlier 4 with 6.
        EXPECT_EQ(body.normalMat->GetFloat("_Mask"), 6);
        engine::Destroy(enemy);
    }
}

TEST_F(EnemyPoolTest, ALockedOutlineShowsTheBarAndComesBackAfterAQTE) {
    engine::GameObject& enemy = engine::Instantiate(*engine::Resources::LoadTemplate("Enemy3"));
    auto& controller = *enemy.GetComponent<GroundNavPointEnemyController>();
    controller.stats.hp = controller.stats.maxHP = 10;
    EnemyProperties& body = *controller.properties;
    body.Init(2);
    // Kept as a pointer, so the check below is for the very same material and not for one that
    // looks alike.
    const auto plain = body._renderer->sharedMaterials()[0];
    controller.LockOutline();
    // Focus works in two parts: the lock holds back only the change of material, while the
    // detected flag and the health bar still follow.
    controller.OnFocused();
    EXPECT_TRUE(body.detected);
    EXPECT_TRUE(controller.hpBar->IsShown());
    EXPECT_EQ(body._renderer->sharedMaterials()[0], plain) << "no outlined material while locked";
    // The lock is released by this event; the test never unlocks the outline itself.
    QTEManager::onQTEEnded.Fire();
    EXPECT_TRUE(body.CanOutline());
    engine.RunFrame();
    GameController::RestartGame.Fire();
    EXPECT_FALSE(controller.hpBar->IsShown()) << "a restart hides the bar";
}

TEST_F(EnemyPoolTest, FocusPointsAndOrganRenderersByZoneAndBadSlotsLogged) {
    engine::GameObject& enemy = engine::Instantiate(*engine::Resources::LoadTemplate("Enemy3"));
    EnemyProperties& body = *enemy.GetComponent<EnemyProperties>();
    EXPECT_EQ(body.GetHitBoxFocusPoint(HitBoxType::HeadShot)->gameObject().name(), "HeadFocus");
    // A body shot has no point of its own here and falls to the heart's.
    EXPECT_EQ(body.GetHitBoxFocusPoint(HitBoxType::BodyShot)->gameObject().name(), "HeartFocus");
    EXPECT_EQ(body.GetHitBoxFocusPoint(HitBoxType::LungShot)->gameObject().name(), "LungsFocus");
    EXPECT_EQ(body.GetHitBoxRenderer(HitBoxType::HeadShot), nullptr);
    // Cuts the lists so that the zones asked for next lie past the end: two focus points no longer
    // reach the lungs, and one organ no longer reaches the heart at index 1.
    body.hitboxFocusPoints.resize(2);
    body.organs.resize(1);
    // Capturing starts only after the lookups that succeed, so the entries found at the end come
    // from the two bad slots.
    engine::LogCapture log;
    EXPECT_EQ(body.GetHitBoxFocusPoint(HitBoxType::LungShot), nullptr)
        << "a content error, not a read past the end";
    EXPECT_EQ(body.GetHitBoxRenderer(HitBoxType::HeartShot), nullptr);
    EXPECT_FALSE(log.Entries().empty());
}

}  // namespace
}  // namespace enemytest
