#pragma once
// A counter that analytics events would raise, lower and reset, by event id.
// The resource-update events hold a list of them; nothing fills or reads it.

#include <string>
#include <vector>

class EventCounter {
public:
    int Counter = 0;
    int tempCounter = 0;
    std::vector<std::string> IncrementEventsId;
    std::vector<std::string> DecrementEventsId;
    std::vector<std::string> ResetEventsId;
};
