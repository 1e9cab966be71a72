// The whole of `make run` on one data folder, with the Makefile's options for
// each run (checked against the Makefile's lines): every run ends well, with no warning or error, tells its
// main story, and the record the last one leaves holds what the chain built. The runs' own tests check each
// story step by step on the folder it expects; this one checks that each still plays that story in the
// chain's order.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "game/data/text_file.h"
#include "game/services/privacy_policy.h"
#include "tests/app/script_run_test.h"

namespace {

using script_runs::kMakeRun;
using script_runs::kMakeRunRuns;
using MakeRunTest = script_runs::ScriptRunTest;

// Each run's main story, a chapter or two, in the chain's order.
const std::vector<std::string> kStories[] = {
    {"[GameController] the mission is won", "[PostGameController] rewards credited: "},
    {"[GameController] the mission is won", "[Global] page PostGame -> Map"},
    {"[AdManager] the rewarded video's reward is paid", "[Bounties] bounty buy_items claimed"},
    {"[QTEManager] the QTE is won", "[QTEManager] the QTE is lost"},
    {"[GunUpgradeHelper] upgrade shown: gun ", "[GUN IMPORT] gun group 1 delivered level 10"},
    {"[PrivacyPolicy] the policy is accepted", "[StandardRater] the player answered a high rating"},
    {"[BossLoader] the boss presentation begins", "[GameController] the mission is won"},
    {"[QTEManager] the QTE is won", "[SpecialOfferManager] offer 1 bought",
     "[TutorialManager] step 320 -> 340", "[GameController] the mission is won"},
    {"[LoadNextMap] loading \"MapUnderwater\"", "[GameController] the mission is won"},
    {"[GameController] the mission is lost", "[PopupHelper] popup \"ExitPopup",
     "[GameController] the mission is won"},
    {"[MissionSelection] tier 2 shown: ", "[MissionSelection] tier 1 shown: ",
     "[GameController] the mission is won"},
};
static_assert(std::size(kStories) == kMakeRunRuns, "a story for each run of the chain");

// The Makefile's run lines ("NAME_ARGS = --data-dir $(RUN_DATA) ..."), in the order they are written.
[[nodiscard]] std::vector<std::string> MakefileRunLines() {
    std::istringstream lines(ReadTextFile(HUNT_SOURCE_DIR "/Makefile"));
    std::vector<std::string> runs;
    for (std::string line; std::getline(lines, line);)
        if (line.find("_ARGS = --data-dir $(RUN_DATA) ") != std::string::npos) runs.push_back(line + ' ');
    return runs;
}

TEST_F(MakeRunTest, TheChainPlaysTheMakefilesRunsWithTheirOptions) {
    const std::vector<std::string> lines = MakefileRunLines();
    ASSERT_EQ(lines.size(), kMakeRunRuns);
    for (size_t k = 0; k < kMakeRunRuns; ++k) {
        const script_runs::ChainRun& run = kMakeRun[k];
        SCOPED_TRACE(lines[k]);
        std::ostringstream seconds;
        seconds << " --seconds " << run.seconds << ' ';
        EXPECT_NE(lines[k].find(seconds.str()), std::string::npos);
        EXPECT_NE(lines[k].find(std::string(" --input tests/app/") + run.script + ' '), std::string::npos);
        EXPECT_EQ(lines[k].find(" --online ") != std::string::npos, run.online);
        EXPECT_EQ(lines[k].find(" --language German ") != std::string::npos,
                  run.language == engine::SystemLanguage::German);
    }
}

// The README tells the chain as the Makefile plays it: every count of its runs
// in words, and each run's script in the chain's order.
TEST(MakeRunReadmeTest, TheReadmeCountsAndNamesTheMakefilesRuns) {
    constexpr const char* kNumbers[] = {"zero",   "one",      "two",      "three",   "four",   "five",
                                        "six",    "seven",    "eight",    "nine",    "ten",    "eleven",
                                        "twelve", "thirteen", "fourteen", "fifteen", "sixteen"};
    ASSERT_LT(kMakeRunRuns, std::size(kNumbers));
    const std::string readme = ReadTextFile(HUNT_SOURCE_DIR "/README.md");
    // The phrases that count the chain: the commands, the story, its wall time and the tests' table.
    const std::regex count(
        R"(plays the ([a-z]+) shipped runs|emptied first\), ([a-z]+) runs in this order|the ([a-z]+) took about|the ([a-z]+) runs of `make run`)");
    int counts = 0;
    for (auto match = std::sregex_iterator(readme.begin(), readme.end(), count);
         match != std::sregex_iterator(); ++match) {
        std::string word;
        for (std::size_t group = 1; group < match->size(); ++group)
            if ((*match)[group].matched) word = (*match)[group].str();
        const auto number = std::find(std::begin(kNumbers), std::end(kNumbers), word);
        if (number == std::end(kNumbers)) continue;
        SCOPED_TRACE(match->str());
        EXPECT_EQ(static_cast<std::size_t>(number - std::begin(kNumbers)), kMakeRunRuns);
        ++counts;
    }
    EXPECT_EQ(counts, 4)
        << "the commands, the story of make run, its wall time and the tests' table count the runs";

    // The story of make run names each script once, in the chain's order.
    const std::size_t story = readme.find("`make run` plays the game round");
    ASSERT_NE(story, std::string::npos);
    std::size_t at = story;
    for (std::size_t k = 0; k < kMakeRunRuns; ++k) {
        SCOPED_TRACE(kMakeRun[k].script);
        const std::size_t next = readme.find(std::string("`tests/app/") + kMakeRun[k].script + '`', at);
        ASSERT_NE(next, std::string::npos) << "missing, or out of the chain's order";
        at = next;
    }
}

// Where each run of make run ends: the first mission's run on its results
// page, the missions run inside a respawned hunt, the others in the menu.
constexpr const char* kWhere[kMakeRunRuns] = {
    "on the results page of the mission on \"Map1Harbor\"",  // first_mission.txt
    "not in a mission, in \"MenuNEW\"",                      // second_run.txt
    "not in a mission, in \"MenuNEW\"",                      // menu_tour.txt
    "inside the mission on \"Map1Harbor\"",                  // missions_run.txt
    "not in a mission, in \"MenuNEW\"",                      // gun_upgrades.txt
    "not in a mission, in \"MenuNEW\"",                      // online_run.txt
    "not in a mission, in \"MenuNEW\"",                      // boss_run.txt
    "not in a mission, in \"MenuNEW\"",                      // daily_run.txt
    "not in a mission, in \"MenuNEW\"",                      // underwater_run.txt
    "not in a mission, in \"MenuNEW\"",                      // retry_run.txt
    "not in a mission, in \"MenuNEW\"",                      // menus_run.txt
};

// Each folder a run leaves is kept for the tests of the later runs (when
// CTest gives a place), as long as every run so far has passed.
TEST_F(MakeRunTest, EveryRunOfMakeRunPlaysItsStoryOnTheFolderTheOneBeforeLeaves) {
    const std::optional<script_runs::ChainFolders> kept = script_runs::ChainFolders::FromEnvironment();
    if (kept) kept->Clear();
    nlohmann::json record;
    std::optional<int> upgradedGun;
    for (size_t k = 0; k < kMakeRunRuns; ++k) {
        SCOPED_TRACE(kMakeRun[k].script);
        record = Play(kMakeRun[k]);  // exit 0, no warning, no error
        if (kept && !HasFailure()) kept->Keep(k, options.dataDir, record);
        const std::vector<engine::LogEntry> story = log.Entries();
        script_runs::ExpectStory(story, kStories[k]);
        // Where the run ends, taken before the quit step takes the scene down.
        std::string where;  // the line before "stored in"
        for (size_t i = 1; i < story.size(); ++i) {
            if (story[i].text.rfind("[hunt] end of run: stored in ", 0) == 0) where = story[i - 1].text;
        }
        EXPECT_EQ(where, std::string("[hunt] end of run: ") + kWhere[k]);
        if (k == 4) {
            const std::vector<int> shown =
                script_runs::NumbersAfter(story, "[GunUpgradeHelper] upgrade shown: gun ");
            if (!shown.empty()) upgradedGun = shown.back();
        }
    }

    // What the chain built: the upgraded gun kept at its level and the
    // starter pack's gun equipped (a gun's id is its group x 15 + its level,
    // the pack's gun entry one more than its group), the policy accepted, the
    // rating given, and the runs' purchases each handled once.
    ASSERT_TRUE(upgradedGun);
    EXPECT_EQ(
        record["ownedGuns"].at(static_cast<size_t>(*upgradedGun / script_runs::kGunsPerGroup)).get<int>(),
        *upgradedGun % script_runs::kGunsPerGroup);
    const std::string packItems = script_runs::ShippedRow("specialoffers", 1).at("iap_items");
    EXPECT_EQ(record.value("equippedGunID", 0) / script_runs::kGunsPerGroup,
              std::stoi(packItems.substr(0, packItems.find(';'))) - 1);
    EXPECT_EQ(engine::Prefs::GetInt(Vexmo::Other::Info::PrivacyPolicy::kAcceptedKey), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Rater", 0), 1);
    EXPECT_EQ(record.value("totalQteWon", 0), 2) << "the missions run's raptor and the daily run's boss";
    const std::vector<std::string> handled = record.value("handledTransactions", std::vector<std::string>{});
    EXPECT_EQ(handled.size(), 5u) << "the gun upgrades' two packs, the online run's one, the daily run's "
                                     "offer and the menus run's unlimited energy";
    EXPECT_EQ(std::set<std::string>(handled.begin(), handled.end()).size(), handled.size());
}

}  // namespace
