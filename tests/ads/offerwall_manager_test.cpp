// The offer-wall manager over the SDK stand-in: one connection per run on the
// two phones, the placement shown only with content, content asked for again
// after each dismissal, every earned amount credited as diamonds, the wall's
// requests answered at once, handlers on once however often Init runs, and
// off again when the component is disabled.

#include "game/ads/offerwall_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/application.h"
#include "engine/base/json_fields.h"
#include "engine/sdk/android_bridge.h"
#include "engine/sdk/offer_wall.h"
#include "engine/sdk/sdk.h"
#include "game/ads/offerwall_settings.h"
#include "game/data/player_prefs_controller.h"
#include "game/economy/shop_controller.h"
#include "tests/ads/offerwall_test_support.h"
#include "tests/data/prefs_test_support.h"

namespace {

using engine::OfferWall;
using engine::RuntimePlatform;

// Each test runs on a loaded player record in the menu, because credited diamonds land in
// PlayerData. Tests call Fresh before they act, and the table tests call it once per case.
class OfferwallManagerTest : public prefs_testing::SavedStateTest {
protected:
    static constexpr int kStartDiamonds = 10;

    OfferwallManagerTest() {
        offerwall_testing::ResetOfferwallStatics();
        PlayerInMenu();
        LoadFresh();
    }
    ~OfferwallManagerTest() override { offerwall_testing::ResetOfferwallStatics(); }

    // Everything back at the start, the player holding kStartDiamonds.
    static void Fresh() {
        // This also puts the platform back to Android and the SDK back to its unconfigured state.
        // A case must set its platform and its SdkSettings after Fresh, or they are lost.
        offerwall_testing::ResetOfferwallStatics();
        PlayerData::prefs().diamonds = kStartDiamonds;
        // Cleared so that finding it true later proves that crediting asked for a save.
        PlayerPrefsController::lateSave = false;
    }
    // Online on the default Android phone, with the connection and the content answered.
    void ConnectWithContent() {
        // The SDK has to be online before Init, since Init starts the only connection attempt of
        // the run. Two frames are then enough for both the connection and the first content to be
        // answered.
        engine::Sdk::Configure(engine::SdkSettings::Online());
        OfferwallManager::Init();
        engine.RunFrames(2);
        ASSERT_TRUE(OfferwallManager::isConnected);
        ASSERT_TRUE(OfferwallManager::offerwallPlacement &&
                    OfferwallManager::offerwallPlacement->IsContentAvailable());
    }
    static int CallsOf(std::string_view call) {
        const std::vector<std::string> calls = OfferWall::Calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    // Reads the service key from the shipped settings, so a changed key does not break the
    // expected call texts. Only the flags differ from platform to platform.
    static std::string ConnectCall(const std::string& flags) {
        return "Connect " + OfferwallSettings::Load().appID + " " + flags;
    }
    // How many handlers each of the SDK's events has, in the header's order.
    static std::vector<std::size_t> HandlerCounts() {
        // The order is part of the contract: DisablingTheComponentTakesOnlyItsHandlersOff picks
        // the earned-currency event by its index 12, and two tests expect a length of 17. A new
        // event has to be added there as well.
        return {OfferWall::OnConnectSuccess().HandlerCount(),
                OfferWall::OnConnectFailure().HandlerCount(),
                OfferWall::OnRequestSuccess().HandlerCount(),
                OfferWall::OnRequestFailure().HandlerCount(),
                OfferWall::OnContentReady().HandlerCount(),
                OfferWall::OnContentShow().HandlerCount(),
                OfferWall::OnContentDismiss().HandlerCount(),
                OfferWall::OnPurchaseRequest().HandlerCount(),
                OfferWall::OnRewardRequest().HandlerCount(),
                OfferWall::OnVideoStart().HandlerCount(),
                OfferWall::OnVideoError().HandlerCount(),
                OfferWall::OnVideoComplete().HandlerCount(),
                OfferWall::OnEarnedCurrency().HandlerCount(),
                OfferWall::OnGetCurrencyBalanceResponse().HandlerCount(),
                OfferWall::OnGetCurrencyBalanceResponseFailure().HandlerCount(),
                OfferWall::OnAwardCurrencyResponse().HandlerCount(),
                OfferWall::OnAwardCurrencyResponseFailure().HandlerCount()};
    }
    // Looks at the anchor's direct children only, which is enough to show whether a second Init
    // has made another manager.
    static int ManagersUnderTheAnchor() {
        const engine::Transform& anchor = PersistentAnchor::Get();
        int managers = 0;
        for (int i = 0; i < anchor.childCount(); ++i) {
            if (anchor.GetChild(i)->GetComponent<OfferwallManager>() != nullptr) ++managers;
        }
        return managers;
    }
};

TEST_F(OfferwallManagerTest, TheShippedSettingsGiveTheServiceKey) {
    EXPECT_FALSE(OfferwallSettings::Load().appID.empty());
    EXPECT_EQ(OfferwallSettings::FromJson(R"({"appID": "k1"})").appID, "k1");
    // A missing field is accepted, while a field of the wrong type or a root that is not an object
    // throws, as the next two checks show.
    EXPECT_EQ(OfferwallSettings::FromJson("{}").appID, "");
    EXPECT_THROW((void)OfferwallSettings::FromJson(R"({"appID": 4})"), engine::JsonError);
    EXPECT_THROW((void)OfferwallSettings::FromJson("[]"), engine::JsonError);
}

TEST_F(OfferwallManagerTest, ConnectedTheWallShowsAndIsAskedForAgainAfterADismissal) {
    Fresh();
    ConnectWithContent();
    OfferwallManager::ShowOffers();
    // The show takes effect within a frame, so IsShowing is asked only after one has run.
    engine.RunFrame();
    ASSERT_TRUE(OfferwallManager::offerwallPlacement->IsShowing());
    OfferWall::DismissContent(*OfferwallManager::offerwallPlacement);
    // The dismissal makes the manager ask for content again, and this frame lets the service
    // answer before the second show.
    engine.RunFrame();
    EXPECT_TRUE(OfferwallManager::offerwallPlacement->IsContentAvailable());
    OfferwallManager::ShowOffers();

    // The whole call list is compared, so one connection, one placement and a content request
    // ahead of each show are checked together, along with their order.
    EXPECT_EQ(OfferWall::Calls(),
              (std::vector<std::string>{ConnectCall("{enable_logging=false}"), "CreatePlacement offerwall_1",
                                        "RequestContent offerwall_1", "ShowContent offerwall_1",
                                        "RequestContent offerwall_1", "ShowContent offerwall_1"}));
}

TEST_F(OfferwallManagerTest, ShowOffersShowsNothingWithoutAConnectionOrContent) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int connects;
        int shows;  // ShowContent calls made, including by the arrangement
    };
    // Each case stops the path at a different point: no answer yet, a failed connection, no
    // content, and content already spent.
    const Case cases[] = {
        {"before the connection answers",
         [] {
             engine::Sdk::Configure(engine::SdkSettings::Online());
             OfferwallManager::Init();
         },
         1, 0},
        {"the connection failed and is not retried",
         [this] {
             // Fresh leaves the SDK unconfigured, so this connection fails. Five more frames give
             // a retry time to show up as a second Connect call.
             OfferwallManager::Init();
             engine.RunFrames(5);
         },
         1, 0},
        {"connected, the service has no content",
         [this] {
             engine::Sdk::Configure(engine::SdkSettings::Online());
             // Content is switched off before Init, so the first request already goes unfilled
             // although the connection succeeds.
             OfferWall::SetContent(false);
             OfferwallManager::Init();
             engine.RunFrames(3);
             ASSERT_TRUE(OfferwallManager::isConnected);
         },
         1, 0},
        {"the content was used up by a show",
         [this] {
             // The one show counted here is made by the arrangement. The ShowOffers of the loop
             // then finds nothing left, and the total stays at 1.
             ConnectWithContent();
             OfferwallManager::ShowOffers();
         },
         1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        c.arrange();
        OfferwallManager::ShowOffers();
        // The calls are counted a frame later, so a show that was merely put off would be caught
        // too.
        engine.RunFrame();
        EXPECT_EQ(CallsOf(ConnectCall("{enable_logging=false}")), c.connects);
        EXPECT_EQ(CallsOf("ShowContent offerwall_1"), c.shows);
        EXPECT_EQ(PlayerData::diamonds(), kStartDiamonds);
    }
}

TEST_F(OfferwallManagerTest, OnlyThePhonesConnectEachWithItsLoggingFlag) {
    struct Case {
        const char* name;
        RuntimePlatform platform;
        std::vector<std::string> calls;  // of the offer wall, after a ShowOffers
        long attaches;
    };
    // The two phones make the same calls and differ in the name of the logging flag and in the
    // thread attach. The other platforms must leave the call list empty even after ShowOffers.
    const Case cases[] = {
        {"Android attaches the thread first",
         RuntimePlatform::Android,
         {ConnectCall("{enable_logging=false}"), "CreatePlacement offerwall_1", "RequestContent offerwall_1",
          "ShowContent offerwall_1"},
         1},
        {"iOS",
         RuntimePlatform::IPhonePlayer,
         {ConnectCall("{OPTION_ENABLE_LOGGING=false}"), "CreatePlacement offerwall_1",
          "RequestContent offerwall_1", "ShowContent offerwall_1"},
         0},
        {"a desktop player never connects nor shows", RuntimePlatform::LinuxPlayer, {}, 0},
        {"the editor never connects nor shows", RuntimePlatform::WindowsEditor, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Comes after Fresh, which resets the platform, and before Init, which decides by platform
        // whether to connect.
        engine::Application::SetPlatform(c.platform);
        engine::Sdk::Configure(engine::SdkSettings::Online());
        OfferwallManager::Init();
        engine.RunFrames(2);
        OfferwallManager::ShowOffers();

        EXPECT_EQ(OfferWall::Calls(), c.calls);
        const std::vector<engine::JavaCall> java = engine::AndroidBridge::Calls();
        // The bridge log may hold other calls as well, so only those of the attach kind are
        // counted.
        EXPECT_EQ(std::count_if(java.begin(), java.end(),
                                [](const engine::JavaCall& call) {
                                    return call.kind == engine::JavaCallKind::AttachCurrentThread;
                                }),
                  c.attaches);
    }
}

TEST_F(OfferwallManagerTest, EveryEarnedAmountBecomesDiamondsWithOrWithoutATopBar) {
    struct Case {
        const char* name;
        bool hasTopBar;
    };
    const Case cases[] = {{"no top bar: straight to the record", false},
                          {"a top bar counts the change up", true}};
    // Both ways must end with the same balance: 10 + 25 = 35 after the first award and 35 + 7 = 42
    // after the second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        std::vector<std::string> counted;
        if (c.hasTopBar) {
            // As the top bar does: its count-up, then the same PlayerData call.
            ShopController::topBarDiamondsChange = [&](int amount, bool send, bool add) {
                // The flags are written as numbers, so "25 1 1" means an amount of 25 with send
                // and add both true.
                counted.push_back(std::to_string(amount) + " " + std::to_string(send) + " " +
                                  std::to_string(add));
                // With a top bar set, this call does the crediting. If the manager credited the
                // record as well, the first award would give 60 and not 35.
                PlayerData::AddDiamonds(amount, send, add);
            };
        }
        ConnectWithContent();
        OfferWall::EmitEarnedCurrency("Diamonds", 25);
        EXPECT_EQ(PlayerData::diamonds(), kStartDiamonds + 25);
        OfferWall::EmitEarnedCurrency("Diamonds", 7);
        EXPECT_EQ(PlayerData::diamonds(), kStartDiamonds + 32);
        // Fresh set this to false, so an award must have turned it on.
        EXPECT_TRUE(PlayerPrefsController::lateSave) << "no save requested";
        const std::vector<std::string> expected =
            c.hasTopBar ? std::vector<std::string>{"25 1 1", "7 1 1"} : std::vector<std::string>{};
        EXPECT_EQ(counted, expected);
    }
}

TEST_F(OfferwallManagerTest, AnAwardedBalanceIsAlertedButNotCreditedOnTopOfTheEarnedAmount) {
    Fresh();
    ConnectWithContent();
    // One award: the earned amount, then the service's running total of 40.
    OfferWall::EmitEarnedCurrency("Diamonds", 15);
    // The 40 is a total and not a gain. Crediting it would bring the balance to 65, where 10 + 15
    // = 25 is right.
    OfferWall::EmitAwardCurrency("Diamonds", 40);
    EXPECT_EQ(PlayerData::diamonds(), kStartDiamonds + 15) << "the earned amount, once";
    EXPECT_EQ(OfferWall::Calls().back(), "ShowDefaultEarnedCurrencyAlert");

    // Neither a failed award nor a balance answer may change the diamonds, so both are sent before
    // the last check.
    OfferWall::EmitAwardCurrencyFailure("Not connected");
    OfferwallManager::CheckBalance();
    engine.RunFrame();  // the balance answer, reported only
    EXPECT_EQ(OfferWall::Calls().back(), "GetCurrencyBalance");
    EXPECT_EQ(PlayerData::diamonds(), kStartDiamonds + 15);
}

TEST_F(OfferwallManagerTest, NothingIsCreditedBeforeTheConnectionOrOffThePhones) {
    struct Case {
        const char* name;
        engine::RuntimePlatform platform;
    };
    // The two cases fail for different reasons: on Android the connection is still open, on the
    // desktop there is never going to be one.
    for (const Case& c : {Case{"not connected yet", engine::RuntimePlatform::Android},
                          Case{"a desktop player", engine::RuntimePlatform::LinuxPlayer}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        engine::Application::SetPlatform(c.platform);
        engine::Sdk::Configure(engine::SdkSettings::Online());
        OfferwallManager::Init();
        // No frame runs on Android, which keeps the connection unanswered. The desktop player gets
        // the two frames that would be enough on a phone, so lack of time is not what keeps it
        // unconnected.
        if (c.platform != engine::RuntimePlatform::Android) engine.RunFrames(2);
        OfferWall::EmitEarnedCurrency("Diamonds", 25);
        OfferwallManager::ShowOffers();
        EXPECT_FALSE(OfferwallManager::isConnected);
        EXPECT_EQ(PlayerData::diamonds(), kStartDiamonds);
    }
}

TEST_F(OfferwallManagerTest, TheWallsRequestsAreCancelledAtOnceWithoutPayingAnything) {
    Fresh();
    ConnectWithContent();
    const engine::OfferWallPlacement& placement = *OfferwallManager::offerwallPlacement;
    // A copy taken before the requests, to compare with the player's items afterwards.
    const std::vector<int> items = PlayerData::prefs().usableItems;
    // The returned request shows its state after the handlers have run. No frame passes before it
    // is checked, so the manager must answer inside the event itself; a request left open would
    // fail here.
    const engine::OfferWallActionRequest purchase = OfferWall::EmitPurchaseRequest(placement, "gold_pack_1");
    const engine::OfferWallActionRequest reward = OfferWall::EmitRewardRequest(placement, "item_4", 3);
    // The video events carry no request to answer. They are raised to show that none of them
    // changes the diamonds or the items.
    OfferWall::EmitVideoStart(placement);
    OfferWall::EmitVideoError(placement, "broken");
    OfferWall::EmitVideoComplete(placement);

    // The game grants nothing for them: done would tell the wall they were delivered.
    EXPECT_TRUE(purchase.IsCancelled());
    EXPECT_FALSE(purchase.IsCompleted());
    EXPECT_TRUE(reward.IsCancelled());
    EXPECT_FALSE(reward.IsCompleted());
    EXPECT_EQ(PlayerData::diamonds(), kStartDiamonds);
    EXPECT_EQ(PlayerData::prefs().usableItems, items);
}

TEST_F(OfferwallManagerTest, ASecondInitSubscribesNothingTwiceAndDoesNotConnectAgain) {
    Fresh();
    ConnectWithContent();
    // The manager is already connected here, so this call and its two frames must add no handler,
    // connection, placement or component.
    OfferwallManager::Init();
    engine.RunFrames(2);

    EXPECT_EQ(HandlerCounts(), std::vector<std::size_t>(17, 1));
    EXPECT_EQ(CallsOf(ConnectCall("{enable_logging=false}")), 1);
    EXPECT_EQ(CallsOf("CreatePlacement offerwall_1"), 1);
    EXPECT_EQ(ManagersUnderTheAnchor(), 1);
    // Checks the same by its effect: a handler that was on twice would credit 50 and leave 60
    // diamonds instead of 35.
    OfferWall::EmitEarnedCurrency("Diamonds", 25);
    EXPECT_EQ(PlayerData::diamonds(), kStartDiamonds + 25);
}

TEST_F(OfferwallManagerTest, DisablingTheComponentTakesOnlyItsHandlersOff) {
    Fresh();
    // Only the address is used, as the key that tells this subscriber from the manager when
    // handlers are removed.
    const int other = 0;  // a subscriber of the game's that is not the manager
    int heardByOther = 0;
    OfferWall::OnEarnedCurrency().Add(&other, [&](const std::string&, int) { ++heardByOther; });
    ConnectWithContent();
    ASSERT_TRUE(OfferwallManager::instance);

    // Disabling must remove handlers by their owner. Clearing the events outright would also
    // silence the other subscriber, which is expected to stay.
    OfferwallManager::instance->SetEnabled(false);

    std::vector<std::size_t> expected(17, 0);
    // Index 12 is OnEarnedCurrency in the order of HandlerCounts.
    expected[12] = 1;  // the earned-currency event keeps the other subscriber
    EXPECT_EQ(HandlerCounts(), expected);
    OfferWall::EmitEarnedCurrency("Diamonds", 25);
    OfferwallManager::ShowOffers();
    OfferWall::DismissContent(*OfferwallManager::offerwallPlacement);  // no request for fresh content
    EXPECT_EQ(PlayerData::diamonds(), kStartDiamonds);
    EXPECT_EQ(heardByOther, 1);
    // The one request is the one made by ConnectWithContent. A dismissal handler still in place
    // would have made it two.
    EXPECT_EQ(CallsOf("RequestContent offerwall_1"), 1);
}

}  // namespace
