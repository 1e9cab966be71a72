/*
 * Stores experience, has the top bar show it, and carries out the rank-up. Crediting changes the
 * saved record at once, while showing only starts the bar's fill and passes the caller's two
 * callbacks along. LevelUp then raises the rank, pays its rewards, opens the popup and refills the
 * energy, in an order where later steps read what earlier ones wrote. At the last rank experience
 * is neither stored nor shown.
 */
#include "game/menus/experience_helper.h"

#include <string>

#include "engine/base/log.h"
#include "game/core/global.h"
#include "game/core/saturating_add.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/prefs_container.h"
#include "game/economy/reward_dispatcher.h"
#include "game/economy/shop_controller.h"
#include "game/menus/level_up_popup_controller.h"
#include "game/menus/post_game_controller.h"
#include "game/menus/top_bar_controller.h"
#include "game/mission/game_controller.h"
#include "game/ui/popup_helper.h"
#include "game/ui/widgets/bar_mask_new.h"

namespace {

constexpr float kEmptyBarSeconds = 0.4f;
constexpr int kFirstItemRewardID = 4;  // reward ids 4 to 6 are the usable items 0 to 2

// Without a top bar there is no fill to wait for: both ends are reported at once.
void ReportAtOnce(const std::function<void()>& onAnimEnd, const std::function<void()>& onRecursionEnded) {
    // The recursion callback comes first and the animation callback last; either may be empty.
    if (onRecursionEnded) onRecursionEnded();
    if (onAnimEnd) onAnimEnd();
}

}  // namespace

bool ExperienceHelper::IsLastRank() {
    // With 50 rank records, rank 50 is already the last.
    return PlayerData::prefs().rank >= GameDataHolder::playerRanks.Count();
}

bool ExperienceHelper::AddExperience(int value, const std::function<void()>& onAnimEnd,
                                     const std::function<void()>& onRecursionEnded) {
    // Crediting does not change the rank, so both halves come to the same answer about the last
    // rank: the value is stored and shown, or neither.
    CreditExperience(value);
    return ShowExperience(onAnimEnd, onRecursionEnded);
}

bool ExperienceHelper::AddExperienceQuick(int value, const std::function<void()>& onAnimEnd,
                                          const std::function<void()>& onRecursionEnded) {
    CreditExperience(value);
    return ShowExperienceQuick(onAnimEnd, onRecursionEnded);
}

void ExperienceHelper::CreditExperience(int value) {
    if (IsLastRank()) return;
    // The sum stops at the limit of the type, so a huge reward cannot wrap the experience to a
    // negative number.
    PlayerData::SetXp(SaturatingAdd(PlayerData::prefs().xp, value));
}

bool ExperienceHelper::ShowExperience(const std::function<void()>& onAnimEnd,
                                      const std::function<void()>& onRecursionEnded) {
    if (IsLastRank()) return false;
    // With no top bar, both callbacks have already run when this returns true, so a caller must be
    // ready for them before the call.
    if (TopBarController* bar = TopBarController::instance.Get())
        bar->UpdateExperience(onAnimEnd, onRecursionEnded);
    else
        ReportAtOnce(onAnimEnd, onRecursionEnded);
    return true;
}

bool ExperienceHelper::ShowExperienceQuick(const std::function<void()>& onAnimEnd,
                                           const std::function<void()>& onRecursionEnded) {
    if (IsLastRank()) return false;
    if (TopBarController* bar = TopBarController::instance.Get())
        bar->UpdateExperienceQuick(onAnimEnd, onRecursionEnded);
    else
        ReportAtOnce(onAnimEnd, onRecursionEnded);
    return true;
}

void ExperienceHelper::StopExpAnim() {
    if (TopBarController* bar = TopBarController::instance.Get()) bar->StopExpAnim();
}

engine::Routine ExperienceHelper::LevelUp() {
    // The page is looked up on each check, so a page that disappears ends the wait just as one
    // that has finished counting.
    engine::WaitWhile rewards([] {
        const PostGameController* page = PostGameController::instance.Get();
        return page != nullptr && page->animInProgress;
    });
    co_await rewards;
    TopBarController* bar = TopBarController::instance.Get();
    if (bar != nullptr) {
        if (BarMaskNew* experience = bar->experienceBar.Get()) experience->ScaleBar(0, kEmptyBarSeconds);
    }
    // Raised before the rewards are credited, because CreditRankRewards finds its row by the
    // stored rank; the other way round it would pay the old rank's rewards again.
    PlayerData::prefs().rank = SaturatingAdd(PlayerData::prefs().rank, 1);
    CreditRankRewards();
    GameController::TryAddAttribute("player_level", std::to_string(PlayerData::prefs().rank));
    PopupHelper::LevelUpPopup();
    LevelUpPopupController::Enable();
    Global::DecreaseAnimationCounter();
    // Looked up anew instead of trusting the pointer from before the popup calls.
    bar = TopBarController::instance.Get();
    if (bar != nullptr) {
        // The bar gets the share of energy held before the refill: 3 of 10 gives 0.3. After
        // SetEnergy below, the old amount would be lost. The casts keep the division from being
        // cut to 0.
        if (BarMaskNew* energy = bar->energyBar.Get())
            energy->actualValue =
                static_cast<float>(PlayerData::energy()) / static_cast<float>(Global::maximumEnergy());
    }
    PlayerData::SetEnergy(Global::maximumEnergy());
    engine::Log("[ExperienceHelper] rank " + std::to_string(PlayerData::prefs().rank) +
                " reached: energy refilled to " + std::to_string(Global::maximumEnergy()));
    // The energy and rank displays are updated only after both new values are in the record.
    if (bar != nullptr) {
        bar->UpdateEnergy();
        bar->UpdateRankText();
    }
    // The rank, its rewards and the energy reach the disk together before the
    // popup can be claimed: a kill at any moment keeps all or none of them.
    if (PlayerPrefsController* prefs = PlayerPrefsController::Instance())
        PlayerPrefsController::WaitUntilSaved(prefs->QuickSavePrefs("the rank-up"));
}

void ExperienceHelper::CreditRankRewards() {
    const PlayerRank* row = GameDataHolder::playerRanks.Find(PlayerData::prefs().rank);
    // A rank without a record pays nothing, but the rank itself stays raised.
    if (row == nullptr) return;
    // The reward id is turned into an item index: id 5 gives item 1.
    PlayerData::AddToItem(row->rewardID2 - kFirstItemRewardID, row->rewardQuant2, true);
    ShopController::ChangeDiamondBalance(row->rewardQuant1, false, true);
    engine::Log("[ExperienceHelper] rank " + std::to_string(row->id) +
                " rewards credited: " + std::to_string(row->rewardQuant1) + " diamonds and " +
                RewardDispatcher::LogText(row->rewardID2, row->rewardQuant2));
}

bool ExperienceHelper::IsRankUpOwed() {
    if (IsLastRank()) return false;
    const PrefsContainer& record = PlayerData::prefs();
    const PlayerRank* current = GameDataHolder::playerRanks.Find(record.rank);
    const PlayerRank* next = GameDataHolder::playerRanks.Find(SaturatingAdd(record.rank, 1));
    // Stored experience is a running total, so the current rank's sumXP is taken off first. With a
    // sumXP of 1000 and 500 to gain for the next rank, 1500 is owed a rank-up and 1499 is not. A
    // missing record on either side means none is owed.
    return current != nullptr && next != nullptr && record.xp - current->sumXP >= next->xpToGain;
}

bool ExperienceHelper::CheckNextLevel() {
    if (IsLastRank()) {
        // More than a query: at the last rank it also drops the popup's claim handler.
        LevelUpPopupController::onClaim = nullptr;
        return false;
    }
    const PostGameController* page = PostGameController::instance.Get();
    if (page == nullptr) return false;
    // Measured against the figures the results page holds, not the rank table that IsRankUpOwed
    // reads; without a page the answer is false.
    return PlayerData::prefs().xp - page->levelTotalXP >= page->xpToGain;
}
