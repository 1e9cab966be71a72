#pragma once
// The gamepad focus manager's registry of focusable widgets and its global
// drag mode. Widgets register while they are active and leave when they stop
// being so, so the registry never holds a widget that is gone.

#include <vector>

class IFlowItem;

class FlowManager {
public:
    // Registering an item already held does nothing.
    static void RegisterItem(IFlowItem& item);
    static void DeregisterItem(IFlowItem& item);
    [[nodiscard]] static bool IsRegistered(const IFlowItem& item) noexcept;
    [[nodiscard]] static const std::vector<IFlowItem*>& Items() noexcept { return items; }

    // While drag mode is on, stick input goes to the focused item's Drag.
    static void DragSwitch() noexcept { dragEnabled = !dragEnabled; }
    [[nodiscard]] static bool IsDragEnabled() noexcept { return dragEnabled; }

    static void ResetForTesting() noexcept;

    FlowManager() = delete;

private:
    static inline std::vector<IFlowItem*> items;
    static inline bool dragEnabled = false;
};
