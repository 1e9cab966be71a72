#pragma once
// Tells another object when this one becomes active or inactive: the message
// "Enable" or "Disable" reaches every component of the object that carries
// `script` and has a method of that name. Nothing is sent without `script`.

#include "engine/core/component.h"
#include "engine/core/ref.h"

class SceneObjectEnabler final : public engine::Component {
public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;

public:  // set in the scene
    engine::Ref<engine::Component> script;
};
