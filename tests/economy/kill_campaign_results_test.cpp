// Kills during a results page, in the campaign of kill_campaign_test.cpp: the
// page played to its end or skipped at any clip event, the pause's save
// forced after every frame and the store file taken after every rename. Every
// state a new start can read holds the mission's gold with its experience or
// neither, never twice; the launch's save lock is gone once the page ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "game/menus/menus_tuning.h"
#include "game/menus/post_game_bonuses.h"
#include "game/menus/post_game_controller.h"
#include "tests/economy/disk_states.h"
#include "tests/engine/app/temp_folder.h"
#include "tests/menus/results_page_support.h"
#include "tests/mission/mission_scene.h"

namespace kill_campaign_results_test {

using results_page_testing::kClipEvents;

class ResultsKillCampaignTest : public missiontest::MissionScene {
protected:
    ResultsKillCampaignTest() {
        (void)engine::Application::SetPersistentDataPath(data.path().string());
        engine::Prefs::Load();
        GameDataHolder::LoadGuns();
        GameDataHolder::playerRanks.Add(1, PlayerRank{1, 0, 0, 1, 0, 5, 0});
        GameDataHolder::playerRanks.Add(2, PlayerRank{2, 1000, 1000, 1, 0, 5, 0});
        page = &results_page_testing::PlaceResultsPage(*mission, *controller);
        Arm(1, 1, HitBoxType::Any);
        mission->thisMission.goldSuccess = 100;
        mission->thisMission.xpSuccess = 30;
    }
    ~ResultsKillCampaignTest() override {
        (void)engine::Prefs::WaitForWrites();
        (void)engine::Application::SetPersistentDataPath("");
    }

    // Seconds of frames, each followed by the save the pause makes, on disk before the next.
    void PlayPausingEveryFrame(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
            Run(1.0 / 60);
            PlayerPrefsController::Instance()->OnPaused(true);
            (void)engine::Prefs::WaitForWrites();
        }
    }

    PostGameController* page = nullptr;
    engine::testing::TempFolder data;
};

TEST_F(ResultsKillCampaignTest, AResultsPageIsOnDiskWithItsWholeRewardOrWithout) {
    struct Case {
        const char* name;
        int eventsBeforeSkip;  // 7: the whole clip
    };
    const Case cases[] = {{"played to its end", 7},
                          {"skipped before the first clip event", 0},
                          {"skipped after the first clip event", 1},
                          {"skipped after the organ count-ups", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefsController::Instance()->QuickSavePrefs();
        const PrefsContainer before = PlayerData::prefs();
        PlayerPrefsController::saveLock = true;  // as the launch leaves it
        GameStatusHolder::levelCompleted = true;
        GameStatusHolder::gameStatus = GameStatus::Postgame;

        disk_states::Arm();
        bool completed = false;
        page->PreAnimationInit([&completed] { completed = true; });
        for (int frame = 0; frame < 30 && !completed; ++frame) PlayPausingEveryFrame(1.0 / 60);
        ASSERT_TRUE(completed);
        page->RunPostGameAnimation();
        for (int i = 0; i < c.eventsBeforeSkip; ++i) {
            page->CallMethod(kClipEvents[i]);
            PlayPausingEveryFrame(0.3);
        }
        if (c.eventsBeforeSkip < 7) Global::onBackAction.Fire();
        PlayPausingEveryFrame(2);
        EXPECT_TRUE(page->CanProceed());
        EXPECT_FALSE(PlayerPrefsController::saveLock) << "later menu saves are not held back";

        const int gold = PlayerData::gold() - before.gold;
        const int xp = PlayerData::prefs().xp - before.xp;
        ASSERT_GT(gold, 0);
        const std::vector<std::string> states = disk_states::Disarm();
        ASSERT_FALSE(states.empty());
        for (std::size_t k = 0; k < states.size(); ++k) {
            SCOPED_TRACE("disk state " + std::to_string(k));
            const std::optional<PrefsContainer> record = disk_states::RecordOf(states[k]);
            ASSERT_TRUE(record.has_value());
            const bool paid = record->gold != before.gold;
            EXPECT_EQ(record->gold, before.gold + (paid ? gold : 0)) << "the whole reward or none";
            EXPECT_EQ(record->xp, before.xp + (paid ? xp : 0)) << "with its experience";
        }
        EXPECT_EQ(disk_states::RecordOf(states.back())->gold, before.gold + gold) << "paid on disk";
        page->TryGoToMenu();
        PlayPausingEveryFrame(0.5);
    }
}

// On the slowest disk, where nothing reaches it until someone waits, the
// credit has waited for its own save in the frame it was made, before the
// page shows anything of it.
TEST_F(ResultsKillCampaignTest, TheCreditIsOnDiskInTheFrameItIsMade) {
    PlayerPrefsController::Instance()->QuickSavePrefs();
    (void)engine::Prefs::WaitForWrites();
    const PrefsContainer before = PlayerData::prefs();
    PlayerPrefsController::saveLock = true;  // as the launch leaves it
    GameStatusHolder::levelCompleted = true;
    GameStatusHolder::gameStatus = GameStatus::Postgame;

    engine::Prefs::HoldWritesForTesting(true);
    bool completed = false;
    page->PreAnimationInit([&completed] { completed = true; });
    for (int frame = 0; frame < 30 && !page->addedItem; ++frame) Run(1.0 / 60);
    ASSERT_TRUE(page->addedItem) << "credited";
    const std::optional<PrefsContainer> record = disk_states::RecordOnDisk();
    engine::Prefs::HoldWritesForTesting(false);
    ASSERT_TRUE(record.has_value());
    ASSERT_GT(PlayerData::gold(), before.gold);
    EXPECT_EQ(record->gold, PlayerData::gold()) << "the gold on disk";
    EXPECT_EQ(record->xp, PlayerData::prefs().xp) << "with the experience";
    for (int frame = 0; frame < 30 && !completed; ++frame) Run(1.0 / 60);
    page->RunPostGameAnimation();
    Global::onBackAction.Fire();
    Run(2);
    page->TryGoToMenu();
    Run(0.5);
}

}  // namespace kill_campaign_results_test
