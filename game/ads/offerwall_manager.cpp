#include "game/ads/offerwall_manager.h"

#include <map>

#include "engine/app/application.h"
#include "engine/sdk/android_java_class.h"
#include "game/ads/offerwall_settings.h"
#include "game/core/global_helper.h"
#include "game/core/persistent_anchor.h"
#include "game/core/static_reset.h"
#include "game/economy/shop_controller.h"

namespace {

// Every handler is added under this one key, so one Remove per event takes it off again.
const int kSubscriptionKey = 0;
const void* const kSubscriber = &kSubscriptionKey;

// One unit of the service's currency is one diamond.
void CreditDiamonds(int amount) {
    ShopController::ChangeDiamondBalance(amount, true, true);
}

}  // namespace

void OfferwallManager::OnDeactivated() {
    Unsubscribe();
}

void OfferwallManager::Init() {
    Subscribe();
    appID = OfferwallSettings::Load().appID;
    // A second call keeps the living component rather than leaving a second one under the anchor.
    if (!instance) instance = GlobalHelper::SpawnScriptInstance<OfferwallManager>(PersistentAnchor::Get());
    instance->Setup();
}

void OfferwallManager::Setup() {
    using engine::RuntimePlatform;
    const RuntimePlatform platform = engine::Application::platform();
    // SDK calls reach the Java runtime; the thread must be attached to it first.
    if (platform == RuntimePlatform::Android) engine::AndroidJNI::AttachCurrentThread();
    if (isConnected) return;
    std::map<std::string, bool> flags;
    if (platform == RuntimePlatform::Android) {
        flags.emplace(ENABLE_LOGGING_ANDROID, false);
    } else if (platform == RuntimePlatform::IPhonePlayer) {
        flags.emplace(ENABLE_LOGGING_IOS, false);
    } else {
        return;  // the service exists on the two phones only
    }
    engine::OfferWall::Connect(appID, flags);
}

void OfferwallManager::CheckBalance() {
    engine::OfferWall::GetCurrencyBalance();
}

void OfferwallManager::ShowOffers() {
    if (offerwallPlacement && offerwallPlacement->IsContentAvailable()) offerwallPlacement->ShowContent();
}

// --- handlers ---

void OfferwallManager::HandleConnectSuccess() {
    offerwallPlacement = engine::OfferWallPlacement::CreatePlacement(std::string(kPlacementName));
    offerwallPlacement->RequestContent();
    isConnected = true;
}

void OfferwallManager::HandlePlacementContentDismiss(const engine::OfferWallPlacement& /*placement*/) {
    if (offerwallPlacement) offerwallPlacement->RequestContent();
}

void OfferwallManager::HandleOnPurchaseRequest(const engine::OfferWallPlacement& /*placement*/,
                                               engine::OfferWallActionRequest request,
                                               const std::string& /*productId*/) {
    // The game sells nothing through the wall: marking it done would tell the wall it was delivered.
    request.Cancelled();
}

void OfferwallManager::HandleOnRewardRequest(const engine::OfferWallPlacement& /*placement*/,
                                             engine::OfferWallActionRequest request,
                                             const std::string& /*itemId*/, int /*quantity*/) {
    request.Cancelled();
}

void OfferwallManager::HandleOnEarnedCurrency(const std::string& /*currencyName*/, int amount) {
    // Only a wall this run connected to can have paid anything.
    if (!isConnected || amount <= 0) return;
    CreditDiamonds(amount);
}

void OfferwallManager::Offerwall_OnAwardCurrencyResponse(const std::string& /*currencyName*/,
                                                         int /*balance*/) {
    // The balance is the service's running total; what it adds was credited by the earned-currency event.
    engine::OfferWall::ShowDefaultEarnedCurrencyAlert();
}

void OfferwallManager::ResetForTesting() {
    Unsubscribe();
    instance.Reset();
    appID.clear();
    isConnected = false;
    offerwallPlacement.reset();
}

// --- private ---

void OfferwallManager::Subscribe() {
    using engine::OfferWall;
    // Taken off first, so that a second Init leaves each handler on once.
    Unsubscribe();
    OfferWall::OnConnectSuccess().Add(kSubscriber, &HandleConnectSuccess);
    OfferWall::OnConnectFailure().Add(kSubscriber, &HandleConnectFailure);
    OfferWall::OnRequestSuccess().Add(kSubscriber, &HandlePlacementRequestSuccess);
    OfferWall::OnRequestFailure().Add(kSubscriber, &HandlePlacementRequestFailure);
    OfferWall::OnContentReady().Add(kSubscriber, &HandlePlacementContentReady);
    OfferWall::OnContentShow().Add(kSubscriber, &HandlePlacementContentShow);
    OfferWall::OnContentDismiss().Add(kSubscriber, &HandlePlacementContentDismiss);
    OfferWall::OnPurchaseRequest().Add(kSubscriber, &HandleOnPurchaseRequest);
    OfferWall::OnRewardRequest().Add(kSubscriber, &HandleOnRewardRequest);
    OfferWall::OnVideoStart().Add(kSubscriber, &HandleVideoStart);
    OfferWall::OnVideoError().Add(kSubscriber, &HandleVideoError);
    OfferWall::OnVideoComplete().Add(kSubscriber, &HandleVideoComplete);
    OfferWall::OnEarnedCurrency().Add(kSubscriber, &HandleOnEarnedCurrency);
    OfferWall::OnAwardCurrencyResponse().Add(kSubscriber, &Offerwall_OnAwardCurrencyResponse);
    OfferWall::OnAwardCurrencyResponseFailure().Add(kSubscriber, &Offerwall_OnAwardCurrencyResponseFailure);
    OfferWall::OnGetCurrencyBalanceResponse().Add(kSubscriber, &Offerwall_OnGetCurrencyBalanceResponse);
    OfferWall::OnGetCurrencyBalanceResponseFailure().Add(kSubscriber,
                                                         &Offerwall_OnGetCurrencyBalanceResponseFailure);
}

void OfferwallManager::Unsubscribe() {
    using engine::OfferWall;
    OfferWall::OnConnectSuccess().Remove(kSubscriber);
    OfferWall::OnConnectFailure().Remove(kSubscriber);
    OfferWall::OnRequestSuccess().Remove(kSubscriber);
    OfferWall::OnRequestFailure().Remove(kSubscriber);
    OfferWall::OnContentReady().Remove(kSubscriber);
    OfferWall::OnContentShow().Remove(kSubscriber);
    OfferWall::OnContentDismiss().Remove(kSubscriber);
    OfferWall::OnPurchaseRequest().Remove(kSubscriber);
    OfferWall::OnRewardRequest().Remove(kSubscriber);
    OfferWall::OnVideoStart().Remove(kSubscriber);
    OfferWall::OnVideoError().Remove(kSubscriber);
    OfferWall::OnVideoComplete().Remove(kSubscriber);
    OfferWall::OnEarnedCurrency().Remove(kSubscriber);
    OfferWall::OnAwardCurrencyResponse().Remove(kSubscriber);
    OfferWall::OnAwardCurrencyResponseFailure().Remove(kSubscriber);
    OfferWall::OnGetCurrencyBalanceResponse().Remove(kSubscriber);
    OfferWall::OnGetCurrencyBalanceResponseFailure().Remove(kSubscriber);
}

static const StaticReset kReset{"OfferwallManager", &OfferwallManager::ResetForTesting};
