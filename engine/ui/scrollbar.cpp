/*
 * Clamps the value and the handle size to 0 to 1, and raises onValueChanged only when the clamped
 * value differs.
 */
#include "engine/ui/scrollbar.h"

#include "engine/math/mathf.h"

namespace engine {

void Scrollbar::SetValue(float value) {
    const float next = Mathf::Clamp01(value);
    if (next == position) return;
    position = next;
    onValueChanged.Invoke(position);
}

void Scrollbar::SetSize(float value) noexcept {
    handle = Mathf::Clamp01(value);
}

}  // namespace engine
