#pragma once
// What a remote content service would attach to a content id: counters that
// named events raise, lower and reset, and events that act at once. Nothing
// in the game fills or reads it.

#include <string>
#include <vector>

#include "game/core/event_counter.h"

struct ResourceUpdateEvents {
    std::string ResourceId;
    std::vector<EventCounter> EventCounters;
    std::vector<std::string> InstantEvents;
};
