// The game's advert manager: its parameters, its listeners on the game's
// advert moments, the one-callback rule of a watched advert, what a watched
// video pays, and the content the manager reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/sdk/android_bridge.h"
#include "game/ads/ad_config_handler.h"
#include "game/ads/ad_manager_handler.h"
#include "game/ads/mock_ad.h"
#include "game/ads/mock_ad_setter.h"
#include "game/data/game_data_holder.h"
#include "game/data/modificators_manager.h"
#include "game/data/parameter_manager.h"
#include "game/data/player_data.h"
#include "game/economy/free_resource_amounts.h"
#include "game/economy/shop_free_res_item.h"
#include "game/economy/shop_item_data.h"
#include "game/mission/game_controller.h"
#include "tests/ads/ad_manager_test_support.h"
#include "tests/data/data_test_support.h"
#include "tests/data/prefs_test_support.h"

namespace {

using ads_testing::AdManagerTest;
using ads_testing::ConfigText;
using Vexmo::ProjectModificators::ModificatorsManager;
using Vexmo::ProjectPluginParameters::ParameterManager;

// The manager runs here against the mock back end: Loaded() starts it and lets the mock's adverts
// load, AskForVideo plays the shop and CloseShown plays the player. A paid video appends its name
// to `paid`, so a test sees both who was paid and how often. The reward tests further down leave
// the manager out and call the payer directly on a saved state, and the last test checks that the
// shipped content has the keys that both paths read.
class GameAdManagerTest : public AdManagerTest {
protected:
    // Started, online, the initial requests made and the mock's loads (3 s of real time) in.
    AdManager& Loaded(const ConfigText& config = {}) {
        // The start fills AdParameters, so the fixture's own connectivity answer has to go in
        // after it.
        AdManager& manager = Started(config);
        AdParameters::current.isConnected = [this] { return online; };
        // The parameters delay the initial requests, so without this call nothing would be queued
        // and no advert would load.
        manager.StartDelayedRequests();
        // The queue works on one request at a time: two loads of 3 s with a pause of about 1 s
        // between them take about 7 s, so 10 s cover both the interstitial and the video.
        engine.RunSeconds(10);
        // The cast gives null if the manager chose another back end, and CloseShown uses the
        // pointer without testing it.
        mock = dynamic_cast<MockAdSetter*>(manager.AdSetter());
        return manager;
    }
    // A screen asks for a video paying into `paid` under `name`.
    void AskForVideo(const std::string& name) {
        // True means that a listener took the request, not that a video came on screen: an offline
        // request passes here as well. The name is captured by copy because the payment comes
        // after this function has returned.
        ASSERT_TRUE(ShopFreeResItem::PlayRewardedVideo([this, name] { paid.push_back(name); }));
    }
    // The player closes the advert on screen as its buttons do: the close reported, the advert gone.
    void CloseShown(bool result) {
        std::vector<MockAd*> shown = engine::FindObjectsOfType<MockAd>();
        ASSERT_FALSE(shown.empty());
        // With several adverts open only the last one found is closed, so two open videos need two
        // calls.
        MockAd& ad = *shown.back();
        // The report reads the id from the advert, so it has to come before the advert is
        // destroyed; after that the reference is dangling.
        mock->AdClosed(ad.adId, result);
        engine::DestroyImmediate(ad.gameObject());
        engine.RunFrame();
    }
    // The advert's kind is not checked, so call this only when the advert to close is a video.
    void CloseVideo(bool rewarded) { CloseShown(rewarded); }
    [[nodiscard]] static size_t MockAdsShown() { return engine::FindObjectsOfType<MockAd>().size(); }

    // The connectivity lambda reads this at the time of the call, so a test can go offline and
    // back without a new start.
    bool online = true;
    MockAdSetter* mock = nullptr;
    // Names stay in the order of payment and duplicates are kept, so a double payment shows up as
    // a second entry.
    std::vector<std::string> paid;
};

// The values are compared with the project parameters and not with literals, so a change of
// content does not break the test.
TEST_F(GameAdManagerTest, InitFillsTheLibrarysParametersFromTheProjectParameters) {
    Started();
    const ParameterManager& project = ParameterManager::Instance();
    const AdParameters& in = AdParameters::current;
    EXPECT_EQ(in.appId, project.Get("ads_admob_fs_app_id"));
    EXPECT_EQ(in.entryInterstitialAdUnitId, project.Get("ads_admob_fs_entry"));
    EXPECT_EQ(in.ingameInterstitialAdUnitId, project.Get("ads_admob_fs_ingame"));
    EXPECT_EQ(in.rewardedVideoAdUnitId, project.Get("ads_admob_fs_video"));
    EXPECT_EQ(in.ageTagConfigUrl, project.Get("ad_tag_url"));
    EXPECT_TRUE(in.phoneBannerAdUnitId.empty());
    EXPECT_TRUE(in.delayInitialRequests);
    EXPECT_EQ(in.applicationContentRating, "E");
    EXPECT_FALSE(in.debugAdsEnabled);
}

// Leaves out one key per round and expects Init to throw before it marks the manager initialised
// or subscribes to the game's events. A half-configured manager would otherwise react to advert
// moments.
TEST_F(GameAdManagerTest, EveryProjectParameterIsRequired) {
    const char* const keys[] = {"ads_admob_fs_entry", "ads_admob_fs_ingame", "ads_admob_fs_video",
                                "ads_admob_fs_app_id", "ad_tag_url"};
    for (const char* missing : keys) {
        SCOPED_TRACE(missing);
        Fresh();
        const data_testing::Folders folders;
        // The text of this file selects the parameter set: "tst" leads to the file with "-tst" in
        // its name, written below.
        folders.Resource("project-plugin-params-current.txt", "tst");
        std::string json = R"({"parameters": {)";
        for (const char* key : keys) {
            // Comparing as string_view compares the text and not the pointers. The first key
            // written gets no comma because the text still ends in a brace: with
            // "ads_admob_fs_entry" missing, that is "ads_admob_fs_ingame", and the three after it
            // are preceded by one.
            if (std::string_view(key) != missing)
                json += std::string(json.back() == '{' ? "" : ", ") + "\"" + key + "\": \"x\"";
        }
        folders.Resource("project-plugin-params-config-tst.json", json + "}}");
        AdManager& manager = *AdManager::Instance();
        EXPECT_THROW(manager.Init(), std::out_of_range);
        EXPECT_FALSE(manager.initialized);
        EXPECT_FALSE(GameController::TryShowInterstitial) << "no listener without the parameters";
        // The manager object outlives the failed Init, so it is removed before the next round
        // starts afresh.
        engine::DestroyImmediate(manager.gameObject());
    }
}

// The events are static and outlive the manager, so its destroy step has to take the listeners
// out; a later advert moment would otherwise reach a destroyed object.
TEST_F(GameAdManagerTest, TheListenersComeWithInitAndGoWithTheDestroyStep) {
    EXPECT_FALSE(GameController::TryShowInterstitial);
    AdManager& manager = Started();
    EXPECT_TRUE(GameController::TryShowInterstitial);
    EXPECT_TRUE(ShopFreeResItem::ShowAdVideo);
    engine::DestroyImmediate(manager.gameObject());
    EXPECT_FALSE(GameController::TryShowInterstitial);
    EXPECT_FALSE(ShopFreeResItem::ShowAdVideo);
    EXPECT_EQ(AdManager::Instance(), nullptr) << "the game's destroy step also marks the shutdown";
}

// The reward event holds one callback: a new request replaces the one before, and the reward
// empties it. Here "first" is replaced by "second", the first close pays "second", and the next
// close finds nothing left to pay.
TEST_F(GameAdManagerTest, OfTwoVideoRequestsBeforeARewardOnlyTheSecondPaysOnce) {
    Loaded();
    ASSERT_NE(mock, nullptr);
    ASSERT_TRUE(AdManager::Instance()->IsRewardedVideoReady());
    AskForVideo("first");
    AskForVideo("second");
    EXPECT_TRUE(paid.empty()) << "nothing before the reward";
    // The second request is not refused while the first video is open, so both adverts are on
    // screen.
    ASSERT_EQ(MockAdsShown(), 2U);
    CloseVideo(true);
    EXPECT_EQ(paid, std::vector<std::string>{"second"});
    CloseVideo(true);
    EXPECT_EQ(paid, std::vector<std::string>{"second"}) << "a second reward report pays nothing";
}

// An unrewarded close keeps the video's callback waiting, so the next advert has to displace it.
// Otherwise closing an interstitial would pay for a video that was not watched to its reward.
TEST_F(GameAdManagerTest, AVideoClosedWithoutARewardNeverPaysForALaterAdvert) {
    ConfigText config;
    // One counted gameplay is then enough for the first interstitial.
    config.firstCounter = 1;
    AdManager& manager = Loaded(config);
    AskForVideo("unrewarded");
    CloseVideo(false);
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(AdManager::RewardedVideoReceivedRewardEvent) << "still waiting for a reward";

    manager.IncreaseGameplayCounter();
    ASSERT_TRUE(manager.CanShowInGameInterstitial(AdManager::ShowTriggerName));
    // The advert moment carries no callback, and this empty one takes the place of the video's.
    GameController::TryShowInterstitial.Fire(nullptr);
    EXPECT_EQ(MockAdsShown(), 1U);
    // The close reports success on purpose, because that is the result that would pay a callback
    // left over from the video.
    CloseShown(true);
    EXPECT_TRUE(paid.empty()) << "the interstitial's empty callback replaced the video's";
    EXPECT_FALSE(AdManager::RewardedVideoReceivedRewardEvent);
    EXPECT_FALSE(AdManager::InterstitialDismissedEvent);
    EXPECT_FALSE(AdManager::InterstitialWatched);
    EXPECT_TRUE(manager.ConfigHandler()->firstGameInterstitialShown);
}

// The run's log tells when an advert came on screen and when a video paid:
// one line each, none for a video closed early or a request that shows nothing.
TEST_F(GameAdManagerTest, TheLogSaysOnceWhenAnAdvertIsShownAndWhenAVideoPays) {
    ConfigText config;
    config.firstCounter = 1;
    AdManager& manager = Loaded(config);
    // The capture starts after the loads, so the check for warnings and errors at the end covers
    // the adverts alone and not the start-up.
    engine::LogCapture log;
    // Counts entries equal to the whole text with its prefix; a line that merely contains the
    // words does not count.
    const auto lines = [&log](std::string_view text) {
        int count = 0;
        for (const engine::LogEntry& entry : log.Entries())
            count += entry.text == "[AdManager] " + std::string(text) ? 1 : 0;
        return count;
    };
    AskForVideo("closed early");
    CloseVideo(false);
    EXPECT_EQ(lines("a rewarded video is shown"), 1);
    EXPECT_EQ(lines("the rewarded video's reward is paid"), 0);
    engine.RunSeconds(10);  // the next video loads
    AskForVideo("watched");
    CloseVideo(true);
    EXPECT_EQ(lines("a rewarded video is shown"), 2);
    EXPECT_EQ(lines("the rewarded video's reward is paid"), 1);
    EXPECT_EQ(paid, std::vector<std::string>{"watched"});

    // The gameplay counter is still 0 and the first threshold is 1, so this request is turned down
    // without a log line.
    GameController::TryShowInterstitial.Fire(nullptr);
    EXPECT_EQ(lines("the in-game interstitial is shown"), 0) << "no gameplay counted yet";
    manager.IncreaseGameplayCounter();
    GameController::TryShowInterstitial.Fire(nullptr);
    ASSERT_EQ(MockAdsShown(), 1U);
    CloseShown(true);
    EXPECT_EQ(lines("the in-game interstitial is shown"), 1);
    EXPECT_EQ(lines("the rewarded video's reward is paid"), 1);
    // An early close and a request turned down by the counter are normal events and must not be
    // reported as problems.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
}

// A dropped request is not kept for later: its callback must not pay when the connection returns
// or the next video loads.
TEST_F(GameAdManagerTest, OfflineOrNotReadyVideoRequestsAreDropped) {
    Loaded();
    online = false;
    AskForVideo("offline");
    EXPECT_EQ(MockAdsShown(), 0U);
    online = true;
    // The offline request did not use up the loaded video, so this one can be shown at once.
    AskForVideo("shown");
    CloseVideo(false);
    AskForVideo("nothing loaded");  // the closed video's replacement is not in yet
    EXPECT_EQ(MockAdsShown(), 0U);
    // By now the replacement has had time to load, and the requests dropped earlier still pay
    // nothing.
    engine.RunSeconds(10);
    EXPECT_TRUE(paid.empty());
}

// The editor has no connectivity plugin to ask: its mock back end must be
// able to show what it loaded when the machine is online.
TEST_F(GameAdManagerTest, TheConnectivityTestAsksThePluginOnAndroidAndTheEngineElsewhere) {
    struct Case {
        const char* name;
        engine::RuntimePlatform platform;
    };
    const Case cases[] = {{"the editor", engine::RuntimePlatform::LinuxEditor},
                          {"an Android phone", engine::RuntimePlatform::Android}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(c.platform);
        // The bridge's call record is shared between rounds, so it is emptied before the start;
        // only this round's calls then count.
        engine::AndroidBridge::ClearCalls();
        Started();
        // Both answers are tried, since a test that returned a fixed value would pass with one of
        // them.
        for (const bool reachable : {true, false}) {
            Online(reachable);
            EXPECT_EQ(AdParameters::current.isConnected(), reachable);
        }
        const std::vector<std::string> calls = engine::AndroidBridge::CallTexts();
        // One comparison covers both platforms: on Android a matching call must be found, in the
        // editor there must be none.
        EXPECT_EQ(std::ranges::any_of(calls,
                                      [](const std::string& call) {
                                          return call.find("isConnected()") != std::string::npos;
                                      }),
                  c.platform == engine::RuntimePlatform::Android);
        engine::DestroyImmediate(AdManager::Instance()->gameObject());
    }
    // This part avoids Loaded(), which would replace the connectivity function; the video has to
    // pass the manager's own test here.
    Fresh();
    Online(true);
    AdManager& manager = Started();
    manager.StartDelayedRequests();
    engine.RunSeconds(10);
    AskForVideo("the editor's video");
    EXPECT_EQ(MockAdsShown(), 1U) << "the mock's loaded video shows in the editor";
}

TEST_F(GameAdManagerTest, AnInterstitialNeedsTheInGameTrigger) {
    ConfigText config;
    // The game asks with the in-game trigger, which is not in this list, so the request is
    // refused.
    config.showTriggers = R"(["trigger_other"])";
    AdManager& manager = Loaded(config);
    manager.IncreaseGameplayCounter();
    GameController::TryShowInterstitial.Fire(nullptr);
    EXPECT_EQ(MockAdsShown(), 0U);
    // A refused request must not use up the first-show state, which decides which threshold
    // applies next.
    EXPECT_FALSE(manager.ConfigHandler()->firstGameInterstitialShown);
}

TEST_F(GameAdManagerTest, EachGameplayCountsOnceOnTheGameplayCounters) {
    AdManager& manager = Started();
    AdConfigHandler& handler = *manager.ConfigHandler();
    // The test compares with the earlier value, so it does not rely on the counter starting at
    // zero.
    const int before = handler.GetCounterValue("gameplay");
    manager.IncreaseGameplayCounter();
    manager.IncreaseGameplayCounter();
    EXPECT_EQ(handler.GetCounterValue("gameplay"), before + 2);
}

// Works on a loaded player record with no manager or advert on screen, because the payer's methods
// are static and change PlayerData directly.
class VideoRewardTest : public prefs_testing::SavedStateTest {
protected:
    VideoRewardTest() {
        PlayerInMenu();
        LoadFresh();
        // Energy is cleared after the load, so the load cannot put another amount back.
        PlayerData::SetEnergy(0);
    }
};

// Ids 1 and 3 to 6 pay the given amount, id 7 ignores it and takes the energy from the map, and
// ids without a reward change nothing. On map 3 the key "Tier3" holds 4, so id 7 pays 4 although
// 99 is passed.
TEST_F(VideoRewardTest, EachRewardIdPaysItsOwnThing) {
    struct Case {
        const char* name;
        int rewardId, amount;
        int diamonds, gold, energy;
        std::vector<int> items;
    };
    // The shipped tuning: "shareOrVideoEnergy_Tier1" 2 .. "Tier6" 7; the record is on map 3.
    const Case cases[] = {
        {"diamonds", 1, 10, 10, 0, 0, {0, 0, 0}},
        {"nothing for 2", 2, 10, 0, 0, 0, {0, 0, 0}},
        {"gold", 3, 250, 0, 250, 0, {0, 0, 0}},
        {"power recharger", 4, 2, 0, 0, 0, {2, 0, 0}},
        {"stun", 5, 2, 0, 0, 0, {0, 2, 0}},
        {"crystal bullet", 6, 1, 0, 0, 0, {0, 0, 1}},
        {"energy of the map, not the amount", 7, 99, 0, 0, 4, {0, 0, 0}},
        {"unknown id", 8, 10, 0, 0, 0, {0, 0, 0}},
        {"zero", 0, 10, 0, 0, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewards add to what the player has, so the record is reset for each case and the totals
        // afterwards equal the payment.
        PlayerData::prefs().latestTier = 3;
        PlayerData::SetDiamonds(0, false);
        PlayerData::SetGold(0, false);
        PlayerData::SetEnergy(0);
        for (int i = 0; i < 3; ++i) PlayerData::SetItem(i, 0);
        AdManagerHandler::HandleVideoReward(c.rewardId, c.amount);
        EXPECT_EQ(PlayerData::diamonds(), c.diamonds);
        EXPECT_EQ(PlayerData::gold(), c.gold);
        EXPECT_EQ(PlayerData::energy(), c.energy);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((std::vector<int>{PlayerData::GetItem(0), PlayerData::GetItem(1), PlayerData::GetItem(2)}),
                  c.items);
    }
}

// The map number is held within tiers 1 to 6 before the key is built. Map 0 reads tier 1 and pays
// 2, map 5 reads tier 5 and pays 6, and map 100 reads tier 6 and pays 7.
TEST_F(VideoRewardTest, TheEnergyFollowsTheLastUnlockedMapWithinTheDeclaredTiers) {
    struct Case {
        int map, energy;
    };
    for (const Case& c : {Case{0, 2}, Case{1, 2}, Case{5, 6}, Case{6, 7}, Case{100, 7}}) {
        SCOPED_TRACE(c.map);
        PlayerData::prefs().latestTier = c.map;
        EXPECT_EQ(AdManagerHandler::VideoEnergy(), c.energy);
    }
}

TEST_F(VideoRewardTest, AMissingOrBadTierKeyPaysItsDefault) {
    // A downloaded table without the tier-2 key and with a tier-3 text that is no number.
    const std::filesystem::path table =
        std::filesystem::temp_directory_path() / "ads-video-energy-tuning.txt";
    {
        // The stream lives only in this block, so the text is written out and the file closed
        // before the table is loaded.
        std::ofstream out(table, std::ios::binary);
        out << "key\tval\tval2\tval3\nTuning key\tValue\t\t\nshareOrVideoEnergy_Tier3\tlots\t\t";
    }
    ModificatorsManager::LoadLocalConfig(table);
    std::filesystem::remove(table);
    // Capturing starts after the load, so only messages from reading the keys are counted.
    engine::LogCapture log;
    PlayerData::prefs().latestTier = 2;
    EXPECT_EQ(AdManagerHandler::VideoEnergy(), 3);
    // The second read gives the same default, 3 for tier 2, but must not add a second report.
    EXPECT_EQ(AdManagerHandler::VideoEnergy(), 3);
    PlayerData::prefs().latestTier = 3;
    // The text "lots" cannot be read as a number, so tier 3 falls back to its default of 4.
    EXPECT_EQ(AdManagerHandler::VideoEnergy(), 4);
    PlayerData::SetEnergy(0);
    AdManagerHandler::HandleVideoReward(7, 1);
    EXPECT_EQ(PlayerData::energy(), 4) << "the watched video still pays";
    int reports = 0;
    for (const engine::LogEntry& entry : log.Entries())
        reports += entry.text.find("shareOrVideoEnergy_Tier2") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reports, 1) << "logged once";
}

// The shop's energy card and the video it stands for read one declaration of
// the tier keys: the same amount on maps 1 to 5, the same default where the
// downloaded table lacks a key, and that key reported once however many
// readers ask.
TEST_F(VideoRewardTest, TheShopsEnergyCardAndTheVideoReadOneDeclarationOfTheTiers) {
    const std::filesystem::path table = std::filesystem::temp_directory_path() / "ads-energy-card-tuning.txt";
    {
        std::ofstream out(table, std::ios::binary);
        // Only tier 4 is in the table, and its 11 lies far from the defaults around it, so a
        // reader that missed the table would be noticed.
        out << "key\tval\tval2\tval3\nTuning key\tValue\t\t\nshareOrVideoEnergy_Tier4\t11\t\t";
    }
    ModificatorsManager::LoadLocalConfig(table);
    std::filesystem::remove(table);
    engine::LogCapture log;
    ShopItemData card;
    card.type = ShopItemTypes::FreeResources;
    // Type and row are enough to make this the energy card; the amounts come from the tier keys.
    card.order = FreeResourceAmounts::kFreeEnergyRow;
    struct Case {
        const char* name;
        int map, energy;
    };
    const Case cases[] = {
        {"a missing key pays its default", 2, 3},
        {"the downloaded value", 4, 11},
        {"the last shop tier", 5, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData::prefs().latestTier = c.map;
        EXPECT_EQ(FreeResourceAmounts::FirstAmount(card), c.energy);
        PlayerData::SetEnergy(0);
        // The amount 1 is ignored for reward 7, so card and video can agree only by reading the
        // same tier.
        AdManagerHandler::HandleVideoReward(7, 1);
        EXPECT_EQ(PlayerData::energy(), c.energy);
    }
    // The missing tier 2 key has been read by both the card and the payer at this point, so two
    // separate declarations would show up as two reports.
    int reports = 0;
    for (const engine::LogEntry& entry : log.Entries())
        reports += entry.text.find("shareOrVideoEnergy_Tier2") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reports, 1) << "one declaration, one report";
}

// A shop card's video pays through the video's payer and logs what it paid;
// a card whose row names no reward, or a negative amount, pays nothing and
// says so.
TEST_F(VideoRewardTest, ACardsVideoPaysThroughTheVideosPayerOrNothingForABadRow) {
    struct Case {
        const char* name;
        int order, reward, amount, map;
        bool paid;
        int diamonds, energy;
        const char* logged;
    };
    // The energy row shows that the log gives what was really paid: the card says 99, map 6 reads
    // tier 6, and the line reports 7. A refused card logs the row's own figures instead.
    const Case cases[] = {
        {"diamonds at the row's amount", 7, 1, 25, 2, true, 25, 0, "card 7 paid: 25 of reward 1"},
        {"energy of the map, past the shop's tiers", 3, 7, 99, 6, true, 0, 7, "card 3 paid: 7 of reward 7"},
        {"no reward id", 7, 2, 25, 2, false, 0, 0, "card 7 pays 25 of reward 2; nothing paid"},
        {"a negative amount", 7, 1, -4, 2, false, 0, 0, "card 7 pays -4 of reward 1; nothing paid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData::prefs().latestTier = c.map;
        PlayerData::SetDiamonds(0, false);
        PlayerData::SetEnergy(0);
        ShopItemData card;
        card.type = ShopItemTypes::FreeResources;
        card.order = c.order;
        // Ids and amounts are parallel lists, so both get one entry for the single reward.
        card.shopItemPurchaseItemIDs = std::vector<int>{c.reward};
        card.shopItemPurchaseItemAmount = std::vector<int>{c.amount};
        engine::LogCapture log;
        EXPECT_EQ(FreeResourceAmounts::PayVideoReward(card), c.paid);
        EXPECT_EQ(PlayerData::diamonds(), c.diamonds);
        EXPECT_EQ(PlayerData::energy(), c.energy);
        EXPECT_TRUE(log.Contains(c.logged));
        // A new capture per case starts from zero: a refusal logs exactly one error and a payment
        // none.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.paid ? 0 : 1);
    }
}

// Uses no fixture, so it resets the shared advert state itself, before and after, and leaves
// nothing behind for other tests.
TEST(AdsPackTest, TheShippedContentHoldsWhatTheAdvertManagerReads) {
    ads_testing::ResetAdsStatics();
    // The root is set before the shared tables are asked for, so they read the shipped content.
    engine::Resources::SetContentRoot(content::DefaultContentFolder());
    const ParameterManager& project = ParameterManager::Instance();
    for (const char* key : {"ads_admob_fs_entry", "ads_admob_fs_ingame", "ads_admob_fs_video",
                            "ads_admob_fs_app_id", "ad_tag_url"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(project.Get(key).empty());
    }
    const ModificatorsManager& tuning = ModificatorsManager::Instance();
    // These six tiers are the whole range the energy lookup can reach. A missing key would not
    // stop the payment but silently replace the tuned amount by a default, apart from a log line.
    for (int tier = 1; tier <= 6; ++tier) {
        const std::string key = "shareOrVideoEnergy_Tier" + std::to_string(tier);
        SCOPED_TRACE(key);
        EXPECT_NE(tuning.Find(key), nullptr);
    }
    ads_testing::ResetAdsStatics();
}

}  // namespace
