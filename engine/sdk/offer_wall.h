#pragma once
// The offer-wall SDK stand-in: connect with a key and flags, placements by
// name whose content is requested and shown, the requests the wall makes of
// the game (purchase, reward), videos, and the service's own currency. Every
// event is raised on the main thread: answers to the game's calls in the
// Input phase of a later frame (as the script says, the next by default),
// and what the wall itself does (the Emit calls of the test side) inside the call.
//
// Main thread only.
//
// Default (a device without a network): Connect fails in the next frame.
// Sdk::Configure with offerWallConnects makes it succeed, with content
// available for every placement.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/delivery.h"
#include "engine/sdk/sdk_event.h"

namespace engine {

class OfferWallPlacement {
public:  // lifecycle; copies share the placement
    [[nodiscard]] static OfferWallPlacement CreatePlacement(std::string name);

public:  // commands
    // Answered by OnRequestSuccess and then OnContentReady, or by OnRequestFailure, as scripted.
    void RequestContent();
    // Shows the wall when content is available (OnContentShow); the content is then used up.
    void ShowContent();

public:  // queries
    [[nodiscard]] bool IsContentAvailable() const noexcept;
    [[nodiscard]] bool IsContentReady() const noexcept;
    [[nodiscard]] bool IsShowing() const noexcept;
    [[nodiscard]] const std::string& GetName() const noexcept;
    bool operator==(const OfferWallPlacement& other) const noexcept { return state == other.state; }

private:
    struct State;
    friend class OfferWall;
    explicit OfferWallPlacement(std::shared_ptr<State> state) : state(std::move(state)) {}
    std::shared_ptr<State> state;
};

// A request the wall makes of the game; the game marks it done.
class OfferWallActionRequest {
public:
    OfferWallActionRequest();
    void Completed() noexcept;
    void Cancelled() noexcept;
    [[nodiscard]] bool IsCompleted() const noexcept;
    [[nodiscard]] bool IsCancelled() const noexcept;

private:
    struct State {
        bool completed = false;
        bool cancelled = false;
    };
    std::shared_ptr<State> state;
};

class OfferWall final {
public:  // the SDK
    static void Connect(const std::string& sdkKey, const std::map<std::string, bool>& flags);
    [[nodiscard]] static bool IsConnected();
    // Answered by OnGetCurrencyBalanceResponse while connected, else by its failure.
    static void GetCurrencyBalance();
    static void ShowDefaultEarnedCurrencyAlert();

public:  // events
    static SdkEvent<>& OnConnectSuccess();
    static SdkEvent<>& OnConnectFailure();
    static SdkEvent<OfferWallPlacement>& OnRequestSuccess();
    static SdkEvent<OfferWallPlacement, const std::string&>& OnRequestFailure();
    static SdkEvent<OfferWallPlacement>& OnContentReady();
    static SdkEvent<OfferWallPlacement>& OnContentShow();
    static SdkEvent<OfferWallPlacement>& OnContentDismiss();
    static SdkEvent<OfferWallPlacement, OfferWallActionRequest, const std::string&>& OnPurchaseRequest();
    static SdkEvent<OfferWallPlacement, OfferWallActionRequest, const std::string&, int>& OnRewardRequest();
    static SdkEvent<OfferWallPlacement>& OnVideoStart();
    static SdkEvent<OfferWallPlacement, const std::string&>& OnVideoError();
    static SdkEvent<OfferWallPlacement>& OnVideoComplete();
    static SdkEvent<const std::string&, int>& OnEarnedCurrency();
    static SdkEvent<const std::string&, int>& OnGetCurrencyBalanceResponse();
    static SdkEvent<const std::string&>& OnGetCurrencyBalanceResponseFailure();
    static SdkEvent<const std::string&, int>& OnAwardCurrencyResponse();
    static SdkEvent<const std::string&>& OnAwardCurrencyResponseFailure();

public:  // scripting
    static void SetConnect(bool succeeds, Delivery when = Delivery::NextFrame());
    // What a content request finds; without content it fails with "No content available".
    static void SetContent(bool isAvailable, Delivery when = Delivery::NextFrame());
    static void SetBalance(std::string currencyName, int balance);

public:  // the wall's own doings, raised at once on the calling (main) thread
    // The player closes the wall on screen: OnContentDismiss.
    static void DismissContent(const OfferWallPlacement& placement);
    static OfferWallActionRequest EmitPurchaseRequest(const OfferWallPlacement& placement,
                                                      std::string productId);
    static OfferWallActionRequest EmitRewardRequest(const OfferWallPlacement& placement,
                                                    const std::string& itemId, int quantity);
    static void EmitVideoStart(const OfferWallPlacement& placement);
    static void EmitVideoError(const OfferWallPlacement& placement, const std::string& error);
    static void EmitVideoComplete(const OfferWallPlacement& placement);
    static void EmitEarnedCurrency(const std::string& currencyName, int amount);
    static void EmitAwardCurrency(const std::string& currencyName, int balance);
    static void EmitAwardCurrencyFailure(const std::string& error);

public:  // what the game did
    // "Connect <key> {enable_logging=false}", "CreatePlacement offerwall_1", "RequestContent offerwall_1",
    // "ShowContent offerwall_1", "GetCurrencyBalance", "ShowDefaultEarnedCurrencyAlert".
    [[nodiscard]] static std::vector<std::string> Calls();

public:  // tests
    // Offline again, no calls, no placements, no handlers.
    static void ResetForTesting();

    OfferWall() = delete;
};

}  // namespace engine
