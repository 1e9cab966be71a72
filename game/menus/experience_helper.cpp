#include "game/menus/experience_helper.h"

#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/prefs_container.h"
#include "game/menus/post_game_controller.h"
#include "game/menus/top_bar_controller.h"

bool ExperienceHelper::IsLastRank() {
    return PlayerData::prefs().rank >= GameDataHolder::playerRanks.Count();
}

bool ExperienceHelper::AddExperience(int value, const std::function<void()>& onAnimEnd,
                                     const std::function<void()>& onRecursionEnded) {
    if (IsLastRank()) return false;
    PlayerData::SetXp(PlayerData::prefs().xp + value);
    TopBarController::UpdateExperience(onAnimEnd, onRecursionEnded);
    return true;
}

bool ExperienceHelper::AddExperienceQuick(int value, const std::function<void()>& onAnimEnd,
                                          const std::function<void()>& onRecursionEnded) {
    if (IsLastRank()) return false;
    PlayerData::SetXp(PlayerData::prefs().xp + value);
    TopBarController::UpdateExperienceQuick(onAnimEnd, onRecursionEnded);
    return true;
}

void ExperienceHelper::StopExpAnim() {
    if (TopBarController* bar = TopBarController::instance.Get()) bar->StopExpAnim();
}

engine::Routine ExperienceHelper::LevelUp() {
    co_await engine::WaitWhile([] {
        const PostGameController* page = PostGameController::instance.Get();
        return page != nullptr && page->animInProgress;
    });
    PlayerData::prefs().rank += 1;
}
