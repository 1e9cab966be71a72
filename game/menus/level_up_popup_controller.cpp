#include "game/menus/level_up_popup_controller.h"

#include <string>

#include "engine/base/log.h"
#include "game/core/global.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/economy/reward_dispatcher.h"
#include "game/fx/sound_manager.h"
#include "game/menus/experience_helper.h"
#include "game/mission/game_controller.h"
#include "game/ui/popup_helper.h"

namespace {

const StaticReset kReset{"LevelUpPopupController", &LevelUpPopupController::ResetForTesting};

constexpr int kFirstItemRewardID = 4;  // reward ids 4 to 6 are the usable items 0 to 2

// The claim registers under this key, so a second claim of the same popup
// replaces the first instead of running the continuation twice.
constexpr char kClaimKey = 0;

}  // namespace

void LevelUpPopupController::Enable() {
    RunAnimation();
    SoundManager::PlayLevelUp();
}

void LevelUpPopupController::RunAnimation() {
    if (const PlayerRank* row = GameDataHolder::playerRanks.Find(PlayerData::prefs().rank)) rank = *row;
}

void LevelUpPopupController::ClaimReward() {
    Global::onBackAction.Remove(&ClaimReward);
    // The rank-up paid both rewards with the rank; the claim shows the item arriving.
    PlayerData::ShowItemGainOnBar(rank.rewardID2 - kFirstItemRewardID, rank.rewardQuant2);
    engine::Log("[LevelUpPopup] rank " + std::to_string(rank.id) +
                " rewards claimed: " + std::to_string(rank.rewardQuant1) + " diamonds and " +
                RewardDispatcher::LogText(rank.rewardID2, rank.rewardQuant2));
    PopupHelper::Remove(&kClaimKey);
    PopupHelper::SetOnClose(&OnClaimed, false, &kClaimKey);
    PopupHelper::ClosePopup(false, "SlideOutTopPopup", false);
}

void LevelUpPopupController::OnClaimed() {
    const std::function<void()> next = onClaim;
    if (ExperienceHelper::CheckNextLevel()) {
        if (next) next();
        return;
    }
    if (next) next();
    if (GameController* game = GameController::instance.Get()) game->PostGameAnimationsCompleted();
    PopupHelper::FadeOut();
}
