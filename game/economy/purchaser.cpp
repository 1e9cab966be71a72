#include "game/economy/purchaser.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/economy/shop_controller.h"
#include "game/ui/popup_helper.h"

namespace {

constexpr std::string_view kLogTag = "[Purchaser] ";

void Say(const std::string& text) {
    engine::Log(std::string(kLogTag) + text);
}

bool IsApplePlatform() {
    const engine::RuntimePlatform platform = engine::Application::platform();
    return platform == engine::RuntimePlatform::IPhonePlayer ||
           platform == engine::RuntimePlatform::OSXPlayer;
}

}  // namespace

// The service keeps its listener for as long as it may call it; the
// component may be gone by then (the run quits), and a delivery nobody can
// grant stays pending for the next start.
class Purchaser::Listener final : public engine::IStoreListener {
public:
    void OnInitialized(engine::StoreController& controller, engine::ExtensionProvider& extensions) override {
        if (Purchaser* purchaser = _instance.Get()) purchaser->OnInitialized(controller, extensions);
    }
    void OnInitializeFailed(engine::InitializationFailureReason reason) override {
        if (Purchaser* purchaser = _instance.Get()) purchaser->OnInitializeFailed(reason);
    }
    engine::PurchaseProcessingResult ProcessPurchase(const engine::PurchaseEventArgs& args) override {
        Purchaser* purchaser = _instance.Get();
        return purchaser != nullptr ? purchaser->ProcessPurchase(args)
                                    : engine::PurchaseProcessingResult::Pending;
    }
    void OnPurchaseFailed(const engine::Product& product, engine::PurchaseFailureReason reason) override {
        if (Purchaser* purchaser = _instance.Get()) purchaser->OnPurchaseFailed(product, reason);
    }
};

// --- engine callbacks ---

void Purchaser::FrameUpdate() {
    if (unconfirmed.empty()) return;
    // The delivery waited for its save; one that failed stays unconfirmed
    // until a later save of the record, which holds its grant, lands.
    ConfirmWritten();
}

// --- commands ---

void Purchaser::Init() {
    if (m_StoreController) return;
    currentArgs.clear();
    InitializePurchasing();
}

void Purchaser::InitializePurchasing() {
    // A second start while the store is still answering would open a second
    // controller, and the store would hand every left-over purchase to both.
    if (IsInitialized() || isInitializing) return;
    engine::ConfigurationBuilder builder =
        engine::ConfigurationBuilder::Instance(engine::StandardPurchasingModule::Instance());
    for (const auto& [id, record] : GameDataHolder::iaps) {
        const engine::ProductType type =
            record.consumable ? engine::ProductType::Consumable : engine::ProductType::NonConsumable;
        for (const IAPData::SKUVariant& variant : record.skuVariants)
            builder.AddProduct(variant.varId, type, variant.sku);
    }
    isRestore = true;
    isInitializing = true;
    engine::Purchasing::Initialize(std::make_shared<Listener>(), builder);
}

void Purchaser::BuyProductID(std::string_view productId) {
    isRestore = false;
    const engine::Product* product = GetProductInfo(productId);
    if (product == nullptr || !product->availableToPurchase) {
        Say("no purchase of \"" + std::string(productId) + "\": the store " +
            (IsInitialized() ? "does not offer it" : "is not open"));
        return;
    }
    m_StoreController->InitiatePurchase(*product);
}

void Purchaser::RestorePurchases() {
    isRestore = true;
    if (!IsInitialized() || !IsApplePlatform()) {
        isRestore = false;
        return;
    }
    m_StoreExtensionProvider->GetAppleExtensions().RestoreTransactions([](bool success) {
        isRestore = false;
        ShopController::onTransactionsRestored(success);
    });
}

void Purchaser::AddRewardedFromCurrentArgs() {
    const std::vector<engine::PurchaseEventArgs> delivered = currentArgs;
    for (const engine::PurchaseEventArgs& args : delivered) AddReward(args.purchasedProduct);
    currentArgs.clear();
    ClearCurrentArgs();
}

void Purchaser::ClearCurrentArgs() {
    const bool allEmpty = std::all_of(currentArgs.begin(), currentArgs.end(), [](const auto& args) {
        return args.purchasedProduct.definition.id.empty();
    });
    if (allEmpty) currentArgs.clear();
}

// --- queries ---

bool Purchaser::IsInitialized() noexcept {
    return m_StoreController != nullptr && m_StoreExtensionProvider != nullptr;
}

const engine::Product* Purchaser::GetProductInfo(std::string_view productId) {
    if (!IsInitialized() || productId.empty()) return nullptr;
    return m_StoreController->products().WithID(productId);
}

// --- the service's calls ---

void Purchaser::OnInitialized(engine::StoreController& controller, engine::ExtensionProvider& extensions) {
    isInitializing = false;
    ShopController::isReady = true;
    ShopController::initialized = true;
    m_StoreController = controller.shared_from_this();
    m_StoreExtensionProvider = &extensions;
    Say("the store is open");
    // The left-over purchases come within this call, so the window must start now.
    restoreWindow = StartRoutine(RestoreWindowRoutine());
    ShopController::ReadyEvent.Fire();
}

void Purchaser::OnInitializeFailed(engine::InitializationFailureReason reason) {
    isInitializing = false;
    ShopController::isReady = false;
    ShopController::initialized = true;
    isRestore = false;
    Say("the store did not open (reason " + std::to_string(static_cast<int>(reason)) + ")");
    ShopController::InitFailedEvent.Fire();
}

engine::PurchaseProcessingResult Purchaser::ProcessPurchase(const engine::PurchaseEventArgs& args) {
    currentArgs.push_back(args);
    const engine::Product& product = args.purchasedProduct;
    PlayerPrefsController* prefs = PlayerPrefsController::Instance();
    if (!PlayerPrefsController::prefsContainer || prefs == nullptr) {
        // Nowhere to keep the grant: the store delivers it again at the next start.
        Say("\"" + product.definition.id + "\" left pending: no saved record to grant it to");
        return engine::PurchaseProcessingResult::Pending;
    }
    if (receiptCheck && !receiptCheck(product)) {
        engine::LogWarning(std::string(kLogTag) + "the receipt of \"" + product.definition.id + "\" (" +
                           product.transactionID + ") is refused; nothing granted");
        return engine::PurchaseProcessingResult::Pending;
    }
    bool granted = false;
    if (WasHandled(product.transactionID)) {
        Say("\"" + product.definition.id + "\" (" + product.transactionID + ") was granted before");
    } else {
        try {
            // A transaction this record never granted is paid in full, also
            // when the store hands a non-consumable back at the start: a
            // delivery whose save failed comes back so, and its items are owed.
            granted = ShopController::GrantPurchase(product.definition.id, true);
        } catch (const std::exception& error) {
            // Not marked as granted and not confirmed: the store delivers it
            // again at the next start, with content that may have been mended.
            engine::LogError(std::string(kLogTag) + "\"" + product.definition.id +
                             "\" could not be granted and stays pending: " + error.what());
            return engine::PurchaseProcessingResult::Pending;
        }
    }
    // The newest again, so a transaction that keeps coming back is never dropped.
    MarkHandled(product.transactionID);
    // The grant and its transaction id reach the disk in this one write; a
    // kill before it leaves neither, and the store delivers the purchase again.
    const engine::SaveTicket ticket = prefs->QuickSavePrefs("a purchase");
    unconfirmed.push_back({product, ticket});
    // The flow that bought it shows it once it is on disk, or has failed to be.
    PlayerPrefsController::WaitUntilSaved(ticket);
    if (granted) ShopController::RaisePurchaseCompleted();
    return engine::PurchaseProcessingResult::Pending;
}

void Purchaser::OnPurchaseFailed(const engine::Product& product, engine::PurchaseFailureReason reason) {
    // The purchase that was waited for will not come: its handlers must not
    // run at the next, unrelated delivery.
    ShopController::PurchaseCompleted.Clear();
    Say("the purchase of \"" + product.definition.id + "\" failed (reason " +
        std::to_string(static_cast<int>(reason)) + ")");
    if (reason == engine::PurchaseFailureReason::UserCancelled) return;
    if (!isRestore) PopupHelper::ShowConnectionErrorPopup();
}

// --- private ---

void Purchaser::AddReward(const engine::Product& product) {
    // A consumable is paid for every time; only non-consumables come back
    // from the store on their own, and those are applied but not paid again.
    const IAPData* record = ShopController::FindRecordOfVariant(product.definition.id);
    const bool isConsumable = record != nullptr && record->consumable;
    ShopController::ItemPurchased(product.definition.id, isConsumable || !isRestore);
}

bool Purchaser::WasHandled(std::string_view transactionID) {
    if (transactionID.empty()) return false;
    const std::vector<std::string>& handled = PlayerData::prefs().handledTransactions;
    return std::find(handled.begin(), handled.end(), transactionID) != handled.end();
}

void Purchaser::MarkHandled(const std::string& transactionID) {
    if (transactionID.empty()) return;
    std::vector<std::string>& handled = PlayerData::prefs().handledTransactions;
    std::erase(handled, transactionID);
    handled.push_back(transactionID);
    if (handled.size() > kHandledTransactionsKept)
        handled.erase(handled.begin(), handled.end() - static_cast<std::ptrdiff_t>(kHandledTransactionsKept));
}

void Purchaser::ConfirmWritten() {
    if (!m_StoreController) {
        unconfirmed.clear();  // the store closed; it delivers them again
        return;
    }
    const auto isWritten = [](const Unconfirmed& delivery) {
        return engine::Prefs::StateOf(delivery.save) == engine::SaveState::written;
    };
    // While the writes fail, a frame only looks.
    if (std::none_of(unconfirmed.begin(), unconfirmed.end(), isWritten)) return;
    // Taken out first: a confirmation may come back with a delivery, which joins the list.
    std::vector<Unconfirmed> waiting = std::exchange(unconfirmed, {});
    for (Unconfirmed& delivery : waiting) {
        if (!isWritten(delivery)) {
            unconfirmed.push_back(std::move(delivery));
            continue;
        }
        // Each product carries the transaction it was delivered in.
        m_StoreController->ConfirmPendingPurchase(delivery.product);
        Say("\"" + delivery.product.definition.id + "\" (" + delivery.product.transactionID + ") confirmed");
    }
}

engine::Routine Purchaser::RestoreWindowRoutine() {
    co_await engine::WaitSeconds(kRestoreWindowSeconds);
    MarkRestoreFinished();
}

void Purchaser::ResetForTesting() noexcept {
    PersistentSingleton::ResetForTesting();
    m_StoreController.reset();
    m_StoreExtensionProvider = nullptr;
    isRestore = false;
    isInitializing = false;
    receiptCheck = nullptr;
}

static const StaticReset kReset{"Purchaser", &Purchaser::ResetForTesting};
