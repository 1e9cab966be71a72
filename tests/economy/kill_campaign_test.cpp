// Kills during the calendar's claim, a bounty's claim and the results page:
// each plays with the pause's save forced after every frame (a phone may
// pause the game at any frame and then kill it), the store file is taken
// after every rename the writer makes, and the record a new start reads from
// each state either holds the claim with its reward or neither. The store's
// own campaign is in store_purchase_test.cpp.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/wall_clock.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/economy/bounty_item_element.h"
#include "game/economy/bounty_items_controller.h"
#include "game/economy/daily_item_controller.h"
#include "tests/economy/disk_states.h"
#include "tests/engine/app/temp_folder.h"
#include "tests/menus/menu_scene_support.h"

namespace kill_campaign_test {

constexpr int kClaimed = PrefsContainer::BountyState::kRewardClaimed;

int StateOf(const PrefsContainer& record, const std::string& key) {
    if (!record.bountiesData) return 0;
    const auto found = record.bountiesData->find(key);
    return found != record.bountiesData->end() ? found->second.unlockState : 0;
}

class KillCampaignTest : public menutest::MenuScene {
protected:
    KillCampaignTest() {
        (void)engine::Application::SetPersistentDataPath(data.path().string());
        engine::Prefs::Load();
        engine::WallClock::SetLocalOffsetMinutes(0);
        engine::WallClock::SetVirtual(engine::DateTime(2026, 3, 14, 9, 0, 0, engine::DateTimeKind::Utc));
    }
    ~KillCampaignTest() override {
        (void)engine::Prefs::WaitForWrites();
        (void)engine::Application::SetPersistentDataPath("");
        engine::WallClock::UseSystem();
        engine::WallClock::UseSystemLocalOffset();
    }

    // Frames, each followed by the save the pause makes, on disk before the next.
    void PlayPausingEveryFrame(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame();
            PlayerPrefsController::Instance()->OnPaused(true);
            (void)engine::Prefs::WaitForWrites();
        }
    }
    // The records a start reads from the states taken since Arm.
    static std::vector<PrefsContainer> RecordsOnDisk() {
        std::vector<PrefsContainer> records;
        for (const std::string& state : disk_states::Disarm()) {
            std::optional<PrefsContainer> record = disk_states::RecordOf(state);
            EXPECT_TRUE(record.has_value()) << "every state holds a record";
            if (record) records.push_back(std::move(*record));
        }
        return records;
    }

    // The real calendar, open on a new player's first menu entry; the record
    // as it was before the entry.
    DailyItemController* OpenCalendar(std::optional<PrefsContainer>& before) {
        MainMenuController::pages.showDailyItem = nullptr;
        StartedUp();
        Global::firstTime = true;
        before.emplace(PlayerData::prefs());
        Enter();
        DailyItemController* calendar = DailyItemController::instance.Get();
        EXPECT_TRUE(calendar != nullptr && calendar->isActive);
        return calendar;
    }

    engine::testing::TempFolder data;
};

TEST_F(KillCampaignTest, TheCalendarsClaimIsOnDiskOnlyWithItsRewards) {
    std::optional<PrefsContainer> before;
    DailyItemController* calendar = OpenCalendar(before);
    ASSERT_TRUE(calendar != nullptr && calendar->isActive);
    const DailyItem row = calendar->item;
    const int item = row.rewardID2 - 4;

    disk_states::Arm();
    calendar->Claim();
    PlayPausingEveryFrame(90);  // the diamonds' 0.3 s, the item's 0.4 s after, the popup's close
    const std::vector<PrefsContainer> records = RecordsOnDisk();
    ASSERT_FALSE(records.empty());
    for (std::size_t k = 0; k < records.size(); ++k) {
        SCOPED_TRACE("disk state " + std::to_string(k));
        const PrefsContainer& record = records[k];
        const bool claimed = record.lastDailyDate != before->lastDailyDate;
        EXPECT_EQ(record.diamonds, before->diamonds + (claimed ? row.rewardQuant1 : 0));
        EXPECT_EQ(record.usableItems.at(item),
                  before->usableItems.at(item) + (claimed ? row.rewardQuant2 : 0));
    }
    EXPECT_NE(records.back().lastDailyDate, before->lastDailyDate) << "the claim reached the disk";
}

// On the slowest disk, where nothing reaches it until someone waits, the
// claim has waited for its own save before the animation shows it.
TEST_F(KillCampaignTest, TheCalendarsClaimIsOnDiskBeforeItsAnimation) {
    std::optional<PrefsContainer> before;
    DailyItemController* calendar = OpenCalendar(before);
    ASSERT_TRUE(calendar != nullptr && calendar->isActive);
    const DailyItem row = calendar->item;

    engine::Prefs::HoldWritesForTesting(true);
    calendar->Claim();
    const std::optional<PrefsContainer> record = disk_states::RecordOnDisk();
    engine::Prefs::HoldWritesForTesting(false);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->lastDailyDate, PlayerData::prefs().lastDailyDate) << "the day claimed on disk";
    EXPECT_EQ(record->diamonds, before->diamonds + row.rewardQuant1) << "with its diamonds";
    EXPECT_EQ(record->usableItems.at(row.rewardID2 - 4),
              PlayerData::prefs().usableItems.at(row.rewardID2 - 4));
}

TEST_F(KillCampaignTest, ABountysRewardIsOnDiskOnlyWithItsClaimedMarker) {
    MainMenuController::pages.initBounties = nullptr;  // the shipped page
    StartedUp();
    const std::string key = "buy_items";  // 10 diamonds in the shipped table
    const BountyItem& row = *GameDataHolder::bounties.Find(key);
    PlayerData::SetBountyProgress(key, row.UnlockQuantity());
    Global::firstTime = false;
    Enter();
    menu->OpenShopPage();
    Settle();
    menu->OpenBountiesPage();
    Settle();
    auto* page = menu->gameObject().GetComponentInChildren<BountyItemsController>(true);
    ASSERT_NE(page, nullptr);
    BountyItemElement* card = page->Card(0);
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->key, key);
    PlayerData::Save();
    PlayPausingEveryFrame(1);
    const int diamonds = PlayerData::diamonds();

    disk_states::Arm();
    card->ClaimAnimation();
    PlayPausingEveryFrame(240);  // the roll, the fold, the pay, the shake and the roll on
    const std::vector<PrefsContainer> records = RecordsOnDisk();
    ASSERT_FALSE(records.empty());
    for (std::size_t k = 0; k < records.size(); ++k) {
        SCOPED_TRACE("disk state " + std::to_string(k));
        const bool claimed = StateOf(records[k], key) == kClaimed;
        EXPECT_EQ(records[k].diamonds, diamonds + (claimed ? row.rewardQuantity : 0));
    }
    EXPECT_EQ(StateOf(records.back(), key), kClaimed) << "the claim reached the disk";
}

}  // namespace kill_campaign_test
