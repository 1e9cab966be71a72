/*
 * Forwards a named call to the target component, and does nothing when no target is set.
 */
#include "game/core/animation_event_receiver.h"

void AnimationEventReceiver::Raise(const std::string& methodName) {
    if (engine::Component* target = script.Get()) target->Invoke(methodName, 0);
}

// Keeps the base class's entries and adds Raise, so it can be found by name.
void AnimationEventReceiver::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("Raise", &AnimationEventReceiver::Raise);
}
