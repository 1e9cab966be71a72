// The facade's usable items as the shop, rewards and tutorials add them: the
// bought-items counter, the delayed boost report and the item bar's count-up.

#include "game/core/global.h"
#include "game/core/routine_manager.h"
#include "game/core/saturating_add.h"
#include "game/data/player_data.h"
#include "game/player/item_bar.h"
#include "game/services/swrve_user_attributes_manager.h"

namespace {
constexpr float kBoostReportDelaySeconds = 3;  // scaled
constexpr int kUsableItems = 3;

void CountBought(bool gifted) {
    if (!gifted)
        SwrveUserAttributesManager::SetTotalBoostsBought(
            SaturatingAdd(SwrveUserAttributesManager::totalBoostsBought(), 1));
}

engine::Routine SendBoostsRoutine() {
    co_await engine::WaitSeconds(kBoostReportDelaySeconds);
    SwrveUserAttributesManager::SendBoostsUserProperties();
}

// The bar's slide-in and count-up hold the menu's animation lock until a clip
// end releases it; in a mission and on the post-game page they hold none.
void HoldAnimationLock() {
    const Global::MenuPages page = Global::ActivePage();
    if (page != Global::MenuPages::Ingame && page != Global::MenuPages::PostGame)
        Global::SetAnimationCounter(Global::animationCounter() + 1);
}
}  // namespace

void PlayerData::AddToItem(int i, int amount, bool gifted) {
    const int count = GetItem(i);
    CountBought(gifted);
    TrySendSwrve();
    SetItem(i, SaturatingAdd(count, amount));
}

void PlayerData::AddToItemWithBar(int i, int amount, bool gifted) {
    // Without a bar in the scene the items are still added and counted; only
    // the animation, and the lock it would release, are left out.
    SetItem(i, SaturatingAdd(GetItem(i), amount));
    CountBought(gifted);
    TrySendSwrve();
    ShowItemGainOnBar(i, amount);
}

void PlayerData::ShowItemGainOnBar(int i, int amount) {
    ItemBar* bar = ItemBar::instance.Get();
    if (bar == nullptr) return;
    // The labels show the counts before the gain, as the bar showed them;
    // the count-up then runs to the stored count. Nothing is saved between.
    int& count = prefs().usableItems.at(static_cast<std::size_t>(i));
    const int stored = count;
    count = SaturatingAdd(stored, -amount);
    bar->UpdateStats();
    count = stored;
    HoldAnimationLock();
    bar->SlideIn();
    bar->IncreaseItemAmount(i, amount);
}

void PlayerData::AddToAllItemsWithBar(int amount) {
    ItemBar* bar = ItemBar::instance.Get();
    if (bar != nullptr) {
        bar->UpdateStats();
        HoldAnimationLock();
        bar->SlideIn();
    }
    for (int i = 0; i < kUsableItems; ++i) {
        SetItem(i, SaturatingAdd(GetItem(i), amount));
        if (bar != nullptr) bar->IncreaseItemAmount(i, amount);
    }
}

void PlayerData::TrySendSwrve() {
    RoutineManager& host = RoutineManager::Instance();
    host.StopC(userSendC);
    // Named first: the routine object is the pending report a later change stops.
    engine::Routine report = SendBoostsRoutine();
    userSendC = RoutineManager::LaunchRoutine(report);
}

void PlayerData::ResetEnergyAndItemsForTesting() noexcept {
    energySpentOnMap = {};
    energySpentOnFreelanceMap = {};
    onEnergyChanged.Clear();
    userSendC = {};
}
