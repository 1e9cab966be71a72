#pragma once
// Analytics event entry points. No event ever leaves the device: the callers
// still build and pass the event names, and every send accepts them and does
// nothing.

#include <map>
#include <string>
#include <string_view>

#include "engine/app/prefs.h"

class SwrveEventsController {
public:
    static void CurrencyGiven(std::string_view /*givenCurrency*/, int /*amount*/) {}
    static void SendEventOnce(std::string_view /*eventName*/) {}
    // An event's payload: text pairs.
    using Payload = std::map<std::string, std::string, std::less<>>;
    static void SendEvent(std::string_view /*eventName*/, const Payload& /*payload*/) {}
    static void SendEventOnce(std::string_view /*eventName*/, const Payload& /*payload*/) {}
    static void SendEvent(std::string_view /*eventName*/) {}

public:  // stored counters
    static constexpr std::string_view kActionsCounterSinceBountiesTriggered =
        "SWRVEactionsCounterSinceBountiesTriggered";
    [[nodiscard]] static int actionsCounterSinceBountiesTriggered() {
        return engine::Prefs::GetInt(kActionsCounterSinceBountiesTriggered, 0);
    }
    static void SetActionsCounterSinceBountiesTriggered(int value) {
        engine::Prefs::SetInt(kActionsCounterSinceBountiesTriggered, value);
    }
    static constexpr std::string_view kActionsCounterSinceBoostTap = "SWRVEactionsCounterSinceBoostTap";
    [[nodiscard]] static int actionsCounterSinceBoostTap() {
        return engine::Prefs::GetInt(kActionsCounterSinceBoostTap, 0);
    }
    // Page changes since a tutorial trigger and since a mission's end.
    static constexpr std::string_view kActionsCounterSinceTriggered = "SWRVEactionsCounterSinceTriggered";
    static constexpr std::string_view kActionsCounterSinceMissionWinOrFail =
        "SWRVEactionsCounterSinceMissionWinOrFail";
    static void IncreaseCounterSinceTriggered() { IncreaseStored(kActionsCounterSinceTriggered); }
    static void IncreaseCounterSinceMissionWinOrFail() {
        IncreaseStored(kActionsCounterSinceMissionWinOrFail);
    }
    // Failures of the three tutorial missions of the game modes.
    static constexpr std::string_view kTutorialFreelance1Fails = "SWRVEtutorialFreelance1Fails";
    static constexpr std::string_view kTutorialFreelance2Fails = "SWRVEtutorialFreelance2Fails";
    static constexpr std::string_view kTutorialBossFails = "SWRVEtutorialBossFails";
    static void IncreaseStored(std::string_view key) {
        engine::Prefs::SetInt(key, engine::Prefs::GetInt(key, 0) + 1);
    }

    SwrveEventsController() = delete;
};
