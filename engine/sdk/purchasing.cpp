/*
 * Plays an in-app store for the game's purchase listener. Initialize queues an answer that either
 * reports a failure or builds a StoreController over the requested products and opens it. The
 * controller hands purchases, left-over transactions and restored products to the listener through
 * one method, Deliver. The listener's result decides where a transaction goes in the shared store
 * account: `pending` until it is confirmed, or `owned` for a finished product that is not a
 * consumable. Since the account is outside the controller, a later controller can deliver both
 * again.
 */
#include "engine/sdk/purchasing.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/app/application.h"
#include "engine/sdk/sdk_pump.h"
#include "engine/sdk/store_account.h"

namespace engine {
namespace {

using store_detail::TheAccount;

// Goes unescaped into the JSON receipt, so a new name must not contain quotes or backslashes.
std::string StoreName() {
    switch (Application::platform()) {
        case RuntimePlatform::Android:
            return "GooglePlay";
        case RuntimePlatform::IPhonePlayer:
        case RuntimePlatform::OSXPlayer:
            return "AppleAppStore";
        default:
            return "fake";
    }
}

bool IsApplePlatform() {
    const RuntimePlatform platform = Application::platform();
    return platform == RuntimePlatform::IPhonePlayer || platform == RuntimePlatform::OSXPlayer;
}

// Matches by the store's id, not the game's. A product the catalogue lacks is still returned,
// without metadata, so the game can list it but a purchase of it fails. Of duplicate catalogue
// entries the first counts.
Product ProductFor(const ProductDefinition& definition) {
    Product product;
    product.definition = definition;
    for (const StoreProduct& known : TheAccount().catalogue) {
        if (known.storeSpecificId != definition.storeSpecificId) continue;
        product.availableToPurchase = true;
        // Filled by position: the order must follow the metadata struct, in which several texts
        // stand side by side.
        product.metadata = {known.priceText, known.title, known.description, known.currencyCode, known.price};
        break;
    }
    return product;
}

std::string NamesOf(const std::vector<ProductDefinition>& definitions) {
    std::string names;
    for (const ProductDefinition& definition : definitions) {
        if (!names.empty()) names += ", ";
        names += definition.storeSpecificId;
    }
    return names;
}

void Answer(const std::shared_ptr<IStoreListener>& listener,
            const std::vector<ProductDefinition>& definitions) {
    store_detail::Account& account = TheAccount();
    // A scripted failure comes before any look at the products, so it wins even when the catalogue
    // knows them.
    if (account.initializationFailure) {
        account.calls.emplace_back("OnInitializeFailed");
        listener->OnInitializeFailed(*account.initializationFailure);
        return;
    }
    std::vector<Product> products;
    products.reserve(definitions.size());
    for (const ProductDefinition& definition : definitions) products.push_back(ProductFor(definition));
    // One known product is enough: of three requested with one in the catalogue, all three reach
    // the controller, two of them unavailable. An empty request also fails here, because none_of
    // is true for an empty range.
    if (std::none_of(products.begin(), products.end(),
                     [](const Product& p) { return p.availableToPurchase; })) {
        account.calls.emplace_back("OnInitializeFailed");
        listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
        return;
    }
    auto controller = std::make_shared<StoreController>(std::move(products), listener);
    // The account shares ownership, so the controller outlives this function. It must belong to a
    // shared_ptr before Open, because the listener may start a purchase from OnInitialized and
    // that calls shared_from_this.
    account.controllers.push_back(controller);
    controller->Open();
}

}  // namespace

// Returns the first match, or null. The pointer leads into the vector, so it holds as long as the
// collection is not resized.
Product* ProductCollection::WithID(std::string_view id) noexcept {
    for (Product& product : products) {
        if (product.definition.id == id) return &product;
    }
    return nullptr;
}

Product* ProductCollection::WithStoreSpecificID(std::string_view storeSpecificId) noexcept {
    for (Product& product : products) {
        if (product.definition.storeSpecificId == storeSpecificId) return &product;
    }
    return nullptr;
}

void AppleExtensions::RestoreTransactions(std::function<void(bool success)> callback) {
    TheAccount().calls.emplace_back("RestoreTransactions");
    SdkPump::Deliver(Delivery::NextFrame(),
                     [target = controller->shared_from_this(), callback = std::move(callback)] {
                         // Off Apple platforms nothing is delivered and the callback gets false.
                         // On them the owned products are delivered before the callback, and
                         // restoreSucceeds affects just the value it is told.
                         const bool restores = IsApplePlatform();
                         if (restores) target->DeliverOwned();
                         if (callback) callback(restores && TheAccount().restoreSucceeds);
                     });
}

// Does not call the listener yet: shared_from_this needs an owning shared_ptr, which does not
// exist during construction. Open does that part.
StoreController::StoreController(std::vector<Product> products, std::shared_ptr<IStoreListener> listener)
    : extensionProvider(*this), listener(std::move(listener)) {
    collection.products = std::move(products);
}

void StoreController::Open() {
    store_detail::Account& account = TheAccount();
    account.calls.emplace_back("OnInitialized");
    // Comes before the deliveries below, so that the game has its controller when the first
    // ProcessPurchase arrives.
    listener->OnInitialized(*this, extensionProvider);
    // What the store still owes this game: left-over purchases, then the owned non-consumables.
    const std::vector<store_detail::Transaction> pending = account.pending;
    // Goes through a copy, because Deliver erases from and adds to account.pending. A transaction
    // whose product this controller was not given stays pending.
    for (const store_detail::Transaction& left : pending) {
        if (Product* product = collection.WithStoreSpecificID(left.storeId))
            Deliver(*product, left.transactionID);
    }
    DeliverOwned();
}

// Also loops over a copy, as Deliver writes to account.owned. Products come under the transaction
// id they were bought with, so a listener can recognise a repeat.
void StoreController::DeliverOwned() {
    const std::map<std::string, std::string> owned = TheAccount().owned;
    for (const auto& [storeId, transactionID] : owned) {
        if (Product* product = collection.WithStoreSpecificID(storeId)) Deliver(*product, transactionID);
    }
}

// An empty transactionID means a new purchase and gets a fresh id; left-over and owned products
// keep theirs. The product is filled in before the listener is called, and the transaction is
// filed after it, by the result.
void StoreController::Deliver(Product& product, std::string transactionID) {
    store_detail::Account& account = TheAccount();
    const std::string& storeId = product.definition.storeSpecificId;
    product.transactionID =
        transactionID.empty() ? store_detail::NewTransactionID() : std::move(transactionID);
    product.hasReceipt = true;
    // For store id gems and transaction T1 on Android this gives
    // {"Store":"GooglePlay","TransactionID":"T1","Payload":"gems"}.
    product.receipt = "{\"Store\":\"" + StoreName() + "\",\"TransactionID\":\"" + product.transactionID +
                      "\",\"Payload\":\"" + storeId + "\"}";
    // A copy, so the filing below uses this delivery's id even if the product's own changes during
    // the callback.
    const std::string transaction = product.transactionID;
    const PurchaseProcessingResult result = listener->ProcessPurchase({product});
    const bool isComplete = result == PurchaseProcessingResult::Complete;
    account.calls.push_back("ProcessPurchase " + storeId + (isComplete ? " Complete" : " Pending"));
    // Removed whatever the result, so that a left-over answered Pending again is held once and not
    // twice.
    std::erase_if(account.pending,
                  [&](const store_detail::Transaction& held) { return held.transactionID == transaction; });
    if (!isComplete) {
        account.pending.push_back({storeId, transaction});
    } else if (product.definition.type != ProductType::Consumable) {
        // A completed consumable is kept in neither list and so is not delivered again.
        account.owned[storeId] = transaction;
    }
}

void StoreController::Fail(const Product& product, PurchaseFailureReason reason) {
    TheAccount().calls.push_back("OnPurchaseFailed " + product.definition.storeSpecificId);
    listener->OnPurchaseFailed(product, reason);
}

// Takes just the id and looks up the controller's own product, so the caller may pass a copy.
void StoreController::InitiatePurchase(const Product& product) {
    InitiatePurchase(product.definition.id);
}

void StoreController::InitiatePurchase(std::string_view productId) {
    store_detail::Account& account = TheAccount();
    Product* product = collection.WithID(productId);
    account.calls.push_back("InitiatePurchase " + (product != nullptr ? product->definition.storeSpecificId
                                                                      : std::string(productId)));
    if (product == nullptr) return;  // the service ignores an id it was never given
    // A purchase under way is the reason given even if the product is also unavailable. The
    // refusal leaves the flag alone, so the first purchase runs on.
    if (!product->availableToPurchase || isPurchaseUnderWay) {
        const PurchaseFailureReason reason = isPurchaseUnderWay
                                                 ? PurchaseFailureReason::ExistingPurchasePending
                                                 : PurchaseFailureReason::ProductUnavailable;
        SdkPump::Deliver(Delivery::NextFrame(),
                         [self = shared_from_this(), product, reason] { self->Fail(*product, reason); });
        return;
    }
    isPurchaseUnderWay = true;
    // Copied now, so a script change made while this purchase waits applies to the next one.
    const PurchaseOutcome outcome = account.purchase;
    SdkPump::Deliver(outcome.when, [self = shared_from_this(), product, outcome] {
        // `product` points into the controller's fixed collection, which `self` keeps.
        self->isPurchaseUnderWay = false;
        // The flag is already cleared, so the listener may start another purchase from inside its
        // callback.
        switch (outcome.end) {
            case PurchaseOutcome::End::Delivered:
                self->Deliver(*product);
                break;
            case PurchaseOutcome::End::Cancelled:
                self->Fail(*product, PurchaseFailureReason::UserCancelled);
                break;
            case PurchaseOutcome::End::Failed:
                self->Fail(*product, outcome.reason);
                break;
        }
    });
}

void StoreController::ConfirmPendingPurchase(const Product& product) {
    store_detail::Account& account = TheAccount();
    const std::string& storeId = product.definition.storeSpecificId;
    account.calls.push_back("ConfirmPendingPurchase " + storeId);
    // The transaction the product was delivered in; a product never delivered
    // confirms the oldest purchase of its store id.
    const auto held = std::find_if(
        account.pending.begin(), account.pending.end(), [&](const store_detail::Transaction& pending) {
            return product.transactionID.empty() ? pending.storeId == storeId
                                                 : pending.transactionID == product.transactionID;
        });
    // With no match the account stays as it is, so confirming the same transaction twice has no
    // further effect.
    if (held == account.pending.end()) return;
    // Copied first, because erase invalidates `held`.
    const std::string transaction = held->transactionID;
    account.pending.erase(held);
    // Same rule as in Deliver: a non-consumable answered Pending moves to `owned` here and is
    // delivered again by a restore or the next Open, while a consumable is finished.
    if (product.definition.type != ProductType::Consumable) account.owned[storeId] = transaction;
}

const StandardPurchasingModule& StandardPurchasingModule::Instance() {
    static const StandardPurchasingModule module;
    return module;
}

ConfigurationBuilder ConfigurationBuilder::Instance(const StandardPurchasingModule& /*module*/) {
    return {};
}

ConfigurationBuilder& ConfigurationBuilder::AddProduct(std::string id, ProductType type) {
    // Copied in its own statement: within the call below, the move of `id` could come before a
    // copy.
    std::string storeSpecificId = id;
    return AddProduct(std::move(id), type, std::move(storeSpecificId));
}

ConfigurationBuilder& ConfigurationBuilder::AddProduct(std::string id, ProductType type,
                                                       std::string storeSpecificId) {
    // By position again: the store's id comes before the type, unlike in the parameters.
    definitions.push_back({std::move(id), std::move(storeSpecificId), type});
    return *this;
}

void Purchasing::Initialize(std::shared_ptr<IStoreListener> listener, const ConfigurationBuilder& builder) {
    store_detail::Account& account = TheAccount();
    account.calls.push_back("Initialize " + NamesOf(builder.products()));
    // The answer keeps the listener alive and has its own copy of the definitions, so the builder
    // may be gone by then. The timing is read now, but Answer reads the scripted failure and the
    // catalogue on delivery.
    SdkPump::Deliver(account.initializationWhen,
                     [listener = std::move(listener), definitions = builder.products()] {
                         Answer(listener, definitions);
                     });
}

}  // namespace engine
