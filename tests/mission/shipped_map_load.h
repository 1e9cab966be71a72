#pragma once
// A shipped map scene loaded as the menu's launch loads it: the mission
// loader first, then the map, whose set-up runs until it raises its end.

#include "content/code/mission/map_layout.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "game/core/pool_template.h"
#include "game/mission/loader_hand_over.h"
#include "game/mission/mission_loader.h"

namespace missiontest {

// False when the set-up did not end within five seconds of frames.
[[nodiscard]] inline bool LoadShippedMapBehindTheLoader(engine::Engine& engine, int level = 1) {
    bool ended = false;
    MissionLoader::Load(false, nullptr, false, nullptr, nullptr, nullptr, nullptr);
    LoaderHandOver::OnEnd().Add("test", [&ended](const PoolTemplate&, int) { ended = true; });
    engine::SceneManager::LoadScene(content::MapSceneName(level));
    for (int frame = 0; frame < 300 && !ended; ++frame) engine.RunFrame();
    return ended;
}

}  // namespace missiontest
