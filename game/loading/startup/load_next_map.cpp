#include "game/loading/startup/load_next_map.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/core/global.h"
#include "game/data/player_data.h"
#include "game/loading/bundles/asset_bundle_manager.h"
#include "game/loading/startup/base_loader.h"
#include "game/mission/game_mission_data.h"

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
    engine::Routine warm = WarmSelectedMap();
    co_await warm;
    if (Global::levelToLoad == "MenuNEW") {
        if (BaseLoader* loader = BaseLoader::instance.Get()) loader->Open();
    }
    engine::Destroy(gameObject());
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
