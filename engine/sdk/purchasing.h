#pragma once
// The store-purchase service as the game calls it: products registered
// through a configuration builder, initialisation with the game's listener,
// the controller that finds products and starts purchases, and the Apple
// extension's restore. Every answer comes on the main thread, in the Input
// phase of a later frame (or at once, as the script says: store.h); the
// listener hears OnInitialized or OnInitializeFailed, then ProcessPurchase for
// each delivery and OnPurchaseFailed for each purchase that does not end in one.
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ProductType { Consumable, NonConsumable, Subscription };

struct ProductDefinition {
    std::string id;               // the game's id
    std::string storeSpecificId;  // the store's own id; the game's id when none was given
    ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
    std::string localizedPriceString;  // "$0.99"
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;  // "USD"
    double localizedPrice = 0;    // the store's decimal price, exact in cents as given
};

struct Product {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool availableToPurchase = false;  // the store knows it
    bool hasReceipt = false;
    std::string receipt;  // {"Store":"GooglePlay","TransactionID":"T1","Payload":"<store id>"}
    std::string transactionID;
};

class ProductCollection {
public:
    // None when no product has that id.
    [[nodiscard]] Product* WithID(std::string_view id) noexcept;
    [[nodiscard]] Product* WithStoreSpecificID(std::string_view storeSpecificId) noexcept;
    [[nodiscard]] std::vector<Product>& all() noexcept { return products; }

private:
    friend class StoreController;
    std::vector<Product> products;  // fixed once initialised, so pointers stay valid
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};
enum class PurchaseProcessingResult { Complete, Pending };

struct PurchaseEventArgs {
    Product purchasedProduct;
};

class StoreController;

class AppleExtensions {
public:
    explicit AppleExtensions(StoreController& controller) noexcept : controller(&controller) {}
    // On Apple platforms the store delivers every owned non-consumable again,
    // then answers the callback; elsewhere it answers false. Both in the next frame.
    void RestoreTransactions(std::function<void(bool success)> callback);

private:
    StoreController* controller;
};

class ExtensionProvider {
public:
    explicit ExtensionProvider(StoreController& controller) noexcept : apple(controller) {}
    [[nodiscard]] AppleExtensions& GetAppleExtensions() noexcept { return apple; }

private:
    AppleExtensions apple;
};

// The game's side of the service.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(StoreController& controller, ExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    // Complete ends the purchase; Pending keeps it until ConfirmPendingPurchase,
    // and a purchase still pending is delivered again at the next
    // initialisation, with the same transaction id.
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& args) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class StoreController : public std::enable_shared_from_this<StoreController> {
public:  // commands
    // Fails with ProductUnavailable for a product the store does not know, and
    // with ExistingPurchasePending while another purchase is under way.
    void InitiatePurchase(const Product& product);
    void InitiatePurchase(std::string_view productId);
    // Completes the purchase of the transaction the product carries (the
    // product as delivered, so a later delivery of the same product is not confused with it).
    void ConfirmPendingPurchase(const Product& product);

public:  // queries
    [[nodiscard]] ProductCollection& products() noexcept { return collection; }

public:  // the service's own
    StoreController(std::vector<Product> products, std::shared_ptr<IStoreListener> listener);
    StoreController(const StoreController&) = delete;
    StoreController& operator=(const StoreController&) = delete;
    // Hands the listener OnInitialized, then every delivery the store holds for these products.
    void Open();
    // Gives the product a receipt and hands it to the listener, under the
    // given transaction (one held from an earlier delivery) or a new one.
    void Deliver(Product& product, std::string transactionID = {});
    // Delivers every owned non-consumable among these products again.
    void DeliverOwned();

private:
    void Fail(const Product& product, PurchaseFailureReason reason);

    ProductCollection collection;
    ExtensionProvider extensionProvider;
    std::shared_ptr<IStoreListener> listener;
    bool isPurchaseUnderWay = false;
};

class StandardPurchasingModule {
public:
    [[nodiscard]] static const StandardPurchasingModule& Instance();
};

class ConfigurationBuilder {
public:
    [[nodiscard]] static ConfigurationBuilder Instance(const StandardPurchasingModule& module);
    ConfigurationBuilder& AddProduct(std::string id, ProductType type);
    ConfigurationBuilder& AddProduct(std::string id, ProductType type, std::string storeSpecificId);
    [[nodiscard]] const std::vector<ProductDefinition>& products() const noexcept { return definitions; }

private:
    std::vector<ProductDefinition> definitions;
};

class Purchasing final {
public:
    // Each call starts one initialisation, answered on its own. The service
    // keeps the listener for as long as it may call it.
    static void Initialize(std::shared_ptr<IStoreListener> listener, const ConfigurationBuilder& builder);

    Purchasing() = delete;
};

}  // namespace engine
