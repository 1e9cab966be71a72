#pragma once
// The menu's touch router: a finger that goes down on a menu widget (found
// by a 2-D point query under the menu camera, on the pressed layer) presses
// it, its moves drag it, and its lift releases the same widget. A finger that
// goes down on a canvas control or window is theirs, not the menu's. No
// finger aims in the menu.

#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/graphics/camera.h"
#include "game/player/look/touch_target.h"

class MenuTouchInput final : public engine::Component {
public:  // engine callbacks
    void FrameUpdate() override;

public:  // scene references
    engine::Ref<engine::Camera> menuCamera;

private:
    struct Held {
        int fingerId = -1;
        ITouchTarget* widget = nullptr;
        engine::Ref<engine::Component> owner;  // tells whether the widget still lives
    };
    static constexpr std::size_t kFingers = 10;
    std::array<Held, kFingers> held{};  // fixed, so routing allocates nothing
};
