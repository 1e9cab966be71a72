#include "game/menus/experience_helper.h"

#include "game/data/player_data.h"
#include "game/data/prefs_container.h"
#include "game/menus/post_game_controller.h"

engine::Routine ExperienceHelper::LevelUp() {
    co_await engine::WaitWhile([] {
        const PostGameController* page = PostGameController::instance.Get();
        return page != nullptr && page->animInProgress;
    });
    PlayerData::prefs().rank += 1;
}
