#pragma once
// Pays a reward named by the economy's reward ids, the numbering that content
// rows, offers, bounties, daily hunts and daily missions carry: 1 diamonds,
// 3 gold, 4 to 6 the usable items (item index id − 4), 7 energy; 2 is unused.
// Gold and diamonds go through the balance-change path, items through the
// item counts, energy through the energy setter, which starts or stops the
// refill timer.

#include <optional>
#include <string>
#include <string_view>

class ContentRow;

class RewardDispatcher {
public:  // the reward ids
    static constexpr int kDiamonds = 1;
    static constexpr int kGold = 3;
    static constexpr int kFirstItem = 4;  // power recharger
    static constexpr int kLastItem = 6;   // crystal bullet
    static constexpr int kEnergy = 7;

    // The usable item's index in the saved counts; none for an id that is no item.
    [[nodiscard]] static constexpr std::optional<int> ItemIndex(int rewardID) noexcept {
        if (rewardID < kFirstItem || rewardID > kLastItem) return std::nullopt;
        return rewardID - kFirstItem;
    }

    enum class Column { Optional, Required };
    // Reads a content column that must name a usable item; any other id is a
    // content error naming the table and the row. An optional column the
    // header lacks leaves the field; a required one is then an error too.
    static void ReadItemRewardID(const ContentRow& row, std::string_view column, int& field,
                                 Column presence = Column::Optional);
    // Whether Pay pays the id at all.
    [[nodiscard]] static constexpr bool IsRewardID(int rewardID) noexcept {
        return rewardID == kDiamonds || rewardID == kGold || ItemIndex(rewardID) || rewardID == kEnergy;
    }
    // Reads a content column that must name a reward Pay pays: a row whose
    // reward would pay nothing is a content error naming the table and the row.
    static void ReadRewardID(const ContentRow& row, std::string_view column, int& field);

    // An amount of a reward as the log names it: "1 of reward 5 (Stun Grenade)",
    // "50 of reward 3 (gold)"; an id that names no reward goes without a name.
    [[nodiscard]] static std::string LogText(int rewardID, int amount);

public:
    struct Options {
        bool throughItemBar = true;  // items are shown counting up on the item bar
        bool onTopBar = true;        // gold and diamonds count up on the top bar when one is shown
        bool sendUserData = true;    // the balance user attribute follows a gold or diamond reward
        bool gifted = true;          // an item not counted as bought
    };

    // Pays amount of the reward; the id's save request follows. An id that
    // names no reward, or a negative amount, is a content error: logged, and
    // nothing is paid. Answers whether it paid.
    static bool Pay(int rewardID, int amount, const Options& options);
    static bool Pay(int rewardID, int amount) { return Pay(rewardID, amount, Options{}); }

    RewardDispatcher() = delete;
};
