#pragma once
// The touch router of a mission: every finger on the screen either presses a
// HUD widget (found by a 2-D point query at the finger's HUD point) or aims.
// One finger at a time aims; its position is smoothed (half the remaining
// distance each frame) and the smoothed movement is the aim direction, in
// tenths of an inch, y upwards. A plain object, rebuilt when the screen
// turns or changes width.

#include "engine/core/ref.h"
#include "engine/graphics/camera.h"
#include "engine/input/touch.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "game/player/look/held_widgets.h"

class TouchScreenVal {
public:
    // HUD layers: 13 and 23 own the finger (13 gets movement, not position,
    // as drag), 14 owns it and is dragged at once, 12 and 29 are pressed only.
    static constexpr int kPressedLayer = 12;
    static constexpr int kMovementLayer = 13;
    static constexpr int kOwningLayer = 23;
    static constexpr int kDraggedAtOnceLayer = 14;
    static constexpr int kWidgetMask = (1 << kPressedLayer) | (1 << kMovementLayer) |
                                       (1 << kDraggedAtOnceLayer) | (1 << kOwningLayer) | (1 << 29);
    static constexpr float kQueryLength = 20;
    using TouchData = ::TouchData;

    TouchScreenVal(engine::Rect areaTouch, engine::Ref<engine::Camera> guiCamera);

public:  // routing
    // Routes this frame's touches and returns the aim movement.
    [[nodiscard]] engine::Vector2 OnDragDirection();
    [[nodiscard]] bool OnTouchPress() const;
    void AddButton(int fingerID, ITouchTarget& script, int layer, engine::Vector2 position);
    void TryDrag(const engine::Touch& touch);
    void RemoveButton(const engine::Touch& touch);
    // Releases every widget a finger holds, so a router about to be replaced
    // leaves no button pressed for ever.
    void ReleaseAll();

public:  // state
    engine::Rect AreaTouch;
    engine::Ref<engine::Camera> GUICamera;
    HeldWidgets buttons;
    int rotationFingerId = -1;
    engine::Vector2 controllerPositionNext;
    engine::Vector2 controllerPositionTemp;

private:
    void Began(const engine::Touch& touch);
    [[nodiscard]] engine::Vector2 SmoothingStep(const engine::Touch& touch);
};

// The HUD widget under a screen point, with its object's layer.
struct TouchHit {
    ITouchTarget* widget = nullptr;
    int layer = 0;
};
[[nodiscard]] TouchHit FindTouchTarget(const engine::Camera* guiCamera, engine::Vector2 screen, float length,
                                       int layerMask);
