/*
 * Builds a small mission that a test can drive by hand. The MissionScene constructor fills the
 * static tables, installs the Recorder's hooks and wires the systems to a mission object that is
 * still inactive. Arm then writes the mission's data, activates that object and puts the game in
 * play; SpawnTarget adds enemies and Run lets time pass. When the systems call the loader or an
 * offer, the hooks note it in the Recorder and keep the callbacks for the test to call. Much of
 * the state is static, so Arm has to come before events are reported.
 */
#pragma once
// A headless map scene for the mission tests: a saved record, an enemies table
// of a prey (7), a hunter (9) and the zombie (1), the mission's systems each on
// an object of its own, and recording doubles of the stone loader and of the
// in-mission offers so that a test reads which hand-overs happened, in order.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/code/core/core_templates.h"
#include "content/code/ui/popup_templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/core/time_manager.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/text_icon_manager.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/fx/sound_manager.h"
#include "game/mission/bonuses.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_manager_fix.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/mission_enemy_bundles.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/mission_loader_screen.h"
#include "game/mission/mission_popups.h"
#include "game/mission/mission_progress_controller.h"
#include "game/mission/mission_timer.h"
#include "game/mission/spawn_controller.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "tests/data/prefs_test_support.h"

namespace missiontest {

inline constexpr int kPreyID = 7;
inline constexpr int kHunterID = 9;
inline constexpr int kZombieID = 1;

// An enemy that stands where it is put.
class StandingEnemy final : public NavPointEnemyController {
public:
    [[nodiscard]] float TimeToQTE() override { return 0; }
};

// What the stone loader and the offers were asked to do.
struct Recorder {
    // One text per request, in the order made, with the scene name or price added, as in "close"
    // or "respawn offer 5".
    std::vector<std::string> calls;
    std::vector<MissionLoaderScreen::Action> opened;  // kept until a continue or an open
    // Kept and not run, so a test plays the player's answer by calling one of the two.
    MissionLoaderScreen::Action respawnYes;
    MissionLoaderScreen::Action respawnClose;
    // Stays -1 until an offer is made, which tells no offer from one that costs 0.
    int respawnCost = -1;
    bool respawnWithIAP = false;
    int notEnoughEnergy = 0;

    // The hooks are static and hold a pointer to this object, so it must stay at one address for
    // as long as they can be called. MissionScene keeps it as a member for that.
    void Install() {
        // Closing takes no time here: the closed action runs inside the call. The open action is
        // queued first, so a closed action that continues or opens straight away finds it in the
        // list.
        MissionLoaderScreen::hooks.close = [this](const std::string& scene, auto closed, auto open) {
            calls.push_back(scene.empty() ? "close" : "close " + scene);
            if (open) opened.push_back(std::move(open));
            if (closed) closed();
        };
        // As the stone loader does: a continue toward play opens it and starts the game.
        MissionLoaderScreen::hooks.continueWith = [this](std::string_view name) {
            calls.push_back("continue " + std::string(name));
            RunOpened();
            if (GameController* controller = GameController::instance.Get();
                controller && name == "GoToGamePlay")
                controller->StartGame();
        };
        // Only queued: it leaves no entry in `calls`, since nothing is seen until the loader
        // opens.
        MissionLoaderScreen::hooks.addOpened = [this](auto open) { opened.push_back(std::move(open)); };
        MissionLoaderScreen::hooks.open = [this] {
            calls.push_back("open");
            RunOpened();
        };
        MissionPopups::hooks.respawn = [this](int cost, auto yes, auto close) {
            calls.push_back("respawn offer " + std::to_string(cost));
            respawnCost = cost;
            respawnYes = std::move(yes);
            respawnClose = std::move(close);
        };
        // This offer has no yes action to keep, so respawnYes still holds whatever an earlier
        // offer left there.
        MissionPopups::hooks.respawnWithIAP = [this](int cost, auto close) {
            calls.push_back("respawn purchase " + std::to_string(cost));
            respawnCost = cost;
            respawnWithIAP = true;
            respawnClose = std::move(close);
        };
        MissionPopups::hooks.notEnoughEnergy = [this](auto) {
            calls.push_back("not enough energy");
            ++notEnoughEnergy;
        };
    }
    void RunOpened() {
        // The list is moved out before it is run. An action may queue another one, which would
        // otherwise change the vector during the loop; the new one waits for the next open.
        const std::vector<MissionLoaderScreen::Action> run = std::move(opened);
        opened.clear();
        for (const auto& action : run) action();
    }
};

class MissionScene : public prefs_testing::SavedStateTest {
protected:
    MissionScene() {
        content::RegisterCoreTemplates();
        content::RegisterPopupTemplates();
        // Resources are found by name, so these two managers get bare templates that hold just the
        // component.
        engine::Resources::RegisterTemplate(
            "TextIconManager", [](engine::GameObject& root) { root.AddComponent<TextIconManager>(); });
        engine::Resources::RegisterTemplate(
            "SoundManager", [](engine::GameObject& root) { root.AddComponent<SoundManager>(); });
        LoadFresh();
        // Launched from the menu: the start-up loaded the tables.
        GameDataHolder::initialized = true;
        // Keeps the tutorial out of ordinary tests. A test that wants a tutorial step sets it
        // after this constructor.
        TutorialManager::step = TutorialStep::TutorialFinished;
        AddEnemyRow(kPreyID, TypesOfEnemies::Prey);
        AddEnemyRow(kHunterID, TypesOfEnemies::Hunter);
        // The zombie is a row of type Prey and is told apart by its id, so its kills count in the
        // prey statistics too.
        AddEnemyRow(kZombieID, TypesOfEnemies::Prey);
        // Comes before the systems are made, so a request during their set-up would already be
        // recorded.
        recorder.Install();
        controller = &Make<GameController>("GameController");
        controller->Init();
        progress = &Make<MissionProgressController>("Progress");
        spawn = &Make<SpawnController>("Spawn");
        bonuses = &Make<Bonuses>("Bonuses");
        engine::GameObject& missionObject = engine::GameObject::Create("Mission");
        // Stays inactive while its references are filled in. Arm switches it on once the mission's
        // data is there to be read.
        missionObject.SetActive(false);
        mission = &missionObject.AddComponent<MissionInitializer>();
        mission->inGameController = controller;
        mission->progressController = progress;
        mission->enemySpawner = spawn;
        mission->bonuses = bonuses;
        GameManagerFix& holder = missionObject.AddComponent<GameManagerFix>();
        holder.missionInitializer = mission;
        holder.gameController = controller;
    }

    template <class T>
    static T& Make(const std::string& name) {
        return engine::GameObject::Create(name).AddComponent<T>();
    }

    // The template id repeats the enemy's id, so each row has a model of its own.
    static void AddEnemyRow(int id, TypesOfEnemies type) {
        Enemy row;
        row.id = id;
        row.templateID = id;
        row.type = type;
        row.hp = 100;
        GameDataHolder::enemies.Add(id, row);
    }

    // A main mission on map 3: `available` prey targets, `toKill` of them in `zone`.
    void Arm(int available, int toKill, HitBoxType zone, MissionModes type = MissionModes::Mission) {
        GameMissionData& data = mission->thisMission;
        data.type = type;
        data.levelID = 3;
        data.mapGroupID = 3;
        data.targetEnemy.enemyID = kPreyID;
        data.targetEnemy.maximumInMission = available;
        data.targetsToKill = toKill;
        data.killType = zone;
        data.restartCost = 5;
        data.energyCost = 4;
        // The data above has to be complete by now, because activation is the first time the
        // initializer can run on it.
        if (!mission->gameObject().activeSelf()) mission->gameObject().SetActive(true);
        progress->InitializeMissionConditions(kPreyID, toKill, zone, 0, available);
        // Play is declared directly, without the loader or the pre-game page. A test that needs
        // the real start calls SwitchToGameGUI afterwards.
        GameStatusHolder::gameStatus = GameStatus::Ingame;
    }

    // Despite the name, an id other than kPreyID gives a fake. The enemy goes on the list of the
    // whole map and on one of the two narrower lists, as the spawner's own lists expect.
    StandingEnemy& SpawnTarget(int id = kPreyID) {
        engine::GameObject& object = engine::GameObject::Create("enemy");
        auto& enemy = object.AddComponent<StandingEnemy>();
        enemy.stats.id = id;
        spawn->enemiesOnMap.emplace_back(&enemy);
        (id == kPreyID ? spawn->targetEnemies : spawn->fakeEnemies).emplace_back(&enemy);
        return enemy;
    }

    // Frames of 1/60 s until `seconds` of time have passed.
    void Run(double seconds) { engine.RunSeconds(seconds); }

    Recorder recorder;
    // The pointers are set by the constructor and do not own anything: the components belong to
    // their game objects.
    GameController* controller = nullptr;
    MissionProgressController* progress = nullptr;
    SpawnController* spawn = nullptr;
    Bonuses* bonuses = nullptr;
    MissionInitializer* mission = nullptr;
};

}  // namespace missiontest
