// The online run, the last run of `make run`, played with --online on an
// Android phone on the folder the runs before it leave (the first mission,
// the second run, the menu tour, the missions run and the gun upgrades): a
// diamond pack bought for real money through the store stand-in, the free
// diamonds' video paid once, the leaderboards shown, the privacy window read
// and accepted, a freelance prey hunt lost twice to its clock and the rating
// prompt answered high on leaving its results page. What the folder's
// history decides comes as that history says: the sign-in prompt in its
// sessions, answered with a sign-in; a running starter pack, shown from its
// banner and bought for real money; the rating prompt once three sessions
// are counted and two missions played. After the runs before it the rating
// prompt comes and the other two do not; the same script on that folder
// three starts later with a starter pack running (what a boss win starts)
// brings all three. Each expected value is read from the tables, the store
// catalogue, the record and the log.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/lib/game_program.h"
#include "app/lib/program_options.h"
#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/base/wall_clock.h"
#include "engine/sdk/android_bridge.h"
#include "engine/sdk/games_services.h"
#include "game/data/text_file.h"
#include "game/economy/economy_tuning.h"
#include "game/services/login.h"
#include "game/services/privacy_policy.h"
#include "tests/app/program_run_test.h"
#include "tests/app/script_run_test.h"

namespace online_run_testing {

namespace fs = std::filesystem;

using script_runs::CountLines;
using script_runs::Delivery;
using script_runs::DeliveryOf;
using script_runs::IntCell;
using script_runs::NumberAfter;
using script_runs::OfferGoods;
using script_runs::ShippedRow;
using script_runs::ShippedRowWhere;
using script_runs::TableRow;

using script_runs::kOnlineRunSeconds;
constexpr int kGamesThisRun = 2;  // the hunt and its retry
constexpr int kStarterPack = 1;   // the offer table's row and the container's history entry

nlohmann::json Record() {
    return nlohmann::json::parse(engine::Prefs::GetString("FullSnapShot"));
}

// A shipped text document as JSON.
nlohmann::json ShippedJson(const char* name) {
    return nlohmann::json::parse(ReadTextFile(fs::path(HUNT_SOURCE_DIR "/content") / name));
}

// A value of the shipped tuning table: its row's second cell.
int ShippedTuning(const std::string& key) {
    std::istringstream lines(ReadTextFile(HUNT_SOURCE_DIR "/content/Raw/modificators-and.txt"));
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(key + '\t')) return std::stoi(line.substr(key.size() + 1));
    }
    ADD_FAILURE() << "no tuning value " << key;
    return 0;
}

// The store catalogue's price of a store product of the in-app table ("<id>_<variant>").
std::optional<double> CataloguePrice(const std::string& product) {
    const size_t split = product.rfind('_');
    const TableRow iap = ShippedRowWhere("iaps", "", product.substr(0, split));
    if (iap.at("shop_item_id_var") != product.substr(split + 1)) return std::nullopt;
    const nlohmann::json catalogue = ShippedJson("store-catalogue.json");
    for (const nlohmann::json& entry : catalogue["products"])
        if (entry.value("storeSpecificId", "") == iap.at("bundle")) return entry.value("price", 0.0);
    return std::nullopt;
}

class OnlineRunTest : public ProgramRunTest {
protected:
    OnlineRunTest() { engine::WallClock::SetLocalOffsetMinutes(0); }
    ~OnlineRunTest() override { engine::WallClock::UseSystemLocalOffset(); }

    // One program run of `script` on `dataDir`; the record it leaves, with
    // the stored settings still readable until the next run.
    nlohmann::json Play(const fs::path& dataDir, const fs::path& script, double seconds, bool online,
                        engine::SystemLanguage language = engine::SystemLanguage::English) {
        NewProcess();
        engine::AndroidBridge::ResetForTesting();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        log.Clear();
        hunt::ProgramOptions run;
        run.dataDir = dataDir;
        run.contentDir = HUNT_SOURCE_DIR "/content";
        run.inputScript = script;
        run.seconds = seconds;
        run.online = online;
        run.language = language;
        EXPECT_EQ(hunt::RunGame(run), 0) << script;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << script;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << script;
        return Record();
    }
    static fs::path Shipped(const char* script) { return fs::path(HUNT_SOURCE_DIR "/tests/app") / script; }

    // The folder three starts later (each opened and left at once), with the
    // starter pack that a boss win starts running from the clock's start for
    // its shipped duration: the session counts of three runs more, and an
    // offer to show.
    void LaterWithAStarterPack(const fs::path& dataDir) {
        const fs::path opened = folder.path() / "opened.txt";
        std::ofstream(opened) << "# the game opened and left\n";
        for (int start = 0; start < 3; ++start) Play(dataDir, opened, 20, false);
        nlohmann::json record = Record();
        nlohmann::json& offers = record["specialOfferContainer"];
        offers["activeOffer"] = 0;  // the starter pack
        offers["currentOfferContentID"] = kStarterPack;
        offers["activationSession"] = record["sessionCnt"];
        nlohmann::json& entry = offers["offers"][kStarterPack - 1];
        entry["status"] = 1;  // active
        // The record's dates read MM/dd/yyyy; the replay's clock starts at 2026-01-01 12:00.
        const int hours = 12 + ShippedTuning("StarterPackDuration");
        ASSERT_LT(hours, 30 * 24) << "the end stays in January";
        char end[32];
        std::snprintf(end, sizeof end, "01/%02d/2026 %02d:00:00", 1 + hours / 24, hours % 24);
        entry["startTime"] = "01/01/2026 12:00:00";
        entry["endTime"] = end;
        engine::Prefs::SetString("FullSnapShot", record.dump());
        engine::Prefs::Save();
        ASSERT_TRUE(engine::Prefs::WaitForWrites());
    }
};

TEST_F(OnlineRunTest, TheOnlineRunBuysWatchesShowsTheServicesAndAnswersWhatTheFoldersHistoryBrings) {
    const fs::path played = folder.path() / "played";
    for (size_t k = 0; k < script_runs::RunsBefore("online_run.txt"); ++k) {
        const script_runs::ChainRun& run = script_runs::kMakeRun[k];
        Play(played, Shipped(run.script), run.seconds, run.online, run.language);
    }
    ASSERT_TRUE(log.Contains("[GUN IMPORT] gun group 1 delivered level 10"))
        << "the gun upgrades are this one's start";
    const fs::path later = folder.path() / "later";
    fs::copy(played, later, fs::copy_options::recursive);

    const nlohmann::json parameters = ShippedJson("project-plugin-params-config-and.json").at("parameters");
    const int raterSessions = std::stoi(parameters["apprater_cond_gamesession"].get<std::string>());
    const int raterGames = std::stoi(parameters["apprater_cond_game_counter"].get<std::string>());
    const TableRow pack = ShippedRowWhere("shopitems", "iap_id", "modestDiamond");
    const TableRow starterPack = ShippedRow("specialoffers", kStarterPack);
    const int videoDiamonds = ShippedTuning("SliderDiamonds");

    struct Case {
        const char* name;
        fs::path dataDir;
        bool prompt;  // what the folder's history brings; checked against it below
        bool offer;
        bool rating;
    };
    const Case cases[] = {{"last of make run", played, false, false, true},
                          {"three starts later, a starter pack running", later, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.dataDir == later) LaterWithAStarterPack(later);
        // What the folder's history decides, read before the run.
        const nlohmann::json before = Record();
        const int session = engine::Prefs::GetInt(Login::kSessionKey) + 1;
        ASSERT_EQ(
            Login::IsPromptSession(session) && engine::Prefs::GetInt(Login::kPlayGameServicesLoginKey) == 0,
            c.prompt);
        ASSERT_EQ(before["specialOfferContainer"].value("activeOffer", 4) == 0, c.offer);
        ASSERT_EQ(before.value("sessionCntRater", 0) + 1 >= raterSessions && kGamesThisRun >= raterGames,
                  c.rating);
        ASSERT_EQ(engine::Prefs::GetInt(Vexmo::Other::Info::PrivacyPolicy::kAcceptedKey), 0);
        ASSERT_EQ(engine::Prefs::GetInt("Rater", 0), 0);

        const nlohmann::json after = Play(c.dataDir, Shipped("online_run.txt"), kOnlineRunSeconds, true);
        const std::vector<engine::LogEntry> story = log.Entries();

        // The run's story, in the order it is played.
        std::vector<std::string> chapters = {"[MainLoader] signed in", "[MainLoader] loading \"MenuNEW\""};
        if (c.prompt) {
            chapters.push_back("[Login] the sign-in prompt opens in session " + std::to_string(session));
            chapters.emplace_back("[Login] the player chose to sign in");
        }
        if (c.offer) {
            for (const char* step :
                 {"[SpecialOfferManager] offer 1 shown", "\"specialoffer1\" delivered",
                  "[SpecialOfferManager] offer 1 bought", "[Purchaser] \"specialoffer1_v1\""})
                chapters.emplace_back(step);
        }
        for (const char* step : {"[Global] page Main -> Shop",
                                 "[Global] page Shop -> ShopDiamonds",
                                 "\"modestDiamond\" delivered",
                                 "[Purchaser] \"modestDiamond_v1\"",
                                 "[Global] page Shop -> ShopFreeResources",
                                 "[AdManager] a rewarded video is shown",
                                 "[AdManager] the rewarded video's reward is paid",
                                 "[Global] page Shop -> Main",
                                 "[GooglePlayManager] the leaderboards are shown",
                                 "[PrivacyPolicy] the window opens",
                                 "[PrivacyPolicy] the policy is shown in",
                                 "[PrivacyPolicy] the policy is accepted",
                                 "[Global] page Gun -> Map",
                                 "[MissionSelection] launching mission ",
                                 "[GameController] play begins",
                                 "[GameController] the mission is lost",
                                 "[PostGameController] rewards credited",
                                 "[GameController] play begins",
                                 "[GameController] the mission is lost",
                                 "[PostGameController] rewards credited"})
            chapters.emplace_back(step);
        chapters.push_back(std::string("[AppRater] trigger \"show_apprater_1\": ") +
                           (c.rating ? "Ok" : "ConditionsNotSatisfied"));
        if (c.rating) {
            chapters.emplace_back("[StandardRater] the rating popup opens");
            chapters.emplace_back("[StandardRater] the player answered a high rating");
        }
        chapters.emplace_back("[LoadNextMap] loading \"MenuNEW\"");
        script_runs::ExpectStory(story, chapters);
        EXPECT_EQ(CountLines(story, "[Login] the sign-in prompt opens"), c.prompt ? 1 : 0);
        EXPECT_EQ(CountLines(story, "[SpecialOfferManager] offer"), c.offer ? 2 : 0) << "shown and bought";
        EXPECT_EQ(CountLines(story, "[StandardRater] the rating popup opens"), c.rating ? 1 : 0);
        EXPECT_EQ(CountLines(story, " delivered: "), c.offer ? 2 : 1) << "no other purchase";
        EXPECT_EQ(CountLines(story, "the rewarded video's reward is paid"), 1);
        EXPECT_EQ(CountLines(story, "[ItemsActivateHelper]"), 0) << "no boost spent by a tap or a key";

        // The diamond pack: the shop's amount, at the shop's price in the store's catalogue.
        const std::optional<Delivery> diamonds = DeliveryOf(story, "modestDiamond");
        ASSERT_TRUE(diamonds);
        EXPECT_EQ(diamonds->diamonds, IntCell(pack, "iap_item_quant"));
        EXPECT_EQ(diamonds->gold, 0);
        const std::optional<double> price = CataloguePrice("modestDiamond_v1");
        ASSERT_TRUE(price);
        EXPECT_DOUBLE_EQ(*price, std::stod(pack.at("cost_quant")));
        // The starter pack: its goods, its gun owned.
        Delivery offerGoods;
        if (c.offer) {
            const std::optional<Delivery> offer = DeliveryOf(story, "specialoffer1");
            ASSERT_TRUE(offer);
            offerGoods = OfferGoods(starterPack);
            EXPECT_EQ(offer->gold, offerGoods.gold);
            EXPECT_EQ(offer->diamonds, offerGoods.diamonds);
            ASSERT_TRUE(CataloguePrice(starterPack.at("iap_id") + "_v1"));
            const int gun =
                std::stoi(starterPack.at("iap_items").substr(0, starterPack.at("iap_items").find(';')));
            EXPECT_GE(after["ownedGuns"][static_cast<size_t>(gun - 1)].get<int>(), 1)
                << "the pack's gun is owned";
            EXPECT_EQ(after["specialOfferContainer"].value("activeOffer", -1), 4) << "no offer runs any more";
        }

        // The freelance prey hunt, lost twice to its clock: its row's time to
        // kill, its gold for a loss each time, its energy for each play.
        const std::optional<int> launched = NumberAfter(story, "[MissionSelection] launching mission ");
        ASSERT_TRUE(launched);
        const TableRow hunt = ShippedRow("freelancepreymissions", *launched);
        EXPECT_TRUE(log.Contains("freelance prey, target ")) << "a freelance prey hunt, not a tutorial's";
        EXPECT_TRUE(log.Contains(std::to_string(IntCell(hunt, "time")) + " s to kill"));
        EXPECT_EQ(CountLines(story, "[GameController] play begins"), kGamesThisRun);
        EXPECT_EQ(CountLines(story, "[GameController] the mission is lost"), kGamesThisRun);
        const std::vector<int> credited =
            script_runs::NumbersAfter(story, "[PostGameController] rewards credited: ");
        ASSERT_EQ(credited, std::vector<int>(kGamesThisRun, IntCell(hunt, "gold_fail")));
        const int spent = kGamesThisRun * IntCell(hunt, "energy_cost");
        ASSERT_GT(spent, 0);
        const int refills =
            static_cast<int>(kOnlineRunSeconds) / std::max(1, EconomyTuning::kEnergyRefillTime.Get());
        EXPECT_GE(after.value("energy", -1), before.value("energy", 0) - spent);
        EXPECT_LE(after.value("energy", -1), before.value("energy", 0) - spent + refills);
        EXPECT_EQ(after.value("gold", 0),
                  before.value("gold", 0) + offerGoods.gold + kGamesThisRun * IntCell(hunt, "gold_fail"));
        EXPECT_EQ(after.value("diamonds", 0),
                  before.value("diamonds", 0) + offerGoods.diamonds + diamonds->diamonds + videoDiamonds);
        // The pack's gun comes equipped (a gun's id is its group x 15 + its
        // step, the group one less than the owned-guns entry); without the
        // pack the upgraded gun is kept.
        const int packGunEntry =
            std::stoi(starterPack.at("iap_items").substr(0, starterPack.at("iap_items").find(';')));
        if (c.offer) {
            EXPECT_EQ(after.value("equippedGunID", 0) / script_runs::kGunsPerGroup, packGunEntry - 1);
        } else {
            EXPECT_EQ(after.value("equippedGunID", 0), before.value("equippedGunID", -1));
        }

        // The services: the leaderboards' screen once, the policy accepted,
        // the prompt's session counted and its sign-in kept, the rating kept.
        const std::vector<std::string> calls = engine::GamesServices::Calls();
        EXPECT_EQ(std::ranges::count(calls, "ShowLeaderboardUI"), 1);
        EXPECT_EQ(engine::Prefs::GetInt(Vexmo::Other::Info::PrivacyPolicy::kAcceptedKey), 1);
        EXPECT_EQ(engine::Prefs::GetInt(Login::kSessionKey), session);
        EXPECT_EQ(engine::Prefs::GetInt(Login::kPlayGameServicesLoginKey), c.prompt ? 1 : 0);
        EXPECT_EQ(engine::Prefs::GetInt("Rater", 0), c.rating ? 1 : 0);
        EXPECT_EQ(after.value("sessionCntRater", 0), before.value("sessionCntRater", 0) + 1);
    }
}

}  // namespace online_run_testing
