/*
 * Runs the immediate-mode GUI as an engine system created on first use. A pass reads the pointers,
 * collects the running drawers by remembered depth, lets each draw through a GuiFrame that is
 * given a log, then publishes the log and clears what was meant for that pass alone. Requests
 * queued between passes wait in the pending members. Pointers, depths and scroll contents carry
 * over from pass to pass, and EndPass prunes entries that have ended or lost their component.
 */
#include "engine/ui/immediate_gui.h"

#include <algorithm>
#include <stdexcept>

#include "engine/app/screen.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/gui.h"
#include "engine/ui/gui_frame.h"

namespace engine {
namespace {

constexpr int kMousePointer = -1;
constexpr int kTesterPointer = -2;

// The engine's system owns the state; when that engine goes, this handle
// expires and the next engine makes a state and a system of its own.
std::weak_ptr<ImmediateGui> current;

// Flips y, since GUI space counts down from the top: on a screen 600 pixels high, y 500 becomes
// 100.
Vector2 ScreenToGui(Vector2 screen) noexcept {
    return {screen.x, static_cast<float>(Screen::height()) - screen.y};
}

}  // namespace

ImmediateGui::ImmediateGui() : skin(std::make_shared<GUISkin>()) {}

ImmediateGui& ImmediateGui::Current() {
    std::shared_ptr<ImmediateGui> state = current.lock();
    if (!state) {
        state = std::shared_ptr<ImmediateGui>(new ImmediateGui());
        // The closure's copy is what keeps the state alive after this call. `current` stays weak,
        // because an owning handle here would let the state outlive its engine.
        Engine::Current().AddSystem(FramePhase::Render, "ImmediateGui", [state] { state->RunPass(); });
        current = state;
    }
    return *state;
}

void ImmediateGui::QueueTextEdit(std::string currentText, std::string newText) {
    pendingEdits.push_back({std::move(currentText), std::move(newText)});
}

// ---- the pass ----

void ImmediateGui::RunPass() {
    ReadPointers();
    const std::vector<Ref<Component>> drawers = Drawers();
    // Records gather in a local list, so FrameLog() still gives the previous pass while components
    // draw.
    std::vector<GuiRecord> log;
    {
        GuiFrame frame(*this, log);
        for (const Ref<Component>& handle : drawers) {
            Component* drawer = handle.Get();
            // A drawer that ran earlier in this pass may have destroyed or disabled this one since
            // Drawers() chose it, so it is checked again.
            if (drawer == nullptr || !drawer->isActiveAndEnabled()) continue;
            const int depth = DepthOf(*drawer);
            // Reset for each drawer, so that a tint or a disabled state left behind by one
            // component does not reach the next.
            GUI::color = GUI::backgroundColor = GUI::contentColor = Color::white();
            GUI::enabled = true;
            GUI::depth = depth;
            frame.BeginComponent(*drawer, depth);
            Engine::Guard(*drawer, "DrawImmediateGui", [&] { drawer->DrawImmediateGui(); });
            frame.EndComponent();
            KeepDepth(handle, GUI::depth);
        }
    }
    // Outside the scope above, because the frame was given `log` and must be gone before the list
    // is moved away.
    lastLog = std::move(log);
    EndPass();
}

// Touches and the mouse's primary button, in GUI space. A tester's press is
// one more pointer, down and held for this pass only.
void ImmediateGui::ReadPointers() {
    // Track sets `seen` again for each pointer reported this frame; one that stays unseen is
    // dropped in EndPass.
    for (auto& [id, pointer] : pointers) {
        pointer.pressedNow = false;
        pointer.seen = false;
        pointer.taken = false;
    }
    for (const Touch& touch : Input::touches()) {
        const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        Track(touch.fingerId, ScreenToGui(touch.position), touch.phase == TouchPhase::Began, ended);
    }
    if (Input::GetMouseButtonDown(0) || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)) {
        const Vector3 mouse = Input::mousePosition();
        Track(kMousePointer, ScreenToGui({mouse.x, mouse.y}), Input::GetMouseButtonDown(0),
              Input::GetMouseButtonUp(0));
    }
    if (pendingPress) Track(kTesterPointer, *pendingPress, true, false);
    pendingPress.reset();
}

void ImmediateGui::Track(int id, Vector2 point, bool began, bool ended) {
    auto found =
        std::find_if(pointers.begin(), pointers.end(), [id](const auto& entry) { return entry.first == id; });
    // A pointer first met without its press, such as a button already down when the GUI starts, is
    // tracked as held but not as pressed now; its first known point serves as the press point.
    if (found == pointers.end()) {
        pointers.emplace_back(id, GuiPointer{});
        found = pointers.end() - 1;
        found->second.pressPoint = point;
    }
    GuiPointer& pointer = found->second;
    if (began) {
        // A new press under a known id starts from scratch, so no hot control or taken mark
        // survives from the earlier one.
        pointer = GuiPointer{};
        pointer.pressPoint = point;
        pointer.pressedNow = true;
    }
    pointer.point = point;
    // A release only clears `held`; the entry stays until EndPass, so this pass's controls can
    // still see the pointer let go.
    pointer.held = !ended;
    pointer.seen = true;
}

std::vector<Ref<Component>> ImmediateGui::Drawers() {
    std::vector<Ref<Component>> drawers;
    Engine::Current()
        .world()
        .Overriding(OptionalCallback::DrawImmediateGui)
        .ForEach([&](Component& component) {
            if (World::IsRunning(component)) drawers.emplace_back(&component);
        });
    // Stable, so equal depths keep the order of ForEach: depths 0, -1, 0 draw as second, first,
    // third.
    std::stable_sort(
        drawers.begin(), drawers.end(),
        [this](const Ref<Component>& a, const Ref<Component>& b) { return DepthOf(*a) < DepthOf(*b); });
    return drawers;
}

int ImmediateGui::DepthOf(const Component& component) const {
    for (const DrawerDepth& entry : depths) {
        if (entry.component.Get() == &component) return entry.depth;
    }
    // The depth of a component that has not drawn in an earlier pass.
    return 0;
}

void ImmediateGui::KeepDepth(const Ref<Component>& component, int depth) {
    for (DrawerDepth& entry : depths) {
        if (entry.component == component) {
            entry.depth = depth;
            return;
        }
    }
    depths.push_back({component, depth});
}

// Injections live for one pass; what no control took is reported so that a
// test sees why nothing happened.
void ImmediateGui::EndPass() {
    for (const std::string& text : pendingClicks) {
        LogWarning("ImmediateGuiTester: no enabled button \"" + text + "\" in the GUI pass");
    }
    for (const TextEdit& edit : pendingEdits) {
        LogWarning("ImmediateGuiTester: no enabled text field showing \"" + edit.from + "\" in the GUI pass");
    }
    pendingClicks.clear();
    pendingEdits.clear();
    // The tester's press goes even though it is held, because no device will report its release.
    std::erase_if(pointers, [](const auto& entry) {
        return entry.first == kTesterPointer || !entry.second.held || !entry.second.seen;
    });
    std::erase_if(depths, [](const DrawerDepth& entry) { return !entry.component; });
    std::erase_if(scrollContents, [](const ScrollContent& entry) { return !entry.owner; });
    ++passes;
}

}  // namespace engine
