#pragma once
// What the benchmarks of the saved player record share: the record loaded for
// a player in the menu past the first tutorial kill, where every request may
// save, and a count of the writes of the full record over frames. The
// benchmark programs link no content pack: the controller's template is
// registered here and the shipped tuning is found beside this file. The
// caller fills the bounty and special-offer tables first; the record is made from them.

#include <filesystem>

#include "engine/app/prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/data/player_prefs_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/ui/tutorial_manager.h"

namespace bench {

inline void LoadRecordInMenu() {
    engine::Resources::SetContentRoot(std::filesystem::path(__FILE__).parent_path().parent_path() /
                                      "content");
    engine::Resources::RegisterTemplate("PlayerPrefsController", [](engine::GameObject& root) {
        root.AddComponent<PlayerPrefsController>();
    });
    GameStatusHolder::gameStatus = GameStatus::Menu;
    TutorialManager::step = TutorialStep::BuyFirstGun;
    PlayerPrefsController::Instance()->Init();
    PlayerPrefsController::Instance()->LoadPrefsLocal(true);
}

// Runs frames of 0.1 s and counts the writes of the full record, taking each
// away so that the next one is seen.
inline int RunCountingWrites(engine::Engine& engine, float seconds) {
    int writes = 0;
    for (float run = 0; run < seconds - 1e-4F; run += 0.1F) {
        engine.RunFrame(0.1F);
        if (!engine::Prefs::HasKey(PlayerPrefsController::fullPrefsName)) continue;
        ++writes;
        engine::Prefs::DeleteKey(PlayerPrefsController::fullPrefsName);
    }
    return writes;
}

}  // namespace bench
