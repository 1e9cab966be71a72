#pragma once
// What the touch routers need of an on-screen widget: press, release and drag
// by screen position (pixels). The UI's buttons implement it through their
// clickable base (press and release with the finger forward to OnClick and
// OnRelease).

#include "engine/math/vector2.h"

class ITouchTarget {
public:
    virtual ~ITouchTarget() = default;

    virtual void OnClick(engine::Vector2 position) = 0;
    virtual void OnRelease(engine::Vector2 position) = 0;
    virtual void OnTouchDrag(engine::Vector2 position) = 0;
    virtual void Clicked(engine::Vector2 position, int fingerId) = 0;
    virtual void Released(engine::Vector2 position, int fingerId) = 0;
};
