#pragma once
// The touch readers' only view of a widget. Positions are screen positions in
// pixels as the reader received them; a widget that needs world or viewport
// coordinates converts them with its own camera. The in-game reader passes a
// finger's movement instead of its position to the drag of widgets on its
// drag layer.

#include "engine/math/vector2.h"

class IClickable {
public:
    virtual ~IClickable() = default;

    // A finger went down on the widget.
    virtual void OnClick(engine::Vector2 position) = 0;
    // The finger that went down on it lifted or was cancelled.
    virtual void OnRelease(engine::Vector2 position) = 0;
    // That finger moved.
    virtual void OnTouchDrag(engine::Vector2 position) = 0;
    // Multi-touch forms.
    virtual void Clicked(engine::Vector2 position, int fingerId) = 0;
    virtual void Released(engine::Vector2 position, int fingerId) = 0;
};
