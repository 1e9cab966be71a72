#pragma once
// A canvas scroll bar, driven by code: value and handle size both kept in
// [0, 1]; a change of value raises onValueChanged. Pointers do not move it.

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Scrollbar final : public Selectable {
public:  // state
    [[nodiscard]] float value() const noexcept { return position; }
    void SetValue(float value);
    // The handle's share of the bar.
    [[nodiscard]] float size() const noexcept { return handle; }
    void SetSize(float value) noexcept;

public:  // listeners
    UiEvent<float> onValueChanged;

private:
    float position = 0;
    float handle = 0.2f;
};

}  // namespace engine
