// The shipped maps: every map scene builds with its terrain, player spawn
// points and mission set-up; every map's spawner asset has a spawner of the
// right kind at each spawn id the mission tables use, with every route those
// missions name; and the boss hunts target the boss kinds.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "content/code/mission/map_layout.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/economy/in_game_popup_factory.h"
#include "game/enemy/enemy_pool.h"
#include "game/enemy/nav_point_route.h"
#include "game/enemy/route_build_queue.h"
#include "game/fx/infra_vision_helper.h"
#include "game/fx/sound/ambient_sound.h"
#include "game/mission/game_mission_data.h"
#include "game/mission/mission_enemy_bundles.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/mission_progress_controller.h"
#include "game/mission/spawn_controller.h"
#include "game/mission/spawn_holder.h"
#include "game/mission/spawners/base_normal_spawner.h"
#include "game/mission/spawners/daily_hunt1_spawner.h"
#include "game/mission/spawners/daily_hunt2_spawner.h"
#include "game/mission/spawners/freelance_spawner.h"
#include "game/player/input/pad_button.h"
#include "game/player/look/player_spawn_helper.h"
#include "tests/core/core_test_support.h"
#include "tests/engine/app/linked_folder.h"
#include "tests/engine/app/temp_folder.h"

namespace {

// The spawner families the tables call for. A daily hunt needs DailyWaves when its row uses the
// freelance mechanic and DailyAtOnce when it does not.
enum class Kind { Normal, Freelance, DailyAtOnce, DailyWaves };

// What one mission needs of its map's spawner list.
struct Need {
    // A label such as "boss 3", made of the table's name and the row's key. It serves the failure
    // traces.
    std::string mission;
    int level = 0;
    // An index into the spawn controller's newSpawners list, so it has to lie between 0 and the
    // list's size.
    int spawnID = 0;
    Kind kind = Kind::Normal;
    // The route numbers that the spawner at spawnID must be able to find.
    std::vector<int> routes;
    int playerSpawnID = 0;
};

// Tests the spawner's dynamic type, so a class derived from the wanted one passes too. A null
// spawner gives false, because dynamic_cast on a null pointer yields null.
bool IsKind(const BaseSpawner* spawner, Kind kind) {
    switch (kind) {
        case Kind::Normal:
            return dynamic_cast<const BaseNormalSpawner*>(spawner) != nullptr;
        case Kind::Freelance:
            return dynamic_cast<const FreelanceSpawner*>(spawner) != nullptr;
        case Kind::DailyAtOnce:
            return dynamic_cast<const DailyHunt1Spawner*>(spawner) != nullptr;
        case Kind::DailyWaves:
            return dynamic_cast<const DailyHunt2Spawner*>(spawner) != nullptr;
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return false;
}

// Collects the routes on which a mission places its enemies one by one. An enemy kind uses the
// first maximumInMission entries of its spawns: with a maximum of 3 and spawns 4, 5, 6, 7 it adds
// 4, 5 and 6.
void AddPlaced(const BasicMission& row, std::vector<int>& routes) {
    auto add = [&](const BasicMission::EnemySpawnData& kind) {
        const std::vector<int> spawns = kind.spawns.value_or(std::vector<int>{});
        // Both limits are needed. A list shorter than the maximum ends the loop early, and the
        // check after it then reports the row without reading past the end.
        for (int i = 0; i < kind.maximumInMission && i < static_cast<int>(spawns.size()); ++i) {
            routes.push_back(spawns[static_cast<size_t>(i)]);
        }
        EXPECT_GE(static_cast<int>(spawns.size()), kind.maximumInMission) << "a route for each enemy";
    };
    add(row.targetEnemy);
    // A row without fakes leaves the optional empty, so it is tested before it is dereferenced.
    if (row.fakeEnemies) {
        for (const auto& fake : *row.fakeEnemies) add(fake);
    }
}

class MapContentTest : public ::testing::Test {
protected:
    MapContentTest() {
        coretest::ResetCoreStatics();
        content::RegisterContent();
        // The test reads the shipped tables themselves, so the content must be registered first,
        // and a new row in one of these tables is covered without a change here.
        GameDataHolder::LoadEnemies();
        GameDataHolder::LoadNormalMissions();
        GameDataHolder::LoadBossMissions();
        GameDataHolder::LoadFreelancePreyMissions();
        GameDataHolder::LoadFreelanceHunterMissions();
        GameDataHolder::LoadDailyHuntingMissions();
        GameDataHolder::LoadTutorialMissions();
        GameDataHolder::initialized = true;  // a map the menu opens, past the start-up
    }
    ~MapContentTest() override {
        engine::Resources::ClearRegistrations();
        coretest::ResetCoreStatics();
    }

    // Flattens the mission tables into one list of what each row expects of its map. The tables
    // name the map in different ways, by map group or by level, and the lambdas below even that
    // out.
    static std::vector<Need> Needs() {
        std::vector<Need> needs;
        // For normal and boss missions: the map is the row's map group, and the routes come from
        // the spawns of the target and the fakes.
        auto placed = [&](const auto& table, const char* name) {
            for (const auto& [id, row] : table) {
                Need need{std::string(name) + " " + std::to_string(id),
                          row.mapGroupID,
                          row.enemySpawnID,
                          Kind::Normal,
                          {},
                          row.playerSpawnID};
                AddPlaced(row, need.routes);
                needs.push_back(need);
            }
        };
        placed(GameDataHolder::missions, "mission");
        placed(GameDataHolder::bosses, "boss");
        // Freelance rows name the map by levelID instead of the map group, and list their routes
        // in freelanceRoute. A row without that list yields no routes, which the spawner test
        // reports as a failure.
        auto freelance = [&](const auto& table, const char* name) {
            for (const auto& [id, row] : table) {
                needs.push_back({std::string(name) + " " + std::to_string(id), row.levelID, row.enemySpawnID,
                                 Kind::Freelance, row.freelanceRoute.value_or(std::vector<int>{}),
                                 row.playerSpawnID});
            }
        };
        freelance(GameDataHolder::freelancePreyMissions, "freelance prey");
        freelance(GameDataHolder::freelanceHunterMissions, "freelance hunter");
        for (const auto& [id, row] : GameDataHolder::dailyHuntingMissions) {
            Need need{"daily hunt " + std::to_string(id),
                      row.mapGroupID,
                      row.enemySpawnID,
                      Kind::DailyWaves,
                      row.freelanceRoute.value_or(std::vector<int>{}),
                      row.playerSpawnID};
            // A hunt without the freelance mechanic takes its routes from the target's spawns. The
            // whole list is needed here, not just the first maximumInMission entries as in
            // AddPlaced.
            if (!row.isFreelanceMechanic) {
                need.kind = Kind::DailyAtOnce;
                need.routes = row.targetEnemy.spawns.value_or(std::vector<int>{});
            }
            needs.push_back(need);
        }
        for (const auto& [name, row] : GameDataHolder::tutorialMissions) {
            // For a tutorial the presence of a freelance route decides the kind of spawner. All
            // tutorials are checked against map 1, whatever map group their row holds.
            const bool waves = row.freelanceRoute.has_value();
            Need need{"tutorial " + name,
                      1,
                      row.enemySpawnID,
                      waves ? Kind::Freelance : Kind::Normal,
                      row.freelanceRoute.value_or(std::vector<int>{}),
                      row.playerSpawnID};
            if (!waves) AddPlaced(row, need.routes);
            needs.push_back(need);
        }
        return needs;
    }

    engine::Engine engine;
};

TEST_F(MapContentTest, EveryMapSceneHasTerrainPlayerSpawnsAndItsMissionSetUp) {
    std::map<int, int> playerSpawns;  // level: the highest id a mission names
    // The map's operator[] starts a new level at 0, so even a level no row names would need at
    // least one spawn point below.
    for (const Need& need : Needs())
        playerSpawns[need.level] = std::max(playerSpawns[need.level], need.playerSpawnID);
    for (const int level : content::kMapLevels) {
        SCOPED_TRACE(level);
        engine::SceneManager::LoadScene(content::MapSceneName(level));
        // One frame is run so that the scene's components have started before their state is read.
        engine.RunFrame();
        const engine::GameObject* terrain = engine::GameObject::Find("Terrain");
        ASSERT_TRUE(terrain);
        EXPECT_EQ(terrain->layer(), engine::LayerMask::NameToLayer("Terrain"));
        const auto* ground = terrain->GetComponent<engine::MeshCollider>();
        ASSERT_TRUE(ground && ground->sharedMesh);
        // The triangle array holds three indices per triangle, so the division gives the number of
        // triangles.
        EXPECT_GT(ground->sharedMesh->triangles().size() / 3, 4000u);
        const auto* helper = engine::FindObjectOfType<PlayerSpawnHelper>();
        ASSERT_TRUE(helper);
        // The ids are indices, so the list must be longer than the highest one: an id of 4 needs
        // five points.
        EXPECT_GT(static_cast<int>(helper->playerSpawnPoints.size()), playerSpawns[level]);
        const MissionInitializer* initializer = MissionInitializer::instance.Get();
        ASSERT_TRUE(initializer);
        EXPECT_TRUE(initializer->progressController);
        const auto* holder = initializer->GetComponent<SpawnHolder>();
        ASSERT_TRUE(holder && holder->bossSpawnPos && holder->postGameHeroPos);
        EXPECT_FALSE(SpawnController::instance) << "the set-up brings the map's spawner asset";
        const auto* popups = engine::FindObjectOfType<InGamePopupFactory>();
        ASSERT_TRUE(popups) << "the mission controller's popups";
        EXPECT_TRUE(popups->guiController && popups->gameController);
        // The pad's life-detection key switches the map's infravision, as the button does.
        const auto* padKey = engine::FindObjectOfType<PadButton>();
        ASSERT_TRUE(padKey) << "the infravision button's pad key";
        // The cast proves that the script the key calls is the infravision helper. The method is
        // named by a string, so a wrong target would not be caught when the code is built.
        EXPECT_NE(dynamic_cast<const InfraVisionHelper*>(padKey->script.Get()), nullptr);
        EXPECT_EQ(padKey->methodToRun, "Click");
        // The map's ambience waits for the loading screen to open on it.
        const auto* ambient = engine::FindObjectOfType<AmbientSound>();
        ASSERT_TRUE(ambient) << "the map's ambient sound";
        ASSERT_TRUE(ambient->source);
        // The source must be silent until the start event fires and play right after it, with no
        // frame in between.
        EXPECT_FALSE(ambient->source->isPlaying());
        AmbientSound::start.Fire();
        EXPECT_TRUE(ambient->source->isPlaying());
    }
}

// The routes are built with the spawner asset, inside the mission's set-up;
// a link to no point is found when the scene is built, before any set-up runs,
// and when the asset is built alone.
TEST_F(MapContentTest, AMapLayoutWhoseRouteLinksToNoPointFailsItsScene) {
    struct Case {
        const char* name;
        const char* field;  // of the first route's first point
        const char* error;
    };
    // The two kinds of link are broken in turn, and both must name the route, the point and the
    // unknown target in the error.
    const Case cases[] = {
        {"a next point", "next", "route 1 point p0: no point \"p99\""},
        {"an attack point", "attack", "route 1 point p0: no point \"p99\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::TempFolder folder;
        const auto pack = folder.path() / "pack";
        // map1.json is named apart from the rest of the content because the test writes its own
        // copy at that path. Writing through a link would change the shipped file.
        engine::testing::LinkFolder(content::DefaultContentFolder(), pack, "spawners/map1.json");
        auto layout =
            nlohmann::json::parse(std::ifstream(content::DefaultContentFolder() / "spawners" / "map1.json"));
        // Replaces the first point's links with one to p99, a name the layout does not define.
        layout["routes"][0]["points"][0][c.field] = {"p99"};
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the scene reads it.
        std::ofstream(pack / "spawners" / "map1.json") << layout.dump();
        engine::Resources::SetContentRoot(pack);
        try {
            engine::SceneManager::LoadScene(content::MapSceneName(1));
            // Reached only when the load did not throw. An exception of another type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << "the scene was built";
        } catch (const std::invalid_argument& failure) {
            // Looks for the expected text anywhere in the message, so the loader may put more
            // around it.
            EXPECT_NE(std::string(failure.what()).find(c.error), std::string::npos) << failure.what();
        }
        // The asset alone fails as well, in the set-up's guard, rather than in the frame its points come.
        const engine::Template& spawners = *engine::Resources::LoadTemplate(content::SpawnerAssetName(1));
        EXPECT_THROW(engine::Instantiate(spawners), std::invalid_argument);
        // A route left in the static queue would be built in a later frame, after its points are
        // gone.
        EXPECT_TRUE(RouteBuildQueue::IsEmpty()) << "no route waits for points it cannot link";
        // The shipped folder is restored before this pass ends, because the temporary one is
        // deleted with its TempFolder object and the next pass starts from the default content.
        engine::Resources::SetContentRoot(content::DefaultContentFolder());
        EXPECT_FALSE(MissionInitializer::instance) << "no set-up started";
        EXPECT_EQ(engine::GameObject::Find("Terrain"), nullptr) << "no half-built scene";
    }
}

TEST_F(MapContentTest, EverySpawnIdTheTablesUseHasASpawnerOfItsKindWithItsRoutes) {
    std::map<int, std::vector<Need>> byLevel;
    // Groups the needs by map so that each spawner asset is built once and checked against all the
    // missions that use it.
    for (const Need& need : Needs()) byLevel[need.level].push_back(need);
    // Without this, a map no mission names would get an empty list from byLevel[level] below and
    // pass with nothing checked.
    ASSERT_EQ(byLevel.size(), content::kMapLevels.size());
    for (const int level : content::kMapLevels) {
        SCOPED_TRACE(level);
        const engine::Template* asset = engine::Resources::LoadTemplate(content::SpawnerAssetName(level));
        ASSERT_TRUE(asset);
        engine::GameObject& spawners = engine::Instantiate(*asset);
        const auto* controller = spawners.GetComponent<SpawnController>();
        ASSERT_TRUE(controller);
        // Several missions may share a route, and this set lets each route object be prepared once
        // per map.
        std::set<const NavPointRoute*> prepared;
        for (const Need& need : byLevel[level]) {
            SCOPED_TRACE(need.mission);
            // Both bounds are asserted before the id is used as an index, so a bad row ends the
            // test with its name in the trace instead of reading outside the list.
            ASSERT_GE(need.spawnID, 0);
            ASSERT_LT(need.spawnID, static_cast<int>(controller->newSpawners.size()));
            const BaseSpawner* spawner = controller->newSpawners[static_cast<size_t>(need.spawnID)].Get();
            // This also rejects an empty slot, since IsKind is false for null, so the FindRoute
            // call below has a spawner to work on.
            ASSERT_TRUE(IsKind(spawner, need.kind));
            EXPECT_FALSE(need.routes.empty());
            for (const int number : need.routes) {
                NavPointRoute* route = spawner->FindRoute(number);
                ASSERT_TRUE(route) << "route " << number;
                EXPECT_GE(route->points.size(), 20u);
                // The second member of insert's result is true only when the route was not yet in
                // the set.
                if (prepared.insert(route).second) {
                    EXPECT_NO_THROW(route->PrepareRoute());
                }
            }
        }
        // The spawners are removed and a frame is run before the next map's asset is built, so two
        // maps' spawners do not stand side by side.
        engine::Destroy(spawners);
        engine.RunFrame();
    }
}

TEST_F(MapContentTest, AShippedMissionSpawnsOnItsMapFromPoolsOfItsKinds) {
    engine::SceneManager::LoadScene(content::MapSceneName(1));
    engine.RunFrame();
    engine::GameObject& spawners =
        engine::Instantiate(*engine::Resources::LoadTemplate(content::SpawnerAssetName(1)));
    SpawnController& controller = *spawners.GetComponent<SpawnController>();
    MissionEnemyBundles& bundles = *MissionEnemyBundles::instance;
    // Mission 20 is used because the test needs a row with fakes. The assertions stop it if the
    // row is gone or has lost them.
    const Mission* row = GameDataHolder::missions.Find(20);
    ASSERT_TRUE(row);
    GameMissionData data(*row, MissionModes::Mission);
    ASSERT_TRUE(data.fakeEnemies && !data.fakeEnemies->empty());
    std::vector<int> kinds{data.targetEnemy.enemyID};
    for (const auto& fake : *data.fakeEnemies) kinds.push_back(fake.enemyID);
    for (const int kind : kinds) {
        // Pools are kept per model and not per enemy kind. Two kinds with the same template share
        // one pool, so a model that already has its pool is skipped.
        const int model = MissionEnemyBundles::TemplateIDOf(kind);
        if (bundles.pools.count(model)) continue;
        auto& pool = engine::GameObject::Create("pool").AddComponent<EnemyPool>();
        // The test hands the pool its template itself, so the pool's own loading is switched off.
        pool.autoLoad = false;
        pool.template_ = engine::Resources::LoadTemplate("Enemy" + std::to_string(model));
        bundles.pools[model] = &pool;
    }
    // The set-up and the spawn controller are given the same mission data, so the code that reads
    // either of them sees one mission.
    MissionInitializer::instance->thisMission = data;
    controller.PrepareMissionSpawners(data);
    EXPECT_EQ(controller.targetCount(), data.targetEnemy.maximumInMission);
    // The controller counts the fakes of all kinds together, so the expected number is the sum of
    // the kinds' maximums.
    int fakes = 0;
    for (const auto& fake : *data.fakeEnemies) fakes += fake.maximumInMission;
    EXPECT_EQ(controller.fakeCount(), fakes);
    engine.RunFrames(3);
    for (const auto& enemy : controller.enemiesOnMap) {
        EXPECT_TRUE(enemy->navPointRoute);
        // Measures the distance from the world's origin, which has to be more than 70 units for
        // each enemy on the map.
        EXPECT_GT((enemy->transform().position() - engine::Vector3::zero()).magnitude(), 70.0f)
            << "away from the stand";
    }
    // The count must drop to 0 at once, without another frame.
    controller.DestroyEnemies();
    EXPECT_EQ(controller.EnemyCount(), 0);
}

TEST_F(MapContentTest, EachMapHasSixBossHuntsOnItsBossKind) {
    std::map<int, std::vector<int>> targets;
    // Groups the boss hunts' targets by map group. Repeated enemy ids are kept, because the number
    // of hunts is checked as well.
    for (const auto& [id, row] : GameDataHolder::bosses)
        targets[row.mapGroupID].push_back(row.targetEnemy.enemyID);
    ASSERT_EQ(targets.size(), 5u);
    for (const auto& [tier, ids] : targets) {
        SCOPED_TRACE(tier);
        EXPECT_EQ(ids.size(), 6u);
        // The expected boss id follows from the map group: group 1 gives enemy 22, group 2 gives
        // 23.
        const int boss = 21 + tier;
        // At least one of the map's six hunts must target this boss. The others may target
        // something else.
        EXPECT_NE(std::find(ids.begin(), ids.end(), boss), ids.end());
        const Enemy* row = GameDataHolder::enemies.Find(boss);
        ASSERT_TRUE(row);
        // The boss model is a template of its own, named after the enemy's templateID with "Boss"
        // at the end, and not the plain "Enemy" template that the pools use.
        EXPECT_TRUE(engine::Resources::LoadTemplate("Enemy" + std::to_string(row->templateID) + "Boss"));
    }
}

}  // namespace
