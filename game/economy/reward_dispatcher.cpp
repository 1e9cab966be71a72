/*
 * Pays rewards by id, checks the reward ids that content rows carry, and words a reward for the
 * log. The two readers report an id that cannot be paid while its row is being read; Pay tests the
 * id again because its callers may pass any number. Items go to the player's item counts, while
 * gold and diamonds go either through the shop's balance change or straight to the player data, as
 * the options choose.
 */
#include "game/economy/reward_dispatcher.h"

#include <string>

#include "engine/base/log.h"
#include "game/data/content_row.h"
#include "game/data/player_data.h"
#include "game/data/string_manager.h"
#include "game/economy/shop_controller.h"

namespace {
// The gold count-up of a reward lasts its base time, as every reward caller's does.
constexpr float kGoldCountTime = 1.0f;

void PayGold(int amount, const RewardDispatcher::Options& options) {
    if (options.onTopBar) {
        ShopController::ChangeGoldBalance(amount, kGoldCountTime, options.sendUserData, true);
    } else {
        PlayerData::AddGold(amount, options.sendUserData, true);
    }
}

void PayDiamonds(int amount, const RewardDispatcher::Options& options) {
    if (options.onTopBar) {
        ShopController::ChangeDiamondBalance(amount, options.sendUserData, true);
    } else {
        PlayerData::AddDiamonds(amount, options.sendUserData, true);
    }
}
}  // namespace

void RewardDispatcher::ReadItemRewardID(const ContentRow& row, std::string_view column, int& field,
                                        Column presence) {
    // A required column the header lacks fails in Int, naming it.
    if (presence == Column::Optional && !row.Present(column)) return;
    const int id = row.Int(column);
    // This tests whether there is an index, not its value: id 4 passes although its index is 0.
    if (!ItemIndex(id))
        row.Fail(column, "the reward " + std::to_string(id) + " is no usable item (" +
                             std::to_string(kFirstItem) + " to " + std::to_string(kLastItem) + ")");
    field = id;
}

void RewardDispatcher::ReadRewardID(const ContentRow& row, std::string_view column, int& field) {
    const int id = row.Int(column);
    // Id 2 lies between payable ids yet pays nothing, so it is refused here just as 0 and 8 are.
    if (!IsRewardID(id)) row.Fail(column, "the reward " + std::to_string(id) + " pays nothing");
    field = id;
}

std::string RewardDispatcher::LogText(int rewardID, int amount) {
    // The shop's names of the usable items 0..2.
    constexpr int kFirstItemShopText = 41;
    std::string text = std::to_string(amount) + " of reward " + std::to_string(rewardID);
    std::string name;
    if (rewardID == kDiamonds) {
        name = "diamonds";
    } else if (rewardID == kGold) {
        name = "gold";
    } else if (rewardID == kEnergy) {
        name = "energy";
    } else if (const std::optional<int> item = ItemIndex(rewardID)) {
        // Id 5 has item index 1 and so reads shopText_42. An id outside the numbering leaves the
        // name empty, and the text then ends at the number.
        name = StringManager::Get("shopText_" + std::to_string(kFirstItemShopText + *item));
    }
    return name.empty() ? text : text + " (" + name + ")";
}

bool RewardDispatcher::Pay(int rewardID, int amount, const Options& options) {
    // Zero passes and is answered with true; only a negative amount stops here, before a balance
    // is touched.
    if (amount < 0) {
        engine::LogError("RewardDispatcher: content error: reward " + std::to_string(rewardID) +
                         " with the negative amount " + std::to_string(amount) + "; nothing paid");
        return false;
    }
    // The items are a range of ids, so they are taken before the switch: id 6 becomes index 2.
    // Only this branch reads throughItemBar and gifted.
    if (const std::optional<int> item = ItemIndex(rewardID)) {
        if (options.throughItemBar) {
            PlayerData::AddToItemWithBar(*item, amount, options.gifted);
        } else {
            PlayerData::AddToItem(*item, amount, options.gifted);
        }
        return true;
    }
    switch (rewardID) {
        case kDiamonds:
            PayDiamonds(amount, options);
            return true;
        case kGold:
            PayGold(amount, options);
            return true;
        case kEnergy:
            PlayerData::AddEnergy(amount);
            return true;
        default:
            engine::LogError("RewardDispatcher: content error: the reward id " + std::to_string(rewardID) +
                             " names no reward; " + std::to_string(amount) + " not paid");
            return false;
    }
}
