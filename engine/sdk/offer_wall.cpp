/*
 * Plays the offer-wall service inside the process. The game's calls are written to a record and
 * answered later through SdkPump, which raises the matching event; the scripting functions decide
 * what those answers say, and the Emit functions raise events at once. One WallState holds the
 * connection, the script, the balance and the record, while a placement carries its own shared
 * State. Content goes through a fixed path: a successful request makes it available, a show uses
 * it up, and a dismissal ends the show.
 */
#include "engine/sdk/offer_wall.h"

#include <utility>

#include "engine/sdk/sdk_pump.h"

namespace engine {

// Shared by the copies of a placement. A successful request sets isAvailable and then isReady,
// ShowContent clears both and sets isShowing, and DismissContent clears isShowing.
struct OfferWallPlacement::State {
    std::string name;
    bool isAvailable = false;
    bool isReady = false;
    bool isShowing = false;
};

namespace {

// The two Delivery values and connectSucceeds are read when the game makes its call. The
// connection, hasContent, the currency name and the balance are read when the answer arrives, so a
// change in between still counts.
struct WallState {
    bool isConnected = false;
    bool connectSucceeds = false;
    Delivery connectWhen = Delivery::NextFrame();
    bool hasContent = false;
    Delivery contentWhen = Delivery::NextFrame();
    std::string currencyName = "Diamonds";
    int balance = 0;
    std::vector<std::string> calls;
};

// Built on first use, so it does not depend on the order of static initialisation. ResetForTesting
// assigns over the object, which keeps references to it valid.
WallState& Wall() {
    static WallState state;
    return state;
}

std::string FlagsText(const std::map<std::string, bool>& flags) {
    std::string text = "{";
    for (const auto& [key, value] : flags) {
        // The text starts as one brace, so a size above 1 means an entry is already there. The map
        // is sorted by key, so the same flags give the same text in whatever order they were
        // added, such as {a=true, b=false}.
        if (text.size() > 1) text += ", ";
        text += key + (value ? "=true" : "=false");
    }
    return text + "}";
}

}  // namespace

OfferWallPlacement OfferWallPlacement::CreatePlacement(std::string name) {
    Wall().calls.push_back("CreatePlacement " + name);
    // A new state per call: two placements of the same name stay separate and compare unequal.
    auto state = std::make_shared<State>();
    state->name = std::move(name);
    return OfferWallPlacement(std::move(state));
}

// The waiting answer holds a copy of the placement. It shares the State, so the flags it sets show
// in the game's own copy, and the State lives on even if the game drops that copy.
void OfferWallPlacement::RequestContent() {
    WallState& wall = Wall();
    wall.calls.push_back("RequestContent " + state->name);
    // The answer looks at the connection and the content when it arrives.
    SdkPump::Deliver(wall.contentWhen, [placement = *this] {
        // The connection decides the text, so with neither connection nor content the failure says
        // "Not connected". A request made before the connection is up can still succeed if the
        // connect answer is delivered first.
        if (!Wall().isConnected || !Wall().hasContent) {
            OfferWall::OnRequestFailure().Raise(
                placement, Wall().isConnected ? "No content available" : "Not connected");
            return;
        }
        // Set before the event, so that a handler of OnRequestSuccess already finds content
        // available. isReady follows the same rule for OnContentReady.
        placement.state->isAvailable = true;
        OfferWall::OnRequestSuccess().Raise(placement);
        placement.state->isReady = true;
        OfferWall::OnContentReady().Raise(placement);
    });
}

void OfferWallPlacement::ShowContent() {
    Wall().calls.push_back("ShowContent " + state->name);
    // The call is on record even when there is nothing to show, but no event follows. As a show
    // uses the content up, the next one needs a new successful request.
    if (!state->isAvailable) return;
    state->isAvailable = false;
    state->isReady = false;
    // The flag changes inside the call and the event comes a frame later, so IsShowing is already
    // true before OnContentShow is raised.
    state->isShowing = true;
    SdkPump::Deliver(Delivery::NextFrame(),
                     [placement = *this] { OfferWall::OnContentShow().Raise(placement); });
}

bool OfferWallPlacement::IsContentAvailable() const noexcept {
    return state->isAvailable;
}

bool OfferWallPlacement::IsContentReady() const noexcept {
    return state->isReady;
}

bool OfferWallPlacement::IsShowing() const noexcept {
    return state->isShowing;
}

const std::string& OfferWallPlacement::GetName() const noexcept {
    return state->name;
}

// The state is shared between copies. Events pass the request by value, so what a handler marks on
// its copy can be read from the one the Emit function returns.
OfferWallActionRequest::OfferWallActionRequest() : state(std::make_shared<State>()) {}

void OfferWallActionRequest::Completed() noexcept {
    state->completed = true;
}

void OfferWallActionRequest::Cancelled() noexcept {
    state->cancelled = true;
}

bool OfferWallActionRequest::IsCompleted() const noexcept {
    return state->completed;
}

bool OfferWallActionRequest::IsCancelled() const noexcept {
    return state->cancelled;
}

// The outcome is fixed at the call: a later SetConnect changes later Connect calls, not one
// already waiting. A failed answer leaves isConnected as it was.
void OfferWall::Connect(const std::string& sdkKey, const std::map<std::string, bool>& flags) {
    WallState& wall = Wall();
    wall.calls.push_back("Connect " + sdkKey + " " + FlagsText(flags));
    SdkPump::Deliver(wall.connectWhen, [succeeds = wall.connectSucceeds] {
        if (!succeeds) {
            OnConnectFailure().Raise();
            return;
        }
        // Set before the event, so a handler of OnConnectSuccess sees IsConnected true and can go
        // on to request content.
        Wall().isConnected = true;
        OnConnectSuccess().Raise();
    });
}

bool OfferWall::IsConnected() {
    return Wall().isConnected;
}

// The balance is read on delivery. If it is 10 at the call and SetBalance makes it 50 before the
// next frame, the answer says 50.
void OfferWall::GetCurrencyBalance() {
    Wall().calls.emplace_back("GetCurrencyBalance");
    SdkPump::Deliver(Delivery::NextFrame(), [] {
        const WallState& wall = Wall();
        if (wall.isConnected) {
            OnGetCurrencyBalanceResponse().Raise(wall.currencyName, wall.balance);
        } else {
            OnGetCurrencyBalanceResponseFailure().Raise("Not connected");
        }
    });
}

void OfferWall::ShowDefaultEarnedCurrencyAlert() {
    Wall().calls.emplace_back("ShowDefaultEarnedCurrencyAlert");
}

// Each event is one object for the process, made on first use.
SdkEvent<>& OfferWall::OnConnectSuccess() {
    static SdkEvent<> event;
    return event;
}
SdkEvent<>& OfferWall::OnConnectFailure() {
    static SdkEvent<> event;
    return event;
}
SdkEvent<OfferWallPlacement>& OfferWall::OnRequestSuccess() {
    static SdkEvent<OfferWallPlacement> event;
    return event;
}
SdkEvent<OfferWallPlacement, const std::string&>& OfferWall::OnRequestFailure() {
    static SdkEvent<OfferWallPlacement, const std::string&> event;
    return event;
}
SdkEvent<OfferWallPlacement>& OfferWall::OnContentReady() {
    static SdkEvent<OfferWallPlacement> event;
    return event;
}
SdkEvent<OfferWallPlacement>& OfferWall::OnContentShow() {
    static SdkEvent<OfferWallPlacement> event;
    return event;
}
SdkEvent<OfferWallPlacement>& OfferWall::OnContentDismiss() {
    static SdkEvent<OfferWallPlacement> event;
    return event;
}
SdkEvent<OfferWallPlacement, OfferWallActionRequest, const std::string&>& OfferWall::OnPurchaseRequest() {
    static SdkEvent<OfferWallPlacement, OfferWallActionRequest, const std::string&> event;
    return event;
}
SdkEvent<OfferWallPlacement, OfferWallActionRequest, const std::string&, int>& OfferWall::OnRewardRequest() {
    static SdkEvent<OfferWallPlacement, OfferWallActionRequest, const std::string&, int> event;
    return event;
}
SdkEvent<OfferWallPlacement>& OfferWall::OnVideoStart() {
    static SdkEvent<OfferWallPlacement> event;
    return event;
}
SdkEvent<OfferWallPlacement, const std::string&>& OfferWall::OnVideoError() {
    static SdkEvent<OfferWallPlacement, const std::string&> event;
    return event;
}
SdkEvent<OfferWallPlacement>& OfferWall::OnVideoComplete() {
    static SdkEvent<OfferWallPlacement> event;
    return event;
}
SdkEvent<const std::string&, int>& OfferWall::OnEarnedCurrency() {
    static SdkEvent<const std::string&, int> event;
    return event;
}
SdkEvent<const std::string&, int>& OfferWall::OnGetCurrencyBalanceResponse() {
    static SdkEvent<const std::string&, int> event;
    return event;
}
SdkEvent<const std::string&>& OfferWall::OnGetCurrencyBalanceResponseFailure() {
    static SdkEvent<const std::string&> event;
    return event;
}
SdkEvent<const std::string&, int>& OfferWall::OnAwardCurrencyResponse() {
    static SdkEvent<const std::string&, int> event;
    return event;
}
SdkEvent<const std::string&>& OfferWall::OnAwardCurrencyResponseFailure() {
    static SdkEvent<const std::string&> event;
    return event;
}

void OfferWall::SetConnect(bool succeeds, Delivery when) {
    Wall().connectSucceeds = succeeds;
    Wall().connectWhen = when;
}

// Content set here also decides requests that are already waiting, since they look at it on
// arrival; the new timing applies to later requests.
void OfferWall::SetContent(bool isAvailable, Delivery when) {
    Wall().hasContent = isAvailable;
    Wall().contentWhen = when;
}

// Raises no event; the game learns the new balance from its next GetCurrencyBalance answer.
void OfferWall::SetBalance(std::string currencyName, int balance) {
    Wall().currencyName = std::move(currencyName);
    Wall().balance = balance;
}

// A placement that is not showing is ignored, so one show gives at most one dismissal. The flag is
// cleared first, so handlers see IsShowing false. The placement is const, but its State is shared
// and can be changed through it.
void OfferWall::DismissContent(const OfferWallPlacement& placement) {
    if (!placement.state->isShowing) return;
    placement.state->isShowing = false;
    OnContentDismiss().Raise(placement);
}

// Handlers run inside Raise, so the returned request already carries what they marked. A handler
// may also keep its copy and mark it later, and the caller will see that through the shared state.
OfferWallActionRequest OfferWall::EmitPurchaseRequest(const OfferWallPlacement& placement,
                                                      std::string productId) {
    OfferWallActionRequest request;
    OnPurchaseRequest().Raise(placement, request, productId);
    return request;
}

OfferWallActionRequest OfferWall::EmitRewardRequest(const OfferWallPlacement& placement,
                                                    const std::string& itemId, int quantity) {
    OfferWallActionRequest request;
    OnRewardRequest().Raise(placement, request, itemId, quantity);
    return request;
}

void OfferWall::EmitVideoStart(const OfferWallPlacement& placement) {
    OnVideoStart().Raise(placement);
}

void OfferWall::EmitVideoError(const OfferWallPlacement& placement, const std::string& error) {
    OnVideoError().Raise(placement, error);
}

void OfferWall::EmitVideoComplete(const OfferWallPlacement& placement) {
    OnVideoComplete().Raise(placement);
}

// The amount is added to the balance before the event: 10 and an amount of 5 make 15. The name
// goes to the handlers and leaves the wall's own currency name unchanged.
void OfferWall::EmitEarnedCurrency(const std::string& currencyName, int amount) {
    Wall().balance += amount;
    OnEarnedCurrency().Raise(currencyName, amount);
}

// Here the number is the new total, not an addition: a balance of 10 and a value of 5 leave 5.
void OfferWall::EmitAwardCurrency(const std::string& currencyName, int balance) {
    Wall().balance = balance;
    OnAwardCurrencyResponse().Raise(currencyName, balance);
}

void OfferWall::EmitAwardCurrencyFailure(const std::string& error) {
    OnAwardCurrencyResponseFailure().Raise(error);
}

std::vector<std::string> OfferWall::Calls() {
    return Wall().calls;
}

// The events are separate static objects outside WallState, so their handlers have to be cleared
// one by one. An event added to the class needs its line here, or its handlers carry over into the
// next test.
void OfferWall::ResetForTesting() {
    Wall() = WallState{};
    OnConnectSuccess().Clear();
    OnConnectFailure().Clear();
    OnRequestSuccess().Clear();
    OnRequestFailure().Clear();
    OnContentReady().Clear();
    OnContentShow().Clear();
    OnContentDismiss().Clear();
    OnPurchaseRequest().Clear();
    OnRewardRequest().Clear();
    OnVideoStart().Clear();
    OnVideoError().Clear();
    OnVideoComplete().Clear();
    OnEarnedCurrency().Clear();
    OnGetCurrencyBalanceResponse().Clear();
    OnGetCurrencyBalanceResponseFailure().Clear();
    OnAwardCurrencyResponse().Clear();
    OnAwardCurrencyResponseFailure().Clear();
}

}  // namespace engine
