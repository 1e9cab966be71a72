#pragma once
// The game's side of the offer-wall service: connects once per run, keeps the
// placement "offerwall_1" with its content requested (again after every
// dismissal), shows it when a shop item or a daily-mission card asks, and
// turns every amount of the service's currency it reports as earned into
// diamonds, one for one, once connected.
//
// The members are static. The one component, spawned under the persistent
// anchor by Init, is there for the engine's disable call, which takes the
// handlers off the SDK's events. A failed connection is not retried in the run.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/sdk/offer_wall.h"

class OfferwallManager final : public engine::Component {
public:  // engine callbacks
    void OnDeactivated() override;

public:  // commands
    // Once per run, from the late start-up: the handlers on the SDK's events
    // (once, however often it runs), the component, then Setup.
    static void Init();
    // Connects unless connected already; only on Android and iOS.
    void Setup();
    static void CheckBalance();
    // Nothing unless the placement exists and has content.
    static void ShowOffers();

public:  // SDK handlers: the connection and the placement
    static void HandleConnectSuccess();
    static void HandleConnectFailure() {}
    static void HandlePlacementRequestSuccess(const engine::OfferWallPlacement& /*placement*/) {}
    static void HandlePlacementRequestFailure(const engine::OfferWallPlacement& /*placement*/,
                                              const std::string& /*error*/) {}
    static void HandlePlacementContentReady(const engine::OfferWallPlacement& /*placement*/) {}
    static void HandlePlacementContentShow(const engine::OfferWallPlacement& /*placement*/) {}
    // Asks for fresh content, so that the next ShowOffers finds it ready.
    static void HandlePlacementContentDismiss(const engine::OfferWallPlacement& placement);

public:  // SDK handlers: the wall's requests, answered at once as cancelled: the game grants nothing for them
    static void HandleOnPurchaseRequest(const engine::OfferWallPlacement& placement,
                                        engine::OfferWallActionRequest request, const std::string& productId);
    static void HandleOnRewardRequest(const engine::OfferWallPlacement& placement,
                                      engine::OfferWallActionRequest request, const std::string& itemId,
                                      int quantity);

public:  // SDK handlers: videos, empty
    static void HandleVideoStart(const engine::OfferWallPlacement& /*placement*/) {}
    static void HandleVideoError(const engine::OfferWallPlacement& /*placement*/,
                                 const std::string& /*error*/) {}
    static void HandleVideoComplete(const engine::OfferWallPlacement& /*placement*/) {}

public:  // SDK handlers: the service's currency
    static void HandleOnEarnedCurrency(const std::string& currencyName, int amount);
    // Lets the SDK show its own alert; the balance is a total and is not credited.
    static void Offerwall_OnAwardCurrencyResponse(const std::string& currencyName, int balance);
    static void Offerwall_OnAwardCurrencyResponseFailure(const std::string& /*error*/) {}
    static void Offerwall_OnGetCurrencyBalanceResponse(const std::string& /*currencyName*/, int /*balance*/) {
    }
    static void Offerwall_OnGetCurrencyBalanceResponseFailure(const std::string& /*error*/) {}

public:  // SDK option names and the placement
    static constexpr std::string_view ENABLE_LOGGING_IOS = "OPTION_ENABLE_LOGGING";
    static constexpr std::string_view ENABLE_LOGGING_ANDROID = "enable_logging";
    static constexpr std::string_view kPlacementName = "offerwall_1";

public:  // state, at its values at program start
    static inline engine::Ref<OfferwallManager> instance;
    static inline std::string appID;  // from the offer-wall settings, read by Init
    static inline bool isConnected = false;
    static inline std::optional<engine::OfferWallPlacement> offerwallPlacement;  // made once connected

    // Also takes the handlers off the SDK's events.
    static void ResetForTesting();

private:
    static void Subscribe();
    static void Unsubscribe();
};
