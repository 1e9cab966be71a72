/*
 * Keeps one focused item among the registered ones and drives it from polled input. Each frame the
 * stick becomes a direction, which either drags the current item or selects the best-scoring other
 * one, and a pressed accept key goes to the current item. The state is static, so widgets can
 * register before the component exists; the instance supplies the frame calls and runs the
 * routines that choose a focus after a delay. Entries can outlive their widgets, so their Get
 * results are checked for null. Until initialized is set, FrameUpdate does nothing, and Create
 * leaves that flag alone.
 */
#include "game/player/input/flow_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/sdk/dorvik_input.h"
#include "game/core/global.h"
#include "game/core/global_helper.h"
#include "game/core/persistent_anchor.h"
#include "game/core/static_reset.h"
#include "game/mission/game_status_holder.h"
#include "game/player/input/flow_visualizer.h"
#include "game/player/input/input_rebind_window.h"
#include "game/player/input/multi_pad_controller.h"
#include "game/player/options.h"
#include "game/ui/popup_helper.h"

namespace {

const StaticReset kReset{"FlowManager", &FlowManager::ResetForTesting};

[[nodiscard]] float RealNow() {
    return static_cast<float>(engine::Time::realtimeSinceStartup());
}

[[nodiscard]] bool AnimationsRunning() {
    return Global::animationCounter() >= 1 || PopupHelper::popupAnimationCounter() >= 1;
}

}  // namespace

// --- engine callbacks ---

void FlowManager::OnFirstFrame() {
    lastFrameTime = RealNow();
}

void FlowManager::FrameUpdate() {
    // Returning here leaves lastFrameTime as it was, so the first frame afterwards counts the
    // whole suppressed time as elapsed.
    if (Suppressed()) return;
    const float now = RealNow();
    const float elapsed = now - lastFrameTime;
    lastFrameTime = now;
    // The countdown runs before the stick is read, so a held stick acts again in the very frame
    // the delay ends: about every 0.5 real seconds when navigating.
    if (inputSuppressed && inputSeparationTime > 0) {
        inputSeparationTime -= elapsed;
        if (inputSeparationTime <= 0) inputSuppressed = false;
    }
    NavigateInDirection(InputDirection());
    if (GetKeyDown(Options::GetKeys(GameInputKey::Accept))) AcceptCurrentItem();
}

void FlowManager::DeclareMethods(engine::MethodTable& table) const {
    // The name must match the string that WaitForPopup passes to StartRoutine.
    table.Add("WaitForPopupC", &FlowManager::WaitForPopupC);
}

// --- the manager ---

void FlowManager::Create() {
    // While an instance exists, a repeated call neither makes a second manager nor adds
    // FindNewItem to the event again.
    if (Instance) return;
    engine::GameObject& host = engine::GameObject::Create("FlowManager");
    host.transform().SetParent(&PersistentAnchor::Get());
    Instance = engine::Ref<FlowManager>(host.AddComponent<FlowManager>());
    if (auto* marker = GlobalHelper::SpawnLocal<FlowVisualizer>("FlowVisualizer", &PersistentAnchor::Get()))
        visualizer = engine::Ref<FlowVisualizer>(*marker);
    Global::onMenuPageChanged.Add(&FlowManager::FindNewItem);
    // Always true, so by default the wait after an accepted press also lasts until popup
    // animations end.
    flowCondition = [] { return true; };
}

FlowManager& FlowManager::instance() {
    if (!Instance) Create();
    return *Instance.Get();
}

// --- items ---

void FlowManager::RegisterItem(IFlowItem& item) {
    // Entries of destroyed widgets are skipped everywhere; dropping them here
    // keeps the list from growing over a long run.
    std::erase_if(items, [](const RegistryEntry<IFlowItem>& entry) { return !entry.IsAlive(); });
    // A second registration is ignored and the item keeps its first position, which matters
    // because ties go to the earlier entry.
    for (const auto& entry : items) {
        if (entry.Is(item)) return;
    }
    items.emplace_back(item);
}

bool FlowManager::IsRegistered(const IFlowItem& item) noexcept {
    return std::any_of(items.begin(), items.end(),
                       [&item](const RegistryEntry<IFlowItem>& entry) { return entry.Is(item); });
}

void FlowManager::DeregisterItem(IFlowItem& item) {
    // A focused item is deselected before its entry goes. Nothing takes its place here; the next
    // stick push picks an item by priority.
    if (current && current->Is(item)) DeselectCurrentItem();
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->Is(item)) {
            items.erase(it);
            return;
        }
    }
}

void FlowManager::SelectItem(IFlowItem& item, bool selectionAnim) {
    // This also runs when the item already has the focus, so it then gets Deselect followed by
    // Select if selectionAnim is set.
    DeselectCurrentItem();
    current.emplace(item);
    if (selectionAnim) item.Select();
    if (auto* marker = visualizer.Get()) marker->Set(&item);
}

void FlowManager::DeselectCurrentItem() {
    if (IFlowItem* item = currentItem()) item->Deselect();
    current.reset();
    if (auto* marker = visualizer.Get()) marker->Set(nullptr);
}

void FlowManager::ShiftSelectionTo(IFlowItem* item) {
    // Moves an existing focus only: without a live current item, or with a null target, nothing
    // happens.
    if (item != nullptr && currentItem() != nullptr) SelectItem(*item, true);
}

void FlowManager::SelectHighestPriorityItem() {
    if (MultiPadController::controllerType == ControllerType::None) return;
    IFlowItem* best = nullptr;
    int bestPriority = 0;
    for (const auto& entry : items) {
        IFlowItem* item = entry.Get();
        if (item == nullptr || !item->IsInteractable()) continue;
        // The strict comparison keeps the earlier entry on a tie: with priorities 0, 50, 50 the
        // second entry wins. If no item is interactable, the present focus stays.
        if (best == nullptr || item->GetFlowPriority() > bestPriority) {
            best = item;
            bestPriority = item->GetFlowPriority();
        }
    }
    if (best != nullptr) SelectItem(*best, false);
}

std::vector<IFlowItem*> FlowManager::GetHighestPriorityItems() {
    std::vector<IFlowItem*> highest;
    // The first pass finds the top priority and the second collects its holders. Items that are
    // not interactable count here too, unlike in SelectHighestPriorityItem.
    int top = std::numeric_limits<int>::min();
    for (const auto& entry : items) {
        if (IFlowItem* item = entry.Get()) top = std::max(top, item->GetFlowPriority());
    }
    for (const auto& entry : items) {
        IFlowItem* item = entry.Get();
        if (item != nullptr && item->GetFlowPriority() == top) highest.push_back(item);
    }
    return highest;
}

void FlowManager::FindNewItem() {
    IFlowItem* item = currentItem();
    // Only drops the focus; a new item is chosen later, by the next stick push or a finished wait.
    if (item != nullptr && item->CanDeselect()) DeselectCurrentItem();
}

IFlowItem* FlowManager::currentItem() {
    return current ? current->Get() : nullptr;
}

// --- navigation ---

IFlowItem* FlowManager::FindItemInDirection(engine::Vector3 dir) {
    IFlowItem* from = currentItem();
    if (from == nullptr) return nullptr;
    const engine::Vector3 n = dir.normalized();
    const engine::Vector2 pc = from->GetFlowPos();
    const int priority = from->GetFlowPriority();
    const int area = from->GetFlowArea();
    IFlowItem* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (const auto& entry : items) {
        IFlowItem* item = entry.Get();
        if (item == nullptr || item == from) continue;
        // With the threshold at 30 and a current priority of 100, an item of 70 still competes and
        // one of 69 does not. Items of higher priority always pass.
        if (priority - item->GetFlowPriority() > forceSelectionPriorityThreshold) continue;
        if (!item->IsInteractable()) continue;
        const auto score = Score(*item, n, pc, area);
        if (!score || *score <= bestScore) continue;
        best = item;
        bestScore = *score;
    }
    // Only the winner is tested against the area rule, with no fallback to the runner-up. A push
    // straight up needs a score above 0.4; for a direction of (0.6, 0.8) the weight is 0.2, so the
    // score must exceed 2.
    if (best == nullptr || best->GetFlowArea() == area) return best;
    // Leaving the current area takes a push more vertical than horizontal and a strong score.
    return bestScore * (std::fabs(n.y) - std::fabs(n.x)) > 0.4f ? best : nullptr;
}

std::optional<float> FlowManager::Score(IFlowItem& candidate, engine::Vector3 n, engine::Vector2 pc,
                                        int area) {
    // The offset is not normalised: the dot over the squared distance is the
    // cosine over the distance, so nearer and better-aligned items win.
    const engine::Vector2 d = candidate.GetFlowPos() - pc;
    const float dot = n.x * d.x + n.y * d.y;
    // Drops items behind, level with or at the same place as the current one. It also keeps the
    // division below from zero, since a zero offset gives a zero dot.
    if (dot <= 0.1f) return std::nullopt;
    const int candidateArea = candidate.GetFlowArea();
    // The same area weighs 6, the next one 2, two apart 1 and three apart 0. For example, an item
    // of priority 100 in the same area, 2 units straight along the push, scores 6 * (2 / 4) * 2 =
    // 6; at 4 units it scores 3.
    const int factor = candidateArea == area ? 6 : 3 - std::abs(candidateArea - area);
    return static_cast<float>(factor) * (dot / (d.x * d.x + d.y * d.y)) *
           (static_cast<float>(candidate.GetFlowPriority()) / 100.0f + 1.0f);
}

void FlowManager::NavigateInDirection(engine::Vector3 inputDir) {
    if (inputDir == engine::Vector3::zero()) return;
    // Set for every push, whether it selects, drags or finds no target, so that one push does not
    // act again on each frame. The delay depends on drag mode: 0.01 seconds there, 0.5 otherwise.
    inputSuppressed = true;
    inputSeparationTime = inputSeparationDelay();
    IFlowItem* from = currentItem();
    if (from == nullptr) {
        // The first push without a focus only picks a starting item; its direction is not used.
        SelectHighestPriorityItem();
        return;
    }
    if (dragEnabled) {
        from->Drag(inputDir);
        return;
    }
    if (IFlowItem* target = FindItemInDirection(inputDir)) SelectItem(*target, true);
}

void FlowManager::AcceptCurrentItem() {
    IFlowItem* item = currentItem();
    // The condition is passed by value, so a later change to flowCondition does not affect a wait
    // already running.
    if (item != nullptr && item->Accept()) WaitForAnimEnd(flowCondition);
}

bool FlowManager::DragSwitch() {
    dragEnabled = !dragEnabled;
    // The item is told to deselect but stays current, so the stick drives this same item once drag
    // mode is on.
    if (IFlowItem* item = currentItem()) item->Deselect();
    return dragEnabled;
}

bool FlowManager::Suppressed() {
    // In the MainLoader status global animations do not block input, but popup animations still
    // do.
    return SuppressedByRebind || suppresedByGame ||
           (Global::animationCounter() > 0 && GameStatusHolder::gameStatus != GameStatus::MainLoader) ||
           PopupHelper::popupAnimationCounter() >= 1 || !Global::gamePadEnabled || !initialized;
}

engine::Vector3 FlowManager::InputDirection() {
    if (InputRebindWindow::isDetectingAxis) return engine::Vector3::zero();
    const engine::Vector2 a = GetMenuMoveAxis();
    // Must come before the inputSuppressed test: letting the stick go lifts the suppression at
    // once, so a quick second push need not wait out the delay.
    if (std::fabs(a.x) < kDeadZone && std::fabs(a.y) < kDeadZone) {
        inputSuppressed = false;
        return engine::Vector3::zero();
    }
    if (inputSuppressed) return engine::Vector3::zero();
    return {a.x, a.y, 0};
}

// --- focus choice after popups and animations ---

void FlowManager::WaitForPopup() {
    instance().StartRoutine("WaitForPopupC");
}

void FlowManager::WaitForAnimEnd() {
    StartOnManager(instance().WaitForAnimEndC(nullptr, true));
}

void FlowManager::WaitForAnimEnd(FlowEnableCondition condition) {
    StartOnManager(instance().WaitForAnimEndC(std::move(condition), false));
}

void FlowManager::StartOnManager(engine::Routine routine) {
    instance().StartRoutine(std::move(routine));
}

engine::Routine FlowManager::WaitForPopupC() {
    co_await engine::WaitRealSeconds(kWaitSeconds);
    SelectHighestPriorityItem();
}

// The condition is taken by value because the routine outlives the caller's statement; a reference
// could dangle after the first wait.
engine::Routine FlowManager::WaitForAnimEndC(FlowEnableCondition condition, bool untilIdle) {
    co_await engine::WaitRealSeconds(kWaitSeconds);
    if (untilIdle) {
        co_await engine::WaitUntil([] { return !AnimationsRunning(); });
    } else {
        // Made before it is awaited: a capturing lambda inside the awaited expression is destroyed twice.
        engine::WaitUntil settled([condition] {
            // A popup holds up the choice only while the condition is true or absent. With one
            // popup animation, no global ones and a false condition, the wait ends.
            const bool popupBusy = PopupHelper::popupAnimationCounter() >= 1 && (!condition || condition());
            return !(Global::animationCounter() >= 1 || popupBusy);
        });
        co_await settled;
    }
    SelectHighestPriorityItem();
}

// --- key queries ---

bool FlowManager::GetKeyDown(std::span<const engine::KeyCode> keys) {
    if (keys.empty() || InputRebindWindow::isDetectingKey) return false;
    for (engine::KeyCode key : keys) {
        if (engine::DorvikInput::GetKeyDown(static_cast<int>(key))) return true;
    }
    return false;
}

bool FlowManager::GetKey(std::span<const engine::KeyCode> keys) {
    if (keys.empty() || InputRebindWindow::isDetectingKey) return false;
    for (engine::KeyCode key : keys) {
        if (engine::DorvikInput::GetKey(static_cast<int>(key))) return true;
    }
    return false;
}

engine::Vector2 FlowManager::GetMenuMoveAxis() {
    if (InputRebindWindow::isDetectingAxis) return engine::Vector2::zero();
    // Axis2 is negated so that y has the same sense as in the item positions that Score compares
    // it with.
    return {engine::DorvikInput::GetAxisRaw("Axis1"), -engine::DorvikInput::GetAxisRaw("Axis2")};
}

// Has to mirror the initial values in the class, so a new static member needs a line here too. The
// focus is cleared directly, without a Deselect call.
void FlowManager::ResetForTesting() {
    Instance = {};
    items.clear();
    current.reset();
    visualizer = {};
    forceSelectionPriorityThreshold = 30;
    lastFrameTime = 0;
    _inputSeparationDelay = 0.5f;
    dragDelay = 0.01f;
    inputSeparationTime = 0;
    inputSuppressed = false;
    initialized = false;
    dragEnabled = false;
    SuppressedByRebind = false;
    flowCondition = nullptr;
    suppresedByGame = false;
}
