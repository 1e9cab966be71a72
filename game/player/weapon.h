#pragma once
// The player's rifle inside a mission.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/event_delegate.h"

class Weapon final : public engine::Component {
public:  // state
    // The weapon of the running mission; tests as none once it is destroyed.
    static inline engine::Ref<Weapon> instance;

    float baseFOV = 0;  // degrees: the first-person field of view the weapon returns to
    bool zoomed = false;  // the scope is zoomed in

    // A zoom into the scope begins; the zoom status became unzoomed.
    static inline EventExtensions::EventDelegate<> onScopeEnabledStart;
    static inline EventExtensions::EventDelegate<> onScopeDisabled;
    // The zoom status became zoomed.
    static inline EventExtensions::EventDelegate<> onScopeEnabled;
    // The end of every shot that does not start the kill camera.
    static inline EventExtensions::EventDelegate<> PostShoot;
};
