#pragma once
// The root of a UI tree. Screen-space canvases (overlay and camera alike) fill
// the screen: their rectangle is the screen divided by the scale factor, and
// pointers reach their elements by screen rectangle (rect_transform.h).
// World-space canvases keep their own rectangle and are never hit by a
// screen point; tests reach their controls through UiTester.
//
// Layouts (vertical_layout_group.h) are brought up to date for every root
// canvas in the Render phase of each frame, by the engine system
// "CanvasUpdate", added when the first canvas of an engine is constructed;
// ForceUpdateCanvases does it at once.

#include "engine/core/component.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Component {
public:  // engine callbacks
    void OnConstruct() override;

public:  // set-up
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Higher orders are in front; for nested canvases the root's order counts.
    int sortingOrder = 0;
    // Screen pixels per canvas unit; positive and finite, else it throws.
    [[nodiscard]] float scaleFactor() const noexcept { return pixelsPerUnit; }
    void SetScaleFactor(float value);

public:  // queries
    [[nodiscard]] bool isRootCanvas() const;
    [[nodiscard]] Canvas& rootCanvas();
    [[nodiscard]] bool IsScreenSpace() const noexcept { return renderMode != RenderMode::WorldSpace; }

public:  // the layout pass
    static void ForceUpdateCanvases();

private:
    float pixelsPerUnit = 1.0f;
};

}  // namespace engine
