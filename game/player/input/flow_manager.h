#pragma once
// The gamepad focus over on-screen items: every focusable widget registers
// while it is active; the left stick moves the focus to the item that scores
// best in the pushed direction (alignment over distance, the same area
// preferred, higher priority preferred), Accept presses the focused item, and
// in drag mode the stick drives the focused item instead. Delays run in real
// time, not on the game's time scales. Main thread only.

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/input/key_code.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/core/registry_entry.h"
#include "game/player/input/i_flow_item.h"

class FlowVisualizer;

class FlowManager final : public engine::Component {
public:
    using FlowEnableCondition = std::function<bool()>;
    static constexpr float kDeadZone = 0.1f;
    static constexpr float kWaitSeconds = 0.2f;  // real seconds before a focus is chosen again

public:  // engine callbacks
    void OnFirstFrame() override;
    void FrameUpdate() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // the manager
    static void Create();
    [[nodiscard]] static FlowManager& instance();

public:  // items
    static void RegisterItem(IFlowItem& item);
    static void DeregisterItem(IFlowItem& item);
    [[nodiscard]] static bool IsRegistered(const IFlowItem& item) noexcept;
    static void SelectItem(IFlowItem& item, bool selectionAnim);
    static void DeselectCurrentItem();
    static void ShiftSelectionTo(IFlowItem* item);
    // With a pad connected: the first interactable item of the highest priority.
    static void SelectHighestPriorityItem();
    [[nodiscard]] static std::vector<IFlowItem*> GetHighestPriorityItems();
    static void FindNewItem();  // on a menu page change
    [[nodiscard]] static IFlowItem* currentItem();

public:  // navigation
    [[nodiscard]] static IFlowItem* FindItemInDirection(engine::Vector3 dir);
    static void NavigateInDirection(engine::Vector3 inputDir);
    static void AcceptCurrentItem();
    static bool DragSwitch();
    [[nodiscard]] static bool IsDragEnabled() noexcept { return dragEnabled; }
    [[nodiscard]] static float inputSeparationDelay() noexcept {
        return dragEnabled ? dragDelay : _inputSeparationDelay;
    }
    [[nodiscard]] static bool Suppressed();

public:  // focus choice after popups and animations
    static void WaitForPopup();
    static void WaitForAnimEnd();
    static void WaitForAnimEnd(FlowEnableCondition condition);

public:  // key queries through the gamepad input layer
    [[nodiscard]] static bool GetKeyDown(std::span<const engine::KeyCode> keys);
    [[nodiscard]] static bool GetKey(std::span<const engine::KeyCode> keys);
    [[nodiscard]] static engine::Vector2 GetMenuMoveAxis();

    static void ResetForTesting();

public:  // state, at its values at start
    static inline engine::Ref<FlowManager> Instance;
    static inline std::vector<RegistryEntry<IFlowItem>> items;  // registration order breaks every tie
    static inline engine::Ref<FlowVisualizer> visualizer;
    static inline int forceSelectionPriorityThreshold = 30;
    static inline float lastFrameTime = 0;  // real seconds
    static inline float _inputSeparationDelay = 0.5f;
    static inline float dragDelay = 0.01f;
    static inline float inputSeparationTime = 0;
    static inline bool inputSuppressed = false;
    static inline bool initialized = false;
    static inline bool dragEnabled = false;
    static inline bool SuppressedByRebind = false;
    static inline FlowEnableCondition flowCondition;
    static inline bool suppresedByGame = false;

private:
    [[nodiscard]] static engine::Vector3 InputDirection();
    [[nodiscard]] static std::optional<float> Score(IFlowItem& candidate, engine::Vector3 n,
                                                    engine::Vector2 pc, int area);
    engine::Routine WaitForPopupC();
    engine::Routine WaitForAnimEndC(FlowEnableCondition condition, bool untilIdle);
    static void StartOnManager(engine::Routine routine);

    static inline std::optional<RegistryEntry<IFlowItem>> current;
};
