#pragma once
// Analytics event entry points, on the "SWRVE" holder object. No event ever
// leaves the device: the callers still build and pass the event names
// (lower-case dotted names from fixed families), and every send accepts them
// and does nothing. Also the tutorial and action counters, stored like the
// user attributes under "SWRVE" followed by the counter's name; the four
// action counters are never reset, each serving one tutorial that runs once.

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/services/stored_counter.h"

class SwrveEventsController final : public engine::Component {
public:  // the instance on the holder object; made with it on first use
    static inline engine::Ref<SwrveEventsController> instance;
    [[nodiscard]] static SwrveEventsController* Instance();
    // Instantiates "SWRVE" when no holder exists, then takes the holder's controller.
    static void Create();
    static void ResetForTesting() { instance = {}; }

public:  // sends, all empty
    // An event's payload: text pairs.
    using Payload = std::map<std::string, std::string, std::less<>>;
    static void SendEvent(std::string_view /*eventName*/) {}
    static void SendEvent(std::string_view /*eventName*/, const Payload& /*payload*/) {}
    static void SendEventOnce(std::string_view /*eventName*/) {}
    static void SendEventOnce(std::string_view /*eventName*/, const Payload& /*payload*/) {}
    static void SendPurchaseEvent(std::string_view /*item*/, std::string_view /*currency*/, int /*cost*/,
                                  int /*quantity*/) {}
    static void SendInAppItemPurchaseEvent(int /*quantity*/, std::string_view /*productId*/,
                                           double /*productPrice*/, std::string_view /*currency*/) {}
    static void CurrencyGiven(std::string_view /*givenCurrency*/, int /*amount*/) {}
    void ShareSucceeded(const Payload& /*payload*/) {}
    void ShareSucceeded(std::string_view /*message*/) {}
    static void SendQueuedEventsToSwrve() {}
    static void SaveQueuedEventsToDisk() {}
    static void LoadEventSaved() {}
    static void SaveEventSaved() {}
    static void UpdateContent(std::string_view /*resource*/) {}

public:  // stored counters
    enum class Counter : std::size_t {
        tutorialMainContractsFails,
        tutorialFreelance1Fails,
        tutorialFreelance2Fails,
        tutorialBossFails,
        actionsCounterSinceTriggered,
        actionsCounterSinceBountiesTriggered,
        actionsCounterSinceMissionWinOrFail,
        actionsCounterSinceBoostTap,
        kCount
    };
    static constexpr std::array<StoredCounter, static_cast<std::size_t>(Counter::kCount)> kCounters{{
        {"tutorialMainContractsFails", "SWRVEtutorialMainContractsFails"},
        {"tutorialFreelance1Fails", "SWRVEtutorialFreelance1Fails"},
        {"tutorialFreelance2Fails", "SWRVEtutorialFreelance2Fails"},
        {"tutorialBossFails", "SWRVEtutorialBossFails"},
        {"actionsCounterSinceTriggered", "SWRVEactionsCounterSinceTriggered"},
        {"actionsCounterSinceBountiesTriggered", "SWRVEactionsCounterSinceBountiesTriggered"},
        {"actionsCounterSinceMissionWinOrFail", "SWRVEactionsCounterSinceMissionWinOrFail"},
        {"actionsCounterSinceBoostTap", "SWRVEactionsCounterSinceBoostTap"},
    }};
    [[nodiscard]] static constexpr const StoredCounter& Of(Counter counter) {
        return kCounters[static_cast<std::size_t>(counter)];
    }
    [[nodiscard]] static int Get(Counter counter) { return Of(counter).Get(); }
    static void Set(Counter counter, int value) { Of(counter).Set(value); }

    // Keys the results page raises by the tutorial mission that was lost.
    static constexpr std::string_view kTutorialFreelance1Fails =
        kCounters[static_cast<std::size_t>(Counter::tutorialFreelance1Fails)].key;
    static constexpr std::string_view kTutorialFreelance2Fails =
        kCounters[static_cast<std::size_t>(Counter::tutorialFreelance2Fails)].key;
    static constexpr std::string_view kTutorialBossFails =
        kCounters[static_cast<std::size_t>(Counter::tutorialBossFails)].key;
    static void IncreaseStored(std::string_view key) { StoredCounter{key, key}.Increase(); }

    [[nodiscard]] static int actionsCounterSinceBountiesTriggered() {
        return Get(Counter::actionsCounterSinceBountiesTriggered);
    }
    static void SetActionsCounterSinceBountiesTriggered(int value) {
        Set(Counter::actionsCounterSinceBountiesTriggered, value);
    }
    [[nodiscard]] static int actionsCounterSinceBoostTap() {
        return Get(Counter::actionsCounterSinceBoostTap);
    }
    // Page-change handlers: each menu page change adds one.
    static void IncreaseCounterSinceTriggered() { Of(Counter::actionsCounterSinceTriggered).Increase(); }
    static void IncreaseCounterSinceMissionWinOrFail() {
        Of(Counter::actionsCounterSinceMissionWinOrFail).Increase();
    }
};
