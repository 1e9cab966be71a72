// The map's enemy registry: the spawner chosen by the mission's spawn id and
// prepared in order, the target, fake, on-map and dying lists, the distance
// order the shot resolver reads, the hunters, the return of every enemy to its
// pool and the stun pause of spawning.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "game/mission/game_status_holder.h"
#include "tests/mission/spawner_test_support.h"

namespace missiontest {
namespace {

// Lists which operations the controller called, and how full the map was then.
class RecordingSpawner final : public BaseSpawner {
public:
    // The count is taken at the moment of the call, so a 1 at the crossings and a 0 here mean the
    // old enemies went in between.
    void PrepareSpawner(const GameMissionData& /*mission*/) override {
        calls.push_back("PrepareSpawner:" + std::to_string(SpawnController::instance->EnemyCount()));
    }
    void GetCrossPointsMission(const GameMissionData& /*mission*/) override {
        calls.push_back("GetCrossPointsMission:" + std::to_string(SpawnController::instance->EnemyCount()));
    }
    std::vector<std::string> calls;
};

class SpawnControllerTest : public SpawnerTest {
protected:
    // Takes the enemy straight from its pool, not through bundles->GetEnemy, so id, type and
    // distance are written by hand. The id doubles as the model: a second call with the same id
    // takes another enemy from the same pool.
    NavPointEnemyController& Enemy(int enemyID, TypesOfEnemies type, float distance) {
        NavPointEnemyController* enemy = AddKind(enemyID, enemyID, type).Pop();
        enemy->stats.id = enemyID;
        enemy->stats.type = type;
        enemy->distanceToPlayer = distance;
        return *enemy;
    }
};

TEST_F(SpawnControllerTest, TheMissionsSpawnIdPicksTheSpawnerThatIsPreparedOnAnEmptyMap) {
    auto& first = Make<RecordingSpawner>("first");
    auto& second = Make<RecordingSpawner>("second");
    // targetEnemySpawnID is an index into this list: 0 is first, 1 is an empty slot, 2 is second
    // and 3 lies past the end.
    spawn->newSpawners = {&first, nullptr, &second};
    NavPointEnemyController& leftover = Enemy(4, TypesOfEnemies::Prey, 10);
    SpawnController::AddTargetEnemy(leftover);

    struct Case {
        const char* name;
        int spawnID;
        size_t firstCalls, secondCalls;
    };
    // The call lists are not cleared between cases, so the numbers are running totals: a prepared
    // spawner gains two calls, and the last case takes second from 2 to 4.
    const Case cases[] = {{"an empty entry spawns nothing", 1, 0, 0},
                          {"an id past the list spawns nothing", 3, 0, 0},
                          {"a negative id spawns nothing", -1, 0, 0},
                          {"id 2", 2, 0, 2},
                          {"id 0", 0, 2, 2},
                          {"id 2 again", 2, 2, 4}};
    GameMissionData data;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.targetEnemySpawnID = c.spawnID;
        spawn->PrepareMissionSpawners(data);
        EXPECT_EQ(first.calls.size(), c.firstCalls);
        EXPECT_EQ(second.calls.size(), c.secondCalls);
    }
    // The first 1 is leftover, which also shows that the three cases that spawn nothing left the
    // map alone. The second pair reads 0 and 0 because a recording spawner puts nobody on the map.
    EXPECT_EQ(second.calls, (std::vector<std::string>{"GetCrossPointsMission:1", "PrepareSpawner:0",
                                                      "GetCrossPointsMission:0", "PrepareSpawner:0"}))
        << "crossings first, then the old enemies go, then the spawner prepares";
    EXPECT_EQ(spawn->missionUsedSpawners.size(), 2u) << "each spawner once";
    EXPECT_FALSE(leftover.gameObject().activeSelf()) << "back in its pool";
}

TEST_F(SpawnControllerTest, AnEnemyIsInOneListAndLeavesTheMapWhenDestroyed) {
    NavPointEnemyController& target = Enemy(4, TypesOfEnemies::Prey, 10);
    NavPointEnemyController& fake = Enemy(5, TypesOfEnemies::Hunter, 20);
    // EnemyCount follows the map's own list, apart from the target, fake and dying lists. Removal
    // moves an enemy between those; in this test EnemyDestroyed is the one call that lowers the
    // count.
    SpawnController::AddTargetEnemy(target);
    SpawnController::AddFakeEnemy(fake);
    EXPECT_EQ(spawn->targetCount(), 1);
    EXPECT_EQ(spawn->fakeCount(), 1);
    EXPECT_EQ(spawn->EnemyCount(), 2);

    spawn->RemoveEnemy(target);
    spawn->RemoveEnemy(target);
    EXPECT_EQ(spawn->targetCount(), 0);
    EXPECT_EQ(spawn->fakeCount(), 1) << "a removed target leaves the fakes alone";
    ASSERT_EQ(spawn->dyingEnemies.size(), 1u) << "removed twice, dying once";
    EXPECT_EQ(spawn->EnemyCount(), 2) << "still in the scene";

    spawn->EnemyDestroyed(target);
    EXPECT_TRUE(spawn->dyingEnemies.empty());
    EXPECT_EQ(spawn->EnemyCount(), 1);

    spawn->FakeEscaped(fake);
    EXPECT_EQ(spawn->fakeCount(), 0);
    EXPECT_EQ(spawn->EnemyCount(), 1) << "an escaped enemy stays on the map until it goes";
}

TEST_F(SpawnControllerTest, OrderEnemiesTakesTheNearerTargetsFakesAndDyingNearestFirst) {
    NavPointEnemyController& far = Enemy(4, TypesOfEnemies::Prey, 30);
    NavPointEnemyController& near = Enemy(4, TypesOfEnemies::Prey, 5);
    NavPointEnemyController& fake = Enemy(5, TypesOfEnemies::Prey, 12);
    NavPointEnemyController& dying = Enemy(6, TypesOfEnemies::Prey, 8);
    NavPointEnemyController& atTheLimit = Enemy(6, TypesOfEnemies::Prey, 40);
    SpawnController::AddTargetEnemy(far);
    SpawnController::AddTargetEnemy(near);
    SpawnController::AddFakeEnemy(fake);
    SpawnController::AddFakeEnemy(atTheLimit);
    SpawnController::AddTargetEnemy(dying);
    // An enemy enters the dying list by being removed from the targets, and at 8 it must still
    // sort between 5 and 12.
    spawn->RemoveEnemy(dying);

    const std::vector<NavPointEnemyController*> ordered = spawn->OrderEnemies(40);
    EXPECT_EQ(ordered, (std::vector<NavPointEnemyController*>{&near, &dying, &fake, &far}))
        << "an enemy exactly at the distance is left out";
    // The limit is strict: the nearest enemy stands at exactly 5 and is not taken.
    EXPECT_TRUE(spawn->OrderEnemies(5).empty());

    // The list starts with two stale entries. With limit 10 the distances 5 and 8 pass and 12 does
    // not, so two enemies must replace them, not follow them.
    std::vector<NavPointEnemyController*> kept{&far, &far};
    spawn->OrderEnemies(10, kept);
    EXPECT_EQ(kept, (std::vector<NavPointEnemyController*>{&near, &dying})) << "a kept list is emptied first";
}

TEST_F(SpawnControllerTest, HuntersAreListedTargetsFirst) {
    NavPointEnemyController& fakeHunter = Enemy(5, TypesOfEnemies::Hunter, 1);
    NavPointEnemyController& prey = Enemy(4, TypesOfEnemies::Prey, 1);
    NavPointEnemyController& targetHunter = Enemy(7, TypesOfEnemies::Hunter, 1);
    // The fake hunter joins the map first, so its second place in the result comes from the
    // targets being read before the fakes, not from the time of arrival.
    SpawnController::AddFakeEnemy(fakeHunter);
    SpawnController::AddTargetEnemy(prey);
    SpawnController::AddTargetEnemy(targetHunter);
    EXPECT_EQ(spawn->GetAllHunters(), (std::vector<NavPointEnemyController*>{&targetHunter, &fakeHunter}));
    // Prey was added before targetHunter, so it is the first target whatever its type.
    EXPECT_EQ(spawn->GetFirstTargetEnemyController(), dynamic_cast<GroundNavPointEnemyController*>(&prey));
}

TEST_F(SpawnControllerTest, DestroyEnemiesPutsEveryEnemyBackIntoThePoolOfItsKind) {
    // Kinds 4 and 40 share model 9: one pool serves both, whatever id a spawner asks by.
    EnemyPool& shared = AddKind(4, 9);
    // The returned pool is the one already held as shared, since AddKind finds pools by model and
    // 9 has one by now.
    AddKind(40, 9);
    EnemyPool& other = AddKind(5, 5);
    std::vector<NavPointEnemyController*> taken;
    for (int kind : {4, 40, 5}) {
        NavPointEnemyController* enemy = bundles->GetEnemy(kind);
        ASSERT_TRUE(enemy) << kind;
        // The id decides which pool takes the enemy back, as the stray with id 77 shows at the
        // end.
        enemy->stats.id = kind;
        taken.push_back(enemy);
    }
    SpawnController::AddTargetEnemy(*taken[0]);
    SpawnController::AddFakeEnemy(*taken[1]);
    SpawnController::AddFakeEnemy(*taken[2]);
    // One enemy is dying when the map is cleared, so the clearing has to reach that list too.
    spawn->RemoveEnemy(*taken[2]);

    spawn->DestroyEnemies();
    EXPECT_EQ(spawn->EnemyCount() + spawn->targetCount() + spawn->fakeCount(), 0);
    EXPECT_TRUE(spawn->dyingEnemies.empty());
    EXPECT_EQ(shared.pooledObjects.size(), 2u);
    EXPECT_EQ(other.pooledObjects.size(), 1u);
    for (NavPointEnemyController* enemy : taken) EXPECT_FALSE(enemy->gameObject().activeSelf());

    engine::LogCapture log;
    EXPECT_EQ(bundles->GetEnemy(77), nullptr) << "a kind with no row";
    EXPECT_TRUE(log.Contains("no enemy of kind 77"));
    NavPointEnemyController* stray = bundles->GetEnemy(5);
    stray->stats.id = 77;
    bundles->ReturnEnemy(*stray);
    EXPECT_TRUE(log.Contains("no pool for enemy 77")) << "logged, not thrown";
}

TEST_F(SpawnControllerTest, AGrenadeHoldsSpawningBackForTheStunTimeOfGlobal) {
    spawn->OnGranadeUsed();
    EXPECT_TRUE(GameStatusHolder::spawningDisabled);
    engine.RunSeconds(3);
    spawn->OnGranadeUsed();  // starts the wait again
    // This makes 6 s since the first grenade. The wait ends between 3 and 4.2 s of Global time, as
    // the last steps show, so without the restart spawning would be back by now.
    engine.RunSeconds(3);
    EXPECT_TRUE(GameStatusHolder::spawningDisabled);
    TimeManager::Instance()->StopTime(TimeManager::Timelines::Global);
    engine.RunSeconds(5);
    EXPECT_TRUE(GameStatusHolder::spawningDisabled) << "the wait runs on Global";
    TimeManager::Instance()->StartTime(TimeManager::Timelines::Global);
    // The 5 s with Global stopped count for nothing: 3 s were used before the stop, and 1.2 s more
    // finish the wait.
    engine.RunSeconds(1.2);
    EXPECT_FALSE(GameStatusHolder::spawningDisabled);
}

TEST_F(SpawnControllerTest, AResetRestartsTheMaskCounterAtThree) {
    // The counter is static and outlives a controller, so a reset has to restore it; 17 is just a
    // value that differs from 3.
    SpawnController::freelanceSpawnCounter = 17;
    ResetHandler::ResetAll();
    EXPECT_EQ(SpawnController::freelanceSpawnCounter, 3);
}

}  // namespace
}  // namespace missiontest
