#pragma once
// Analytics event entry points. No event ever leaves the device: the callers
// still build and pass the event names, and every send accepts them and does
// nothing.

#include <string_view>

class SwrveEventsController {
public:
    static void CurrencyGiven(std::string_view /*givenCurrency*/, int /*amount*/) {}

    SwrveEventsController() = delete;
};
