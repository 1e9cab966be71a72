// The new-tier run played from the shipped script, on the data folder the
// runs before the menus run in `make run` leave, with tier 1's first five
// bosses counted won (the chain wins the first two): the sixth boss, won by
// heart shots, opens tier 2; back on the Map page, still on tier 1, the
// new-tier hint points along the right arrow, which shines until its tap
// shows tier 2 and completes the new tier's lesson, and the left arrow brings
// back tier 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "game/core/global.h"
#include "game/menus/mission_selection_controller.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/widgets/pagination_button.h"
#include "game/ui/widgets/pulse.h"
#include "tests/app/script_run_test.h"

namespace {

using namespace script_runs::reading;

using NewTierRunTest = script_runs::ScriptRunTest;

constexpr double kNewTierRunSeconds = 296;
constexpr int kBossesPerTier = 6;
constexpr const char* kUnlockedNewMap = "2";  // the tutorial event, as stored

// The stored record with every boss of tier 1 but the last counted won; the
// record it now holds.
nlohmann::json OpenTheTiersLastBoss(const std::filesystem::path& dataDir) {
    return script_runs::EditStoredRecord(
        dataDir, [](nlohmann::json& record) { record["latestBossUnlockedID"] = kBossesPerTier; });
}

// Whether the Map page's next arrow shines, each time that changes while the
// page is open (the first entry is how the first visit finds it), and
// whether the new tier's lesson stands completed at the run's last frame.
class NextArrowShine final : public hunt::FrameObserver {
public:
    void BeforeFrame() override {}
    void AfterFrame() override {
        lessonDone = TutorialManager::IsEventCompleted(TutorialEvent::CompletedNewMapTut);
        if (Global::ActivePage() != Global::MenuPages::Map) return;
        const PaginationButton* next = MissionSelectionController::nextBtn.Get();
        const Pulse* shine = next != nullptr ? next->pulse.Get() : nullptr;
        if (shine == nullptr) return;
        if (changes.empty() || changes.back() != shine->enabled()) changes.push_back(shine->enabled());
    }

    std::vector<bool> changes;
    bool lessonDone = false;
};

[[nodiscard]] bool HoldsEvent(const nlohmann::json& record, const std::string& event) {
    std::istringstream events(record.value("tutorialEvents", ""));
    for (std::string held; std::getline(events, held, ';');)
        if (held == event) return true;
    return false;
}

TEST_F(NewTierRunTest, TheTiersLastBossOpensTheNextTierWhichTheMapPagesHintLeadsTo) {
    PlayRunsBefore("menus_run.txt");
    const nlohmann::json before = OpenTheTiersLastBoss(options.dataDir);
    ASSERT_EQ(before.value("latestTier", 0), 1);
    ASSERT_FALSE(HoldsEvent(before, kUnlockedNewMap)) << "no tier opened yet";
    const TableRow boss = ShippedRow("bossmissions", kBossesPerTier);
    ASSERT_EQ(IntCell(boss, "map_group_id"), 1) << "the sixth boss is tier 1's last";

    NextArrowShine arrow;
    const nlohmann::json after = Play("new_tier_run.txt", kNewTierRunSeconds, false, &arrow);
    const std::vector<engine::LogEntry> story = log.Entries();
    const std::string sixth = std::to_string(kBossesPerTier);
    script_runs::ExpectStory(story, {
                                        "[MissionSelection] launching mission " + sixth + " on ",
                                        "[BossLoader] boss " + sixth + " of 6: enemy " + boss.at("enemy_id"),
                                        "[GameController] play begins: mission " + sixth,
                                        "killed by a heart shot",
                                        "[GameController] the mission is won",
                                        "[PostGameController] rewards credited: ",
                                        "[Global] page PostGame -> Map",
                                        "[MissionSelection] new-tier hint \"tutorial_24\" shown",
                                        "[MissionSelection] new-tier hint done",
                                        "[MissionSelection] tier 2 shown: ",
                                        "[MissionSelection] tier 1 shown: ",
                                        "[Global] page Map -> Gun",
                                        "[Global] page Gun -> Main",
                                    });
    EXPECT_EQ(CountLines(story, "new-tier hint \"tutorial_24\" shown"), 1) << "not again on tier 1";
    EXPECT_EQ(CountLines(story, "new-tier hint done"), 1);
    EXPECT_EQ(CountLines(story, "tier 2 shown: "), 1);
    // The hint waits for the arrow: it ends with the tap that shows tier 2.
    const auto done = std::find_if(story.begin(), story.end(), [](const engine::LogEntry& entry) {
        return entry.text.find("new-tier hint done") != std::string::npos;
    });
    ASSERT_NE(done, story.end());
    ASSERT_NE(done + 1, story.end());
    EXPECT_NE((done + 1)->text.find("tier 2 shown: "), std::string::npos) << (done + 1)->text;
    EXPECT_EQ(arrow.changes, (std::vector<bool>{false, true, false}))
        << "dark on the way to the boss, shining from the hint to the tap";
    EXPECT_TRUE(arrow.lessonDone);
    // The hint's page changes are counted from the win to the arrow's tap:
    // the one from the results to the Map page, none of the two after it.
    EXPECT_EQ(engine::Prefs::GetInt("SWRVEactionsCounterSinceTriggered", -1), 1);

    // Every shot in the heart, from the boss's health to nothing.
    const std::vector<int> left = script_runs::HealthLeft(story, "Monolophosaurus");
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(left.back(), 0);
    EXPECT_EQ(CountLines(story, "[Weapon] shot "), CountLines(story, " in the heart at "));
    EXPECT_EQ(NumberAfter(story, "(objective "), IntCell(boss, "gold_success"));
    EXPECT_EQ(after.value("xp", -1), before.value("xp", -2) + IntCell(boss, "xp_success"));

    // The win opens tier 2 and its first contract, and marks the tier opened.
    EXPECT_EQ(after.value("latestBossUnlockedID", 0), kBossesPerTier + 1);
    EXPECT_EQ(after.value("latestTier", 0), 2);
    EXPECT_EQ(after["latestMissionsUnlocked"].at(1).get<int>(), 1);
    EXPECT_TRUE(HoldsEvent(after, kUnlockedNewMap));
}

}  // namespace
