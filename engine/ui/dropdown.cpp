/*
 * Keeps the chosen index, its caption and the one open list. Changes to the entries or the value
 * end in a caption refresh, and only SetValue also tells the listeners. All drop-downs share a
 * single handle to the open one, so opening, closing and asking whether a list is open all go
 * through it.
 */
#include "engine/ui/dropdown.h"

#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// The open list; a dead handle once its drop-down is gone (or its engine).
Ref<Dropdown>& OpenList() {
    static Ref<Dropdown> open;
    return open;
}

}  // namespace

void Dropdown::OnDeactivated() {
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData& /*eventData*/) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    Show();
}

// ---- options ----

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) options.push_back({text, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& entries) {
    options.insert(options.end(), entries.begin(), entries.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    selected = 0;
    RefreshShownValue();
}

// ---- the value ----

void Dropdown::SetValue(int index) {
    if (index == selected || options.empty()) return;
    // With 3 entries, 7 becomes 2 and -1 becomes 0. The empty list has already returned, so the
    // upper bound is never below 0.
    selected = Mathf::Clamp(index, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
    // Raised last, so listeners already see the new value and caption.
    onValueChanged.Invoke(selected);
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText.Get();
    if (caption == nullptr) return;
    // The index can point past the end, since `options` is public and may shrink without a call
    // here; an empty list fails the test even at index 0.
    const bool shown = selected >= 0 && selected < static_cast<int>(options.size());
    caption->text = shown ? options[static_cast<size_t>(selected)].text : std::string();
}

// ---- the open list ----

void Dropdown::Show() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // The other list is hidden while it still holds the handle, because Hide does nothing for a
    // drop-down that isn't the expanded one.
    if (Dropdown* other = Expanded(); other != nullptr && other != this) other->Hide();
    OpenList() = Ref<Dropdown>(this);
}

void Dropdown::Hide() {
    // The test keeps a closed drop-down that is deactivated from closing another one's list.
    if (Expanded() == this) OpenList().Reset();
}

bool Dropdown::IsExpanded() const {
    return Expanded() == this;
}

Dropdown* Dropdown::Expanded() {
    return OpenList().Get();
}

std::optional<Rect> Dropdown::ItemScreenRect(int index) const {
    const auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr || index < 0 || index >= static_cast<int>(options.size())) return std::nullopt;
    const std::optional<Rect> own = rect->ScreenRect();
    if (!own) return std::nullopt;
    // Screen y grows upwards, so entries step down by one height each: for a drop-down at y 100
    // and 30 high, entry 0 lies at 70 and entry 1 at 40.
    return Rect{own->x, own->y - own->height * static_cast<float>(index + 1), own->width, own->height};
}

std::optional<int> Dropdown::ItemAt(Vector2 screenPoint) const {
    if (!IsExpanded()) return std::nullopt;
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        const std::optional<Rect> item = ItemScreenRect(i);
        if (item && item->Contains(screenPoint)) return i;
    }
    return std::nullopt;
}

}  // namespace engine
