/*
 * Moves the marker to the focused item: Set takes each change of focus, and FrameUpdate then
 * follows the item as its position changes.
 */
#include "game/player/input/flow_visualizer.h"

#include "game/core/global.h"

void FlowVisualizer::FrameUpdate() {
    if (!currentItem) return;
    // For a destroyed item Get gives null, and the marker stays where it last was.
    if (IFlowItem* item = currentItem->Get()) MoveTo(item->GetFlowPos());
}

void FlowVisualizer::Set(IFlowItem* item) {
    if (!Global::gamePadEnabled) {
        if (auto* marker = indicator.Get()) marker->SetPosition({kParked.x, kParked.y, 0});
        return;
    }
    if (item != nullptr) {
        currentItem.emplace(*item);
    } else {
        currentItem.reset();
    }
    if (!indicator || !prioDisplay) return;
    MoveTo(item != nullptr ? item->GetFlowPos() : kParked);
    currentItemString = item != nullptr ? item->ToString() : "null";
}

void FlowVisualizer::MoveTo(engine::Vector2 position) {
    if (auto* marker = indicator.Get()) marker->SetPosition({position.x, position.y, 0});
}
