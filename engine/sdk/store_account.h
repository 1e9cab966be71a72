#pragma once
// Internal to the store stand-in: what purchasing.cpp and store.cpp share.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/sdk/store.h"

namespace engine::store_detail {

struct Account {
    std::vector<StoreProduct> catalogue;
    std::optional<InitializationFailureReason> initializationFailure =
        InitializationFailureReason::PurchasingUnavailable;
    Delivery initializationWhen = Delivery::NextFrame();
    PurchaseOutcome purchase;
    bool restoreSucceeds = true;
    std::vector<std::string> pending;  // store ids, in order of purchase
    std::set<std::string> owned;       // non-consumables completed
    int nextTransaction = 1;
    std::vector<std::string> calls;
    // Every controller handed out, kept so the listener's references stay valid.
    std::vector<std::shared_ptr<StoreController>> controllers;
};

[[nodiscard]] Account& TheAccount();

}  // namespace engine::store_detail
