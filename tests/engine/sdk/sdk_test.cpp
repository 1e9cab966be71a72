/*
 * Checks the settings and the pump shared by the SDK services: which services answer under given
 * settings, what a reset restores or discards, and the order in which posted work runs. The
 * settings test sends a request to four services, runs one frame and compares the collected flags
 * with a table row. The other tests look at pending answers, the disk space value and the pump
 * itself. A reset separates the table's rows, so no row inherits settings from the one before.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/disk_space.h"
#include "engine/sdk/games_services.h"
#include "engine/sdk/interstitial_ad.h"
#include "engine/sdk/mobile_ads.h"
#include "engine/sdk/offer_wall.h"
#include "engine/sdk/sdk_pump.h"
#include "engine/sdk/store.h"
#include "tests/engine/sdk/sdk_fixture.h"

namespace enginetest {
namespace {

using engine::Sdk;
using engine::SdkSettings;

// What each service answers after a frame, under the current settings.
struct Answers {
    bool adLoaded = false;
    bool signedIn = false;
    bool storeReady = false;
    bool offerWallConnected = false;
    // Compares all four flags, so a row also fails when a service it did not switch on answers.
    bool operator==(const Answers&) const = default;
};

// Only success sets the flag; a failed initialisation leaves it false, the same as no answer at
// all.
class InitListener : public engine::IStoreListener {
public:
    void OnInitialized(engine::StoreController&, engine::ExtensionProvider&) override { isReady = true; }
    void OnInitializeFailed(engine::InitializationFailureReason) override {}
    engine::PurchaseProcessingResult ProcessPurchase(const engine::PurchaseEventArgs&) override {
        return engine::PurchaseProcessingResult::Complete;
    }
    void OnPurchaseFailed(const engine::Product&, engine::PurchaseFailureReason) override {}
    bool isReady = false;
};

class SdkSettingsTest : public SdkTest {
protected:
    // All requests go out before the single frame, and the flags are read only after that frame
    // and the flush of the ad callbacks.
    Answers AskEveryService() {
        engine::InterstitialAd ad("unit");
        ad.LoadAd(engine::AdRequest::Builder().Build());
        engine::GamesPlatform::Instance().Authenticate(true, {});
        // The sku matches the product configured below. With an empty catalogue the store would
        // fail to initialise even when it is available.
        engine::Store::SetCatalogue({{"sku"}});
        auto listener = std::make_shared<InitListener>();
        engine::Purchasing::Initialize(
            listener, engine::ConfigurationBuilder().AddProduct("p", engine::ProductType::Consumable, "sku"));
        engine::OfferWall::Connect("key", {});
        engine.RunFrame();
        engine::MobileAds::FlushCallbacks();
        return {ad.IsLoaded(), engine::GamesPlatform::Instance().IsAuthenticated(), listener->isReady,
                engine::OfferWall::IsConnected()};
    }
};

TEST_F(SdkSettingsTest, ByDefaultEveryServiceIsOfflineAndTheSettingsSwitchEachOne) {
    struct Case {
        const char* name;
        // Empty means Configure is not called, which tests the state after a reset separately from
        // settings passed explicitly.
        std::optional<SdkSettings> settings;
        Answers expected;
    };
    SdkSettings adsOnly;
    adsOnly.adsFill = true;
    SdkSettings storeOnly;
    storeOnly.storeAvailable = true;
    const Case cases[] = {
        {"defaults", std::nullopt, {false, false, false, false}},
        {"offline settings", SdkSettings{}, {false, false, false, false}},
        {"ads fill", adsOnly, {true, false, false, false}},
        {"store only", storeOnly, {false, false, true, false}},
        {"online", SdkSettings::Online(), {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sdk::ResetForTesting();
        if (c.settings) Sdk::Configure(*c.settings);
        EXPECT_EQ(AskEveryService(), c.expected);
    }
    Sdk::ResetForTesting();  // restores the defaults after Online
    EXPECT_EQ(AskEveryService(), (Answers{}));
}

TEST_F(SdkSettingsTest, ResetDropsAnswersStillOnTheirWay) {
    bool answered = false;
    engine::GamesPlatform::Instance().Authenticate(true, [&](bool, const std::string&) { answered = true; });
    // The answer is queued rather than given inside the call, so there is something for the reset
    // to drop.
    EXPECT_EQ(engine::SdkPump::PendingCount(), 1u);
    Sdk::ResetForTesting();
    // Enough frames for the answer to arrive had it survived.
    engine.RunFrames(2);
    EXPECT_FALSE(answered);
}

TEST_F(SdkSettingsTest, FreeDiskSpaceIsPlentyUntilSet) {
    using engine::DiskSpace;
    EXPECT_EQ(DiskSpace::CheckAvailableSpace(), 16384);
    DiskSpace::SetAvailableSpace(100);
    EXPECT_EQ(DiskSpace::CheckAvailableSpace(), 100);
    // A refused value must leave the earlier 100 in place, as the next check shows.
    EXPECT_THROW(DiskSpace::SetAvailableSpace(-1), std::invalid_argument);
    EXPECT_EQ(DiskSpace::CheckAvailableSpace(), 100);
    // Counts the three checks above; the calls that set the space, including the refused one, add
    // nothing.
    EXPECT_EQ(DiskSpace::QueryCount(), 3);
    Sdk::ResetForTesting();
    EXPECT_EQ(DiskSpace::CheckAvailableSpace(), 16384);
}

TEST_F(SdkSettingsTest, ThePumpRunsFrameStepsFirstThenDueWorkInOrderDespiteAFailure) {
    QuietLog log;
    // Frame steps stay for the process, so this one only writes while the test listens.
    static std::vector<std::string> ran;
    // These are static because the step outlives the test and must not refer to its locals.
    static bool isListening = false;
    // Only the address matters: it is the key under which the step is registered.
    static const int stepKey = 0;
    engine::SdkPump::AddFrameStep(&stepKey, [] {
        if (isListening) ran.push_back("step");
    });
    // Static contents survive if the test is repeated in one process.
    ran.clear();
    isListening = true;
    // Posted first but due in the second frame, so it must run last. Frame 1 gives step, first,
    // the logged exception, second; frame 2 gives step, two frames.
    engine::SdkPump::Post([] { ran.push_back("two frames"); }, 2);
    engine::SdkPump::Post([] { ran.push_back("first"); });
    engine::SdkPump::Post([] { throw std::runtime_error("broken answer"); });
    engine::SdkPump::Post([] { ran.push_back("second"); });
    engine.RunFrames(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"step", "first", "second", "step", "two frames"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // The smallest delay accepted is one frame, so work cannot be posted for the current moment.
    EXPECT_THROW(engine::SdkPump::Post([] {}, 0), std::invalid_argument);
    isListening = false;
}

}  // namespace
}  // namespace enginetest
