#pragma once
// A drop-down list. The value is an index into `options`; setting it clamps
// it into the list, shows the entry's text in captionText and raises
// onValueChanged, except when it equals the current value or the list is
// empty (then nothing happens). AddOptions and ClearOptions refresh the
// caption; ClearOptions also puts the value back to 0, silently.
//
// A click opens the list (IsExpanded). Open, its entries lie below the
// drop-down on the screen, each as large as the drop-down, entry 0 first
// (ItemScreenRect; entries off the screen are still reachable through
// UiTester::ChooseOption). While a list is open it takes every pointer: a
// click on an entry chooses it and closes the list, any other click closes
// it. One list is open at a time; a drop-down that stops running closes.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/rect.h"
#include "engine/render/sprite.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Text;

struct OptionData {
    std::string text;
    std::shared_ptr<Sprite> image;
};

class Dropdown final : public Selectable {
public:  // engine callbacks
    void OnDeactivated() override;

public:  // pointer events
    void OnPointerClick(PointerEventData& eventData) override;

public:  // options
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& entries);
    void ClearOptions();

public:  // the value
    [[nodiscard]] int value() const noexcept { return selected; }
    void SetValue(int index);
    // Shows the selected entry's text in captionText ("" without entries).
    void RefreshShownValue();

public:  // the open list
    void Show();
    void Hide();
    [[nodiscard]] bool IsExpanded() const;
    // The entry's place on the screen while the drop-down is on a screen-space canvas.
    [[nodiscard]] std::optional<Rect> ItemScreenRect(int index) const;
    // The entry under a screen point, when the list is open.
    [[nodiscard]] std::optional<int> ItemAt(Vector2 screenPoint) const;
    // The drop-down whose list is open, if any.
    [[nodiscard]] static Dropdown* Expanded();

public:  // set-up and listeners
    std::vector<OptionData> options;
    Ref<Text> captionText;
    UiEvent<int> onValueChanged;

private:
    int selected = 0;
};

}  // namespace engine
