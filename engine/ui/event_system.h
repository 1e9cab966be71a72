#pragma once
// The component that drives the canvas UI with pointers and keeps the
// selected control. Of the enabled event systems the first enabled is the
// current one, unless SetCurrent moved another to the front; disabling the
// current one makes the next one current. Only the current one handles
// pointers, in its own FrameUpdate (the Update phase, in component order):
// touches that take effect in a frame's Input phase reach the controls in
// that frame's Update (pointer_input.h). Without an event system, pointers
// reach no canvas control; UiTester still clicks them.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_input.h"

namespace engine {

class EventSystem final : public Component {
public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;
    void FrameUpdate() override;

public:  // the current event system
    [[nodiscard]] static EventSystem* current();
    // Moves an enabled event system to the front; others are ignored.
    static void SetCurrent(EventSystem* system);

public:  // selection
    [[nodiscard]] GameObject* currentSelectedGameObject() const noexcept { return selected.Get(); }
    void SetSelectedGameObject(GameObject* object);

public:  // set-up
    int pixelDragThreshold = 10;

private:
    Ref<GameObject> selected;
    PointerInput pointers;
};

}  // namespace engine
