#pragma once
// The map scene's mission set-up. When the scene has loaded it takes the
// selected mission, initialises the in-game systems one per frame in a fixed
// order, loads the map's spawner, the player's gun and the mission's enemy
// models, spawns the player, arms the progress tracking, shows the pre-game
// page (or starts the first tutorial mission at once) and raises OnEnd. It
// performs the set-up again for a restart or a paid respawn, and answers the
// questions about the running mission that many components ask. None outside
// a mission.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/base_pool.h"
#include "game/core/event_delegate.h"
#include "game/data/string_data.h"
#include "game/mission/game_mission_data.h"
#include "game/mission/mission_modes.h"
#include "game/ui/tutorial/tutorial_steps.h"

class Bonuses;
class CameraHolder;
class EnemyDetect;
class FPSController;
class FPSInputController;
class GameController;
class GameGUI;
class GUIController;
class GunController;
class InfraVisionHelper;
class MissionEnemyBundles;
class MissionProgressController;
class PlayerMoveController;
class PlayerSpawnHelper;
class QTEManager;
class SceneShaders;
class SpawnController;
class TutorialPositionersHolder;
class ZoomKnob;
namespace LUTSystem {
class SceneLUT;
}

class MissionInitializer final : public engine::Component {
public:  // engine callbacks
    // With runsLevelSetUp: becomes instance and starts the level set-up.
    void OnConstruct() override;
    void OnRemoved() override;

public:  // queries of the running mission
    [[nodiscard]] int GetTargetEnemyID() const noexcept { return thisMission.GetTargetEnemyID(); }
    [[nodiscard]] static MissionModes MissionType();
    [[nodiscard]] static bool IsMode(MissionModes mode) { return MissionType() == mode; }
    [[nodiscard]] static std::shared_ptr<StringData> GetMissionObjectiveData();
    [[nodiscard]] static bool IsBossMission();
    // The zone a boss mission's kill must be made in; Any outside a mission.
    [[nodiscard]] static HitBoxType GetBossMissionHitType();
    // Freelance modes, or a mission that plays with the freelance mechanic.
    [[nodiscard]] static bool IsFreelance();
    // The freelance hunter mode, or a daily hunt whose target hunts.
    [[nodiscard]] static bool IsFreelanceHunter();
    // A normal mission: the mission mode, or a daily hunt on one of the first three spawners.
    [[nodiscard]] static bool IsMission();

public:  // commands
    // Loads the equipped gun, then hides the game cameras; callers may wait for it.
    engine::Routine InitGun();
    void SpawnEnemies();
    // The set-up of a restart or a paid respawn; the progress conditions stay.
    void SwitchToPreGameRestart();
    void SwitchToPreGame();

public:
    static constexpr std::string_view kLogTag = "[MissionInitializer] ";
    // The spawner bundle and asset of a map; the level id follows both.
    static constexpr std::string_view kSpawnerBundle = "enemyspawns/spawn";
    static constexpr std::string_view kSpawnerAsset = "MyEnemySpawners_map";

    static inline engine::Ref<MissionInitializer> instance;
    // An underwater mission: the rig keeps its height instead of following the terrain.
    static inline bool isUnderwater = false;
    // The set-up is over: (the template of the target's pool, the target enemy id). Cleared after raising.
    static inline EventExtensions::EventDelegate<PoolTemplate, int> OnEnd;
    static void ResetForTesting() noexcept {
        instance = nullptr;
        isUnderwater = false;
        OnEnd = {};
    }

    // Whether creation starts the level set-up: on in the map scenes; scenes
    // that only need the mission record leave it off.
    bool runsLevelSetUp = false;
    GameMissionData thisMission;
    engine::Ref<MissionProgressController> progressController;
    engine::Ref<LUTSystem::SceneLUT> sceneLUT;
    engine::Ref<SceneShaders> sceneShaders;
    engine::Ref<FPSController> fpsController;
    engine::Ref<GameController> inGameController;
    engine::Ref<GUIController> guiController;
    engine::Ref<GunController> gunController;
    engine::Ref<ZoomKnob> zoomKnob;  // the HUD's, handed to the loaded gun
    engine::Ref<CameraHolder> cameraHolder;
    engine::Ref<InfraVisionHelper> infraVisionHelper;
    engine::Ref<PlayerMoveController> playerMoveController;
    engine::Ref<PlayerSpawnHelper> playerSpawner;
    engine::Ref<SpawnController> enemySpawner;
    engine::Ref<GameGUI> gameGUI;
    engine::Ref<FPSInputController> fpsInputController;
    engine::Ref<Bonuses> bonuses;
    engine::Ref<QTEManager> qteManager;
    engine::Ref<EnemyDetect> enemyDetect;
    engine::Ref<MissionEnemyBundles> missionEnemyBundles;
    engine::Ref<TutorialPositionersHolder> tutorialPositioner;

    // A map scene opened without the start-up (a development start) loads the
    // record and the tables itself and plays row `defaultMissionNo` of the
    // table `modeToRun` names (`None`: `defaultMission`).
    GameMissionData defaultMission;
    MissionModes modeToRun = MissionModes::Mission;
    int defaultMissionNo = 1;
    int startGun = 1;    // gun group
    int upgradeLvl = 1;  // 1..15 within the group
    bool testTutorial = false;
    TutorialStep tutStep = TutorialStep::NotStarted;
    bool tutorialBoosts = false;
    bool forceEnemy = false;
    int forcedEnemyID = 0;

private:
    engine::Routine LevelSetUp();
    void FindSceneSystems();
    void DevelopmentStart();
    [[nodiscard]] GameMissionData DevelopmentMission() const;
    void DevelopmentTutorial(GameMissionData& mission) const;
    void TakeSelectedMission();
    void InitSystem(int step);
    // `callsLeft`: this one and those still to come before the pools fill.
    void PrepareEnemyModel(int callsLeft);
    engine::Routine StartSetUp();
    engine::Routine LoadSpawner();
    engine::Routine InitGunC();
    void SetProgressConditions();
    void ShowPreGameOrStartTutorial();
    void RaiseEnd();
    void SpawnPlayer();
    void SetUpAgain();
    void ShowPreGameWhenPastTheFirstKill();
    void AbandonSetUp(const std::string& reason);
};
