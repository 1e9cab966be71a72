#pragma once
// Turns an animation event into a call on another component: the clip's
// event names "Raise" with the method name as its text, and the method runs
// on `script` in the next pass of delayed calls, never inside the event.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class AnimationEventReceiver final : public engine::Component {
public:  // called by name from animation events
    void Raise(const std::string& methodName);
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // set in the scene
    engine::Ref<engine::Component> script;
};
