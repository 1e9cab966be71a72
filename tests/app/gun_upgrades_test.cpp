// The gun page's upgrades played online on what the two runs before leave: a
// gold pack and a diamond pack bought through the store in the shop, then the
// equipped gun raised level by level up to its second scope import. Level 3
// is bought with diamonds, every other level with gold; the first import is
// started and skipped with diamonds, the second started, left to the clock
// while the application is away for an hour, and seen delivered when the gun
// page shows again. The stored record must hold what the tables, the store
// catalogue and the log say the run bought and spent.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/prefs.h"
#include "game/core/constants.h"
#include "game/data/text_file.h"
#include "game/economy/economy_tuning.h"
#include "game/economy/reward_dispatcher.h"
#include "game/services/notification_main.h"
#include "tests/app/script_run_test.h"

namespace {

using script_runs::CountLines;
using script_runs::IntCell;
using script_runs::NumberAfter;
using script_runs::ShippedRow;
using script_runs::ShippedRowWhere;
using script_runs::TableRow;

using script_runs::kFirstRunSeconds;
using script_runs::kGunUpgradesSeconds;
using script_runs::kSecondRunSeconds;

// What the script does: the packs it taps, the level it buys with diamonds,
// the level it ends on, and its time away.
constexpr const char* kGoldPack = "megaGold";    // the gold strip's left card at its far end
constexpr const char* kDiamondPack = "diamond";  // the diamond strip's left card
constexpr int kDiamondLevel = 3;
constexpr int kLastLevel = 10;
constexpr int kSecondsAway = 3700;

struct Pack {
    int amount = 0;
    std::string variant;  // the product the store delivers
};

// The shop row that sells `product` and the first variant the iaps table
// gives it, which the store catalogue must offer.
Pack ShippedPack(const std::string& product, int currency) {
    const TableRow shop = ShippedRowWhere("shopitems", "iap_id", product);
    EXPECT_EQ(IntCell(shop, "iap_item_id"), currency) << product;
    const TableRow iap = ShippedRowWhere("iaps", "shop_item_id", product);
    const nlohmann::json catalogue = nlohmann::json::parse(
        ReadTextFile(std::filesystem::path(HUNT_SOURCE_DIR "/content/store-catalogue.json")));
    const bool offered = std::ranges::any_of(catalogue["products"], [&](const nlohmann::json& entry) {
        return entry.value("storeSpecificId", "") == iap.at("bundle");
    });
    EXPECT_TRUE(offered) << iap.at("bundle") << " is not in the store catalogue";
    return {IntCell(shop, "iap_item_quant"), product + "_" + iap.at("shop_item_id_var")};
}

class GunUpgradesTest : public script_runs::ScriptRunTest {};

TEST_F(GunUpgradesTest, PacksBoughtInTheShopPayForLevelsAndImportsSkippedOrEndedByTheClockAway) {
    (void)Play("first_mission.txt", kFirstRunSeconds);
    const nlohmann::json before = Play("second_run.txt", kSecondRunSeconds);
    ASSERT_TRUE(log.Contains("[Global] page PostGame -> Map")) << "the second run is this one's start";
    const int startGold = before.value("gold", 0);
    const int startDiamonds = before.value("diamonds", 0);
    const int startEnergy = before.value("energy", 0);
    const int group = before.value("equippedGunID", 0) / Constants::gunUpgradeCount;
    const int startLevel = before["ownedGuns"].at(group).get<int>();
    ASSERT_GE(startLevel, 1) << "the equipped gun's group is owned";
    ASSERT_LT(startLevel, kDiamondLevel);

    const nlohmann::json after = Play("gun_upgrades.txt", kGunUpgradesSeconds, true);
    const std::vector<engine::LogEntry> story = log.Entries();
    const Pack gold = ShippedPack(kGoldPack, RewardDispatcher::kGold);
    const Pack diamonds = ShippedPack(kDiamondPack, RewardDispatcher::kDiamonds);
    const auto gunName = [](int id) { return "gun " + std::to_string(id); };
    const auto shown = [&](int id) {
        const TableRow next = ShippedRow("guns", id + 1);
        return "upgrade shown: " + gunName(id) + ", next level " +
               std::to_string(IntCell(next, "cost_quant1")) + " gold or " +
               std::to_string(IntCell(next, "cost_quant2")) + " diamonds";
    };
    const std::string groupName = "gun group " + std::to_string(group);

    // The story, in the order it is played; the prices and import times are the table's.
    std::vector<std::string> chapters = {
        "[MainLoader] loading \"MenuNEW\"",         "[Global] page Shop -> ShopGold",
        "[Purchaser] \"" + gold.variant + "\"",     "[Global] page Shop -> ShopDiamonds",
        "[Purchaser] \"" + diamonds.variant + "\"", "[Global] page Main -> Gun"};
    int goldSpent = 0;
    int diamondsSpent = 0;
    std::vector<int> imports;
    for (int level = startLevel + 1; level <= kLastLevel; ++level) {
        SCOPED_TRACE(level);
        const int id = group * Constants::gunUpgradeCount + level;
        const TableRow row = ShippedRow("guns", id);
        const bool withDiamonds = level == kDiamondLevel;
        const int price = IntCell(row, withDiamonds ? "cost_quant2" : "cost_quant1");
        (withDiamonds ? diamondsSpent : goldSpent) += price;
        chapters.push_back("[GUN SELECTION] " + gunName(id) + " bought for " + std::to_string(price) +
                           (withDiamonds ? " diamonds" : " gold"));
        const int importSeconds = IntCell(row, "upgr_time");
        if (importSeconds == 0) {
            chapters.push_back(shown(id));
            continue;
        }
        ASSERT_FALSE(withDiamonds) << "a level bought with diamonds is delivered at once";
        imports.push_back(id);
        chapters.push_back("[GUN IMPORT] " + gunName(id) + " imports for " + std::to_string(importSeconds) +
                           " s");
        const std::string delivered =
            "[GUN IMPORT] " + groupName + " delivered level " + std::to_string(level);
        if (imports.size() == 1) {
            // Skipped on the gun page at the diamond button's skip price.
            ASSERT_LT(importSeconds, kSecondsAway);
            const int skip = IntCell(row, "skip_upgr_quant");
            ASSERT_EQ(IntCell(row, "skip_upgr_item"), RewardDispatcher::kDiamonds);
            diamondsSpent += skip;
            chapters.insert(
                chapters.end(),
                {"[GUN IMPORT] import of " + groupName + " skipped for " + std::to_string(skip) + " diamonds",
                 delivered, "scope upgrade of " + groupName + " plays", shown(id)});
        } else {
            // Left to the clock: away long enough, delivered on the return,
            // shown when the gun page opens again.
            ASSERT_LT(importSeconds, kSecondsAway);
            chapters.insert(
                chapters.end(),
                {"[Global] page Gun -> Main",
                 "[Notification] reminder " + std::to_string(NotificationMain::kFullEnergyId) + " scheduled",
                 "[EnergyManager] ", "[Notification] every reminder cleared", delivered,
                 "[Global] page Main -> Gun", "scope upgrade of " + groupName + " plays", shown(id),
                 "[Global] page Gun -> Map"});
        }
    }
    ASSERT_EQ(imports.size(), 2u) << "the script's levels hold two timed imports";
    script_runs::ExpectStory(story, chapters);
    EXPECT_EQ(CountLines(story, "confirmed"), 2) << "each pack is delivered once";
    EXPECT_EQ(CountLines(story, "bought for"), kLastLevel - startLevel) << "each confirm buys once";
    EXPECT_EQ(CountLines(story, "imports for"), 2);
    EXPECT_EQ(CountLines(story, "skipped for"), 1) << "the second import is not skipped";
    EXPECT_EQ(CountLines(story, "scope upgrade of"), 2) << "each delivery is shown once";

    EXPECT_EQ(after.value("gold", 0), startGold + gold.amount - goldSpent);
    EXPECT_EQ(after.value("diamonds", 0), startDiamonds + diamonds.amount - diamondsSpent);
    EXPECT_EQ(after["ownedGuns"].at(group).get<int>(), kLastLevel);
    EXPECT_EQ(after["gunStatus"].at(group).get<int>(), 1) << "owned, no longer importing";
    EXPECT_TRUE(after["importedGunList"].empty()) << "both deliveries were shown";
    EXPECT_FALSE(engine::Prefs::HasKey("gunImportTimePrefs" + std::to_string(group)));
    EXPECT_FALSE(engine::Prefs::HasKey("gunImportDatePrefs" + std::to_string(group)));
    EXPECT_EQ(after.value("equippedGunID", 0), imports.back()) << "the upgraded gun stays equipped";
    EXPECT_EQ(after.value("lastEquippedGunID", 0), imports.back());

    // The hour away refills whole units, as many as the log says, below the maximum.
    const std::optional<int> refilled = NumberAfter(story, "[EnergyManager] ");
    ASSERT_TRUE(refilled);
    const int refill = std::max(1, EconomyTuning::kEnergyRefillTime.Get());
    EXPECT_GE(*refilled, kSecondsAway / refill);
    EXPECT_LE(*refilled, kSecondsAway / refill + 1) << "the run's own minutes count too";
    EXPECT_EQ(after.value("energy", 0), startEnergy + *refilled);
    EXPECT_LE(after.value("energy", 0), EconomyTuning::kMaximumEnergy.Get());
    EXPECT_EQ(after.value("xp", 0), before.value("xp", 0)) << "no mission played";
}

}  // namespace
