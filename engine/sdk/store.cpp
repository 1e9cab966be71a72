/*
 * Scripts and reports on one process-wide account that the purchase service shares. The scripting
 * calls only change that account and deliver nothing themselves. The queries return copies, which
 * later changes do not touch. The account has no lock of its own.
 */
#include "engine/sdk/store.h"

#include <utility>

#include "engine/sdk/store_account.h"

namespace engine {

namespace store_detail {

Account& TheAccount() {
    static Account account;
    return account;
}

std::string NewTransactionID() {
    // With the defaults the ids run T1, T2; a new prefix does not restart the number, so prefix X
    // would then give X3.
    return TheAccount().transactionPrefix + std::to_string(TheAccount().nextTransaction++);
}

}  // namespace store_detail

using store_detail::TheAccount;

PurchaseOutcome PurchaseOutcome::Delivered(Delivery when) {
    return {End::Delivered, PurchaseFailureReason::Unknown, when};
}

PurchaseOutcome PurchaseOutcome::Cancelled(Delivery when) {
    return {End::Cancelled, PurchaseFailureReason::UserCancelled, when};
}

PurchaseOutcome PurchaseOutcome::Failed(PurchaseFailureReason reason, Delivery when) {
    return {End::Failed, reason, when};
}

void Store::SetCatalogue(std::vector<StoreProduct> products) {
    TheAccount().catalogue = std::move(products);
}

void Store::SetInitialization(std::optional<InitializationFailureReason> failure, Delivery when) {
    TheAccount().initializationFailure = failure;
    TheAccount().initializationWhen = when;
}

void Store::SetPurchaseOutcome(PurchaseOutcome outcome) {
    TheAccount().purchase = outcome;
}

void Store::AddPendingPurchase(std::string storeSpecificId) {
    // The id is fixed here, so a later prefix change leaves it alone.
    TheAccount().pending.push_back({std::move(storeSpecificId), store_detail::NewTransactionID()});
}

void Store::SetRestoreSucceeds(bool succeeds) {
    TheAccount().restoreSucceeds = succeeds;
}

void Store::SetTransactionPrefix(std::string prefix) {
    TheAccount().transactionPrefix = std::move(prefix);
}

std::vector<std::string> Store::PendingPurchases() {
    std::vector<std::string> storeIds;
    for (const store_detail::Transaction& pending : TheAccount().pending) storeIds.push_back(pending.storeId);
    return storeIds;
}

std::vector<std::string> Store::OwnedProducts() {
    std::vector<std::string> storeIds;
    // The map yields store ids in sorted order, not in order of purchase.
    for (const auto& [storeId, transaction] : TheAccount().owned) storeIds.push_back(storeId);
    return storeIds;
}

std::vector<std::string> Store::Calls() {
    return TheAccount().calls;
}

void Store::ResetForTesting() {
    // Transaction numbers start again at 1, and the account drops its hold on the controllers.
    TheAccount() = store_detail::Account{};
}

}  // namespace engine
