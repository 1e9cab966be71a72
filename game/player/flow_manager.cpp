/*
 * Keeps focusable widgets as plain pointers in the order they registered. The list does not own
 * them, so a widget must deregister before it is destroyed or its pointer dangles.
 */
#include "game/player/flow_manager.h"

#include <algorithm>

#include "game/core/static_reset.h"
#include "game/player/i_flow_item.h"

static const StaticReset kReset{"FlowManager", &FlowManager::ResetForTesting};

void FlowManager::RegisterItem(IFlowItem& item) {
    if (!IsRegistered(item)) items.push_back(&item);
}

void FlowManager::DeregisterItem(IFlowItem& item) {
    std::erase(items, &item);
}

bool FlowManager::IsRegistered(const IFlowItem& item) noexcept {
    return std::ranges::find(items, &item) != items.end();
}

void FlowManager::ResetForTesting() noexcept {
    items.clear();
    dragEnabled = false;
}
