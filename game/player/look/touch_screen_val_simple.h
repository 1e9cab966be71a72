#pragma once
// The button-only touch router: fingers press, drag (by position) and release
// the widgets under them; nothing aims.

#include "engine/core/ref.h"
#include "engine/graphics/camera.h"
#include "engine/input/touch.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "game/player/look/held_widgets.h"

class TouchScreenValSimple {
public:
    static constexpr float kQueryLength = 40;
    using TouchData = ::TouchData;

    TouchScreenValSimple(engine::Rect areaTouch, engine::Ref<engine::Camera> guiCamera, int layers);

public:  // routing
    // Routes this frame's touches; always zero.
    engine::Vector2 OnDragDirection();
    [[nodiscard]] bool OnTouchPress() const;
    void AddButton(int fingerID, ITouchTarget& script, int layer, engine::Vector2 position);
    void TryDrag(const engine::Touch& touch);
    void RemoveButton(const engine::Touch& touch);
    // Releases every widget a finger holds, before the router is replaced.
    void ReleaseAll();

public:  // state
    engine::Rect AreaTouch;
    engine::Ref<engine::Camera> GUICamera;
    int layers = 0;
    HeldWidgets buttons;
};
