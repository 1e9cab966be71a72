#include "game/loading/startup/load_next_map.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/core/global.h"
#include "game/core/saturating_add.h"
#include "game/core/static_reset.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/loading/bundles/asset_bundle_manager.h"
#include "game/loading/startup/base_loader.h"
#include "game/mission/game_mission_data.h"
#include "game/mission/game_status_holder.h"

namespace {

const StaticReset kReset{"LoadNextMap", &LoadNextMap::ResetForTesting};

constexpr const char* kMenuScene = "MenuNEW";
constexpr int kFailedMapExitCode = 1;  // as a start-up whose first scene does not build

}  // namespace

void LoadNextMap::OnFirstFrame() {
    StartRoutine(Relay());
}

engine::Routine LoadNextMap::Relay() {
    engine::DontDestroyOnLoad(gameObject());
    engine::Log("[LoadNextMap] loading \"" + Global::levelToLoad + "\"");
    const auto operation = engine::SceneManager::LoadSceneAsync(Global::levelToLoad);
    if (operation) {
        while (!operation->isDone()) co_await engine::NextFrame{};
    }
    if (Global::levelToLoad != kMenuScene && (!operation || operation->failed())) {
        engine::Routine back = BackToMenu(Global::levelToLoad);
        co_await back;
    }
    launchEnergy = 0;
    engine::Routine warm = WarmSelectedMap();
    co_await warm;
    if (Global::levelToLoad == kMenuScene) {
        if (BaseLoader* loader = BaseLoader::instance.Get()) loader->Open();
    }
    engine::Destroy(gameObject());
}

// The player paid for a mission that never came: the energy goes back, on
// disk before the menu shows it, and the run's exit tells of the broken map.
engine::Routine LoadNextMap::BackToMenu(const std::string& failedScene) {
    const int before = PlayerData::energy();
    const int spent = std::exchange(launchEnergy, 0);
    if (spent > 0) PlayerData::SetEnergy(SaturatingAdd(before, spent));
    engine::LogError("[LoadNextMap] \"" + failedScene + "\" cannot be built: energy " +
                     std::to_string(before) + " -> " + std::to_string(PlayerData::energy()) +
                     " given back, loading \"" + kMenuScene + "\" instead");
    engine::Application::SetExitCode(kFailedMapExitCode);
    PlayerPrefsController::saveLock = false;
    GameStatusHolder::gameStatus = GameStatus::Menu;
    // The menu opens on the Map page, as after a mission's results.
    Global::activePage = Global::MenuPages::PostGame;
    Global::levelToLoad = kMenuScene;
    // The loader waits to open on the mission; it opens on the menu instead,
    // as on the way back from a mission, once the relay has it in.
    if (BaseLoader* loader = BaseLoader::instance.Get()) {
        loader->SetContinueAction("GoToMenu");
        loader->Continue();
    }
    if (PlayerPrefsController* prefs = PlayerPrefsController::Instance())
        PlayerPrefsController::WaitUntilSaved(prefs->QuickSavePrefs("the energy given back"));
    const auto menu = engine::SceneManager::LoadSceneAsync(kMenuScene);
    if (menu) {
        while (!menu->isDone()) co_await engine::NextFrame{};
    }
    if (!menu || menu->failed()) {
        engine::LogError("[LoadNextMap] no scene to go on with: the program quits");
        engine::Application::Quit();
    }
}

engine::Routine LoadNextMap::LoadMapAssets() {
    const auto& mission = PlayerData::selectedMissionGameData;
    const std::string mapTag = "map" + std::to_string(mission ? mission->levelID : 0);
    for (const std::string& tag : {mapTag, std::string("mapcommon")}) {
        // A copy: loading may change the index the list belongs to.
        const std::vector<std::string> ids = Vexmo::AssetBundles::AssetBundleManager::GetBundleIdsByTag(tag);
        for (const std::string& id : ids) {
            if (Vexmo::AssetBundles::AssetBundleManager::GetAssetBundle(id, false)) continue;
            std::optional<engine::Routine> load =
                Vexmo::AssetBundles::AssetBundleManager::LoadAssetBundle(id, nullptr);
            if (load) co_await *load;
        }
    }
}

engine::Routine LoadNextMap::WarmSelectedMap() {
    // The selected mission whatever the next scene: the way back to the menu
    // warms the map just played.
    const auto& mission = PlayerData::selectedMissionGameData;
    if (!mission) co_return;
    std::shared_ptr<MapShaderCollection> entry;
    if (!mapShaderCollections.TryGetValue(mission->levelID, entry) || !entry) co_return;
    for (const auto& collection : entry->shaderVariants) {
        if (!collection || collection->isWarmedUp()) continue;
        collection->WarmUp();
        co_await engine::NextFrame{};
    }
}
