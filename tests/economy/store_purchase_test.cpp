// Store purchases through the store stand-in's scripted outcomes: the
// catalogue registered from "iaps", the store's start (online, offline until
// a connection, failed), the purchase routine, what each product grants,
// the one-shot completion event, and the order that keeps a paid grant:
// granted and flushed before the purchase is confirmed, so a killed process
// or a failed write leaves it pending and it is granted once at the next start.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/sdk/sdk.h"
#include "engine/sdk/store.h"
#include "game/core/global.h"
#include "game/economy/energy_unlimited.h"
#include "game/economy/purchaser.h"
#include "game/economy/shop_controller.h"
#include "game/economy/special_offer_manager.h"
#include "game/loading/connectivity/connectivity_base.h"
#include "game/mission/game_status_holder.h"
#include "game/ui/popup_helper.h"
#include "tests/data/prefs_test_support.h"
#include "tests/economy/disk_states.h"
#include "tests/engine/app/temp_folder.h"

namespace {

using engine::Delivery;
using engine::PurchaseOutcome;
using engine::Store;

// The shipped catalogue, every SKU known to the store at $0.99.
class StorePurchaseTest : public prefs_testing::SavedStateTest {
protected:
    StorePurchaseTest() { NewDevice(); }
    ~StorePurchaseTest() override {
        engine::Prefs::WaitForWrites();  // before the data folder goes
        engine::Sdk::ResetForTesting();
        engine::Application::ResetForTesting();
    }

    // A run of the game up to its menu: the shop tables and the saved record
    // as the disk holds them.
    void StartRun() {
        engine::Resources::RegisterTemplate(std::string(Purchaser::kTemplateName),
                                            [](engine::GameObject& root) { root.AddComponent<Purchaser>(); });
        engine::Resources::RegisterTemplate(
            "PopupHelper", [](engine::GameObject& root) { root.AddComponent<PopupHelper>(); });
        GameDataHolder::LoadShopItems();
        GameDataHolder::LoadIAPs();
        GameDataHolder::LoadSpecialOffers();
        PlayerInMenu();
        LoadFresh();
    }
    // The process dies: only the disk and what the store holds are left. A
    // disk state, when given, is what the kill left in the store file.
    void Restart(const std::string* diskState = nullptr) {
        engine::Prefs::WaitForWrites();
        if (Purchaser* purchaser = Purchaser::_instance.Get())
            engine::DestroyImmediate(purchaser->gameObject());
        prefs_testing::ResetSavedStateStatics();
        if (diskState != nullptr) std::ofstream(data.path() / engine::Prefs::kFileName) << *diskState;
        engine::Prefs::Load();
        StartRun();
    }
    // A store that holds nothing and a data folder without a record.
    void NewDevice() {
        engine::Prefs::WaitForWrites();
        if (Purchaser* purchaser = Purchaser::_instance.Get())
            engine::DestroyImmediate(purchaser->gameObject());
        prefs_testing::ResetSavedStateStatics();
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(data.path()))
            std::filesystem::remove_all(entry.path());
        engine::Sdk::ResetForTesting();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        (void)engine::Application::SetPersistentDataPath(data.path().string());
        engine::Prefs::Load();
        StartRun();
        std::vector<engine::StoreProduct> catalogue;
        for (const auto& [id, record] : GameDataHolder::iaps) {
            for (const IAPData::SKUVariant& variant : record.skuVariants) catalogue.push_back({variant.sku});
        }
        Store::SetCatalogue(std::move(catalogue));
        Store::SetInitialization(std::nullopt);
    }
    void OpenStore() {
        ShopController::Init();
        engine.RunFrame();
        ASSERT_TRUE(ShopController::isReady);
    }
    // The purchase routine's 0.5 s, then the frame of the delivery.
    void Buy(std::string_view id) {
        ShopController::Purchase(id);
        engine.RunSeconds(0.6);
    }
    [[nodiscard]] static int Count(const std::string& call) {
        const std::vector<std::string> calls = Store::Calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    [[nodiscard]] static std::string SkuOf(std::string_view id) {
        return GameDataHolder::GetIAPData(id)->skuVariants.front().sku;
    }

    engine::testing::TempFolder data;
};

TEST_F(StorePurchaseTest, TheStoreRegistersEveryVariantOfTheCatalogueAndAnswersEitherWay) {
    struct Case {
        const char* name;
        bool opens;
    };
    for (const Case c : {Case{"opened", true}, Case{"failed", false}}) {
        SCOPED_TRACE(c.name);
        engine::Sdk::ResetForTesting();
        Purchaser::ResetForTesting();
        ShopController::ResetForTesting();
        Store::SetCatalogue({{SkuOf("gold")}});
        Store::SetInitialization(
            c.opens ? std::nullopt
                    : std::optional(engine::InitializationFailureReason::PurchasingUnavailable));
        ShopController::Init();
        ShopController::Init();  // a second start while the store answers is not another one
        EXPECT_FALSE(ShopController::initialized);
        engine.RunFrame();
        EXPECT_TRUE(ShopController::initialized) << "the start-up's wait ends with the answer";
        EXPECT_EQ(ShopController::isReady, c.opens);
        EXPECT_EQ(Count(Store::Calls().front()), 1);
        const std::string registered = Store::Calls().front();
        EXPECT_NE(registered.find("com.example.hunt.gold.v1, com.example.hunt.gold.v2"), std::string::npos);
        EXPECT_NE(registered.find("com.example.hunt.specialoffer5.v1"), std::string::npos);
        if (!c.opens) continue;
        EXPECT_EQ(Purchaser::GetProductInfo("gold_v1")->definition.type, engine::ProductType::Consumable);
        EXPECT_EQ(Purchaser::GetProductInfo("unlimitedEnergy_v1")->definition.type,
                  engine::ProductType::NonConsumable);
        EXPECT_FALSE(Purchaser::GetProductInfo("diamond_v1")->availableToPurchase) << "not in the catalogue";
    }
}

TEST_F(StorePurchaseTest, AnOfflineStartOpensTheStoreAtTheFirstConnection) {
    using Vexmo::Connectivity::Internal::ConnectivityBase;
    ConnectivityBase::onNetworkStateChangeEvent.Add(&ShopController::LateInit);
    ConnectivityBase::onNetworkStateChangeEvent.Fire(false);
    engine.RunFrame();
    EXPECT_TRUE(Store::Calls().empty()) << "still offline: no start, and the wait goes on";
    ConnectivityBase::onNetworkStateChangeEvent.Fire(true);
    engine.RunFrame();
    EXPECT_TRUE(ShopController::isReady);
    ConnectivityBase::onNetworkStateChangeEvent.Fire(true);
    EXPECT_TRUE(ConnectivityBase::onNetworkStateChangeEvent.IsNone());
}

TEST_F(StorePurchaseTest, BuyingTurnsInputOffForHalfASecondThenAsksTheStore) {
    OpenStore();
    ShopController::Purchase("gold");
    EXPECT_FALSE(Global::inputEnabled);
    EXPECT_EQ(Global::animationCounter(), 1);
    engine.RunSeconds(0.4);
    EXPECT_EQ(Count("InitiatePurchase " + SkuOf("gold")), 0);
    engine.RunSeconds(0.15);
    EXPECT_TRUE(Global::inputEnabled);
    EXPECT_EQ(Global::animationCounter(), 0);
    EXPECT_EQ(Count("InitiatePurchase " + SkuOf("gold")), 1);
    ShopController::Purchase("no such product");
    engine.RunSeconds(0.6);
    const std::vector<std::string> calls = Store::Calls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.rfind("InitiatePurchase", 0) == 0; }),
              1)
        << "an unknown id ends silently";
}

TEST_F(StorePurchaseTest, ACompletedPurchaseRunsItsHandlerOnceAndACancelledOrFailedOneDropsIt) {
    OpenStore();
    struct Case {
        const char* name;
        PurchaseOutcome outcome;
        int goldGained;
        int handlerRuns;
        bool errorShown;
    };
    const Case cases[] = {
        {"delivered", PurchaseOutcome::Delivered(), 1000, 1, false},
        {"cancelled", PurchaseOutcome::Cancelled(), 0, 0, false},
        {"failed", PurchaseOutcome::Failed(engine::PurchaseFailureReason::PaymentDeclined), 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopupHelper::lastInfoPopup.reset();
        Store::SetPurchaseOutcome(c.outcome);
        const int gold = PlayerData::gold();
        int runs = 0;
        ShopController::PurchaseCompleted.Add(runs, [&runs] { ++runs; });
        Buy("gold");
        engine.RunFrame();
        EXPECT_EQ(PlayerData::gold() - gold, c.goldGained);
        EXPECT_EQ(runs, c.handlerRuns);
        EXPECT_TRUE(ShopController::PurchaseCompleted.IsNone()) << "one-shot, also without a delivery";
        EXPECT_EQ(PopupHelper::lastInfoPopup &&
                      PopupHelper::lastInfoPopup->descriptionID == "popup_connection_error",
                  c.errorShown);
        EXPECT_TRUE(Store::PendingPurchases().empty());
    }
    // The handler of the failed purchase does not run at the next, unrelated delivery.
    Store::SetPurchaseOutcome(PurchaseOutcome::Delivered());
    Buy("diamond");
    EXPECT_EQ(Count("ConfirmPendingPurchase " + SkuOf("gold")), 1);
}

TEST_F(StorePurchaseTest, EachProductGrantsItsOwnRewards) {
    struct Case {
        const char* name;
        const char* variant;
        SpecialOfferManager::SpecialOfferType offer;
        int gold, diamonds, items,
            energyGun;  // gains; energyGun: unlimited energy, or the owned level of group 5
    };
    using Type = SpecialOfferManager::SpecialOfferType;
    const Case cases[] = {
        {"gold pack 0", "gold_v2", Type::None, 1000, 0, 0, 0},
        {"gold pack 6", "totalGold_v1", Type::None, 160000, 0, 0, 0},
        {"diamond pack 1", "modestDiamond_v1", Type::None, 0, 45, 0, 0},
        {"diamond pack 0 during a discount pays the discounted pack", "diamond_v1", Type::DiamondDiscount, 0,
         26, 0, 0},
        {"discounted pack 6", "totalDiamondDiscount_v1", Type::None, 0, 4160, 0, 0},
        {"the boost pack, with no results page", "specialBoost1_v1", Type::None, 0, 0, 3, 0},
        {"unlimited energy", "unlimitedEnergy_v1", Type::None, 0, 0, 0, 1},
        // Row 2, whatever offer runs: gun 6 and 5 crystal bullets.
        {"an offer pays its own row", "specialoffer2_v1", Type::StarterPack, 0, 0, 5, 1},
        {"a variant outside the catalogue", "gold_v9", Type::None, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefsContainer& record = PlayerData::prefs();
        record.ownedGuns[5] = 0;
        record.gunStatus[5] = GunStatus::NotOwned;
        record.unlimitedEnergy = false;
        EnergyUnlimited::UnlimitedEvent.Clear();
        SpecialOfferManager::SetActiveOffer(c.offer);
        int unlimitedEvents = 0;
        EnergyUnlimited::UnlimitedEvent.Add(unlimitedEvents, [&unlimitedEvents] { ++unlimitedEvents; });
        const PrefsContainer before = PlayerData::prefs();
        ShopController::ItemPurchased(c.variant, true);
        const PrefsContainer& after = PlayerData::prefs();
        EXPECT_EQ(after.gold - before.gold, c.gold);
        EXPECT_EQ(after.diamonds - before.diamonds, c.diamonds);
        EXPECT_EQ(after.usableItems[2] - before.usableItems[2], c.items);
        const bool isEnergy = std::string_view(c.variant) == "unlimitedEnergy_v1";
        EXPECT_EQ(after.unlimitedEnergy, isEnergy && c.energyGun == 1);
        EXPECT_EQ(unlimitedEvents, isEnergy ? 1 : 0);
        if (!isEnergy) {
            EXPECT_EQ(after.ownedGuns[5], c.energyGun);
        }
    }
}

// A product id of the shipped catalogue that no grant knows would be sold for nothing.
TEST_F(StorePurchaseTest, EveryShippedProductGrantsSomething) {
    ASSERT_GT(GameDataHolder::iaps.Count(), 0);
    for (const auto& [id, record] : GameDataHolder::iaps) {
        SCOPED_TRACE(id);
        PlayerData::prefs().unlimitedEnergy = false;
        PlayerData::prefs().ownedGuns.assign(PrefsContainer::kGunGroups, 0);
        const auto goods = [] {
            const PrefsContainer& held = PlayerData::prefs();
            return std::tuple(held.gold, held.diamonds, held.usableItems, held.unlimitedEnergy,
                              held.ownedGuns);
        };
        const auto before = goods();
        ShopController::ItemPurchased(record.skuVariants.front().varId, true);
        EXPECT_NE(goods(), before);
    }
}

TEST_F(StorePurchaseTest, AnOfferRowBeyondTheTableGrantsNothingAndAnOfferGunKeepsItsLevel) {
    IAPData missing;
    missing.id = "specialoffer9";
    missing.AddVariant("v1", "sku.offer9");
    GameDataHolder::iaps.Add("specialoffer9", missing);
    const PrefsContainer before = PlayerData::prefs();
    ShopController::ItemPurchased("specialoffer9_v1", true);
    EXPECT_EQ(PlayerData::prefs().gold, before.gold);
    EXPECT_EQ(PlayerData::prefs().ownedGuns, before.ownedGuns);

    PlayerData::SetOwnedGun(5, 7);
    PlayerData::SetGunStatus(5, GunStatus::Owned);
    ShopController::ItemPurchased("specialoffer2_v1", true);
    EXPECT_EQ(PlayerData::GetOwnedGun(5), 7) << "an offer never takes upgrades away";
}

TEST_F(StorePurchaseTest, PurchasesTheStoreHandsBackAtTheStartAreGrantedOnce) {
    // A pack paid in an earlier run whose grant never reached the disk, and a
    // non-consumable the store owns: the pack pays, and the offer is paid
    // once into each record, never twice into one.
    Store::AddPendingPurchase(SkuOf("superGold"));
    const int gold = PlayerData::gold();
    OpenStore();
    engine.RunFrame();
    EXPECT_EQ(PlayerData::gold() - gold, 6000) << "a paid consumable is paid in the restore window too";
    EXPECT_TRUE(Store::PendingPurchases().empty());

    Store::SetPurchaseOutcome(PurchaseOutcome::Delivered());
    Buy("specialoffer3");
    engine.RunFrame();
    const int diamonds = PlayerData::diamonds();
    ASSERT_EQ(Store::OwnedProducts(), std::vector<std::string>{SkuOf("specialoffer3")});
    Restart();  // the same record: the store's second delivery is known
    OpenStore();
    engine.RunFrame();
    EXPECT_EQ(PlayerData::diamonds(), diamonds);
    EXPECT_EQ(PlayerData::GetOwnedGun(8), 1);

    // A record that never granted the transaction (a new device, or a
    // delivery whose save failed) is owed all of it: the gun and the 100
    // diamonds. Once granted there, the next hand-back pays nothing.
    Restart();
    PlayerData::prefs().handledTransactions.clear();
    PlayerData::prefs().ownedGuns[8] = 0;
    OpenStore();
    EXPECT_EQ(PlayerData::GetOwnedGun(8), 1) << "the gun is the store's to give back";
    EXPECT_EQ(PlayerData::diamonds(), diamonds + 100);
    Restart();
    OpenStore();
    engine.RunFrame();
    EXPECT_EQ(PlayerData::diamonds(), diamonds + 100) << "granted in this record: not paid again";
}

// The delivery of a special offer whose save failed is unconfirmed; the
// store hands it back inside the next start's restore window, and the
// record that never granted it gets the items too, not only the gun.
TEST_F(StorePurchaseTest, AnOfferWhoseSaveFailedIsGrantedInFullWhenTheStoreHandsItBack) {
    OpenStore();
    Store::SetPurchaseOutcome(PurchaseOutcome::Delivered());
    const int diamonds = PlayerData::diamonds();
    std::filesystem::create_directory(data.path() / "prefs.json.tmp");  // the writes fail
    engine::SetLogToStandardError(false);
    Buy("specialoffer3");
    engine.RunFrames(10);
    ASSERT_EQ(Count("ConfirmPendingPurchase " + SkuOf("specialoffer3")), 0);

    Restart();
    engine::SetLogToStandardError(true);
    std::filesystem::remove(data.path() / "prefs.json.tmp");
    ASSERT_EQ(PlayerData::diamonds(), diamonds) << "nothing of it reached the disk";
    OpenStore();
    engine.RunFrame();
    EXPECT_TRUE(Purchaser::isRestore) << "handed back inside the restore window";
    EXPECT_EQ(PlayerData::GetOwnedGun(8), 1);
    EXPECT_EQ(PlayerData::diamonds(), diamonds + 100) << "the offer's items are owed as well";
    engine.RunFrame();
    EXPECT_EQ(Count("ConfirmPendingPurchase " + SkuOf("specialoffer3")), 1);
}

TEST_F(StorePurchaseTest, AGrantOnDiskBeforeTheKillIsNotGrantedAgain) {
    OpenStore();
    Store::SetPurchaseOutcome(PurchaseOutcome::Delivered(Delivery::AtOnce()));
    const int gold = PlayerData::gold();
    Purchaser::Instance()->BuyProductID("extraGold_v1");  // delivered within the call
    ASSERT_EQ(PlayerData::gold() - gold, 13000);
    ASSERT_EQ(Store::PendingPurchases(), std::vector<std::string>{SkuOf("extraGold")}) << "not yet confirmed";

    Restart();  // before the frame that would confirm it
    EXPECT_EQ(PlayerData::gold() - gold, 13000);
    OpenStore();
    engine.RunFrame();
    EXPECT_EQ(PlayerData::gold() - gold, 13000) << "delivered again, granted once";
    EXPECT_TRUE(Store::PendingPurchases().empty());
    EXPECT_EQ(Count("ConfirmPendingPurchase " + SkuOf("extraGold")), 1);
}

// A kill after any write of a delivery, or before the first: a new run on
// each state the writer left on the disk, with the store delivering what it
// still holds unconfirmed, owns the product's goods exactly once. The
// delivery hands the writer one save, its grant with its transaction id.
TEST_F(StorePurchaseTest, AKillAfterAnyWriteOfADeliveryNeitherPaysTwiceNorLoses) {
    using Type = SpecialOfferManager::SpecialOfferType;
    struct Case {
        const char* name;
        const char* variant;
        int offerRow;  // the offer running when it is bought; 0: none
    };
    const Case cases[] = {{"a gold pack", "extraGold_v1", 0},
                          {"the running offer, with its gun", "specialoffer3_v1", 3},
                          {"an offer that is not running", "specialoffer2_v1", 0},
                          {"unlimited energy", "unlimitedEnergy_v1", 0}};
    const auto goods = [] {
        const PrefsContainer& held = PlayerData::prefs();
        return std::tuple(held.gold, held.diamonds, held.usableItems, held.ownedGuns, held.unlimitedEnergy);
    };
    for (const Case& c : cases) {
        // State 0 is the disk before the delivery; state k after its k-th write.
        for (std::size_t k = 0;; ++k) {
            SCOPED_TRACE(std::string(c.name) + ", killed at disk state " + std::to_string(k));
            NewDevice();
            if (c.offerRow > 0) SpecialOfferManager::DebugRunOffer(Type::LimitedTimeOffer, c.offerRow);
            OpenStore();
            PlayerPrefsController::Instance()->QuickSavePrefs();
            disk_states::Arm();
            PlayerPrefsController::Instance()->QuickSavePrefs();  // the disk before the delivery
            (void)engine::Prefs::WaitForWrites();
            const auto before = goods();
            Store::SetPurchaseOutcome(PurchaseOutcome::Delivered(Delivery::AtOnce()));
            const int saves = engine::Prefs::SaveCount();
            Purchaser::Instance()->BuyProductID(c.variant);  // delivered within the call
            EXPECT_EQ(engine::Prefs::SaveCount() - saves, 1) << "one save of the grant and its transaction";
            const std::vector<std::string> states = disk_states::Disarm();
            if (k >= states.size()) break;
            const auto paid = goods();
            ASSERT_NE(paid, before);
            Restart(&states[k]);
            OpenStore();
            engine.RunFrame();
            EXPECT_EQ(goods(), paid) << "neither paid twice nor lost";
            EXPECT_TRUE(Store::PendingPurchases().empty()) << "confirmed once granted on disk";
        }
    }
}

TEST_F(StorePurchaseTest, AFailingWriteLeavesThePurchaseUnconfirmedUntilTheNextStart) {
    OpenStore();
    const int gold = PlayerData::gold();
    std::filesystem::create_directory(data.path() / "prefs.json.tmp");  // the writes fail
    engine::SetLogToStandardError(false);
    Buy("megaGold");
    engine.RunFrames(10);
    EXPECT_EQ(PlayerData::gold() - gold, 28000);
    EXPECT_EQ(Count("ConfirmPendingPurchase " + SkuOf("megaGold")), 0);
    EXPECT_EQ(Purchaser::Instance()->UnconfirmedCount(), 1u);

    Restart();
    engine::SetLogToStandardError(true);
    EXPECT_EQ(PlayerData::gold(), gold) << "the grant never reached the disk";
    std::filesystem::remove(data.path() / "prefs.json.tmp");
    OpenStore();
    engine.RunFrame();
    EXPECT_EQ(PlayerData::gold() - gold, 28000);
    EXPECT_EQ(Count("ConfirmPendingPurchase " + SkuOf("megaGold")), 1);
    EXPECT_TRUE(Store::PendingPurchases().empty());
}

// On the slowest disk, where nothing reaches it until someone waits, the
// delivery has waited for its own save before the flow that bought it shows
// it; the confirmation follows at the next frame.
TEST_F(StorePurchaseTest, TheGrantIsOnDiskBeforeTheFlowThatBoughtItGoesOn) {
    OpenStore();
    Store::SetPurchaseOutcome(PurchaseOutcome::Delivered(Delivery::AtOnce()));
    engine::Prefs::HoldWritesForTesting(true);
    std::optional<PrefsContainer> onDisk;
    ShopController::PurchaseCompleted.Add(onDisk, [&onDisk] { onDisk = disk_states::RecordOnDisk(); });
    Purchaser::Instance()->BuyProductID("extraGold_v1");  // delivered within the call
    engine.RunFrame();
    engine::Prefs::HoldWritesForTesting(false);
    ASSERT_TRUE(onDisk.has_value()) << "the flow went on";
    EXPECT_EQ(onDisk->gold, PlayerData::gold()) << "with the grant on disk";
    EXPECT_EQ(onDisk->handledTransactions, PlayerData::prefs().handledTransactions) << "and its transaction";
    EXPECT_EQ(Count("ConfirmPendingPurchase " + SkuOf("extraGold")), 1);
}

// A delivery whose save failed waits unconfirmed; a later save of the record
// in the same run holds its grant and confirms it.
TEST_F(StorePurchaseTest, AFailedSaveOfAGrantIsConfirmedOnceALaterSaveLands) {
    OpenStore();
    std::filesystem::create_directory(data.path() / "prefs.json.tmp");  // the writes fail
    engine::SetLogToStandardError(false);
    Buy("megaGold");
    engine.RunFrames(10);
    EXPECT_EQ(Purchaser::Instance()->UnconfirmedCount(), 1u);
    EXPECT_EQ(Count("ConfirmPendingPurchase " + SkuOf("megaGold")), 0);
    std::filesystem::remove(data.path() / "prefs.json.tmp");
    engine.RunSeconds(3);  // the save controller writes the record again
    engine::SetLogToStandardError(true);
    EXPECT_EQ(Purchaser::Instance()->UnconfirmedCount(), 0u);
    EXPECT_EQ(Count("ConfirmPendingPurchase " + SkuOf("megaGold")), 1);
}

TEST_F(StorePurchaseTest, ALateDeliveryAfterThePopupClosedStillPays) {
    OpenStore();
    Store::SetPurchaseOutcome(PurchaseOutcome::Delivered(Delivery::AfterFrames(30)));
    const int diamonds = PlayerData::diamonds();
    int runs = 0;
    ShopController::PurchaseCompleted.Add(runs, [&runs] { ++runs; });
    Buy("superDiamond");
    ShopController::PurchaseCompleted.Clear();  // the popup that bought it closes
    engine.RunFrames(40);
    EXPECT_EQ(PlayerData::diamonds() - diamonds, 120);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(Count("ConfirmPendingPurchase " + SkuOf("superDiamond")), 1);
}

TEST_F(StorePurchaseTest, AReceiptTheCheckRefusesIsNeitherGrantedNorConfirmed) {
    OpenStore();
    Purchaser::receiptCheck = [](const engine::Product& product) { return product.hasReceipt && false; };
    const int gold = PlayerData::gold();
    Buy("ultraGold");
    engine.RunFrame();
    EXPECT_EQ(PlayerData::gold(), gold);
    EXPECT_EQ(Store::PendingPurchases(), std::vector<std::string>{SkuOf("ultraGold")});
}

TEST_F(StorePurchaseTest, RestoreAsksTheStoreOnApplePlatformsOnly) {
    struct Case {
        const char* name;
        engine::RuntimePlatform platform;
        int restores;
    };
    const Case cases[] = {{"iPhone", engine::RuntimePlatform::IPhonePlayer, 1},
                          {"Android", engine::RuntimePlatform::Android, 0}};
    OpenStore();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Application::SetPlatform(c.platform);
        const int before = Count("RestoreTransactions");
        ShopController::Restore();
        engine.RunFrame();
        EXPECT_EQ(Count("RestoreTransactions") - before, c.restores);
        EXPECT_FALSE(Purchaser::isRestore);
    }
}

}  // namespace
