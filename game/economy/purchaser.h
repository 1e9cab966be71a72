#pragma once
// The store-purchase service's listener for the whole run: registers the
// catalogue of the "iaps" table, starts purchases and grants each delivery
// (ShopController::GrantPurchase).
//
// A delivery is never confirmed before its grant is on disk. It is answered
// Pending; the grant and the delivery's transaction id go into the saved
// record as one change, written in one save; only once that write has landed
// is the purchase confirmed to the store. A process killed in between, or a
// write that fails, leaves the purchase pending, and the store delivers it
// again at the next start: its transaction id, found in the record, keeps it
// from being granted twice, and a transaction the record lacks is granted in
// full, a non-consumable handed back in the restore window included.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/prefs.h"
#include "engine/core/routine.h"
#include "engine/sdk/purchasing.h"
#include "game/core/persistent_singleton.h"

class Purchaser final : public PersistentSingleton<Purchaser> {
public:  // engine callbacks
    // Confirms the deliveries whose grants have reached the disk; waits for none.
    void FrameUpdate() override;

public:  // commands
    // Nothing once the store is open or while it is answering; else starts one initialisation.
    void Init();
    void InitializePurchasing();
    // Starts the store's purchase of a registered, available product; nothing otherwise.
    void BuyProductID(std::string_view productId);
    // Apple platforms ask the store to deliver the owned products again; elsewhere nothing.
    void RestorePurchases();
    void MarkRestoreFinished() noexcept { isRestore = false; }
    // Every delivery of this run granted again; nothing calls it, as in the store flow it is kept for.
    void AddRewardedFromCurrentArgs();
    void ClearCurrentArgs();

public:  // queries
    [[nodiscard]] static bool IsInitialized() noexcept;
    // None when the store is not open or the id is empty or unknown.
    [[nodiscard]] static const engine::Product* GetProductInfo(std::string_view productId);
    // Deliveries answered Pending whose confirmation waits for the disk.
    [[nodiscard]] std::size_t UnconfirmedCount() const noexcept { return unconfirmed.size(); }

public:  // the service's calls, through the listener
    void OnInitialized(engine::StoreController& controller, engine::ExtensionProvider& extensions);
    void OnInitializeFailed(engine::InitializationFailureReason reason);
    engine::PurchaseProcessingResult ProcessPurchase(const engine::PurchaseEventArgs& args);
    void OnPurchaseFailed(const engine::Product& product, engine::PurchaseFailureReason reason);

public:  // state
    static constexpr std::string_view kTemplateName = "Purchaser";
    // Transaction ids kept in the record; the oldest go first beyond this.
    static constexpr std::size_t kHandledTransactionsKept = 100;
    // Seconds after a successful start during which deliveries count as handed back by the store.
    static constexpr float kRestoreWindowSeconds = 1;

    std::vector<engine::PurchaseEventArgs> currentArgs;

    static inline std::shared_ptr<engine::StoreController> m_StoreController;
    static inline engine::ExtensionProvider* m_StoreExtensionProvider = nullptr;  // the controller's own
    static inline bool isRestore = false;
    static inline bool isInitializing = false;
    // Where a receipt check would go; the game checks none. Set, a delivery
    // whose receipt it refuses is neither granted nor confirmed.
    static inline std::function<bool(const engine::Product&)> receiptCheck;

    static void ResetForTesting() noexcept;

private:
    class Listener;

    void AddReward(const engine::Product& product);
    [[nodiscard]] static bool WasHandled(std::string_view transactionID);
    static void MarkHandled(const std::string& transactionID);
    void ConfirmWritten();
    engine::Routine RestoreWindowRoutine();

    struct Unconfirmed {
        engine::Product product;  // as delivered, with its transaction
        engine::SaveTicket save;  // the save of its grant
    };
    std::vector<Unconfirmed> unconfirmed;
    engine::Routine restoreWindow;
};
