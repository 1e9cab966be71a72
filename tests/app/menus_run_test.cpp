// The menus run played from the shipped script, on the data folder the runs
// before it in `make run` leave: the gun page's arrows page to the next gun
// and back, the Map page's arrows to the next tier and back, where the Map
// page's play button launches the next main contract, won and paid as its
// row says; then the options: the look sensitivity dragged and stored, music
// and sound switched off and stored; the shot rebound in the rebind window
// and stored; online, unlimited energy bought in the shop, which the top bar
// shows with its plus button off. The next start finds music and sound off
// and switches them on again, and its bounties page shows each card's bar at
// the stored progress.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/prefs.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/core/world.h"
#include "game/core/global.h"
#include "game/economy/bounty_item_element.h"
#include "game/economy/bounty_items_controller.h"
#include "game/ui/widgets/bar_mask.h"
#include "tests/app/program_process.h"
#include "tests/app/script_run_test.h"

namespace {

using namespace script_runs::reading;

using MenusRunTest = script_runs::ScriptRunTest;

constexpr double kNextStartSeconds = 30;

// What the bounties page shows while it is open: each card's bounty and its
// bar's fill (0 empty, 1 full), as of the last frame on the page; claimed
// cards show their opened block instead of a bar and are left out.
class BountyBars final : public hunt::FrameObserver {
public:
    void BeforeFrame() override {}
    void AfterFrame() override {
        if (Global::ActivePage() != Global::MenuPages::Bounties) return;
        auto* page = engine::FindObjectOfType<BountyItemsController>();
        if (page == nullptr) return;
        shown.clear();
        for (int i = 0; const BountyItemElement* card = page->Card(i); ++i) {
            const BarMask* bar = card->barMask.Get();
            if (bar != nullptr && !card->IsClaimedSaved())
                shown[card->key] = {bar->actualValue, card->Quantity()};
        }
    }

    struct Bar {
        float fill = 0;
        int quantity = 0;
    };
    std::map<std::string, Bar> shown;
};

TEST_F(MenusRunTest, TheArrowsPageGunsAndTiersThePlayButtonsContractIsWonAndTheOptionsSetSoundAndLookSpeed) {
    const nlohmann::json before = PlayRunsBefore("menus_run.txt");
    ASSERT_TRUE(before.value("musicEnabled", false) && before.value("soundEnabled", false));
    ASSERT_EQ(before.value("latestTier", 0), 1) << "the tier the next arrow leads past";
    const int contract = before.value("latestMissionUnlockedID", 0);
    const script_runs::TableRow row = ShippedRow("normalmissions", contract);
    ASSERT_EQ(IntCell(row, "map_group_id"), 1) << "the next contract is a tier-1 one";
    const int energy = before.value("energy", 0);
    ASSERT_GE(energy, IntCell(row, "energy_cost")) << "the launch can be paid";

    const nlohmann::json after = Play("menus_run.txt", script_runs::kMenusRunSeconds, true);
    const std::vector<engine::LogEntry> story = log.Entries();
    const std::vector<int> guns = NumbersAfter(story, "[GUN SELECTION] gun group ");
    ASSERT_EQ(guns.size(), 2u);
    EXPECT_EQ(guns[1], guns[0] - 1) << "the right arrow's gun, then the left arrow's back";
    script_runs::ExpectStory(story,
                             {
                                 // The bounty the underwater run readied starts the bounty track.
                                 "[TutorialNotifierHelper] cloud \"tutorial_9\" at position 10",
                                 "[Global] page Main -> Gun",
                                 "[GUN SELECTION] gun group ",
                                 "[GUN SELECTION] gun group ",
                                 "[Global] page Gun -> Map",
                                 "[MissionSelection] tier 2 shown: ",
                                 "[MissionSelection] tier 1 shown: ",
                                 "[MissionSelection] launching mission " + std::to_string(contract) + " on ",
                                 "[GameController] play begins: mission " + std::to_string(contract),
                                 "[Enemy] enemy " + row.at("enemy_id") + " \"",
                                 "[GameController] the mission is won",
                                 "[PostGameController] rewards credited: ",
                                 "[Global] page PostGame -> Map",
                                 "[Global] page Gun -> Main",
                                 "[PopupHelper] options shown",
                                 "[SensitivityManager] \"Sensitivity\" set to ",
                                 "[SwitchButton] music off",
                                 "[SwitchButton] sound off",
                                 "[PopupHelper] popup closed",
                                 "[InputRebindWindow] shown",
                                 "[InputRebindWindow] Shoot bound to JoystickButton5",
                                 "[InputRebindWindow] closed",
                                 "[Global] page Shop -> ShopEnergy",
                                 "[EnergyUnlimited] \"EnergyUnlimitedMark\" shown",
                                 "[DisableButtonUnlimitedEnergy] \"EnergyPlus\" off",
                                 "[ShopController] \"unlimitedEnergy\" delivered: ",
                                 "[Purchaser] \"unlimitedEnergy_v1\" ",
                                 "[Global] page Shop -> Main",
                             });
    // The slider's last report is what the look reads.
    const std::vector<engine::LogEntry> looks = [&story] {
        std::vector<engine::LogEntry> found;
        for (const engine::LogEntry& entry : story)
            if (entry.text.find("[SensitivityManager] ") != std::string::npos) found.push_back(entry);
        return found;
    }();
    ASSERT_FALSE(looks.empty());
    const float stored = engine::Prefs::GetFloat("Sensitivity", -1);
    EXPECT_NE(looks.back().text.find(engine::Format("{0:0.00}", stored)), std::string::npos) << stored;
    EXPECT_GT(stored, 0.5f) << "dragged right of the middle";
    EXPECT_FALSE(after.value("musicEnabled", true));
    EXPECT_FALSE(after.value("soundEnabled", true));
    // The script touches the Map page's play button and no mode: the one
    // launch is the play button's, of the contract open when tier 1 is shown.
    EXPECT_EQ(CountLines(story, "[MissionSelection] launching mission "), 1);
    EXPECT_EQ(CountLines(story, "[GameController] the mission is won"), 1);
    EXPECT_TRUE(log.Contains("(main contract): energy " + std::to_string(energy) + " -> " +
                             std::to_string(energy - IntCell(row, "energy_cost"))));
    EXPECT_EQ(NumberAfter(story, "(objective "), IntCell(row, "gold_success"));
    const std::optional<int> credited = NumberAfter(story, "rewards credited: ");
    ASSERT_TRUE(credited);
    EXPECT_EQ(after.value("gold", -1), before.value("gold", -2) + *credited)
        << "paging and the energy cost no gold";
    EXPECT_EQ(after.value("xp", -1), before.value("xp", -2) + IntCell(row, "xp_success"));
    EXPECT_EQ(after.value("latestMissionUnlockedID", 0), contract + 1) << "the win opens the next contract";
    EXPECT_EQ(CountLines(story, "[ShopController] \"unlimitedEnergy\" delivered"), 1);
    // The rebound shot is in the stored bindings (JoystickButton5 is key code 335).
    const auto shootKeys = [](const nlohmann::json& record) {
        const nlohmann::json pads = record.value("padConfigurations", nlohmann::json::object());
        if (pads.empty()) return std::vector<int>{};
        return nlohmann::json::parse(pads.begin()->get<std::string>()).value("shootKeys", std::vector<int>{});
    };
    constexpr int kJoystickButton5 = 335;
    const std::vector<int> rebound = shootKeys(after);
    EXPECT_NE(std::find(rebound.begin(), rebound.end(), kJoystickButton5), rebound.end());
    const std::vector<int> earlier = shootKeys(before);
    EXPECT_EQ(std::find(earlier.begin(), earlier.end(), kJoystickButton5), earlier.end());
    EXPECT_FALSE(before.value("unlimitedEnergy", true));
    EXPECT_TRUE(after.value("unlimitedEnergy", false));

    // The next start reads them off, and the switches turn them on again.
    BountyBars bounties;
    const nlohmann::json next = Play("menus_run_next_start.txt", kNextStartSeconds, false, &bounties);
    script_runs::ExpectStory(
        log.Entries(), {"[PopupHelper] options shown", "[SwitchButton] music on", "[SwitchButton] sound on"});
    EXPECT_EQ(CountLines(log.Entries(), "[SwitchButton] "), 2) << "each switch pressed once";
    EXPECT_TRUE(next.value("musicEnabled", false));
    EXPECT_TRUE(next.value("soundEnabled", false));
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("Sensitivity", -1), stored) << "the look speed kept";
    script_runs::ExpectStory(log.Entries(), {"[EnergyUnlimited] \"EnergyUnlimitedMark\" shown",
                                             "[DisableButtonUnlimitedEnergy] \"EnergyPlus\" off"});

    // The bounties page's cards: each bar at its stored progress of the
    // card's quantity, full and no more past it.
    script_runs::ExpectStory(log.Entries(),
                             {"[Global] page Main -> Bounties", "[Global] page Bounties -> Main"});
    ASSERT_FALSE(bounties.shown.empty()) << "the page's cards were seen";
    int partway = 0;
    for (const auto& [key, bar] : bounties.shown) {
        SCOPED_TRACE(key);
        const int progress = next["bountiesData"][key].value("progress", 0);
        const float expected =
            std::min(1.0f, static_cast<float>(progress) / static_cast<float>(bar.quantity));
        EXPECT_NEAR(bar.fill, expected, 1e-5f);
        partway += expected > 0 && expected < 1;
    }
    EXPECT_GT(partway, 0) << "the runs leave a bounty part of the way";
}

// The contract's win hangs on one head shot at a walking target: two programs
// started on copies of the same folder, at once, write the same log and the
// same record byte for byte.
TEST_F(MenusRunTest, TwoPlaysOnTheSameFolderWriteTheSameLogAndRecord) {
    namespace fs = std::filesystem;
    PlayRunsBefore("menus_run.txt");
    std::array<pid_t, 2> runs{};
    const auto runFolder = [this](size_t i) { return folder.path() / ("run" + std::to_string(i)); };
    for (size_t i = 0; i < runs.size(); ++i) {
        fs::create_directories(runFolder(i));
        fs::copy(options.dataDir, runFolder(i) / "data", fs::copy_options::recursive);
        std::ostringstream seconds;
        seconds << script_runs::kMenusRunSeconds;
        runs[i] = app_testing::StartProgram(
            {"--content", options.contentDir.string(), "--data-dir", (runFolder(i) / "data").string(),
             "--seconds", seconds.str(), "--online", "--input", HUNT_SOURCE_DIR "/tests/app/menus_run.txt"},
            runFolder(i) / "log.txt");
        ASSERT_GT(runs[i], 0) << "started " << HUNT_PROGRAM;
    }
    for (const pid_t pid : runs) EXPECT_EQ(app_testing::WaitForProgram(pid).exitCode, 0);
    // The closing line names each run's own data folder.
    const auto logOf = [&](size_t i) {
        std::string text = app_testing::ReadFile(runFolder(i) / "log.txt");
        const std::string data = (runFolder(i) / "data").string();
        if (const size_t at = text.find(data); at != std::string::npos) text.replace(at, data.size(), "DATA");
        return text;
    };
    const auto recordOf = [&](size_t i) {
        return app_testing::ReadFile(runFolder(i) / "data" / engine::Prefs::kFileName);
    };
    ASSERT_NE(logOf(0).find("[GameController] the mission is won"), std::string::npos) << logOf(0);
    EXPECT_EQ(logOf(1), logOf(0));
    ASSERT_FALSE(recordOf(0).empty());
    EXPECT_EQ(recordOf(1), recordOf(0));
}

}  // namespace
