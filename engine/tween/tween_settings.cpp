/*
 * Tells one listener about a tween's event: a callback goes first, and the named method is sent
 * only without one.
 */
#include "engine/tween/tween_settings.h"

namespace engine {

void TweenEvent::Fire(GameObject& tweened) const {
    if (action) {
        action();
        return;
    }
    if (method.empty()) return;
    // A given target that is gone yields null, and the message is dropped instead of going to the
    // tweened object.
    GameObject* receiver = target ? target->Get() : &tweened;
    if (receiver != nullptr) receiver->SendMessage(method, argument);
}

}  // namespace engine
