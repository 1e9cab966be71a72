#pragma once
// The base of the drawn UI elements (Text, Image): a colour and whether
// pointers stop on it. Its rectangle is the object's RectTransform, added at
// construction when the object has none; overrides of OnConstruct call the
// base.

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:  // engine callbacks
    void OnConstruct() override;

public:  // set-up
    Color color = Color::white();
    bool raycastTarget = true;

public:  // queries
    [[nodiscard]] RectTransform& rectTransform() const;
    // The nearest canvas above or on the object; none outside a canvas.
    [[nodiscard]] Canvas* canvas() const;
    // Whether a pointer at this screen pixel stops on the graphic: active and
    // enabled, a raycast target, and inside its screen rectangle.
    [[nodiscard]] bool IsRaycastHit(Vector2 screenPoint) const;
};

}  // namespace engine
