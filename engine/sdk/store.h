#pragma once
// The test side of the store-purchase service (purchasing.h): the store's
// catalogue, how initialisation and purchases end, purchases left over from an
// earlier run, and the record of what the game did. What the store holds
// (pending and owned purchases) survives a new Purchasing::Initialize, as
// it survives a restart of the game; only ResetForTesting forgets it.
//
// Default (a device without a network): initialisation fails with
// PurchasingUnavailable in the next frame. Sdk::Configure with storeAvailable
// makes it succeed; a registered product is available only when the
// catalogue has its store id (no known product: NoProductsAvailable).
// Purchases succeed in the next frame unless scripted otherwise.

#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/delivery.h"
#include "engine/sdk/purchasing.h"

namespace engine {

struct StoreProduct {
    std::string storeSpecificId;
    double price = 0.99;
    std::string priceText = "$0.99";
    std::string currencyCode = "USD";
    std::string title;
    std::string description;
};

struct PurchaseOutcome {
    enum class End { Delivered, Cancelled, Failed };
    End end = End::Delivered;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;  // of Failed
    Delivery when = Delivery::NextFrame();

    [[nodiscard]] static PurchaseOutcome Delivered(Delivery when = Delivery::NextFrame());
    [[nodiscard]] static PurchaseOutcome Cancelled(Delivery when = Delivery::NextFrame());
    [[nodiscard]] static PurchaseOutcome Failed(PurchaseFailureReason reason,
                                                Delivery when = Delivery::NextFrame());
};

class Store final {
public:  // scripting
    static void SetCatalogue(std::vector<StoreProduct> products);
    // None: initialisation succeeds; a reason: it fails with it.
    static void SetInitialization(std::optional<InitializationFailureReason> failure,
                                  Delivery when = Delivery::NextFrame());
    // For every purchase from now on.
    static void SetPurchaseOutcome(PurchaseOutcome outcome);
    // A purchase paid in an earlier run and never completed: delivered after
    // the next successful initialisation that registers its product, under
    // the transaction id it is given now.
    static void AddPendingPurchase(std::string storeSpecificId);
    static void SetRestoreSucceeds(bool succeeds);
    // The store names each transaction once for an account, across every run
    // of the game: the transactions made from now on are named `prefix`
    // followed by their number in this run ("T" by default).
    static void SetTransactionPrefix(std::string prefix);

public:  // what the store holds
    [[nodiscard]] static std::vector<std::string> PendingPurchases();
    [[nodiscard]] static std::vector<std::string> OwnedProducts();

public:  // what happened
    // "Initialize gold_1, diamond_1", "OnInitialized", "OnInitializeFailed", "InitiatePurchase gold_1",
    // "ProcessPurchase gold_1 Complete", "OnPurchaseFailed gold_1", "ConfirmPendingPurchase gold_1",
    // "RestoreTransactions", by store id, in order.
    [[nodiscard]] static std::vector<std::string> Calls();

public:  // tests
    static void ResetForTesting();

    Store() = delete;
};

}  // namespace engine
