#pragma once
// Internal to the store stand-in: what purchasing.cpp and store.cpp share.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/store.h"

namespace engine::store_detail {

// A purchase the store holds, under the transaction it was paid in: a real
// store hands a left-over purchase back with the same transaction, so the
// game can tell a repeated delivery from a new one.
struct Transaction {
    std::string storeId;
    std::string transactionID;
};

struct Account {
    std::vector<StoreProduct> catalogue;
    std::optional<InitializationFailureReason> initializationFailure =
        InitializationFailureReason::PurchasingUnavailable;
    Delivery initializationWhen = Delivery::NextFrame();
    PurchaseOutcome purchase;
    bool restoreSucceeds = true;
    std::vector<Transaction> pending;          // in order of purchase
    std::map<std::string, std::string> owned;  // non-consumables completed: store id -> transaction
    std::string transactionPrefix = "T";
    int nextTransaction = 1;
    std::vector<std::string> calls;
    // Every controller handed out, kept so the listener's references stay valid.
    std::vector<std::shared_ptr<StoreController>> controllers;
};

[[nodiscard]] Account& TheAccount();
[[nodiscard]] std::string NewTransactionID();

}  // namespace engine::store_detail
