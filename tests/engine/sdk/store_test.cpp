/*
 * Takes the store through initialisation, purchase, pending delivery and restore, using scripted
 * outcomes. Each test sets up the store first, then initialises purchasing with a listener and a
 * product list, and then runs frames so that the answers arrive. The listener notes every callback
 * with the number of frames since its start value, and keeps the controller and extensions that
 * later purchases and restores go through. Reasons appear in the notes as the integer values of
 * their enums.
 */
#include "engine/sdk/store.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "tests/engine/sdk/sdk_fixture.h"

namespace enginetest {
namespace {

using engine::Delivery;
using engine::InitializationFailureReason;
using engine::Product;
using engine::ProductType;
using engine::PurchaseFailureReason;
using engine::PurchaseOutcome;
using engine::PurchaseProcessingResult;
using engine::Store;

// Notes what the service tells it, with where.
class RecordingListener : public engine::IStoreListener {
public:
    // Keeps plain pointers, so a test can buy or restore only after an initialisation has
    // succeeded.
    void OnInitialized(engine::StoreController& c, engine::ExtensionProvider& e) override {
        controller = &c;
        extensions = &e;
        notes.push_back("initialized @ " + Since(start));
    }
    void OnInitializeFailed(InitializationFailureReason reason) override {
        notes.push_back("init failed " + std::to_string(static_cast<int>(reason)) + " @ " + Since(start));
    }
    PurchaseProcessingResult ProcessPurchase(const engine::PurchaseEventArgs& args) override {
        notes.push_back("delivered " + args.purchasedProduct.definition.id + " " +
                        args.purchasedProduct.transactionID + " @ " + Since(start));
        // The answer decides what happens to the transaction: Complete finishes it, while Pending
        // keeps it in the store to be delivered again.
        return answer;
    }
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
        notes.push_back("failed " + product.definition.id + " " + std::to_string(static_cast<int>(reason)) +
                        " @ " + Since(start));
    }

    // At 0 the notes show the engine's own frame number; a test that moves it gets offsets from
    // that point.
    int start = 0;  // the frame the notes count from
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
    engine::StoreController* controller = nullptr;
    engine::ExtensionProvider* extensions = nullptr;
    std::vector<std::string> notes;
};

class StoreTest : public SdkTest {
protected:
    StoreTest() {
        // Lists no entry for sku.gems, although the builder below configures it. That gives the
        // tests a product the game knows and the store does not.
        Store::SetCatalogue({{"sku.gold", 0.99, "$0.99", "USD", "Gold", "A pile"},
                             {"sku.noads", 2.99, "$2.99", "USD", "No ads", ""}});
        builder.AddProduct("gold_1", ProductType::Consumable, "sku.gold")
            .AddProduct("noads_1", ProductType::NonConsumable, "sku.noads")
            .AddProduct("gems_1", ProductType::Consumable, "sku.gems");
    }
    // One run of the game: initialise, then let the answers come.
    void Initialize() {
        engine::Purchasing::Initialize(listener, builder);
        engine.RunFrame();
    }
    engine::ConfigurationBuilder builder =
        engine::ConfigurationBuilder::Instance(engine::StandardPurchasingModule::Instance());
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
};

// The fixture sets a catalogue but leaves the initialisation result at its default, which is a
// failure.
TEST_F(StoreTest, ByDefaultInitialisationFailsAsOffline) {
    Initialize();
    EXPECT_EQ(listener->notes, (std::vector<std::string>{"init failed 0 @ +1 Input"}));
}

TEST_F(StoreTest, TheCatalogueGivesPricesToTheProductsItKnows) {
    // The argument is the reason to fail with; an empty one lets initialisation succeed.
    Store::SetInitialization(std::nullopt);
    Initialize();
    ASSERT_NE(listener->controller, nullptr);
    const Product* gold = listener->controller->products().WithID("gold_1");
    ASSERT_NE(gold, nullptr);
    EXPECT_TRUE(gold->availableToPurchase);
    EXPECT_EQ(gold->metadata.localizedPriceString, "$0.99");
    EXPECT_DOUBLE_EQ(gold->metadata.localizedPrice, 0.99);
    EXPECT_EQ(gold->metadata.isoCurrencyCode, "USD");
    // A configured product missing from the catalogue is still found, but cannot be bought; an id
    // that was never configured gives null.
    EXPECT_FALSE(listener->controller->products().WithID("gems_1")->availableToPurchase);
    EXPECT_EQ(listener->controller->products().WithID("nothing"), nullptr);

    Store::SetCatalogue({});
    // A new listener keeps this failure apart from the first one's notes. It counts from 0, and
    // this is the engine's second frame, hence +2.
    auto second = std::make_shared<RecordingListener>();
    engine::Purchasing::Initialize(second, builder);
    engine.RunFrame();
    EXPECT_EQ(second->notes, (std::vector<std::string>{"init failed 1 @ +2 Input"}));  // no products
}

TEST_F(StoreTest, APurchaseEndsAsScripted) {
    // One purchase per row: how the store is told to end it, and what the listener should have
    // heard after three frames.
    struct Case {
        const char* name;
        PurchaseOutcome outcome;
        const char* productId;
        std::vector<std::string> expected;  // after three frames
    };
    const Case cases[] = {
        {"delivered next frame", PurchaseOutcome::Delivered(), "gold_1", {"delivered gold_1 T1 @ +1 Input"}},
        {"late delivery",
         PurchaseOutcome::Delivered(Delivery::AfterFrames(3)),
         "gold_1",
         {"delivered gold_1 T1 @ +3 Input"}},
        {"at once",
         PurchaseOutcome::Delivered(Delivery::AtOnce()),
         "gold_1",
         {"delivered gold_1 T1 @ +0 between frames"}},
        {"cancelled", PurchaseOutcome::Cancelled(), "gold_1", {"failed gold_1 4 @ +1 Input"}},
        {"declined",
         PurchaseOutcome::Failed(PurchaseFailureReason::PaymentDeclined),
         "gold_1",
         {"failed gold_1 5 @ +1 Input"}},
        {"unknown to the store", PurchaseOutcome::Delivered(), "gems_1", {"failed gems_1 2 @ +1 Input"}},
        {"never ends", PurchaseOutcome::Delivered(Delivery::Never()), "gold_1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous row's script and restarts the transaction numbers, so every
        // delivered row expects T1. The catalogue and initialisation result must then be set
        // again.
        engine::Sdk::ResetForTesting();
        Store::SetCatalogue({{"sku.gold"}});
        Store::SetInitialization(std::nullopt);
        listener = std::make_shared<RecordingListener>();
        engine::Purchasing::Initialize(listener, builder);
        engine.RunFrame();
        listener->notes.clear();
        // One engine serves the whole table, so its frame number keeps growing. Each pass runs
        // four frames: the first purchase is made after frame 1, the second after frame 5, and its
        // delivery in frame 8 is noted as +3.
        listener->start = engine::Time::frameCount();
        Store::SetPurchaseOutcome(c.outcome);
        // With delivery at once the listener is called inside this call, which gives +0 between
        // frames.
        listener->controller->InitiatePurchase(c.productId);
        // Three frames are just enough for the latest delivery in the table; for the row that
        // never ends they show that nothing arrives.
        engine.RunFrames(3);
        EXPECT_EQ(listener->notes, c.expected);
    }
}

TEST_F(StoreTest, ASecondPurchaseWhileOneIsUnderWayFails) {
    Store::SetInitialization(std::nullopt);
    Initialize();
    // Two frames keep the first purchase open while the second is tried.
    Store::SetPurchaseOutcome(PurchaseOutcome::Delivered(Delivery::AfterFrames(2)));
    listener->controller->InitiatePurchase("gold_1");
    listener->controller->InitiatePurchase("noads_1");
    // Both were started after frame 1. The refusal takes one frame and arrives in frame 2, ahead
    // of the gold delivery in frame 3.
    engine.RunFrames(2);
    EXPECT_EQ(listener->notes,
              (std::vector<std::string>{"initialized @ +1 Input", "failed noads_1 1 @ +2 Input",
                                        "delivered gold_1 T1 @ +3 Input"}));
}

TEST_F(StoreTest, PendingDeliveriesComeAfterTheNextInitialisation) {
    Store::SetInitialization(std::nullopt);
    // Must be added before initialising, because pending purchases are handed over in the same
    // frame, right after the initialised note.
    Store::AddPendingPurchase("sku.gold");  // paid in an earlier run, never completed
    Initialize();
    EXPECT_EQ(listener->notes,
              (std::vector<std::string>{"initialized @ +1 Input", "delivered gold_1 T1 @ +1 Input"}));
    EXPECT_TRUE(Store::PendingPurchases().empty());

    // A delivery the game keeps pending comes again at the next start, in the
    // transaction it was paid in, until confirmed.
    listener->answer = PurchaseProcessingResult::Pending;
    // Delivered as T2 and answered with Pending, so its sku stays on the store's list.
    listener->controller->InitiatePurchase("noads_1");
    engine.RunFrame();
    EXPECT_EQ(Store::PendingPurchases(), (std::vector<std::string>{"sku.noads"}));
    // Stands for the game's next start. Its count begins at 0 and three frames have run by then,
    // hence +3. The transaction is still T2, not a new T3.
    auto restarted = std::make_shared<RecordingListener>();
    // Answering Complete here would finish the transaction at delivery and leave nothing to
    // confirm.
    restarted->answer = PurchaseProcessingResult::Pending;
    engine::Purchasing::Initialize(restarted, builder);
    engine.RunFrame();
    EXPECT_EQ(restarted->notes,
              (std::vector<std::string>{"initialized @ +3 Input", "delivered noads_1 T2 @ +3 Input"}));
    restarted->controller->ConfirmPendingPurchase(*restarted->controller->products().WithID("noads_1"));
    EXPECT_TRUE(Store::PendingPurchases().empty());
    // Confirming makes the non-consumable owned. The consumable gold was completed too, but is not
    // listed.
    EXPECT_EQ(Store::OwnedProducts(), (std::vector<std::string>{"sku.noads"}));

    const Product& noads = *restarted->controller->products().WithID("noads_1");
    EXPECT_TRUE(noads.hasReceipt);
    EXPECT_EQ(noads.receipt, "{\"Store\":\"GooglePlay\",\"TransactionID\":\"T2\",\"Payload\":\"sku.noads\"}");
}

TEST_F(StoreTest, RestoreDeliversOwnedProductsOnApplePlatformsOnly) {
    Store::SetInitialization(std::nullopt);
    Initialize();
    // The listener answers Complete by default, so after the next frame the product is owned and
    // can be restored.
    listener->controller->InitiatePurchase("noads_1");
    engine.RunFrame();
    struct Case {
        const char* name;
        engine::RuntimePlatform platform;
        bool restores;
    };
    const Case cases[] = {{"iPhone", engine::RuntimePlatform::IPhonePlayer, true},
                          {"Android", engine::RuntimePlatform::Android, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The restore call is the same in both rows; only the platform set here changes its
        // result.
        engine::Application::SetPlatform(c.platform);
        listener->notes.clear();
        std::optional<bool> answer;
        listener->extensions->GetAppleExtensions().RestoreTransactions([&](bool ok) { answer = ok; });
        // The result must not come inside the call, only with the next frame.
        EXPECT_FALSE(answer.has_value());
        engine.RunFrame();
        // An empty optional equals neither true nor false, so this also proves that the callback
        // ran on Android, with false.
        EXPECT_EQ(answer, c.restores);
        EXPECT_EQ(listener->notes.size(), c.restores ? 1u : 0u);
    }
}

}  // namespace
}  // namespace enginetest
