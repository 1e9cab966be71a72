#pragma once
// A skip catcher: switches its tap collider on and listens to any key while an
// animation runs. What a tap on the collider does is up to the other
// components of its object.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/collider_2d.h"

class QuickButton final : public engine::Component {
public:  // commands
    void Enable(std::function<void()> action);
    void Disable();

public:  // references and state
    engine::Ref<engine::Collider2D> col;
    std::function<void()> anyKeyAction;  // the one added to the any-key event, or none
};
