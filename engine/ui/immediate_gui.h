#pragma once
// The immediate-mode GUI pass. One engine system, "ImmediateGui", runs once
// per frame in the Render phase (after the render systems added before it,
// before the end-of-frame routines). It calls DrawImmediateGui of every
// component that overrides it and is running (active, enabled, past its
// OnFirstFrame), ordered by the depth each left in the previous pass (lower
// first, gui.h), equal depths in creation order. One pass serves layout,
// input and drawing alike: a press that takes effect in a frame's Input
// phase is answered by the controls of that frame's pass.
//
// The system is added by the first use in an engine: Current(), any
// ImmediateGuiTester call, or GUI::skin() outside a pass. A program that
// draws immediate-mode screens calls ImmediateGui::EnsureInstalled() once
// after making its engine. Each new engine starts afresh: no pointers, no
// depths, a default skin of its own, an empty log.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/ui/gui_record.h"
#include "engine/ui/gui_style.h"

namespace engine {

class GuiFrame;

// A pointer as the GUI sees it, in GUI space.
struct GuiPointer {
    Vector2 point;
    Vector2 pressPoint;
    bool pressedNow = false;  // went down in this frame
    bool held = false;
    bool seen = false;        // reported in this frame
    bool taken = false;       // a control took the press
    Ref<Component> hotOwner;  // that control: its component and its
    int hotIndex = -1;        // place among the component's controls
};

class ImmediateGui {
public:  // the running engine's GUI; throws std::logic_error without an engine
    [[nodiscard]] static ImmediateGui& Current();
    static void EnsureInstalled() { (void)Current(); }

public:  // the last pass
    // What the last completed pass laid out, in call order; valid until the next pass.
    [[nodiscard]] const std::vector<GuiRecord>& FrameLog() const noexcept { return lastLog; }
    [[nodiscard]] int passCount() const noexcept { return passes; }

public:  // for the next pass only (ImmediateGuiTester)
    void QueueButtonClick(std::string text) { pendingClicks.push_back(std::move(text)); }
    void QueuePress(Vector2 guiPoint) { pendingPress = guiPoint; }
    void QueueTextEdit(std::string currentText, std::string newText);

public:  // the skin every component's pass starts with
    [[nodiscard]] GUISkin& defaultSkin() noexcept { return *skin; }

private:
    friend class GuiFrame;
    struct DrawerDepth {
        Ref<Component> component;
        int depth = 0;
    };
    struct ScrollContent {
        Ref<Component> owner;
        int index = 0;
        Vector2 size;
    };
    struct TextEdit {
        std::string from;
        std::string to;
    };

    ImmediateGui();
    void RunPass();
    void ReadPointers();
    void Track(int id, Vector2 point, bool began, bool ended);
    [[nodiscard]] std::vector<Ref<Component>> Drawers();
    [[nodiscard]] int DepthOf(const Component& component) const;
    void KeepDepth(const Ref<Component>& component, int depth);
    void EndPass();

    std::shared_ptr<GUISkin> skin;
    std::vector<std::pair<int, GuiPointer>> pointers;  // by id: fingers, the mouse, a tester's press
    std::vector<DrawerDepth> depths;
    std::vector<ScrollContent> scrollContents;
    std::vector<std::string> pendingClicks;
    std::vector<TextEdit> pendingEdits;
    std::optional<Vector2> pendingPress;
    std::vector<GuiRecord> lastLog;
    int passes = 0;
};

}  // namespace engine
