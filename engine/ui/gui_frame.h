#pragma once
// The working state of one immediate-mode pass, behind GUI and GUILayout:
// the group stack of the component being drawn, the presses of the frame and
// the log being written. Internal to this module; the rules it implements are
// in gui.h and gui_layout.h.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/gui_record.h"
#include "engine/ui/gui_style.h"
#include "engine/ui/immediate_gui.h"

namespace engine {

class GuiFrame {
public:
    GuiFrame(ImmediateGui& gui, std::vector<GuiRecord>& log);
    GuiFrame(const GuiFrame&) = delete;
    GuiFrame& operator=(const GuiFrame&) = delete;
    ~GuiFrame();

    // The pass that runs; throws std::logic_error outside one.
    [[nodiscard]] static GuiFrame& Active();
    [[nodiscard]] static GuiFrame* ActiveOrNone() noexcept;

public:  // components
    void BeginComponent(Component& component, int depth);
    // Closes what the component left open (logged as an error).
    void EndComponent();
    [[nodiscard]] GUISkin& skin() const noexcept { return *currentSkin; }
    void SetSkin(std::shared_ptr<GUISkin> value);

public:  // placement
    [[nodiscard]] Rect ToScreen(const Rect& local) const;
    [[nodiscard]] Rect PlaceLayout(const std::string& text, const GUIStyle& style);
    void Space(float pixels);
    void BeginArea(const Rect& local);
    void EndArea();
    void BeginGroup(bool horizontal);
    void EndGroup(bool horizontal);
    [[nodiscard]] Vector2 BeginLayoutScrollView(Vector2 scrollPosition);
    [[nodiscard]] Vector2 BeginFixedScrollView(const Rect& local, Vector2 scrollPosition,
                                               const Rect& viewRect);
    void EndScrollView();

public:  // controls, at GUI-space rectangles
    void Show(GuiControl kind, const Rect& rect, const std::string& text, const GUIStyle& style);
    [[nodiscard]] bool Push(GuiControl kind, const Rect& rect, const std::string& text,
                            const GUIStyle& style);
    [[nodiscard]] std::string Field(const Rect& rect, const std::string& text, const GUIStyle& style);
    [[nodiscard]] float Slider(const Rect& rect, float value, float left, float right, const GUIStyle& slider,
                               const GUIStyle& thumb);

private:
    enum class GroupKind { Root, Area, Horizontal, Vertical, LayoutScroll, FixedScroll };
    struct Group {
        GroupKind kind = GroupKind::Root;
        Rect area;          // where layout children go
        Vector2 origin;     // of fixed rectangles
        Rect clip;          // presses are taken only inside
        Vector2 cursor;     // the next layout slot
        float cross = 0;    // the widest child of a vertical group, the tallest of a horizontal one
        size_t record = 0;  // a scroll view's log entry
        int index = 0;      // a scroll view's control index
    };

    [[nodiscard]] Group& Top() noexcept { return groups.back(); }
    [[nodiscard]] const Group& Top() const noexcept { return groups.back(); }
    void PushGroup(GroupKind kind, const Rect& area, Vector2 origin, const Rect& clip);
    [[nodiscard]] Group PopGroup(GroupKind kind, const char* call);
    [[nodiscard]] Rect RestOfTop() const;
    void Advance(float width, float height);
    [[nodiscard]] GuiRecord Record(GuiControl kind, const Rect& rect, const std::string& text,
                                   const GUIStyle& style) const;
    [[nodiscard]] bool TakePress(const Rect& hit, int index);
    [[nodiscard]] bool IsHeldBy(const GuiPointer& pointer, int index) const;
    [[nodiscard]] bool TakeClick(const std::string& text);
    [[nodiscard]] std::optional<std::string> TakeEdit(const std::string& text);

    ImmediateGui& gui;
    std::vector<GuiRecord>& log;
    std::vector<Group> groups;
    std::shared_ptr<GUISkin> currentSkin;
    Component* owner = nullptr;
    int ownerDepth = 0;
    int nextIndex = 0;
};

}  // namespace engine
