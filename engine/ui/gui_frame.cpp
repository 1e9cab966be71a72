/*
 * Runs one immediate-mode pass: it places controls through a stack of groups, matches them with
 * the frame's presses and queued tester input, and appends records to the log. The constructor
 * makes the pass reachable through a file-wide pointer and the destructor clears it.
 * BeginComponent must come before a component's controls, since it sets the owner, the root group
 * and the index count. A layout control gets its rectangle from PlaceLayout; Show, Push, Field or
 * Slider then gives it the next index, by which a held pointer finds it again in later passes.
 */
#include "engine/ui/gui_frame.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/app/screen.h"
#include "engine/base/log.h"
#include "engine/math/mathf.h"
#include "engine/ui/gui.h"
#include "engine/ui/text_measure.h"

namespace engine {
namespace {

GuiFrame* active = nullptr;

// A quarter of the largest float keeps the root clip finite: its width, 2 * kUnbounded, is half
// the largest float, where doubling the largest float itself would give infinity.
constexpr float kUnbounded = std::numeric_limits<float>::max() / 4;
constexpr float kLinePadding = 6;   // pixels added to the font size per line
constexpr float kTextPadding = 12;  // pixels beside the text of a measured control

// Where the rectangles do not meet, the far edge is pulled up to the near one, so the size becomes
// zero, not negative: spans 0..10 and 20..30 give 20..20.
Rect Intersect(const Rect& a, const Rect& b) noexcept {
    const float xMin = Mathf::Max(a.xMin(), b.xMin());
    const float yMin = Mathf::Max(a.yMin(), b.yMin());
    return Rect::MinMaxRect(xMin, yMin, Mathf::Max(xMin, Mathf::Min(a.xMax(), b.xMax())),
                            Mathf::Max(yMin, Mathf::Min(a.yMax(), b.yMax())));
}

std::vector<std::u32string> TextLines(const std::string& text, const GUIStyle& style, float wrapWidth) {
    return TextMeasure::Lines(TextMeasure::Visible(text, style.richText),
                              TextMeasure::Advance(style.pixelSize()), style.wordWrap ? wrapWidth : 0.0f);
}

}  // namespace

GuiFrame::GuiFrame(ImmediateGui& gui, std::vector<GuiRecord>& log) : gui(gui), log(log) {
    active = this;
}

GuiFrame::~GuiFrame() {
    active = nullptr;
}

GuiFrame& GuiFrame::Active() {
    if (active == nullptr) throw std::logic_error("GUI functions can only be called from DrawImmediateGui");
    return *active;
}

GuiFrame* GuiFrame::ActiveOrNone() noexcept {
    return active;
}

// ---- components ----

void GuiFrame::BeginComponent(Component& component, int depth) {
    owner = &component;
    ownerDepth = depth;
    // Indexes restart for each component, so owner and index together identify a control. A held
    // pointer relies on this pair across passes, so the calls made before a held control must stay
    // the same in number.
    nextIndex = 0;
    currentSkin = gui.skin;
    groups.clear();
    // The root group lays out over the screen but clips nothing, so a fixed rectangle reaching
    // past the screen's edge keeps its whole hit area.
    const Rect everything{-kUnbounded, -kUnbounded, 2 * kUnbounded, 2 * kUnbounded};
    const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    PushGroup(GroupKind::Root, screen, Vector2::zero(), everything);
}

void GuiFrame::EndComponent() {
    // The root group counts as one, so a size of 3 here means two Begin calls without their End.
    if (groups.size() > 1) {
        LogError("GUI groups left open by " + owner->TypeName() +
                 ".DrawImmediateGui: " + std::to_string(groups.size() - 1));
    }
    groups.clear();
    owner = nullptr;
}

void GuiFrame::SetSkin(std::shared_ptr<GUISkin> value) {
    currentSkin = value ? std::move(value) : gui.skin;
}

// ---- groups ----

void GuiFrame::PushGroup(GroupKind kind, const Rect& area, Vector2 origin, const Rect& clip) {
    // The group is filled in apart and pushed last: clip may refer to a group inside the vector,
    // as BeginGroup passes its parent's, and push_back can move that storage.
    Group group;
    group.kind = kind;
    group.area = area;
    group.origin = origin;
    group.clip = clip;
    group.cursor = area.position();
    groups.push_back(group);
}

GuiFrame::Group GuiFrame::PopGroup(GroupKind kind, const char* call) {
    // Both kinds of scroll view are closed by the same EndScrollView, so either one matches; the
    // caller reads the returned kind to tell them apart. Other kinds must match exactly. On a
    // mismatch the throw comes before the pop, which leaves the stack as it was.
    const bool scroll = kind == GroupKind::LayoutScroll || kind == GroupKind::FixedScroll;
    const GroupKind top = Top().kind;
    const bool matches =
        scroll ? top == GroupKind::LayoutScroll || top == GroupKind::FixedScroll : top == kind;
    if (groups.size() <= 1 || !matches) throw std::logic_error(std::string(call) + " without its Begin call");
    Group group = Top();
    groups.pop_back();
    return group;
}

// The part of the top group after its cursor, along its direction.
Rect GuiFrame::RestOfTop() const {
    const Group& top = Top();
    if (top.kind == GroupKind::Horizontal) {
        // Children may already have run past the group's end, so the remaining length stops at
        // zero.
        return {top.cursor.x, top.area.y, Mathf::Max(0.0f, top.area.xMax() - top.cursor.x), top.area.height};
    }
    return {top.area.x, top.cursor.y, top.area.width, Mathf::Max(0.0f, top.area.yMax() - top.cursor.y)};
}

// Moves the cursor along the group's direction and keeps the largest extent across it. Every kind
// except Horizontal flows downwards, the root included. In a horizontal group, controls of 40×20
// and 60×30 move the cursor by 100 and leave cross at 30.
void GuiFrame::Advance(float width, float height) {
    Group& top = Top();
    if (top.kind == GroupKind::Horizontal) {
        top.cursor.x += width;
        top.cross = Mathf::Max(top.cross, height);
    } else {
        top.cursor.y += height;
        top.cross = Mathf::Max(top.cross, width);
    }
}

Rect GuiFrame::ToScreen(const Rect& local) const {
    return {local.x + Top().origin.x, local.y + Top().origin.y, local.width, local.height};
}

// Sizes a control, claims its slot and moves the cursor past it, so each call takes new room. At
// font size 14 a character advances 7 pixels: "Start" in a horizontal group is 5 × 7 + 12 = 47
// wide and 14 + 6 = 20 high. The width must be settled first, because wrapping, and so the height,
// depends on it.
Rect GuiFrame::PlaceLayout(const std::string& text, const GUIStyle& style) {
    const bool across = Top().kind == GroupKind::Horizontal;
    const float advance = TextMeasure::Advance(style.pixelSize());
    float width = style.fixedWidth;
    if (width <= 0) {
        width =
            across ? TextMeasure::Width(TextLines(text, style, 0), advance) + kTextPadding : Top().area.width;
    }
    float height = style.fixedHeight;
    if (height <= 0) {
        const auto lines = TextLines(text, style, width - kTextPadding).size();
        height = static_cast<float>(lines) * (static_cast<float>(style.pixelSize()) + kLinePadding);
    }
    const Rect slot = across ? Rect{Top().cursor.x, Top().area.y, width, height}
                             : Rect{Top().area.x, Top().cursor.y, width, height};
    Advance(width, height);
    return slot;
}

void GuiFrame::Space(float pixels) {
    Advance(Top().kind == GroupKind::Horizontal ? pixels : 0, pixels);
}

void GuiFrame::BeginArea(const Rect& local) {
    const Rect area = ToScreen(local);
    log.push_back(Record(GuiControl::Area, area, "", GUIStyle()));
    // The area's corner becomes the origin for fixed rectangles inside it. The clip can only
    // shrink, so an area nested in a scroll view takes no press outside that view.
    PushGroup(GroupKind::Area, area, area.position(), Intersect(Top().clip, area));
}

void GuiFrame::EndArea() {
    (void)PopGroup(GroupKind::Area, "EndArea");
}

void GuiFrame::BeginGroup(bool horizontal) {
    const Group& parent = Top();
    // Origin and clip pass through unchanged: a nested flow group affects layout slots only, and
    // fixed rectangles inside it still count from the enclosing area or view.
    PushGroup(horizontal ? GroupKind::Horizontal : GroupKind::Vertical, RestOfTop(), parent.origin,
              parent.clip);
}

void GuiFrame::EndGroup(bool horizontal) {
    const Group group = PopGroup(horizontal ? GroupKind::Horizontal : GroupKind::Vertical,
                                 horizontal ? "EndHorizontal" : "EndVertical");
    // The child is already popped, so Advance acts on the parent. The cursor's travel gives the
    // length used and cross the breadth; an empty group moves the parent by nothing.
    if (horizontal) {
        Advance(group.cursor.x - group.area.x, group.cross);
    } else {
        Advance(group.cross, group.cursor.y - group.area.y);
    }
}

// ---- scroll views ----

Vector2 GuiFrame::BeginLayoutScrollView(Vector2 scrollPosition) {
    const int index = nextIndex++;
    const Rect view = RestOfTop();
    // Kept within the content the same view had in the previous pass.
    Vector2 known = view.size();
    // Without an entry, known stays the view's own size, so both upper limits are zero and so is
    // the position. Content 500 high in a view 200 high allows 0 to 300.
    for (const auto& content : gui.scrollContents) {
        if (content.owner.Get() == owner && content.index == index) known = content.size;
    }
    scrollPosition.x = Mathf::Clamp(scrollPosition.x, 0.0f, Mathf::Max(0.0f, known.x - view.width));
    scrollPosition.y = Mathf::Clamp(scrollPosition.y, 0.0f, Mathf::Max(0.0f, known.y - view.height));
    GuiRecord record = Record(GuiControl::ScrollView, view, "", skin().scrollView);
    record.scrollPosition = scrollPosition;
    log.push_back(record);
    const Rect content{view.x - scrollPosition.x, view.y - scrollPosition.y, view.width, view.height};
    PushGroup(GroupKind::LayoutScroll, content, content.position(), Intersect(Top().clip, view));
    // Kept as a position in the log, not a pointer, because records appended inside the view can
    // move the vector's storage.
    Top().record = log.size() - 1;
    Top().index = index;
    return scrollPosition;
}

Vector2 GuiFrame::BeginFixedScrollView(const Rect& local, Vector2 scrollPosition, const Rect& viewRect) {
    const int index = nextIndex++;
    const Rect view = ToScreen(local);
    // The range starts at viewRect's corner, which need not be zero; content smaller than the view
    // pins the position there.
    scrollPosition.x = Mathf::Clamp(scrollPosition.x, viewRect.xMin(),
                                    Mathf::Max(viewRect.xMin(), viewRect.xMax() - view.width));
    scrollPosition.y = Mathf::Clamp(scrollPosition.y, viewRect.yMin(),
                                    Mathf::Max(viewRect.yMin(), viewRect.yMax() - view.height));
    GuiRecord record = Record(GuiControl::ScrollView, view, "", skin().scrollView);
    record.scrollPosition = scrollPosition;
    record.contentSize = viewRect.size();
    log.push_back(record);
    // With the view at y 50 and a scroll of 100 the origin is -50, so a control at y 120 lands at
    // 70, 20 pixels below the view's top.
    const Vector2 origin = view.position() - scrollPosition;
    const Rect content{origin.x + viewRect.x, origin.y + viewRect.y, viewRect.width, viewRect.height};
    PushGroup(GroupKind::FixedScroll, content, origin, Intersect(Top().clip, view));
    Top().index = index;
    return scrollPosition;
}

void GuiFrame::EndScrollView() {
    const Group view = PopGroup(GroupKind::LayoutScroll, "EndScrollView");
    // A fixed view recorded its content size when it began and stands outside the flow, so there
    // is nothing to store or to advance.
    if (view.kind != GroupKind::LayoutScroll) return;
    // Cursor and area carry the same scroll shift, so the subtraction cancels it and the height
    // does not depend on the position.
    const Vector2 content{Mathf::Max(view.cross, view.area.width), view.cursor.y - view.area.y};
    log[view.record].contentSize = content;
    auto& known = gui.scrollContents;
    const auto same = [&](const auto& entry) {
        return entry.owner.Get() == owner && entry.index == view.index;
    };
    if (auto found = std::find_if(known.begin(), known.end(), same); found != known.end()) {
        found->size = content;
    } else {
        known.push_back({Ref<Component>(owner), view.index, content});
    }
    // The view takes the rest of its parent.
    Advance(log[view.record].rect.width, log[view.record].rect.height);
}

// ---- controls ----

GuiRecord GuiFrame::Record(GuiControl kind, const Rect& rect, const std::string& text,
                           const GUIStyle& style) const {
    GuiRecord record;
    record.kind = kind;
    record.text = text;
    record.rect = rect;
    record.style = style;
    record.color = GUI::color;
    record.backgroundColor = GUI::backgroundColor;
    record.contentColor = GUI::contentColor;
    record.enabled = GUI::enabled;
    record.depth = ownerDepth;
    record.owner = Ref<Component>(owner);
    return record;
}

// The first control to ask gets the press, so call order decides between overlapping ones. The
// owner and index stored here are what IsHeldBy compares later.
bool GuiFrame::TakePress(const Rect& hit, int index) {
    for (auto& [id, pointer] : gui.pointers) {
        if (!pointer.pressedNow || pointer.taken || !hit.Contains(pointer.pressPoint)) continue;
        pointer.taken = true;
        pointer.hotOwner = Ref<Component>(owner);
        pointer.hotIndex = index;
        return true;
    }
    return false;
}

bool GuiFrame::IsHeldBy(const GuiPointer& pointer, int index) const {
    return pointer.held && pointer.hotIndex == index && pointer.hotOwner.Get() == owner;
}

// Removes one entry only, so the same text queued twice answers two calls.
bool GuiFrame::TakeClick(const std::string& text) {
    auto& clicks = gui.pendingClicks;
    const auto found = std::find(clicks.begin(), clicks.end(), text);
    if (found == clicks.end()) return false;
    clicks.erase(found);
    return true;
}

std::optional<std::string> GuiFrame::TakeEdit(const std::string& text) {
    auto& edits = gui.pendingEdits;
    const auto found =
        std::find_if(edits.begin(), edits.end(), [&](const auto& edit) { return edit.from == text; });
    if (found == edits.end()) return std::nullopt;
    // Copied out first, because erase invalidates the iterator.
    std::string edited = found->to;
    edits.erase(found);
    return edited;
}

void GuiFrame::Show(GuiControl kind, const Rect& rect, const std::string& text, const GUIStyle& style) {
    ++nextIndex;
    log.push_back(Record(kind, rect, text, style));
}

bool GuiFrame::Push(GuiControl kind, const Rect& rect, const std::string& text, const GUIStyle& style) {
    // A disabled control still takes an index and a record, so switching enabled does not renumber
    // the controls after it.
    const int index = nextIndex++;
    GuiRecord record = Record(kind, rect, text, style);
    if (GUI::enabled) {
        const Rect hit = Intersect(rect, Top().clip);
        // When a pointer press answers the control, TakeClick is not reached and a queued click
        // with this text stays in the list.
        bool pressed = TakePress(hit, index) || TakeClick(text);
        if (kind == GuiControl::RepeatButton && !pressed) {
            for (const auto& [id, pointer] : gui.pointers) {
                if (IsHeldBy(pointer, index) && hit.Contains(pointer.point)) pressed = true;
            }
        }
        record.activated = pressed;
    }
    log.push_back(record);
    return record.activated;
}

std::string GuiFrame::Field(const Rect& rect, const std::string& text, const GUIStyle& style) {
    const int index = nextIndex++;
    GuiRecord record = Record(GuiControl::TextField, rect, text, style);
    if (GUI::enabled) {
        // Taking the press keeps it from the controls behind; nothing types.
        (void)TakePress(Intersect(rect, Top().clip), index);
        if (std::optional<std::string> edited = TakeEdit(text)) {
            record.text = std::move(*edited);
            record.activated = true;
        }
    }
    log.push_back(record);
    return record.text;
}

float GuiFrame::Slider(const Rect& rect, float value, float left, float right, const GUIStyle& slider,
                       const GUIStyle& thumb) {
    const int index = nextIndex++;
    GuiRecord record = Record(GuiControl::HorizontalSlider, rect, "", slider);
    // left may be greater than right for a reversed slider, hence the ordered bounds.
    float result = Mathf::Clamp(value, Mathf::Min(left, right), Mathf::Max(left, right));
    if (GUI::enabled) {
        (void)TakePress(Intersect(rect, Top().clip), index);
        // Runs after TakePress, so a pointer claimed just now can match in the same pass. The
        // pointer need not stay inside the rectangle: past either end, t stops at 0 or 1.
        for (const auto& [id, pointer] : gui.pointers) {
            if (!IsHeldBy(pointer, index)) continue;
            const float thumbWidth = Mathf::Max(0.0f, thumb.fixedWidth);
            // With x 100, width 210 and a thumb of 10, travel is 200; a pointer at 155 gives (155
            // - 100 - 5) / 200 = 0.25, which is 2 on a slider from 0 to 8. Without travel the
            // result is left.
            const float travel = rect.width - thumbWidth;
            const float t =
                travel > 0 ? Mathf::Clamp01((pointer.point.x - rect.x - thumbWidth * 0.5f) / travel) : 0;
            result = Mathf::LerpUnclamped(left, right, t);
            record.activated = true;
        }
    }
    record.value = result;
    log.push_back(record);
    return result;
}

}  // namespace engine
