// Purchases after the store's run count ("store-runs.txt") is lost: the run
// must not name its transactions as an earlier run did, or the game takes a
// new purchase for one the record already handled and confirms it without
// paying. The shop's two packs are bought online (the gun page's script up
// to the packs) on what the first two runs leave, the count is deleted and
// the packs bought again. The disk after every rename of the writer holds a
// pack's goods exactly when it holds its transaction as handled, and a
// restart killed between the two, with the count lost once more, pays both.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/prefs.h"
#include "game/data/text_file.h"
#include "tests/app/script_run_test.h"

namespace {

namespace fs = std::filesystem;
using script_runs::CountLines;
using script_runs::Delivery;
using script_runs::DeliveryOf;

constexpr double kShopSeconds = 40;

nlohmann::json LostCountRecordOf(const std::string& store) {
    return nlohmann::json::parse(nlohmann::json::parse(store)["FullSnapShot"]["value"].get<std::string>());
}

class LostRunCountTest : public script_runs::ScriptRunTest {
protected:
    // The gun page's script up to its packs, back on the main page.
    fs::path ShopScript() {
        std::istringstream lines(ReadTextFile(fs::path(HUNT_SOURCE_DIR "/tests/app/gun_upgrades.txt")));
        std::ostringstream script;
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line[0] != '#' && std::stod(line) >= 39) break;
            script << line << '\n';
        }
        const fs::path path = folder.path() / "shop.txt";
        std::ofstream(path) << script.str();
        return path;
    }
    [[nodiscard]] fs::path StoreFile() const { return options.dataDir / engine::Prefs::kFileName; }
    [[nodiscard]] fs::path CountFile() const { return options.dataDir / "store-runs.txt"; }
};

// The record's goods as `before` plus the packs whose transactions it handled
// beyond `before`'s, in the order they are bought.
void ExpectGoodsMatchHandled(const nlohmann::json& record, const nlohmann::json& before,
                             const std::vector<Delivery>& packs) {
    const size_t handled = record["handledTransactions"].size() - before["handledTransactions"].size();
    ASSERT_LE(handled, packs.size());
    Delivery owed;
    for (size_t k = 0; k < handled; ++k) {
        owed.gold += packs[k].gold;
        owed.diamonds += packs[k].diamonds;
    }
    EXPECT_EQ(record.value("gold", 0), before.value("gold", 0) + owed.gold) << handled << " handled";
    EXPECT_EQ(record.value("diamonds", 0), before.value("diamonds", 0) + owed.diamonds)
        << handled << " handled";
}

TEST_F(LostRunCountTest, PurchasesAfterTheCountIsLostArePaidAndAKillBetweenThemLosesNothing) {
    (void)Play("first_mission.txt", script_runs::kFirstRunSeconds);
    (void)Play("second_run.txt", script_runs::kSecondRunSeconds);
    const fs::path shop = ShopScript();
    const nlohmann::json first = Play(shop, kShopSeconds, true);
    const std::vector<engine::LogEntry> firstStory = log.Entries();
    const std::optional<Delivery> gold = DeliveryOf(firstStory, "megaGold");
    const std::optional<Delivery> diamonds = DeliveryOf(firstStory, "diamond");
    ASSERT_TRUE(gold && diamonds) << "the script buys both packs";
    const std::vector<Delivery> packs{*gold, *diamonds};
    ASSERT_EQ(first["handledTransactions"].size(), 2u);

    fs::remove(CountFile());
    const nlohmann::json before = LostCountRecordOf(ReadTextFile(StoreFile()));
    std::vector<std::string> disks;
    engine::Prefs::HoldWritesForTesting(true);
    engine::Prefs::SetRenameObserverForTesting(
        [&disks](const fs::path& file) { disks.push_back(ReadTextFile(file)); });
    const nlohmann::json after = Play(shop, kShopSeconds, true);
    engine::Prefs::SetRenameObserverForTesting({});
    engine::Prefs::HoldWritesForTesting(false);

    EXPECT_EQ(CountLines(log.Entries(), "was granted before"), 0) << "no new purchase taken for an old one";
    EXPECT_EQ(CountLines(log.Entries(), "\" delivered: gold "), 2);
    ASSERT_EQ(after["handledTransactions"].size(), 4u);
    for (const auto& name : after["handledTransactions"]) {
        const std::string text = name.get<std::string>();
        EXPECT_EQ(std::count(after["handledTransactions"].begin(), after["handledTransactions"].end(), name),
                  1)
            << text;
    }
    ExpectGoodsMatchHandled(after, before, packs);

    // Killed after any rename of that run.
    const std::string* between = nullptr;
    for (size_t k = 0; k < disks.size(); ++k) {
        SCOPED_TRACE("the disk after rename " + std::to_string(k + 1));
        const nlohmann::json record = LostCountRecordOf(disks[k]);
        ExpectGoodsMatchHandled(record, before, packs);
        if (record["handledTransactions"].size() == before["handledTransactions"].size() + 1)
            between = &disks[k];
    }
    ASSERT_NE(between, nullptr) << "a disk between the two packs";

    // The kill between the two packs, and the count lost again: the next
    // run's two purchases are both paid on what that disk kept.
    std::ofstream(StoreFile(), std::ios::binary) << *between;
    fs::remove(CountFile());
    const nlohmann::json kept = LostCountRecordOf(*between);
    const nlohmann::json again = Play(shop, kShopSeconds, true);
    EXPECT_EQ(CountLines(log.Entries(), "was granted before"), 0);
    EXPECT_EQ(again["handledTransactions"].size(), kept["handledTransactions"].size() + 2);
    EXPECT_EQ(again.value("gold", 0), kept.value("gold", 0) + gold->gold + diamonds->gold);
    EXPECT_EQ(again.value("diamonds", 0), kept.value("diamonds", 0) + gold->diamonds + diamonds->diamonds);
}

}  // namespace
